// fotoloom-cli under unlucky and hostile input: the album path on a photograph, pipes and devices
// named as photographs, file names an album cannot hold, and what reaches the terminal. Every
// case checks that each file the user had is byte-for-byte what it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTemporaryDir>

#include "platform/files.h"
#include "testsupport.h"

namespace {

// Runs the command through the shell from folder, so that arguments can hold bytes that are not
// UTF-8 (QProcess would encode them): script sees the command as "$0".
TProcessResult RunCliInShell(const QString& folder, const QString& script) {
  // Arguments after the script become $0 and $1 inside it: $0 is the command-line program, and $1
  // is the folder the script first changes into.
  return RunProgram(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && ") + script,
                     QStringLiteral(FOTOLOOM_CLI_PATH), folder});
}

// Creates a file whose name is given as bytes, which QFile cannot do for names that are not
// UTF-8.
void WriteRawNamed(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
  // Built as bytes so that a name that is not UTF-8 reaches the file system exactly as given.
  const QByteArray path = QFile::encodeName(folder) + '/' + name;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // The whole content must go out in one write; a short write fails the assertion.
  ASSERT_EQ(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())), bytes.size());
  ::close(fd);
}

// Removes files named by bytes when the test ends: QDir cannot name them to remove them.
struct TRawNames {
  // Full byte paths, each unlinked in the destructor.
  std::vector<QByteArray> Paths;
  ~TRawNames() {
    for (const QByteArray& path : Paths) ::unlink(path.constData());
  }
};

// The second sentence of every warning about a photograph that cannot be read; it follows the
// reason on the same line.
const char kAddedAllTheSame[] =
    " It is added all the same, but the album cannot be generated until it is replaced.\n";

class InputSafety : public ::testing::Test {
 protected:
  // Each test starts from a photos folder with two valid JPEGs; only bird.jpg carries IPTC data,
  // with the headline Bird.
  void SetUp() override {
    QDir().mkpath(Photos());
    FixtureMetadata metadata;
    metadata.HasIptc = true;
    metadata.Headline = "Bird";
    WriteFixtureJpeg(Photo("bird.jpg"), metadata, 40, 30);
    WriteFixtureJpeg(Photo("bird_small.jpg"), FixtureMetadata{}, 20, 30);
  }

  // All paths lie inside the temporary folder, which is removed along with the fixture.
  QString Path(const QString& name) const { return Dir.path() + u'/' + name; }
  QString Photos() const { return Path(QStringLiteral("photos")); }
  QString Photo(const QString& name) const { return Photos() + u'/' + name; }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(InputSafety, createNeverReplacesAPhotographOrAFileThatIsNoAlbum) {
  const QString notes = Path("notes.txt");
  WriteBytes(notes, "shopping list");
  WriteBytes(Path("empty.alb"), "");
  WriteBytes(Path("drawing.svg"), "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\"/>");
  WriteBytes(Path("old.alb"), "<fotoloom version=\"1.8.2\"><title>Old</title></fotoloom>");
  WriteBytes(Path("legacy.alb"), "[Settings]\r\nAlbumTitle=Older\r\n");
  // A link with an album name that points at a photograph.
  ASSERT_TRUE(QFile::link(Photo("bird.jpg"), Path("link.alb")));
  // A named pipe with an album name, which must be refused without being opened as an album or
  // replaced.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.alb")).constData(), 0644), 0);
  // Exists so that photos/sub/../bird_small.jpg resolves to a real photograph.
  QDir().mkpath(Photos() + "/sub");

  // The message when the album path names the same file as one of the photographs given, whether
  // directly, through a folder, a link or .. . It names the photograph as found, not as typed.
  const auto isPhotograph = [&](const QString& album, const QString& photograph) {
    return QStringLiteral(
               "The album file \"%1\" is the photograph \"%2\", one of the photographs "
               "given. Name the album file first, then the photographs.\n")
        .arg(album, photograph);
  };
  // The message when the album path is an existing file that is not an album; --force does not
  // change it.
  const auto noAlbum = [](const QString& file) {
    return QStringLiteral(
               "The file \"%1\" is not an album file. It is kept, even with --force; "
               "name a new file or an album file.\n")
        .arg(file);
  };
  struct Row {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    QString Error;
  };
  // In the first row bird.jpg is not among the photographs given, so it is caught as no album. In
  // the link row the link points at a photograph given, and that check is expected to come first.
  // Only real album files, of either form, may be replaced.
  const Row rows[] = {
      {"album name forgotten: the first photograph became the album path",
       {Photo("bird.jpg"), Photo("bird_small.jpg")},
       1,
       noAlbum(Photo("bird.jpg"))},
      {"the album path is a photograph of an imported folder",
       {Photo("bird.jpg"), Photos()},
       1,
       isPhotograph(Photo("bird.jpg"), Photo("bird.jpg"))},
      {"the album path is a link to a photograph",
       {Path("link.alb"), Photo("bird.jpg")},
       1,
       isPhotograph(Path("link.alb"), Photo("bird.jpg"))},
      {"the album path reaches a photograph of an imported folder through ..",
       {Photos() + "/sub/../bird_small.jpg", Photos()},
       1,
       isPhotograph(Photos() + "/sub/../bird_small.jpg", Photo("bird_small.jpg"))},
      {"a text file", {notes, Photo("bird.jpg")}, 1, noAlbum(notes)},
      {"an empty file", {Path("empty.alb"), Photo("bird.jpg")}, 1, noAlbum(Path("empty.alb"))},
      {"another program's XML with a version",
       {Path("drawing.svg"), Photo("bird.jpg")},
       1,
       noAlbum(Path("drawing.svg"))},
      {"a named pipe", {Path("pipe.alb"), Photo("bird.jpg")}, 1, noAlbum(Path("pipe.alb"))},
      {"an album file", {Path("old.alb"), Photo("bird.jpg")}, 0, {}},
      {"an album file of the INI form", {Path("legacy.alb"), Photo("bird.jpg")}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString album = row.Arguments.first();
    // Checksums of every file under the temporary folder, keyed by path, taken before each run.
    auto before = Checksums(Dir.path());
    const TProcessResult result =
        RunCli(QStringList{QStringLiteral("create"), QStringLiteral("--force")} + row.Arguments);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err.toStdString();
    EXPECT_EQ(result.Err, row.Error);
    auto after = Checksums(Dir.path());
    // On success the album file is replaced, so it leaves both maps; info must then see just the
    // one photograph given.
    if (row.ExitCode == 0) {
      before.erase(album.toStdString());
      after.erase(album.toStdString());
      const TProcessResult info = RunCli({QStringLiteral("info"), album});
      EXPECT_TRUE(info.Out.contains(QStringLiteral("Photographs: 1\n"))) << info.Out.toStdString();
    }
    // Every other file, photographs included, must be byte-for-byte what it was.
    EXPECT_EQ(after, before);
  }
}

TEST_F(InputSafety, refusesPipesDevicesAndOversizedFilesWhereverAPhotographIsRead) {
  // A file of the size a photograph may have, plus one byte; sparse, so it costs nothing.
  const auto oversized = [](const QString& path) {
    WriteBytes(path, "\xFF\xD8\xFF");
    QFile file(path);
    // Grows the file past kMaxPhotographFileBytes by one byte without writing the bytes in
    // between.
    return file.resize(kMaxPhotographFileBytes + 1);
  };
  struct Row {
    const char* Name;
    std::function<bool(const QString&)> Make;
    QString Reason;
  };
  // The link is followed, so it is judged by what it points to.
  const Row rows[] = {
      {"a named pipe",
       [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; },
       QStringLiteral("It is a named pipe (FIFO), not a regular file.")},
      {"a link to /dev/zero",
       [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
       QStringLiteral("It is a character device, not a regular file.")},
      {"a file larger than any photograph", oversized,
       QStringLiteral("It is larger than 1024 MB, more than any photograph of up to 200 "
                      "megapixels can be.")},
  };
  int number = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each case gets a folder of its own, which keeps the hostile files and outputs apart.
    const QString folder = Path(QStringLiteral("case%1").arg(++number));
    QDir().mkpath(folder);
    const QString hostile = folder + "/hostile.jpg";
    ASSERT_TRUE(row.Make(hostile));
    const QString album = folder + "/album.alb";
    const QString cannotOpen = QStringLiteral("Cannot open file \"%1\". ").arg(hostile);
    // Taken after the hostile file exists, so only changes made by the program count.
    const auto before = Checksums(Dir.path());

    const TProcessResult create =
        RunCli({QStringLiteral("create"), album, Photo("bird.jpg"), hostile});
    EXPECT_EQ(create.ExitCode, 0) << create.Err.toStdString();
    // Create only warns: the hostile file is added to the album, and the message is the read
    // failure prefixed with Warning: and followed by kAddedAllTheSame.
    EXPECT_EQ(create.Err, QStringLiteral("Warning: ") + cannotOpen + row.Reason + kAddedAllTheSame);

    const TProcessResult info = RunCli({QStringLiteral("info"), album});
    EXPECT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    // The album lists the hostile file under its own path.
    EXPECT_TRUE(info.Out.contains(QStringLiteral("    FileName: %1\n").arg(hostile)));

    const TProcessResult generate =
        RunCli({QStringLiteral("generate"), album, QStringLiteral("--output"), folder + "/web",
                QStringLiteral("--quiet")});
    EXPECT_EQ(generate.ExitCode, 1);
    // Generate fails on the hostile photograph with the same reason, without the warning wording.
    EXPECT_EQ(generate.Err, cannotOpen + row.Reason + u'\n');

    // An album path of the same kind is refused before anything is read.
    const TProcessResult infoOfHostile = RunCli({QStringLiteral("info"), hostile});
    EXPECT_EQ(infoOfHostile.ExitCode, 1);
    // Only the exit code and the message prefix are checked here.
    EXPECT_TRUE(infoOfHostile.Err.startsWith(cannotOpen)) << infoOfHostile.Err.toStdString();

    // The album and everything under the web output folder are new, so they are dropped before
    // comparing.
    auto after = Checksums(Dir.path());
    after.erase(album.toStdString());
    const std::string web = (folder + "/web/").toStdString();
    for (auto it = after.begin(); it != after.end();) {
      // rfind at position 0 is a prefix test. erase returns the next iterator, so the loop never
      // steps from an erased entry.
      it = it->first.rfind(web, 0) == 0 ? after.erase(it) : std::next(it);
    }
    EXPECT_EQ(after, before);
  }
}

TEST_F(InputSafety, refusesFileNamesAnAlbumCouldNotGiveBack) {
  const QString control = Path("control");
  const QString latin1 = Path("latin1");
  QDir().mkpath(control);
  QDir().mkpath(latin1);
  const QByteArray jpeg = ReadWholeFile(Photo("bird.jpg"));
  // Only the name that is not UTF-8 needs raw removal; the control-character name is valid UTF-8,
  // so the folder's removal covers it.
  TRawNames cleanup{{QFile::encodeName(latin1) + "/caf\xE9.jpg"}};
  WriteRawNamed(control, "sun\x01set.jpg", jpeg);
  // A valid file sits beside each bad one, so a refused run shows that a single bad name fails the
  // whole command.
  WriteRawNamed(control, "a.jpg", jpeg);
  WriteRawNamed(latin1, "caf\xE9.jpg", jpeg);
  WriteRawNamed(latin1, "b.jpg", jpeg);
  // The third photograph in photos, after bird.jpg and bird_small.jpg, which the success row
  // checks.
  WriteRawNamed(Photos(), "caf\xC3\xA9.jpg", jpeg);  // UTF-8: fine

  const auto refused = [](const QString& path, const char* reason) {
    return QStringLiteral("Cannot add photograph \"%1\". %2\n")
        .arg(path, QString::fromUtf8(reason));
  };
  const char kControl[] = "The file name contains a control character (U+0001).";
  const char kNotUtf8[] = "The file name is not valid UTF-8.";
  struct Row {
    const char* Name;
    QString Script;  // run in the temporary folder; "$0" is the command
    int ExitCode;
    QString Error;
  };
  // printf turns the octal escapes into raw bytes, so the bad names reach the program exactly as
  // stored. An album path that is not UTF-8 gets its own message asking for a rename, both for
  // create and for info.
  const Row rows[] = {
      {"a control character, named",
       QStringLiteral("\"$0\" create new.alb \"$(printf 'control/sun\\001set.jpg')\""), 1,
       refused(control + "/sun\\x01set.jpg", kControl)},
      {"a control character, in a folder", QStringLiteral("\"$0\" create new.alb control"), 1,
       refused(control + "/sun\\x01set.jpg", kControl)},
      {"not UTF-8, named",
       QStringLiteral("\"$0\" create new.alb \"$(printf 'latin1/caf\\351.jpg')\""), 1,
       refused(latin1 + "/caf\\xE9.jpg", kNotUtf8)},
      {"not UTF-8, in a folder", QStringLiteral("\"$0\" create new.alb latin1"), 1,
       refused(latin1 + "/caf\\xE9.jpg", kNotUtf8)},
      {"not UTF-8, the album path",
       QStringLiteral("\"$0\" create \"$(printf 'caf\\351.alb')\" photos"), 1,
       QStringLiteral("The file name \"caf\\xE9.alb\" is not valid UTF-8. Rename it with UTF-8 "
                      "characters only.\n")},
      {"not UTF-8, the album to describe",
       QStringLiteral("\"$0\" info \"$(printf 'caf\\351.alb')\""), 1,
       QStringLiteral("The file name \"caf\\xE9.alb\" is not valid UTF-8. Rename it with UTF-8 "
                      "characters only.\n")},
      {"UTF-8 is kept", QStringLiteral("\"$0\" create new.alb photos"), 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Clears an album a previous row may have left, so every row starts from the same tree.
    QFile::remove(Path("new.alb"));
    const auto before = Checksums(Dir.path());
    const TProcessResult result = RunCliInShell(Dir.path(), row.Script);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err.toStdString();
    EXPECT_EQ(result.Err, row.Error);
    auto after = Checksums(Dir.path());
    // A refused run must leave no album file and no other change.
    if (row.ExitCode != 0) {
      EXPECT_FALSE(QFile::exists(Path("new.alb")));
      EXPECT_EQ(after, before);
      continue;
    }
    after.erase(Path("new.alb").toStdString());
    EXPECT_EQ(after, before);
    const QJsonObject info =
        QJsonDocument::fromJson(
            RunCli({QStringLiteral("info"), Path("new.alb"), "--json"}).Out.toUtf8())
            .object();
    const QJsonArray photographs = info["Photographs"].toArray();
    // The three entries are bird.jpg, bird_small.jpg and the UTF-8 name, in that order.
    ASSERT_EQ(photographs.size(), 3);
    EXPECT_EQ(photographs[2].toObject()["FileName"].toString(), Photo(QStringLiteral("café.jpg")));
    EXPECT_FALSE(photographs[2].toObject()["Missing"].toBool());
  }
}

TEST_F(InputSafety, keepsQtChatterAndControlCharactersOffTheTerminal) {
  // The metadata is written after the photograph was added, so the album file holds no title
  // and the title comes from the photograph at every load.
  WriteFixtureJpeg(Photo("escape.jpg"), FixtureMetadata{});
  const QString album = Path("escape.alb");
  ASSERT_EQ(RunCli({QStringLiteral("create"), album, Photo("escape.jpg")}).ExitCode, 0);
  FixtureMetadata metadata;
  metadata.HasIptc = true;
  // Control characters, ESC among them, go into the headline, and the caption also gets a CR LF
  // line break.
  metadata.Headline = "Red \x1b[31malert\x07";
  metadata.Caption = "Line one\r\nclear \x1b[2J screen";
  WriteMetadata(Photo("escape.jpg"), metadata);
  // Text under a .jpg name, later added with a warning rather than refused.
  WriteBytes(Photo("notes.jpg"), "not a photograph");
  // The second title holds a byte that is not UTF-8.
  WriteBytes(Path("broken.alb"),
             "<fotoloom version=\"1.8.2\">\r\n<title>a</title>\r\n"
             "<title>caf\xE9</title>\r\n</fotoloom>\r\n");

  struct Row {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    QString Error;
    QString OutContains;
  };
  // Text output writes each control character as \xNN. The caption's CR LF becomes one line break,
  // continued under the value's indent. A bad byte in an album is reported with its line and the
  // line's start, shown as U+FFFD.
  const Row rows[] = {
      {"an empty album path",
       {QStringLiteral("info"), QString()},
       1,
       QStringLiteral("Cannot open file \"\". No file name specified\n"),
       {}},
      {"control characters of metadata in text",
       {QStringLiteral("info"), album},
       0,
       {},
       QStringLiteral("    Title: Red \\x1B[31malert\\x07\n"
                      "    Caption: Line one\n"
                      "             clear \\x1B[2J screen\n")},
      {"a byte that is not UTF-8 on line 3",
       {QStringLiteral("info"), Path("broken.alb")},
       1,
       QStringLiteral("Cannot read album file \"%1\". Line 3: Encountered incorrectly encoded "
                      "content. The line starts with \"<title>caf\uFFFD</title>\".\n")
           .arg(Path("broken.alb")),
       {}},
      {"a file that is not a JPEG is added with a warning",
       {QStringLiteral("create"), Path("notes.alb"), Photo("notes.jpg"), Photo("bird.jpg")},
       0,
       QStringLiteral("Warning: \"%1\" is not a JPEG file.").arg(Photo("notes.jpg")) +
           kAddedAllTheSame,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto before = Checksums(Photos());
    const TProcessResult result = RunCli(row.Arguments);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err.toStdString();
    EXPECT_EQ(result.Err, row.Error);
    // Rows with no expected output pass an empty string, which any output contains.
    EXPECT_TRUE(result.Out.contains(row.OutContains)) << result.Out.toStdString();
    // No ESC character may reach standard output in any row.
    EXPECT_FALSE(result.Out.contains(QChar(0x1B)));
    // Only the photos folder is compared, because the rows create albums outside it.
    EXPECT_EQ(Checksums(Photos()), before);
  }

  // JSON keeps the text as it is, escaped by JSON itself.
  const TProcessResult json = RunCli({QStringLiteral("info"), album, QStringLiteral("--json")});
  // JSON writes ESC as an escape of its own, so the raw output holds none, yet parsing gives back
  // the headline exactly.
  EXPECT_FALSE(json.Out.contains(QChar(0x1B)));
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.Out.toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(document["Photographs"][0]["Title"].toString(), "Red \x1b[31malert\x07");
}
