/*
 * Exercises the settings store against a real file in a temporary folder. Each test opens a store
 * on Folder/settings.ini, changes keys and values through TSettingsKey, and then checks the bytes
 * on disk or what a second store opened on the same path reads back. Several tests run their
 * checks twice, once on the store that wrote and once on a fresh Open, so memory and file must
 * agree. Failure cases put a regular file where the folder belongs and inspect the FotoloomError
 * thrown. The last test covers the per-user store located through XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/fotoloomerror.h"
#include "platform/settingsstore.h"
#include "testsupport.h"

namespace {

// An absent or unreadable file gives an empty array, so a comparison with the expected bytes fails
// rather than throwing.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Folder is not created here, so the store must make it on its first write, and its absence lets a
// test show that reads write nothing.
class ASettingsStore : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  // Folder and Path are built from Dir, which is declared first and so is constructed before they
  // are initialised.
  QString Folder = Dir.path() + QStringLiteral("/Fotoloom");
  QString Path = Folder + QStringLiteral("/settings.ini");

  // Each call makes a separate store object on the same path, which the tests use to read back
  // what another store wrote.
  std::shared_ptr<TSettingsStore> Open() { return TSettingsStore::Open(Path); }
};

// The expected file has a commented header, a blank line before each later key, keys in creation
// order, and escapes for quote, tab, backslash, CR and LF, with CRLF ending every line.
TEST_F(ASettingsStore, writesAReadableFileWithCrLfLineEnds) {
  const auto store = Open();
  const TSettingsKey key =
      *store->OpenKey(QStringLiteral("Software/Fotoloom/Advanced Options"), true);
  key.WriteString(QStringLiteral("AllowHTML"), QStringLiteral("1"));
  key.WriteString(QStringLiteral("Note"), QStringLiteral("a \"b\"\tc\\d\r\n"));
  // Opening with create set is enough for the empty key to appear as its own section.
  store->OpenKey(QStringLiteral("Software/Fotoloom/ColourSchemes"), true);

  const QByteArray expected =
      "# Fotoloom settings. Each [key path] line is followed by the key's values,\r\n"
      "# one \"name\"=\"text\" per line. In names and texts \\\\ stands for \\, \\\" for \",\r\n"
      "# \\t, \\r and \\n for TAB, CR and LF, and \\uXXXX for other control characters.\r\n"
      "\r\n"
      "[Software/Fotoloom/Advanced Options]\r\n"
      "\"AllowHTML\"=\"1\"\r\n"
      "\"Note\"=\"a \\\"b\\\"\\tc\\\\d\\r\\n\"\r\n"
      "\r\n"
      "[Software/Fotoloom/ColourSchemes]\r\n";
  EXPECT_EQ(FileBytes(Path), expected);
}

// The second open differs in case in every path part, and so does the value name; both land on the
// existing key and value, so one subkey and one value remain, spelled as first written, holding
// "2".
TEST_F(ASettingsStore, matchesNamesWithoutRegardToCaseAndKeepsThemAsFirstWritten) {
  const auto store = Open();
  const TSettingsKey ocean =
      *store->OpenKey(QStringLiteral("Software/Fotoloom/ColourSchemes/Ocean"), true);
  ocean.WriteString(QStringLiteral("Page"), QStringLiteral("1"));
  const TSettingsKey again =
      *store->OpenKey(QStringLiteral("SOFTWARE/fotoloom/colourschemes/OCEAN"), true);
  again.WriteString(QStringLiteral("PAGE"), QStringLiteral("2"));

  // The list holds the writing store and a fresh one that reads the file, so memory and disk are
  // checked alike.
  for (const auto& reader : {store, Open()}) {
    SCOPED_TRACE(reader == store ? "in memory" : "read back from the file");
    const auto schemes = reader->OpenKey(QStringLiteral("software/FOTOLOOM/ColourSchemes"), false);
    ASSERT_TRUE(schemes);
    EXPECT_EQ(schemes->SubKeyNames(), QStringList{QStringLiteral("Ocean")});
    const auto found = schemes->OpenKey(QStringLiteral("ocean"), false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ValueNames(), QStringList{QStringLiteral("Page")});
    EXPECT_EQ(found->ReadString(QStringLiteral("pAgE")), QStringLiteral("2"));
  }
}

TEST_F(ASettingsStore, listsSubkeysAndValuesInTheOrderTheyWereCreated) {
  const auto store = Open();
  const TSettingsKey root = store->Root();
  for (const char* name : {"Zebra", "apple", "Mango"}) {
    root.OpenKey(QString::fromLatin1(name), true)->WriteString(QString::fromLatin1(name), {});
  }
  const QStringList expected{QStringLiteral("Zebra"), QStringLiteral("apple"),
                             QStringLiteral("Mango")};
  // Zebra, apple, Mango keep their creation order in the reread file, neither sorted nor sorted
  // without regard to case.
  EXPECT_EQ(Open()->Root().SubKeyNames(), expected);
  root.OpenKey(QStringLiteral("Mango"), false)->WriteString(QStringLiteral("b"), {});
  root.OpenKey(QStringLiteral("Mango"), false)->WriteString(QStringLiteral("A"), {});
  // Mango already holds a value named Mango from the loop, so b and A follow it in that order.
  EXPECT_EQ(Open()->OpenKey(QStringLiteral("mango"), false)->ValueNames(),
            (QStringList{QStringLiteral("Mango"), QStringLiteral("b"), QStringLiteral("A")}));
}

TEST_F(ASettingsStore, deletesAKeyWithItsWholeSubtree) {
  const auto store = Open();
  const TSettingsKey deep = *store->OpenKey(QStringLiteral("a/b/c"), true);
  deep.WriteString(QStringLiteral("x"), QStringLiteral("1"));
  store->OpenKey(QStringLiteral("a/b"), false)
      ->WriteString(QStringLiteral("y"), QStringLiteral("2"));
  store->OpenKey(QStringLiteral("a/d"), true);

  const TSettingsKey a = *store->OpenKey(QStringLiteral("a"), false);
  // Deleting B removes b together with its child c and its value y; the second call finds nothing,
  // and an empty name deletes nothing.
  EXPECT_TRUE(a.DeleteKey(QStringLiteral("B")));
  EXPECT_FALSE(a.DeleteKey(QStringLiteral("b")));
  EXPECT_FALSE(a.DeleteKey(QString()));

  // deep was opened before the delete and now refers to a key that is gone: Exists is false and
  // reading gives no value.
  EXPECT_FALSE(deep.Exists());
  EXPECT_FALSE(deep.ReadString(QStringLiteral("x")));
  for (const auto& reader : {store, Open()}) {
    SCOPED_TRACE(reader == store ? "in memory" : "read back from the file");
    EXPECT_EQ(reader->OpenKey(QStringLiteral("a"), false)->SubKeyNames(),
              QStringList{QStringLiteral("d")});
    EXPECT_FALSE(reader->OpenKey(QStringLiteral("a/b/c"), false));
  }
}

TEST_F(ASettingsStore, opensWithoutCreatingAndWritesNothingForReads) {
  const auto store = Open();
  EXPECT_FALSE(store->OpenKey(QStringLiteral("Software/Fotoloom"), false));
  EXPECT_FALSE(store->Root().HasValue(QStringLiteral("x")));
  EXPECT_FALSE(store->Root().DeleteValue(QStringLiteral("x")));
  // A lookup, a HasValue and a DeleteValue of absent names have left the folder and file
  // uncreated.
  EXPECT_FALSE(QFile::exists(Path));
  EXPECT_TRUE(store->LoadProblem().isEmpty());
}

TEST_F(ASettingsStore, keepsTrickyTextsExactly) {
  struct Row {
    const char* name;
    QString text;
  };
  const Row rows[] = {
      {"css with = and ;", QStringLiteral("\tbackground: url(\"a=b;c\"); /* x=y */")},
      {"leading and trailing blanks", QStringLiteral("   indented  ")},
      {"quotes and backslashes", QStringLiteral("\"\\\"\\\\n\\u0041\"")},
      {"non-ASCII", QStringLiteral("Größe – 写真 𝄞")},
      {"line breaks and controls", QStringLiteral("a\r\nb\rc\nd\x01\x1f\x7f") + QChar(0x2028)},
      {"looks like a key or comment", QStringLiteral("[Software/Fotoloom]")},
      {"comment marker", QStringLiteral("# ; not a comment")},
      {"empty", QString()},
      {"lone surrogate", QString(QChar(0xD834)) + QStringLiteral("x")},
  };
  const auto store = Open();
  const TSettingsKey key = *store->OpenKey(QStringLiteral("Software/Fotoloom/ a ]\"[ key "), true);
  for (const Row& row : rows) {
    key.WriteString(QString::fromUtf8(row.name) + QStringLiteral(" = \"\\"), row.text);
  }

  // A fresh store parses the file just written; an empty LoadProblem means every line parsed.
  const auto reread = Open();
  EXPECT_TRUE(reread->LoadProblem().isEmpty()) << reread->LoadProblem().toStdString();
  const auto found = reread->OpenKey(QStringLiteral("Software/Fotoloom/ a ]\"[ key "), false);
  ASSERT_TRUE(found);
  EXPECT_EQ(reread->OpenKey(QStringLiteral("Software/Fotoloom"), false)->SubKeyNames(),
            QStringList{QStringLiteral(" a ]\"[ key ")});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(found->ReadString(QString::fromUtf8(row.name) + QStringLiteral(" = \"\\")), row.text);
  }
}

TEST_F(ASettingsStore, readsIntegersOrGivesTheFallback) {
  struct Row {
    const char* text;
    int expected;
  };
  // Only a whole decimal int counts, with blanks around it allowed; a fraction, hex, an empty text
  // and a number beyond int range all give the fallback 99.
  const Row rows[] = {{"12", 12}, {"-3", -3},  {" 7 ", 7},   {"abc", 99},
                      {"", 99},   {"1.5", 99}, {"0x10", 99}, {"99999999999", 99}};
  const TSettingsKey key = Open()->Root();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    key.WriteString(QStringLiteral("n"), QString::fromUtf8(row.text));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("n"), 99), row.expected);
  }
  EXPECT_EQ(key.ReadInteger(QStringLiteral("absent"), 99), 99);
}

// Writes inside a TUpdate stay in memory until the outermost Commit: the inner Commit writes
// nothing, as the file is still absent after it.
TEST_F(ASettingsStore, writesChangesOfAnUpdateTogetherAtCommit) {
  const auto store = Open();
  {
    TSettingsStore::TUpdate update(*store);
    store->Root().WriteString(QStringLiteral("a"), QStringLiteral("1"));
    {
      TSettingsStore::TUpdate inner(*store);
      store->Root().WriteString(QStringLiteral("b"), QStringLiteral("2"));
      inner.Commit();
    }
    EXPECT_FALSE(QFile::exists(Path));
    update.Commit();
  }
  // Both values arrive through the one write made at the outer Commit.
  EXPECT_EQ(Open()->Root().ValueNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ASettingsStore, keepsTheLastGoodFileAndTheValuesWhenTheDiskRefusesAWrite) {
  const auto store = Open();
  store->Root().WriteString(QStringLiteral("Before"), QStringLiteral("1"));
  const QByteArray good = FileBytes(Path);

  // Permission bits do not stop root, so the folder is made impossible instead: a regular file
  // stands where the folder belongs.
  ASSERT_TRUE(QDir().rename(Folder, Folder + QStringLiteral(".away")));
  WriteBytes(Folder, "not a folder");
  try {
    // The write must throw; reaching FAIL means it was accepted.
    store->Root().WriteString(QStringLiteral("LineCount"), QStringLiteral("3"));
    FAIL() << "the write was not refused";
  } catch (const FotoloomError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("Failed to set data for 'LineCount'"));
  }
  // The refused value stays in memory although the file could not be written.
  EXPECT_EQ(store->Root().ReadString(QStringLiteral("LineCount")), QStringLiteral("3"));

  ASSERT_TRUE(QFile::remove(Folder));
  ASSERT_TRUE(QDir().rename(Folder + QStringLiteral(".away"), Folder));
  // With the folder restored, the file still holds exactly what it held before the refused write.
  EXPECT_EQ(FileBytes(Path), good);
  // Flush writes the pending change, so a fresh store sees both values in creation order.
  store->Flush();
  EXPECT_EQ(Open()->Root().ValueNames(),
            (QStringList{QStringLiteral("Before"), QStringLiteral("LineCount")}));
}

// With the folder made impossible before Open, creating a key throws at once, naming the key path;
// inside an update the throw comes at Commit and names the value LineCount, not the key created
// before it.
TEST_F(ASettingsStore, namesTheChangeThatCouldNotBeWritten) {
  WriteBytes(Folder, "not a folder");
  const auto store = Open();
  try {
    store->OpenKey(QStringLiteral("Software/Fotoloom"), true);
    FAIL() << "the write was not refused";
  } catch (const FotoloomError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("Failed to create key 'Software/Fotoloom'"));
  }
  try {
    TSettingsStore::TUpdate update(*store);
    store->OpenKey(QStringLiteral("Software/Fotoloom/Stylesheet Template"), true)
        ->WriteString(QStringLiteral("LineCount"), QStringLiteral("0"));
    update.Commit();
    FAIL() << "the write was not refused";
  } catch (const FotoloomError& error) {
    EXPECT_EQ(error.message(), QStringLiteral("Failed to set data for 'LineCount'"));
  }
}

TEST_F(ASettingsStore, keepsTheSystemsReasonBesideAFixedFailureMessage) {
  WriteBytes(Folder, "not a folder");
  const auto store = Open();
  try {
    store->Root().WriteString(QStringLiteral("Colour"), QStringLiteral("red"));
    FAIL() << "the write was not refused";
  } catch (const FotoloomError& error) {
    // message stays a fixed sentence naming the value, while detail carries the file system's
    // reason, here that Folder could not be made.
    EXPECT_EQ(error.message(), QStringLiteral("Failed to set data for 'Colour'"));
    EXPECT_EQ(error.detail(), QStringLiteral("Could not create directory \"%1\".").arg(Folder));
  }
}

// Before the first save the problem text promises to keep the damaged file; after a write it names
// the copy actually made, settings.ini.damaged- followed by a suffix.
TEST_F(ASettingsStore, saysTruthfullyWhetherTheDamagedFileWasKeptAside) {
  QDir().mkpath(Folder);
  WriteBytes(Path, "[unclosed\n");
  const auto store = Open();
  EXPECT_TRUE(store->LoadProblem().endsWith(
      QStringLiteral("the file is kept beside the new one when settings are next saved.")))
      << store->LoadProblem().toStdString();

  store->Root().WriteString(QStringLiteral("a"), QStringLiteral("1"));
  const QStringList aside =
      QDir(Folder).entryList({QStringLiteral("settings.ini.damaged-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(store->LoadProblem().endsWith(
      QStringLiteral("the damaged file has been kept as \"%1/%2\".").arg(Folder, aside.first())))
      << store->LoadProblem().toStdString();
}

TEST_F(ASettingsStore, startsEmptyFromADamagedFileAndKeepsItAside) {
  struct Row {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  // Each row holds bytes the parser rejects and a word the problem text must contain: the line
  // where parsing stopped, or UTF-8 for undecodable bytes.
  const Row rows[] = {
      {"unknown line", "[a]\r\nname=text\r\n", "line 2"},
      {"value before any key", "\"a\"=\"1\"\n", "line 1"},
      {"unterminated text", "[a]\n\"a\"=\"1\n", "line 2"},
      {"broken escape", "[a]\n\"a\"=\"\\q\"\n", "line 2"},
      {"short unicode escape", "[a]\n\"a\"=\"\\u12\"\n", "line 2"},
      {"unclosed key", "[a\n", "line 1"},
      {"empty key name", "[a//b]\n", "line 1"},
      {"not UTF-8", "[a]\n\"a\"=\"\xff\"\n", "UTF-8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/settings.ini");
    WriteBytes(path, row.bytes);

    const auto store = TSettingsStore::Open(path);
    EXPECT_TRUE(store->LoadProblem().contains(path));
    EXPECT_TRUE(store->LoadProblem().contains(QString::fromUtf8(row.reason)))
        << store->LoadProblem().toStdString();
    EXPECT_TRUE(store->Root().SubKeyNames().isEmpty());
    // Opening leaves the damaged file untouched; only the first write moves it aside, byte for
    // byte, and writes a new file that loads cleanly.
    EXPECT_EQ(FileBytes(path), row.bytes);

    store->Root().WriteString(QStringLiteral("a"), QStringLiteral("1"));
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("settings.ini.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(FileBytes(dir.path() + u'/' + aside.first()), row.bytes);
    const auto reread = TSettingsStore::Open(path);
    EXPECT_TRUE(reread->LoadProblem().isEmpty());
    EXPECT_EQ(reread->Root().ReadString(QStringLiteral("a")), QStringLiteral("1"));
  }
}

TEST_F(ASettingsStore, acceptsAFileAPersonEdited) {
  ASSERT_TRUE(QDir().mkpath(Folder));
  WriteBytes(Path,
             "\xEF\xBB\xBF; edited by hand\n"
             "  [Software/Fotoloom/Settings]  \n"
             "\"CurrentTip\" = \"4\"\n"
             "# comment\n"
             "[software/fotoloom/settings]\n"
             "\"Maximized\"=\"1\"\n"
             "[]\n"
             "\"rootvalue\"=\"\\u00e9\"\n");
  const auto store = Open();
  EXPECT_TRUE(store->LoadProblem().isEmpty()) << store->LoadProblem().toStdString();
  const auto settings = store->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), false);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ReadInteger(QStringLiteral("CurrentTip"), -1), 4);
  EXPECT_EQ(settings->ReadString(QStringLiteral("Maximized")), QStringLiteral("1"));
  EXPECT_EQ(store->Root().ReadString(QStringLiteral("RootValue")), QStringLiteral("é"));
}

// Each store is opened before the other writes, yet the reread file holds every write from both,
// so a write keeps what another store put in the file meanwhile.
TEST_F(ASettingsStore, keepsWhatAnotherInstanceWroteMeanwhile) {
  const auto first = Open();
  const auto second = Open();
  first->OpenKey(QStringLiteral("Software/Fotoloom/Stylesheet Template"), true)
      ->WriteString(QStringLiteral("LineCount"), QStringLiteral("1"));
  second->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), true)
      ->WriteString(QStringLiteral("CurrentTip"), QStringLiteral("2"));
  first->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), true)
      ->WriteString(QStringLiteral("Maximized"), QStringLiteral("0"));

  const auto reread = Open();
  EXPECT_EQ(reread->OpenKey(QStringLiteral("Software/Fotoloom"), false)->SubKeyNames(),
            (QStringList{QStringLiteral("Stylesheet Template"), QStringLiteral("Settings")}));
  const auto settings = reread->OpenKey(QStringLiteral("Software/Fotoloom/Settings"), false);
  EXPECT_EQ(settings->ValueNames(),
            (QStringList{QStringLiteral("CurrentTip"), QStringLiteral("Maximized")}));
}

TEST(TheUserSettingsStore, livesUnderTheConfigFolderAndIsSharedInTheProcess) {
  // The variable is saved and put back at the end because the process environment is shared with
  // the other tests.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
  EXPECT_EQ(TSettingsStore::UserFilePath(), dir.path() + QStringLiteral("/Fotoloom/settings.ini"));
  const auto first = TSettingsStore::User();
  // User returns one shared store within the process, distinct from any store Open makes on the
  // same path.
  EXPECT_EQ(first, TSettingsStore::User());
  EXPECT_NE(first, TSettingsStore::Open(first->FilePath()));

  // A relative XDG_CONFIG_HOME is not used; the path falls back to .config under the home folder.
  qputenv("XDG_CONFIG_HOME", "relative/path");
  EXPECT_EQ(TSettingsStore::UserFilePath(),
            QDir::homePath() + QStringLiteral("/.config/Fotoloom/settings.ini"));
  qputenv("XDG_CONFIG_HOME", saved);
}

}  // namespace
