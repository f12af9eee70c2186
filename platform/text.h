#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// True when the text has nothing but blanks and control characters (all at or below U+0020),
// the characters a trim removes; an empty text is blank.
bool IsBlank(QStringView text);

// Whether the UTF-16 unit at i is a character XML can hold: not a control character other than
// TAB, LF and CR, not U+FFFE or U+FFFF, and a surrogate only as half of a pair.
bool IsXmlChar(QStringView text, qsizetype i);

// The text without the characters XML cannot hold (see IsXmlChar). Albums and pages leave them
// out, since one such character makes a whole file unreadable to a parser.
QString WithoutNonXmlCharacters(const QString& text);

// Text whose character set nobody declared: UTF-8 when the bytes are valid UTF-8 (or when
// utf8Declared says they are meant to be, invalid sequences then becoming U+FFFD), otherwise
// Windows-1252, which older cameras, editors and INI files wrote. Reading such bytes as UTF-8
// would turn every accented letter into a replacement character.
QString DecodeUtf8OrWindows1252(QByteArrayView bytes, bool utf8Declared = false);

// The length of the well-formed UTF-8 sequence that starts bytes (1 to 4), or 0 when none does:
// a stray continuation byte, a truncated sequence, an overlong form, a surrogate or a value above
// U+10FFFF. The rules are those of every strict decoder, Qt's included.
int Utf8SequenceLength(QByteArrayView bytes);

// The offset of the first byte that does not start a well-formed UTF-8 sequence; -1 when the
// bytes are valid UTF-8 throughout.
qsizetype FirstInvalidUtf8(QByteArrayView bytes);

// Multi-line texts of an album (captions, the description) keep their lines separated by CR LF;
// Qt's multi-line boxes give and take LF alone. These two convert between the forms.

// The text with each CR LF as LF; a lone CR or LF stays as it is.
QString CrLfToLf(const QString& text);
// The text with each LF as CR LF, also an LF that a CR already stands before: meant for a box's
// text, which holds no CR.
QString LfToCrLf(const QString& text);
