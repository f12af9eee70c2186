/*
 * Text helpers: decoding bytes as UTF-8 with a Windows-1252 fallback, checking UTF-8 byte by byte,
 * removing characters XML does not allow, and converting line ends.
 */
#include "text.h"

#include <algorithm>
#include <array>

#include <QStringDecoder>

namespace {

constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes in Windows-1252. The five bytes the code page leaves undefined map to the C1 controls of
// the same value, as the Windows converter does, so nothing is dropped.
QString FromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Only bytes 0x80 to 0x9F come from the table, indexed from 0x80; every other byte becomes the
    // code point of the same value.
    text[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
  }
  return text;
}

}  // namespace

bool IsXmlChar(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  // Below U+0020, only TAB, LF and CR are allowed.
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  // A surrogate counts only as half of a pair, so lone halves are dropped.
  if (QChar::isHighSurrogate(c)) return i + 1 < text.size() && text[i + 1].isLowSurrogate();
  if (QChar::isLowSurrogate(c)) return i > 0 && text[i - 1].isHighSurrogate();
  return c != 0xFFFE && c != 0xFFFF;
}

QString WithoutNonXmlCharacters(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsXmlChar(text, i)) continue;
    // Only text that needs it is copied; almost all text passes untouched.
    QString kept = text.left(i);
    // Continues from the first rejected character, copying only the characters that pass.
    for (++i; i < text.size(); ++i) {
      if (IsXmlChar(text, i)) kept += text[i];
    }
    return kept;
  }
  return text;
}

bool IsBlank(QStringView text) {
  // Empty text counts as blank.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

QString DecodeUtf8OrWindows1252(QByteArrayView bytes, bool utf8Declared) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  // When the caller declared UTF-8, text with errors is kept as decoded rather than read again as
  // Windows-1252.
  if (utf8Declared || !utf8.hasError()) return text;
  return FromWindows1252(bytes);
}

int Utf8SequenceLength(QByteArrayView bytes) {
  if (bytes.isEmpty()) return 0;
  const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  int length = 0;
  // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A truncated sequence is invalid: a lone C3 needs length 2 but has size 1, so the result is 0.
  if (bytes.size() < length) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (int k = 2; k < length; ++k) {
    if (at(k) < 0x80 || at(k) > 0xBF) return 0;
  }
  return length;
}

qsizetype FirstInvalidUtf8(QByteArrayView bytes) {
  qsizetype i = 0;
  while (i < bytes.size()) {
    const int length = Utf8SequenceLength(bytes.sliced(i));
    // Returns the byte offset of the first bad or truncated sequence: 1 for "A" followed by FF.
    // Gives -1 when all bytes form whole sequences, empty input included.
    if (length == 0) return i;
    i += length;
  }
  return -1;
}

QString CrLfToLf(const QString& text) {
  QString converted = text;
  // A lone CR is left as it is.
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return converted;
}

QString LfToCrLf(const QString& text) {
  QString converted = text;
  // Text that already holds CR LF becomes CR CR LF.
  converted.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return converted;
}
