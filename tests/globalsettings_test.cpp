/*
 * Checks how TGlobalSettings reads, defaults and saves its stylesheet template and five option
 * flags in an INI-backed settings store kept in a temporary folder. Each test writes raw values
 * through a TSettingsStore and builds settings from a freshly opened store. It then checks either
 * the parsed fields or the store reopened from disk after Save. The template is stored under one
 * key as a LineCount value plus Line0, Line1 and so on, and the flags as separate values under a
 * sibling key. A last test checks the bundled default stylesheet resource byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "album/globalsettings.h"
#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

namespace {

// Keys are slash-separated paths from the store root; template lines and option flags live under
// these two sibling keys.
const QString kTemplateKey = QStringLiteral("Software/Fotoloom/Stylesheet Template");
const QString kOptionsKey = QStringLiteral("Software/Fotoloom/Advanced Options");

class TheGlobalSettings : public ::testing::Test {
 protected:
  // Dir must stay declared before Path: members are initialized in declaration order, so Path
  // reads the temporary folder after it exists.
  QTemporaryDir Dir;
  QString Path = Dir.path() + QStringLiteral("/Fotoloom/settings.ini");

  // A store read from the file as it is on disk now.
  std::shared_ptr<TSettingsStore> Disk() { return TSettingsStore::Open(Path); }

  // Passing true lets OpenKey create the key when absent. The store is a local opened afresh from
  // the file, and the tests rely on later Disk() calls seeing the values written here.
  void WriteValues(const QString& key, const std::vector<std::pair<QString, QString>>& values) {
    const auto store = Disk();
    const TSettingsKey opened = *store->OpenKey(key, true);
    for (const auto& [name, text] : values) opened.WriteString(name, text);
  }
};

TEST_F(TheGlobalSettings, startFromTheDefaultsAndWriteNothingButTheProductKey) {
  // The default constructor takes its store location from XDG_CONFIG_HOME. The variable points at
  // Dir only while the object is built, so the settings use the same Path that Disk() opens, and
  // the old value goes back right after.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", Dir.path().toUtf8());
  const TGlobalSettings settings;
  qputenv("XDG_CONFIG_HOME", saved);

  // 145 is the line count of the built-in default stylesheet, the figure
  // loadTheDefaultStylesheetWithoutWritingIt also checks line by line.
  EXPECT_EQ(settings.StylesheetTemplate.size(), 145);
  EXPECT_FALSE(settings.LargePortraitResize || settings.SuppressFilenameTitles ||
               settings.SequentialNamingConvention || settings.AllowHTML ||
               settings.UpsizeSmallImages);
  // Building on an empty store leaves only the Software and product key chain on disk, with no
  // values and no subkeys, so neither the template key nor the options key is written.
  const auto disk = Disk();
  EXPECT_EQ(disk->Root().SubKeyNames(), QStringList{QStringLiteral("Software")});
  const auto product = disk->OpenKey(QStringLiteral("Software/Fotoloom"), false);
  ASSERT_TRUE(product);
  EXPECT_TRUE(product->SubKeyNames().isEmpty());
  EXPECT_TRUE(product->ValueNames().isEmpty());
}

TEST_F(TheGlobalSettings, readTheStoredTemplate) {
  struct Row {
    const char* name;
    std::vector<std::pair<QString, QString>> values;
    QStringList expected;
  };
  const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
  // Worked case: LineCount 3 with only Line0 and Line2 gives three entries, and the missing Line1
  // reads as an empty string. A count that is absent, zero, negative or not an integer gives an
  // empty list even when Line0 exists. Value names match in any letter case. A count of 2000000000
  // with two stored lines gives just those two entries.
  const Row rows[] = {
      {"a key without a count is an empty template", {{QStringLiteral("Line0"), a}}, {}},
      {"missing lines read as empty",
       {{QStringLiteral("LineCount"), QStringLiteral("3")},
        {QStringLiteral("Line0"), a},
        {QStringLiteral("Line2"), c}},
       {a, QString(), c}},
      {"a count of zero stays empty", {{QStringLiteral("LineCount"), QStringLiteral("0")}}, {}},
      {"a count that is not an integer",
       {{QStringLiteral("LineCount"), QStringLiteral("two")}, {QStringLiteral("Line0"), a}},
       {}},
      {"a negative count", {{QStringLiteral("LineCount"), QStringLiteral("-4")}}, {}},
      {"names in other letter case",
       {{QStringLiteral("linecount"), QStringLiteral("2")},
        {QStringLiteral("LINE0"), a},
        {QStringLiteral("line1"), b}},
       {a, b}},
      {"a damaged huge count gives the stored lines",
       {{QStringLiteral("LineCount"), QStringLiteral("2000000000")},
        {QStringLiteral("Line0"), a},
        {QStringLiteral("Line1"), b}},
       {a, b}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removing the INI file resets the store between rows, so each row sees only its own values;
    // the folder stays.
    QFile::remove(Path);
    WriteValues(kTemplateKey, row.values);
    EXPECT_EQ(TGlobalSettings(Disk()).StylesheetTemplate, row.expected);
  }
}

// Saving two lines after five rewrites LineCount and Line0 to Line1 but leaves Line2 to Line4 in
// place, so Line4 still holds "5". Reading stops at the count, so the stale lines never come back.
TEST_F(TheGlobalSettings, leaveStaleLinesOfALongerTemplateButReadOnlyTheCount) {
  TGlobalSettings settings(Disk());
  settings.SetStylesheetTemplate({"1", "2", "3", "4", "5"});
  settings.Save();
  settings.SetStylesheetTemplate({"x", "y"});
  settings.Save();

  const auto lines = Disk()->OpenKey(kTemplateKey, false);
  EXPECT_EQ(lines->ReadString(QStringLiteral("LineCount")), QStringLiteral("2"));
  EXPECT_EQ(lines->ReadString(QStringLiteral("Line1")), QStringLiteral("y"));
  EXPECT_EQ(lines->ReadString(QStringLiteral("Line4")), QStringLiteral("5"));
  EXPECT_EQ(TGlobalSettings(Disk()).StylesheetTemplate, (QStringList{"x", "y"}));
}

TEST_F(TheGlobalSettings, readEachOptionFromItsOwnValue) {
  // Member pointers let one loop set each flag's value alone to "1" and require every other flag
  // to read false. This shows each flag is bound to its own value name.
  const std::pair<const char*, bool TGlobalSettings::*> options[] = {
      {"LargePortraitResize", &TGlobalSettings::LargePortraitResize},
      {"SequentialNamingConvention", &TGlobalSettings::SequentialNamingConvention},
      {"SuppressFilenameTitles", &TGlobalSettings::SuppressFilenameTitles},
      {"AllowHTML", &TGlobalSettings::AllowHTML},
      {"UpsizeSmallImages", &TGlobalSettings::UpsizeSmallImages},
  };
  for (const auto& [name, field] : options) {
    SCOPED_TRACE(name);
    QFile::remove(Path);
    WriteValues(kOptionsKey, {{QString::fromLatin1(name), QStringLiteral("1")}});
    const TGlobalSettings settings(Disk());
    for (const auto& [otherName, otherField] : options) {
      EXPECT_EQ(settings.*otherField, otherField == field) << otherName;
    }
  }
}

TEST_F(TheGlobalSettings, readAnyNonZeroIntegerAsTrueAndSaveItAsOne) {
  struct Row {
    const char* text;
    bool expected;
  };
  // Only whole integers count: "2" and "-1" read true, while "yes", an empty string and "1.0" read
  // false like "0".
  const Row rows[] = {{"1", true},    {"2", true}, {"-1", true},  {"0", false},
                      {"yes", false}, {"", false}, {"1.0", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QFile::remove(Path);
    WriteValues(kOptionsKey, {{QStringLiteral("AllowHTML"), QString::fromUtf8(row.text)}});
    const TGlobalSettings settings(Disk());
    EXPECT_EQ(settings.AllowHTML, row.expected);
    // Save is callable on a const object. It writes normalized text: "1" for a true flag and "0"
    // for a false one. Flags never stored, such as UpsizeSmallImages here, are written as "0" as
    // well.
    settings.Save();
    const auto options = Disk()->OpenKey(kOptionsKey, false);
    EXPECT_EQ(options->ReadString(QStringLiteral("AllowHTML")),
              row.expected ? QStringLiteral("1") : QStringLiteral("0"));
    EXPECT_EQ(options->ReadString(QStringLiteral("UpsizeSmallImages")), QStringLiteral("0"));
  }
}

TEST_F(TheGlobalSettings, comeBackAsSaved) {
  TGlobalSettings settings(Disk());
  // The lines mix quotes, a semicolon, an equals sign, a backslash, leading tabs and spaces, an
  // empty line and non-ASCII letters, and each must survive the trip through the INI file
  // unchanged.
  settings.SetStylesheetTemplate({QStringLiteral("p { content: \"a=b;\\\" }"),
                                  QStringLiteral("  \t indented"), QString(),
                                  QStringLiteral("Größe é 写真")});
  settings.SuppressFilenameTitles = true;
  settings.UpsizeSmallImages = true;
  settings.Save();

  const TGlobalSettings read(Disk());
  EXPECT_EQ(read.StylesheetTemplate, settings.StylesheetTemplate);
  EXPECT_TRUE(read.SuppressFilenameTitles);
  EXPECT_TRUE(read.UpsizeSmallImages);
  EXPECT_FALSE(read.LargePortraitResize || read.SequentialNamingConvention || read.AllowHTML);
}

TEST_F(TheGlobalSettings, startDespiteAnUnwritableStoreAndReportTheRefusedWriteOnSave) {
  // A plain file where the settings folder belongs makes every write fail. Construction must still
  // succeed with the 145 default lines, and only Save reports an error, whose message names the
  // LineCount value.
  WriteBytes(Dir.path() + QStringLiteral("/Fotoloom"), "a file where the folder belongs");
  const TGlobalSettings settings(Disk());
  EXPECT_EQ(settings.StylesheetTemplate.size(), 145);
  const auto error = FailureOf([&] { settings.Save(); });
  ASSERT_TRUE(error) << "the write was not refused";
  EXPECT_EQ(error->message(), QStringLiteral("Failed to set data for 'LineCount'"));
}

TEST_F(TheGlobalSettings, loadTheDefaultStylesheetWithoutWritingIt) {
  // LineCount 1 with no Line0 reads as one empty line, so replacing it with the default is
  // visible. Comparing the file's bytes before and after shows that LoadDefaultStylesheet changes
  // only the list in memory.
  WriteValues(kTemplateKey, {{QStringLiteral("LineCount"), QStringLiteral("1")}});
  TGlobalSettings settings(Disk());
  ASSERT_EQ(settings.StylesheetTemplate, QStringList{QString()});
  QFile file(Path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  settings.LoadDefaultStylesheet();
  file.seek(0);
  EXPECT_EQ(file.readAll(), before);

  const QStringList& lines = settings.StylesheetTemplate;
  // Spot checks of the default: tab-indented declarations with angle-bracket placeholders, eight
  // comment lines, 22 empty lines, and a bare closing brace at the end.
  ASSERT_EQ(lines.size(), 145);
  EXPECT_EQ(lines.first(), QStringLiteral("/* Main Selectors */"));
  EXPECT_EQ(lines.at(1), QStringLiteral("body {"));
  EXPECT_EQ(lines.at(2), QStringLiteral("\tbackground-color: <PAGE_COLOR>;"));
  EXPECT_EQ(lines.at(5), QString());
  EXPECT_EQ(lines.at(141), QStringLiteral("\tfont-size: 0.6em;"));
  EXPECT_EQ(lines.at(143), QStringLiteral("\tpadding: 0 2em 0 0;"));
  EXPECT_EQ(lines.last(), QStringLiteral("}"));
  EXPECT_EQ(lines.filter(QStringLiteral("/*")).size(), 8);
  EXPECT_EQ(lines.count(QString()), 22);
}

TEST(TheDefaultStylesheetResource, isAsciiWithCrLfAndNoLineEndAfterTheLastBrace) {
  QFile resource(QStringLiteral(":/defaultstylesheet.css"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const QByteArray bytes = resource.readAll();
  // 145 lines joined by CR LF give 144 pairs. Equal counts of CR, LF and CRLF rule out a lone CR
  // or LF, and the ending "\r\n}" rules out a line end after the brace. The c > 0 test rejects NUL
  // and, where char is signed, any byte of 0x80 or above.
  EXPECT_TRUE(bytes.endsWith("\r\n}"));
  EXPECT_EQ(bytes.count("\r\n"), 144);
  EXPECT_EQ(bytes.count('\n'), 144);
  EXPECT_EQ(bytes.count('\r'), 144);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }));
}

}  // namespace
