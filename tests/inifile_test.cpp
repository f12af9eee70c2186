/*
 * Checks TIniFile: how text splits into sections and keys, how lookups treat letter case and
 * repeats, how integers and booleans are parsed with fallbacks, and how raw bytes are decoded.
 * Values are read through Value, which returns nothing for an absent key, or through ReadString,
 * ReadInteger and ReadBool, which take a default.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/inifile.h"
#include "testsupport.h"

namespace {

// Each line exercises one parsing rule. The first Title in Settings must win over the lower-case
// repeat and over the one after the repeated [SETTINGS] header, while Late still joins Settings
// through that header.
const char* const kDocument = R"ini(
; a comment before anything
Orphan=before the first section
[ Settings ]
  Title  =  My  Album  
title=second one loses
Empty=
NoEquals line
=no key
Path=C:\Photos\"quoted", with commas
Formula=a=b=c
   ; an indented comment
[Other]
Title=other section
[SETTINGS]
Late=from a repeated header
Title=loses to the first section
)ini";

}  // namespace

TEST(AnIniFile, followsTheLineRules) {
  const TIniFile ini(QString::fromUtf8(kDocument));
  struct Row {
    const char* name;
    const char* section;
    const char* key;
    std::optional<QString> value;
  };
  // An empty but present value must come back as a value, unlike an absent key, which comes back
  // as nullopt.
  const Row rows[] = {
      {"trims keys and values, keeps inner blanks", "Settings", "Title", "My  Album"},
      {"names ignore letter case", "sEtTiNgS", "TITLE", "My  Album"},
      {"section header is trimmed inside brackets", " settings ", "title", "My  Album"},
      {"empty value is present", "Settings", "Empty", QString()},
      {"quotes, commas, backslashes kept", "Settings", "Path",
       R"(C:\Photos\"quoted", with commas)"},
      {"split at the first equals sign", "Settings", "Formula", "a=b=c"},
      {"repeated header continues the section", "Settings", "Late", "from a repeated header"},
      {"sections are apart", "Other", "Title", "other section"},
      {"lines before any section belong nowhere", "", "Orphan", std::nullopt},
      {"a line without equals is no key", "Settings", "NoEquals line", std::nullopt},
      {"comments are no keys", "Settings", "; an indented comment", std::nullopt},
      {"absent section", "Nowhere", "Title", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<QString> value =
        ini.Value(QString::fromUtf8(row.section), QString::fromUtf8(row.key));
    ASSERT_EQ(value.has_value(), row.value.has_value());
    if (value) {
      EXPECT_EQ(*value, *row.value);
    }
  }
  // A repeated header adds no section; the first spelling, trimmed, is the one listed, in order of
  // first appearance.
  EXPECT_EQ(ini.Sections(), QStringList({"Settings", "Other"}));
  // Section lookup ignores letter case here too.
  EXPECT_TRUE(ini.HasSection(QStringLiteral("other")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Missing"),
                           QStringLiteral("fallback")),
            "fallback");
}

TEST(AnIniFile, splitsLinesAtEveryKindOfBreak) {
  // CR LF, a lone CR and a lone LF each end exactly one line.
  const TIniFile ini(QStringLiteral("[S]\r\nA=1\rB=2\nC=3\r\n"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("A"), 0), 1);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("B"), 0), 2);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("C"), 0), 3);
}

TEST(AnIniFile, parsesDecimalAndHexadecimalIntegers) {
  struct Row {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Hexadecimal takes a $ or 0x prefix and may have leading zeros. Up to 32 bits are read and wrap
  // to a signed value, so $FFFFFFFF gives -1 and $100000000 fails, and a leading minus negates the
  // result, so -$10 is -16. Decimal must fit in 32 bits. Blanks, fractions, trailing letters,
  // empty text and non-ASCII digits all fail.
  const Row rows[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$FF", 255},
      {"0xff", 255},
      {"0XaBc", 0xABC},
      {"$00000000FF", 255},
      {"$FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"-$10", -16},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$G1", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {" 1", std::nullopt},
      {"1.5", std::nullopt},
      {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit is not a decimal digit here
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TIniFile::ParseInteger(QString::fromUtf8(row.text)), row.value);
  }
}

TEST(AnIniFile, fallsBackToDefaultsForAbsentOrUnparsableValues) {
  const TIniFile ini(QStringLiteral("[S]\nBad=twelve\nZero=0\nTrue=-1\nHex=$1\nText=x"));
  const QString s = QStringLiteral("S");
  EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Bad"), 12), 12);
  EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Absent"), -5), -5);
  // ReadBool goes through the integer parse: zero is false, any other integer (hexadecimal
  // included) is true, and text that does not parse gives the default.
  EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("Zero"), true));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("True"), false));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Hex"), false));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Text"), true));
  EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("Text"), false));
  EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Absent"), true));
}

TEST(AnIniFile, decodesUtf8AndFallsBackToWindows1252) {
  struct Row {
    const char* name;
    QByteArray bytes;
    QString title;
  };
  // Only a file that is valid UTF-8 throughout, with or without a byte-order mark, is read as
  // UTF-8. Otherwise the whole file is read as Windows-1252, so a truncated sequence becomes its
  // single-byte characters, and bytes Windows-1252 leaves undefined keep their own code point.
  const Row rows[] = {
      {"UTF-8", "[S]\nTitle=Caf\xC3\xA9 \xE2\x82\xAC", QStringLiteral(u"Café €")},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[S]\nTitle=Caf\xC3\xA9", QStringLiteral(u"Café")},
      {"Windows-1252", "[S]\nTitle=Caf\xE9 \x80 \x96", QStringLiteral(u"Café € –")},
      {"undefined Windows-1252 byte kept", "[S]\nTitle=\x81\xE9", QStringLiteral(u"\u0081é")},
      {"truncated UTF-8 sequence", "[S]\nTitle=\xC3", QStringLiteral(u"Ã")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TIniFile ini = TIniFile::FromBytes(row.bytes);
    // The lower-case section and key show that lookups still ignore case after decoding.
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("title"), {}), row.title);
  }
}
