#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A read-only INI document held in memory: the legacy album form, schemes.ini and tips.ini.
//
// Syntax: the text is split into lines at CR LF, lone CR and lone LF; each line is trimmed of
// characters at or below U+0020. Empty lines and lines starting with ";" are ignored. A line that
// starts with "[" and ends with "]" opens the section named by the trimmed text between them.
// Any other line is split at its first "=" into a key and a value, both trimmed; a line without
// "=", a line with an empty key and every line before the first section header are ignored.
// Values are kept exactly as written: quotes, commas and backslashes carry no meaning.
//
// Lookup: section and key names are compared without regard to letter case. Sections that occur
// more than once are one section; within a section the first line with a given key counts.
//
// Nothing in this class fails: a malformed line is ignored, an absent key gives the default.
class TIniFile {
 public:
  // An empty document: every lookup gives its default.
  TIniFile() = default;

  // Parses text that is already decoded.
  explicit TIniFile(const QString& text);

  // Decodes file bytes and parses them. A UTF-8 byte-order mark is skipped. Bytes that are
  // valid UTF-8 are read as UTF-8; otherwise the whole text is read as Windows-1252, the code
  // page the older Windows programs wrote such files in, so no byte is lost or replaced.
  static TIniFile FromBytes(const QByteArray& bytes);

  // The decoding FromBytes applies, on its own.
  static QString DecodeText(const QByteArray& bytes);

  // Reads the file at path and parses it. Fails with a FotoloomError naming the file and the
  // system's reason when it cannot be read.
  static TIniFile FromFile(const QString& path);

  // Section names in the order of their first header, as first written.
  QStringList Sections() const;
  bool HasSection(const QString& section) const;

  // The value of the key, or nothing when the section or the key is absent. A present key with
  // an empty value gives an empty text, not nothing.
  std::optional<QString> Value(const QString& section, const QString& key) const;

  // The value, or defaultValue when the key is absent.
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

  // The value as an integer (see ParseInteger), or defaultValue when the key is absent or its
  // value is not an integer.
  std::int32_t ReadInteger(const QString& section, const QString& key,
                           std::int32_t defaultValue) const;

  // An integer value: 0 is false, any other integer true; defaultValue when the key is absent
  // or its value is not an integer.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

  // An optional "+" or "-" followed by either decimal digits within the signed 32-bit range, or
  // "$", "0x" or "0X" and hexadecimal digits worth at most 32 bits (taken as the two's complement
  // pattern, so "$FFFFFFFF" is -1). Nothing else is accepted: no blanks, no empty text, no
  // value out of range.
  static std::optional<std::int32_t> ParseInteger(const QString& text);

 private:
  struct Section {
    QString Name;
    QHash<QString, QString> Values;  // by case-folded key
  };
  const Section* Find(const QString& section) const;

  std::vector<Section> Sections_;
  QHash<QString, std::size_t> SectionIndex_;  // by case-folded name
};
