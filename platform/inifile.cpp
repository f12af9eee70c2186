/*
 * Parses INI text once into a vector of sections, each holding a hash of values by case-folded
 * key, plus a hash from case-folded section name to vector position. Lookups go through Find and
 * then Value; ReadString, ReadInteger and ReadBool add a default and, for numbers, ParseInteger on
 * top. FromFile reads bytes, FromBytes decodes them with DecodeText, and the constructor parses
 * the text.
 */
#include "inifile.h"

#include "platform/files.h"
#include "platform/integers.h"
#include "platform/lines.h"
#include "platform/text.h"

namespace {

// Drops every code unit at or below U+0020 from both ends, so tabs and other control characters go
// too, while a non-breaking space U+00A0 stays.
QString Trimmed(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
  return text.mid(begin, end - begin);
}

QString Folded(const QString& name) {
  return name.toCaseFolded();
}

}  // namespace

TIniFile::TIniFile(const QString& text) {
  Section* current = nullptr;
  for (const QString& rawLine : SplitLines(text)) {
    const QString line = Trimmed(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    // A line of just "[]" passes and opens a section whose name is empty.
    if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
      const QString name = Trimmed(line.mid(1, line.size() - 2));
      const QString folded = Folded(name);
      // A repeated header reopens the earlier section, so its later keys join the old ones and the
      // spelling of the first header stays the name.
      const auto found = SectionIndex_.constFind(folded);
      if (found != SectionIndex_.cend()) {
        current = &Sections_[*found];
      } else {
        SectionIndex_.insert(folded, Sections_.size());
        Sections_.push_back({name, {}});
        // push_back may move every section, so current is taken from back() after each push and
        // never kept across one.
        current = &Sections_.back();
      }
      continue;
    }
    if (current == nullptr) continue;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    // Splitting at the first "=" lets values hold "=": "a=b=c" gives key "a" and value "b=c".
    const QString key = Folded(Trimmed(line.left(equals)));
    if (key.isEmpty()) continue;
    // The first line with a key counts; later duplicates are ignored.
    if (!current->Values.contains(key)) current->Values.insert(key, Trimmed(line.mid(equals + 1)));
  }
}

QString TIniFile::DecodeText(const QByteArray& bytes) {
  const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
  return DecodeUtf8OrWindows1252(body);
}

TIniFile TIniFile::FromBytes(const QByteArray& bytes) {
  return TIniFile(DecodeText(bytes));
}

TIniFile TIniFile::FromFile(const QString& path) {
  return FromBytes(ReadWholeFile(path));
}

QStringList TIniFile::Sections() const {
  QStringList names;
  for (const Section& section : Sections_) names.append(section.Name);
  return names;
}

bool TIniFile::HasSection(const QString& section) const {
  return Find(section) != nullptr;
}

const TIniFile::Section* TIniFile::Find(const QString& section) const {
  // Trims and folds as the parser did, so " album " finds a section written [Album].
  const auto found = SectionIndex_.constFind(Folded(Trimmed(section)));
  return found == SectionIndex_.cend() ? nullptr : &Sections_[*found];
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const {
  const Section* found = Find(section);
  if (found == nullptr) return std::nullopt;
  const auto value = found->Values.constFind(Folded(Trimmed(key)));
  if (value == found->Values.cend()) return std::nullopt;
  return *value;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
  return Value(section, key).value_or(defaultValue);
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key,
                                   std::int32_t defaultValue) const {
  const std::optional<QString> text = Value(section, key);
  if (!text) return defaultValue;
  return ParseInteger(*text).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  const std::optional<QString> text = Value(section, key);
  if (!text) return defaultValue;
  const std::optional<std::int32_t> number = ParseInteger(*text);
  // "0" gives false, "$10" is 16 and true, and "yes" gives defaultValue.
  return number ? *number != 0 : defaultValue;
}

std::optional<std::int32_t> TIniFile::ParseInteger(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  if (i < n && text[i] == u'$') {
    ++i;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    i += 2;
  } else {
    // The decimal parser gets the whole text, sign included, because it reads the sign itself;
    // "-12" gives -12 and "+" gives nothing.
    return ParseDecimalInt32(text);
  }

  // A prefix with no digits after it, "$" or "-0x", is not a number.
  if (i == n) return std::nullopt;
  std::uint32_t value = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    std::uint32_t digit = 0;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    // Leading zeros keep value at 0, so "$000000001" is accepted, while "$100000000" stops here.
    if (value > 0x0FFFFFFFu) return std::nullopt;  // a ninth significant digit
    value = value << 4 | digit;
  }
  // Two's complement wrap, done in unsigned arithmetic so "-$80000000" stays defined.
  if (negative) value = ~value + 1u;
  // "-$1" turns 1 into 0xFFFFFFFF, which becomes -1; "$80000000" gives INT32_MIN.
  return static_cast<std::int32_t>(value);
}
