/*
 * Splits text at any of the three line-break styles and writes lines back with CR LF only, either
 * joined as text or each one terminated, as UTF-8 bytes.
 */
#include "lines.h"

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      // A CR right before an LF makes one break: "a\r\r\nb" gives "a", "" and "b".
      i += (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString JoinLines(const QStringList& lines) {
  return lines.join(QStringLiteral("\r\n"));
}

QByteArray TextFileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}
