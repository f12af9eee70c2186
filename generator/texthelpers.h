#pragma once

#include <QString>
#include <QStringList>

#include "album/colorscheme.h"

// Replaces every occurrence of pattern, left to right; text brought in by a replacement is
// never searched again. An empty pattern replaces nothing.
QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement);

// "#RRGGBB" in upper-case hexadecimal, red first; the highest byte of the colour is ignored.
QString ColorToHex(TColor color);

// Replaces the line at position k by the lines of block (an empty block removes the line).
// Callers replacing several marker lines of one list go from the bottom up so that positions
// recorded above stay valid.
void SpliceLines(QStringList& lines, int k, QStringList block);

// Writes '"', '&', '<' and '>' as entities; everything else, apostrophes included, is copied.
QString EscapeHTML(const QString& text);
