#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// A marker line and the block of lines that replaces it.
struct TTemplateMarker {
  QString Marker;
  QStringList Block;
};

// An inline placeholder and the text that replaces each of its occurrences.
struct TTemplatePlaceholder {
  QString Placeholder;
  QString Value;
};

// Reads a page template compiled into the generator (a ":/..." resource path) as a list of
// lines, split at CR LF, lone CR and lone LF. Fails with a FotoloomError carrying
// failureMessage when the resource cannot be read.
QStringList LoadPageTemplate(const QString& resourcePath, const QString& failureMessage);

// Fills a template in two passes. First, top to bottom, every line that equals a marker exactly
// is remembered, then the placeholders are replaced in that line in the given order, so a value
// is searched by the placeholders after it but never by those before it. Second, bottom to top,
// each remembered line is replaced by its marker's block; block lines are never searched for
// placeholders. A marker that occurs on several lines gets the block at each of them.
QStringList FillPageTemplate(QStringList lines, const std::vector<TTemplateMarker>& markers,
                             const std::vector<TTemplatePlaceholder>& placeholders);
