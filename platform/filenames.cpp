/*
 * Keeps file names that are not valid UTF-8 recognisable and reversible: DecodeFileName escapes
 * each bad byte as a lone surrogate, and the other functions look for such surrogates to refuse,
 * replace or print them. IsLoneSurrogate is the test they share, so any unpaired surrogate counts
 * as undecodable, whether or not it came from an escaped byte.
 */
#include "filenames.h"

#include <QCoreApplication>

#include "text.h"

namespace {

// Adding a byte to this base gives its escape: 0xE9 becomes U+DCE9. Bytes below 0x80 are always
// valid UTF-8, so escapes fall within U+DC80 to U+DCFF, the range IsEscapedByte accepts.
constexpr char16_t kEscapedByteBase = 0xDC00;

bool IsEscapedByte(char16_t c) {
  return c >= 0xDC80 && c <= 0xDCFF;
}

bool IsControl(char16_t c) {
  return QChar::category(c) == QChar::Other_Control;
}

QString Hex(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString DecodeFileName(QByteArrayView bytes) {
  // Valid names are decoded whole; otherwise the bytes are walked, and valid sequences are decoded
  // as they are.
  if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
  QString name;
  name.reserve(bytes.size());
  qsizetype i = 0;
  while (i < bytes.size()) {
    const int length = Utf8SequenceLength(bytes.sliced(i));
    // A length of 0 means no valid sequence starts at i, so only that one byte is escaped and
    // decoding resumes at the next.
    if (length == 0) {
      name += QChar(kEscapedByteBase + static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      name += QString::fromUtf8(bytes.sliced(i, length));
      i += length;
    }
  }
  return name;
}

namespace {

// Whether the UTF-16 unit at i is a surrogate without its partner.
bool IsLoneSurrogate(const QString& text, qsizetype i) {
  const QChar c = text[i];
  if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
  // A proper pair passes at both of its units: the high one sees its low partner after it, and the
  // low one sees its high partner before it.
  if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
  return false;
}

}  // namespace

bool HasUndecodableBytes(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLoneSurrogate(text, i)) return true;
  }
  return false;
}

QString WithReplacementCharacters(const QString& text) {
  QString result = text;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLoneSurrogate(text, i)) result[i] = QChar::ReplacementCharacter;
  }
  return result;
}

QString FileNameProblem(const QString& path) {
  if (HasUndecodableBytes(path))
    return QCoreApplication::translate("FileNames", "The file name is not valid UTF-8.");
  for (const QChar c : path) {
    if (IsControl(c.unicode())) {
      return QCoreApplication::translate("FileNames",
                                         "The file name contains a control character (U+%1).")
          .arg(Hex(c.unicode(), 4));
    }
    // XML cannot hold these two, so the album file would lose them.
    if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
      return QStringLiteral(
                 "The file name contains the character U+%1, which an album file "
                 "cannot hold.")
          .arg(Hex(c.unicode(), 4));
    }
  }
  return {};
}

QString PrintablePath(const QString& path) {
  QString text;
  text.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    if (IsLoneSurrogate(path, i)) {
      text += IsEscapedByte(c) ? QStringLiteral("\\x") + Hex(c - kEscapedByteBase, 2)
                               : QString(QChar::ReplacementCharacter);
    } else if (IsControl(c)) {
      text += c < 0x80 ? QStringLiteral("\\x") + Hex(c, 2) : QStringLiteral("\\u") + Hex(c, 4);
    } else {
      text += path[i];
    }
  }
  return text;
}
