#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Splits text into lines at CR LF, at a lone CR and at a lone LF. A line break at the very end
// does not make an extra empty line, so "a\r\n" gives one line and an empty text gives none.
QStringList SplitLines(const QString& text);

// Joins lines with CR LF. A final line break is not added ("a", "b" gives "a\r\nb").
QString JoinLines(const QStringList& lines);

// The bytes of a text file as the application writes them: every line in UTF-8 followed by
// CR LF, the last one included, without a byte-order mark.
QByteArray TextFileBytes(const QStringList& lines);
