/*
 * Small string helpers for the generated pages: pattern replacement, colour to hex, line splicing
 * and HTML escaping.
 */
#include "texthelpers.h"

#include <cstdint>
#include <utility>

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement) {
  if (pattern.isEmpty()) return text;
  QString result;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = text.indexOf(pattern, from);
    if (at < 0) break;
    result += QStringView(text).mid(from, at - from);
    result += replacement;
    // Searching resumes after the whole match, so matches never overlap: "aaa" with pattern "aa"
    // gives one match at 0, then from = 2 finds none.
    from = at + pattern.size();
  }
  result += QStringView(text).mid(from);
  return result;
}

QString ColorToHex(TColor color) {
  // Red is the lowest byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33, so "#996633".
  const auto value = static_cast<std::uint32_t>(color);
  const unsigned red = value & 0xFF;
  const unsigned green = (value >> 8) & 0xFF;
  const unsigned blue = (value >> 16) & 0xFF;
  return QStringLiteral("#%1%2%3")
      .arg(red, 2, 16, QLatin1Char('0'))
      .arg(green, 2, 16, QLatin1Char('0'))
      .arg(blue, 2, 16, QLatin1Char('0'))
      .toUpper();
}

void SpliceLines(QStringList& lines, int k, QStringList block) {
  if (k < 0 || k >= lines.size()) return;
  lines.removeAt(k);
  // Block line j goes to k + j, so the block keeps its order where the removed line stood.
  for (qsizetype j = 0; j < block.size(); ++j) lines.insert(k + j, std::move(block[j]));
}

QString EscapeHTML(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'"':
        result += QLatin1String("&quot;");
        break;
      case u'&':
        result += QLatin1String("&amp;");
        break;
      case u'<':
        result += QLatin1String("&lt;");
        break;
      case u'>':
        result += QLatin1String("&gt;");
        break;
      default:
        result += c;
    }
  }
  return result;
}
