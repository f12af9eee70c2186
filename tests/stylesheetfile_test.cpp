// A stylesheet file read into the template: its encodings, line ends and the files it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "album/stylesheetfile.h"
#include "testsupport.h"

namespace {

// Each test gets a fresh temporary folder, so the files it writes never meet another test's files;
// Path joins a plain name onto that folder.
class AStylesheetFile : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(AStylesheetFile, givesItsLinesAsUtf8ElseAsLatin1) {
  struct Row {
    const char* Name;
    QByteArray Bytes;
    QStringList Lines;
  };
  // A line break at the very end adds no empty last line, but two breaks in a row do:
  // "a\r\n\r\nb\r\n" gives "a", "", "b". One invalid byte makes the whole file Latin-1, so a valid
  // UTF-8 pair on another line becomes two characters, C3 A9 giving "Ã©".
  const Row rows[] = {
      {"CR LF, a lone CR and a lone LF each end a line",
       "p {\r\n\tcolor: red;\n}\r/* end */",
       {"p {", "\tcolor: red;", "}", "/* end */"}},
      {"a line break at the end ends the last line", "a\r\n", {"a"}},
      {"an empty line between two is kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"an empty file gives no lines", "", {}},
      {"UTF-8 text", "/* caf\xC3\xA9 */", {QStringLiteral("/* caf\u00E9 */")}},
      {"the UTF-8 byte-order mark is dropped", "\xEF\xBB\xBFp {}\r\n", {"p {}"}},
      {"a byte that is no UTF-8 makes the file Latin-1",
       "/* caf\xE9 */\r\n/* \xC3\xA9 */",
       {QStringLiteral("/* caf\u00E9 */"), QStringLiteral("/* \u00C3\u00A9 */")}},
      {"in Latin-1 the bytes of a byte-order mark are characters",
       "\xEF\xBB\xBF\xE9",
       {QStringLiteral("\u00EF\u00BB\u00BF\u00E9")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every row rewrites the same file; WriteBytes truncates, so a longer earlier row leaves
    // nothing behind.
    WriteBytes(Path("in.css"), row.Bytes);
    EXPECT_EQ(ReadStylesheetFile(Path("in.css")), row.Lines);
  }
}

TEST_F(AStylesheetFile, refusesWhatIsNoStylesheetFileAndReadsOneOfTheLargestSize) {
  QDir(Dir.path()).mkdir(QStringLiteral("folder.css"));
  const auto sized = [&](const char* name, qint64 bytes) {
    QFile file(Path(name));
    // resize gives the file its exact length without writing data, so the 16 MB boundary costs no
    // real writing; the content is all zero bytes.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(bytes));
    return Path(name);
  };
  const QString largest = sized("largest.css", kMaxStylesheetFileBytes);
  const QString larger = sized("larger.css", kMaxStylesheetFileBytes + 1);

  // Exactly the limit is accepted, and its zero bytes hold no line break, so they make one line;
  // one byte more is refused.
  EXPECT_EQ(ReadStylesheetFile(largest).size(), 1);

  struct Row {
    const char* Name;
    QString Path;
    QString Reason;
  };
  const Row rows[] = {
      {"a missing file", Path("gone.css"), QStringLiteral("No such file or directory")},
      {"a folder", Path("folder.css"), QStringLiteral("It is a folder, not a regular file.")},
      {"a file past the size limit", larger,
       QStringLiteral("It is larger than 16 MB, more than any stylesheet can be.")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // ErrorMessageOf gives an empty string when nothing is thrown, so a row that reads without
    // failing cannot match the expected message.
    EXPECT_EQ(ErrorMessageOf([&] { ReadStylesheetFile(row.Path); }),
              QStringLiteral("Cannot open file \"%1\". %2").arg(row.Path, row.Reason));
  }
}
