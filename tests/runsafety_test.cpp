// The generation run under unlucky and hostile conditions, through fotoloom-cli as scripts and
// users run it: every file the user had must come out byte-identical, and a refused run must
// leave the folder tree exactly as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/files.h"
#include "testsupport.h"

namespace {

// Every entry below folder, links not followed: a file by its SHA-256, a link by its target.
using TSnapshot = std::map<std::string, std::string>;

// Keys are paths relative to folder, so two snapshots of one folder compare entry by entry, and a
// changed byte in any file changes its hash. isSymLink is tested first because QFileInfo's isDir
// and isFile follow links, and a link must be recorded as a link.
TSnapshot Snapshot(const QString& folder) {
  TSnapshot entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    std::string& entry = entries[QDir(folder).relativeFilePath(path).toStdString()];
    if (info.isSymLink()) {
      entry = "link to " + info.symLinkTarget().toStdString();
    } else if (info.isDir()) {
      entry = "folder";
    } else if (info.isFile()) {
      // Reads each regular file whole, so large fixtures cost memory for the length of the hash.
      entry = QCryptographicHash::hash(ReadWholeFile(path), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString();
    } else {
      // FIFOs, sockets and devices are recorded by kind only. Their content is never read, so a
      // FIFO cannot block the snapshot.
      entry = "special file";
    }
  }
  return entries;
}

// The entries of snapshot at paths (relative to its folder), and any below them.
TSnapshot Only(const TSnapshot& snapshot, const QStringList& paths) {
  TSnapshot only;
  for (const auto& [path, entry] : snapshot) {
    for (const QString& wanted : paths) {
      const std::string prefix = wanted.toStdString();
      // Matching prefix plus '/' rather than the bare prefix keeps "out" from also taking entries
      // such as "outside/x".
      if (path == prefix || path.starts_with(prefix + '/')) only[path] = entry;
    }
  }
  return only;
}

// Every entry of before is still there, unchanged.
void ExpectKept(const TSnapshot& before, const TSnapshot& after) {
  // Entries present only in after are not looked at. Only the loss or change of something that was
  // there fails.
  for (const auto& [path, entry] : before) {
    const auto now = after.find(path);
    if (now == after.end()) {
      ADD_FAILURE() << path << " is gone";
    } else {
      EXPECT_EQ(now->second, entry) << path << " changed";
    }
  }
}

// Public, so that the set-up functions of table rows can use it.
class ARun : public ::testing::Test {
 public:
  // Every path lies inside Dir, a temporary folder made fresh for each test and removed with the
  // fixture.
  QString Path(const QString& name) const { return Dir.filePath(name); }
  QString Photos() const { return Path(QStringLiteral("photos")); }
  QString Photo(const QString& name) const { return Photos() + u'/' + name; }
  QString AlbumFile() const { return Path(QStringLiteral("draft.alb")); }
  // Ends in a slash. The expected messages rely on it when they write "%1Holiday.alb" and
  // "%1Bee.alb".
  QString Out() const { return Path(QStringLiteral("out")) + u'/'; }

  // Photos must exist before WritePhoto. Tests that remove it later make it again themselves.
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(Photos())); }

  // A landscape photograph with EXIF and IPTC data.
  void WritePhoto(const QString& name, int width = 60, int height = 34) {
    FixtureMetadata metadata;
    // A fixed EXIF date, so every photograph carries the same metadata from run to run.
    metadata.DateTimeOriginal = "2004:06:01 10:00:00";
    WriteFixtureJpeg(Photo(name), metadata, width, height);
  }

  void CreateAlbum(const QString& albumFile, const QString& title, const QStringList& paths) {
    // Every call passes --force, and several tests call this again on an existing album file to
    // replace the album between runs.
    const TProcessResult result =
        RunCli(QStringList{QStringLiteral("create"), albumFile, QStringLiteral("--force"),
                           QStringLiteral("--title"), title} +
               paths);
    // An ASSERT in a void helper leaves only the helper. A caller that must stop on it checks
    // HasFatalFailure, as the update test does.
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  }

  TProcessResult Generate(const QString& output, const QStringList& extra = {}) {
    return GenerateFrom(AlbumFile(), output, extra);
  }
  TProcessResult GenerateFrom(const QString& albumFile, const QString& output,
                              const QStringList& extra = {}) {
    // Every run passes --quiet, and the tests compare Err with whole expected messages.
    return RunCli(QStringList{QStringLiteral("generate"), albumFile, QStringLiteral("--output"),
                              output, QStringLiteral("--quiet")} +
                  extra);
  }

  // Rewrites the album file's text; what a user with a text editor does.
  void EditAlbum(const QString& from, const QString& to) {
    QString text = QString::fromUtf8(ReadWholeFile(AlbumFile()));
    // Asserting first makes a change in the album file's format fail here, instead of silently
    // editing nothing.
    ASSERT_TRUE(text.contains(from)) << from.toStdString();
    text.replace(from, to);
    WriteBytes(AlbumFile(), text.toUtf8());
  }

  QTemporaryDir Dir;
};

// folder is given as the run names it, with a trailing slash; the message ends in a newline.
QString ClashMessage(const QString& folder, const QString& photograph, const QString& generated) {
  return QStringLiteral(
             "Cannot generate the album into \"%1\": the photograph \"%2\" would be replaced by "
             "the generated file \"%3\". Choose another output folder.\n")
      .arg(folder, photograph, generated);
}

}  // namespace

TEST_F(ARun, neverWritesOverASourcePhotograph) {
  struct Row {
    const char* Name;
    QStringList Sources;  // file names in the photo folder, added in this order
    QString AddedAs;      // folder the album names the photographs by
    QString Output;       // as given to --output
    // Expected paths are spelt as the run reports them: the photograph as the album names it, the
    // generated file under the output folder as given.
    QString Clash;        // the photograph and generated file named; empty: the run succeeds
    QString Generated;
  };
  const QString photos = Photos();
  const QString link = Path(QStringLiteral("link"));
  const Row rows[] = {
      {"output folder is the photo folder",
       {"bird.jpg", "bird_small.jpg"},
       photos,
       photos,
       photos + "/bird.jpg",
       photos + "/bird.jpg"},
      {"the thumbnail of one photograph is another",
       {"IMG.JPG", "img_small.jpg"},
       photos,
       photos,
       photos + "/img_small.jpg",
       photos + "/img_small.jpg"},
      {"output folder spelt with ..",
       {"bird.jpg"},
       photos,
       Path("out/../photos"),
       photos + "/bird.jpg",
       Path("out/../photos/bird.jpg")},
      {"output folder through a link",
       {"bird.jpg"},
       photos,
       link,
       photos + "/bird.jpg",
       link + "/bird.jpg"},
      {"photographs added through a link",
       {"bird.jpg"},
       link,
       photos,
       link + "/bird.jpg",
       photos + "/bird.jpg"},
      {"no name in common", {"IMG.JPG"}, photos, photos, {}, {}},
  };
  // Each row starts from a fresh photo folder, output folder and link, so that the previous row's
  // photographs or generated files cannot change what clashes.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(photos).removeRecursively();
    QDir().mkpath(photos);
    QDir().mkpath(Path("out"));
    QFile::remove(link);
    // The link points at the photo folder, so rows can name one folder by two paths. A clash must
    // still be found when the paths differ only by a link or by "..".
    ASSERT_TRUE(QFile::link(photos, link));
    QStringList paths;
    for (const QString& name : row.Sources) {
      WritePhoto(name);
      paths << row.AddedAs + u'/' + name;
    }
    CreateAlbum(AlbumFile(), QStringLiteral("Birds"), paths);
    // Taken after the album is created, so only the generate run is judged.
    const TSnapshot before = Snapshot(Dir.path());

    const TProcessResult result = Generate(row.Output);
    if (row.Clash.isEmpty()) {
      EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
      ExpectKept(before, Snapshot(Dir.path()));
      // Generated names are lower case, and a thumbnail adds _small. IMG.JPG's thumbnail is
      // img_small.jpg in the photo folder, which is refused in the second row only because a
      // source photograph has that name.
      EXPECT_TRUE(QFileInfo::exists(Photo("img_small.jpg")));
    } else {
      EXPECT_EQ(result.ExitCode, 1);
      // The run names the output folder with a slash added, so the expected message adds one to
      // row.Output.
      EXPECT_EQ(result.Err, ClashMessage(row.Output + u'/', row.Clash, row.Generated));
      // A refused run writes nothing anywhere: the whole tree, the album file and the link
      // included, must equal the snapshot.
      EXPECT_EQ(Snapshot(Dir.path()), before);
    }
  }
}

TEST_F(ARun, replacesLinksAtGeneratedPathsInsteadOfWritingThroughThem) {
  WritePhoto(QStringLiteral("bird.jpg"));
  CreateAlbum(AlbumFile(), QStringLiteral("Holiday"), {Photo("bird.jpg")});
  QDir().mkpath(Out());
  // Each generated file's path holds a link to a file of the user's outside the folder; the album
  // copy's path links to the album's own file.
  const char* names[] = {"main.css", "bird.jpg", "bird_small.jpg", "bird.html", "index.html"};
  for (const char* name : names) {
    const QString victim = Path(QStringLiteral("victim_") + QString::fromUtf8(name));
    WriteBytes(victim, QByteArray("the user's own ") + name);
    // Each link stands where the run will write and points at a victim file outside out/.
    ASSERT_TRUE(QFile::link(victim, Out() + QString::fromUtf8(name)));
  }
  ASSERT_TRUE(QFile::link(AlbumFile(), Out() + "Holiday.alb"));
  TSnapshot before = Snapshot(Dir.path());
  // The links under out/ are meant to be replaced, so they are dropped from before. The victims
  // and everything else must stay unchanged.
  for (auto it = before.begin(); it != before.end();) {
    it = it->first.starts_with("out/") ? before.erase(it) : std::next(it);
  }

  const TProcessResult result = Generate(Out());
  ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
  ExpectKept(before, Snapshot(Dir.path()));
  for (const QString& name : QDir(Out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot)) {
    SCOPED_TRACE(name.toStdString());
    // Each generated path must now hold the run's own file rather than a link, so nothing was
    // written through a link.
    EXPECT_FALSE(QFileInfo(Out() + name).isSymLink());
    EXPECT_FALSE(name.startsWith(u'.')) << "a temporary file was left behind";
  }
  // Every JPEG file begins with these bytes, so a real image replaced the link to victim_bird.jpg.
  EXPECT_TRUE(ReadWholeFile(Out() + "bird.jpg").startsWith("\xFF\xD8\xFF"));
  const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  // All three read bits are checked, not only the owner's.
  EXPECT_EQ(QFileInfo(Out() + "index.html").permissions() & readable, readable)
      << "a web server must be able to read the pages";
}

TEST_F(ARun, replacesOnlyAnEarlierCopyOfThisAlbumWithTheAlbumCopy) {
  struct Row {
    const char* Name;
    // Lambdas that capture nothing convert to plain function pointers, so the table rows can hold
    // them.
    void (*Prepare)(ARun& test);  // puts something at out/Holiday.alb
    bool Replaced;
  };
  const Row rows[] = {
      {"another album of the user's",
       [](ARun& t) {
         // Same file name and title, but a different album with two photographs.
         t.CreateAlbum(t.Out() + "Holiday.alb", QStringLiteral("Holiday"),
                       {t.Photo("bird.jpg"), t.Photo("crow.jpg")});
       },
       false},
      {"a copy a run made into another folder",
       [](ARun& t) {
         ASSERT_EQ(t.Generate(t.Path("elsewhere")).ExitCode, 0);
         // Made by a run of this album, but in another folder, so it is not a copy made in out/.
         ASSERT_TRUE(QFile::copy(t.Path("elsewhere/Holiday.alb"), t.Out() + "Holiday.alb"));
       },
       false},
      {"a file that is not an album",
       [](ARun& t) { WriteBytes(t.Out() + "Holiday.alb", "shopping list"); }, false},
      {"a legacy album file",
       [](ARun& t) {
         // The older text format, even naming out/ as its output folder, is still refused.
         WriteBytes(t.Out() + "Holiday.alb", "[Album]\r\nTitle=Holiday\r\nOutputDirectory=" +
                                                 QFile::encodeName(t.Out()) + "\r\n");
       },
       false},
      {"a FIFO",
       [](ARun& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t.Out() + "Holiday.alb"), 0644), 0); },
       false},
      {"a folder", [](ARun& t) { QDir().mkpath(t.Out() + "Holiday.alb"); }, false},
      {"a link to nowhere",
       [](ARun& t) { QFile::link(t.Path("nowhere.alb"), t.Out() + "Holiday.alb"); }, false},
      {"nothing", [](ARun&) {}, true},
      {"the copy of an earlier run into this folder",
       [](ARun& t) { ASSERT_EQ(t.Generate(t.Out()).ExitCode, 0); }, true},
      {"the album's own file",
       [](ARun& t) {
         // Here out/Holiday.alb is the album's own file and draft.alb a link to it, so the run
         // reads the very file it would replace. That row is allowed.
         ASSERT_TRUE(QFile::copy(t.AlbumFile(), t.Out() + "Holiday.alb"));
         QFile::remove(t.AlbumFile());
         ASSERT_TRUE(QFile::link(t.Out() + "Holiday.alb", t.AlbumFile()));
       },
       true},
  };
  WritePhoto(QStringLiteral("bird.jpg"));
  WritePhoto(QStringLiteral("crow.jpg"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Output, elsewhere and album are made anew for each row, so one row's copy cannot pass as an
    // earlier run in the next row.
    QDir(Out()).removeRecursively();
    QDir(Path("elsewhere")).removeRecursively();
    QFile::remove(AlbumFile());
    QDir().mkpath(Out());
    CreateAlbum(AlbumFile(), QStringLiteral("Holiday"), {Photo("bird.jpg")});
    row.Prepare(*this);
    const TSnapshot before = Snapshot(Dir.path());

    const TProcessResult result = Generate(Out());
    if (row.Replaced) {
      EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
      // The copy must be of this one-photograph album, not of whatever stood there before.
      const TProcessResult copy = RunCli({QStringLiteral("info"), Out() + "Holiday.alb"});
      EXPECT_TRUE(copy.Out.contains(QStringLiteral("Photographs: 1\n"))) << copy.Out.toStdString();
    } else {
      EXPECT_EQ(result.ExitCode, 1);
      EXPECT_EQ(result.Err,
                QStringLiteral("Cannot generate the album into \"%1\": the album copy would "
                               "replace \"%1Holiday.alb\", which is not an earlier copy of this "
                               "album made in this folder. Rename that file or choose another "
                               "output folder.\n")
                    .arg(Out()));
      EXPECT_EQ(Snapshot(Dir.path()), before);
    }
  }
}

TEST_F(ARun, keepingExistingPhotographsStillMakesAMissingThumbnail) {
  struct Row {
    const char* Name;
    bool PhotoThere;
    bool ThumbnailThere;
  };
  const Row rows[] = {
      {"thumbnail missing: made, photograph kept", true, false},
      {"photograph missing: both made", false, true},
      {"both there: both kept", true, true},
  };
  WritePhoto(QStringLiteral("bird.jpg"));
  CreateAlbum(AlbumFile(), QStringLiteral("Birds"), {Photo("bird.jpg")});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A full run first makes both images. Each row then removes them and puts back placeholder
    // files as it names.
    ASSERT_EQ(Generate(Out()).ExitCode, 0);
    QFile::remove(Out() + "bird.jpg");
    QFile::remove(Out() + "bird_small.jpg");
    if (row.PhotoThere) WriteBytes(Out() + "bird.jpg", "old photograph");
    if (row.ThumbnailThere) WriteBytes(Out() + "bird_small.jpg", "old thumbnail");

    const TProcessResult result = Generate(Out(), {QStringLiteral("--keep-existing-photos")});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(ReadWholeFile(Out() + "bird.jpg") == "old photograph", row.PhotoThere);
    // The thumbnail is kept only when both files were there. A missing photograph makes both anew,
    // as the second row shows.
    const bool thumbnailKept = row.PhotoThere && row.ThumbnailThere;
    EXPECT_EQ(ReadWholeFile(Out() + "bird_small.jpg") == "old thumbnail", thumbnailKept);
    if (!thumbnailKept) {
      // Whatever was made anew must be a real JPEG, not the placeholder.
      EXPECT_TRUE(ReadWholeFile(Out() + "bird_small.jpg").startsWith("\xFF\xD8\xFF"));
    }
  }
}

TEST_F(ARun, shortensNamesFromVeryLongTitlesAndFileNamesToFitTheFileSystem) {
  // 300 characters, more than the 255 bytes a file name may usually take.
  const QString longTitle = QString(300, u'a');
  const QString longFile = QString(250, u'b') + ".jpg";
  struct Row {
    const char* Name;
    QString AlbumTitle;
    QStringList PhotoTitles;  // one per photograph; empty: none
    QStringList Files;
  };
  const Row rows[] = {
      {"a long photograph title", "Birds", {longTitle}, {"bird.jpg"}},
      {"two photographs with the same long title",
       "Birds",
       {longTitle, longTitle.toUpper()},
       {"bird.jpg", "crow.jpg"}},
      {"a long file name", "Birds", {}, {longFile}},
      {"a long album title", longTitle, {}, {"bird.jpg"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Out()).removeRecursively();
    QStringList paths;
    for (const QString& file : row.Files) {
      WritePhoto(file);
      paths << Photo(file);
    }
    CreateAlbum(AlbumFile(), row.AlbumTitle, paths);
    QString text = QString::fromUtf8(ReadWholeFile(AlbumFile()));
    qsizetype at = 0;
    for (const QString& title : row.PhotoTitles) {
      const QString titled = QStringLiteral("<title>%1</title><filename>").arg(title);
      at = text.indexOf(QStringLiteral("<filename>"), at);
      ASSERT_GE(at, 0);
      // 10 is the length of "<filename>". The title is put just before the next photograph's
      // filename, so each photograph in order gets its title.
      text.replace(at, 10, titled);
      // Moving past the inserted text makes the next search find the following photograph's
      // filename, not this one again.
      at += titled.size();
    }
    WriteBytes(AlbumFile(), text.toUtf8());
    const TSnapshot before = Snapshot(Dir.path());

    const TProcessResult result = Generate(Out());
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    ExpectKept(before, Snapshot(Dir.path()));
    const QStringList written = QDir(Out()).entryList(QDir::Files);
    // main.css, index.html, the album copy and three files per photograph.
    EXPECT_EQ(written.size(), 3 + 3 * row.Files.size()) << written.join(u' ').toStdString();
    for (const QString& name : written) {
      // encodeName gives the name's bytes on disk, which is what the 255-byte limit counts.
      EXPECT_LE(QFile::encodeName(name).size(), 255) << name.toStdString();
    }
    // Titles that differ only in case must still give two distinct thumbnails, one per photograph.
    EXPECT_EQ(written.filter(QStringLiteral("_small.jpg")).size(), row.Files.size());
  }
}

TEST_F(ARun, refusesAPhotoOrThumbnailBoxBelowOnePixel) {
  struct Row {
    const char* Name;
    QString From;
    QString To;
    QString Message;  // empty: the run goes ahead
  };
  const Row rows[] = {
      {"photo width 0", "<photosize width=\"640\"", "<photosize width=\"0\"",
       "Cannot generate the album: the photo size 0 × 480 is not valid; width and height must "
       "be at least 1.\n"},
      {"photo height negative", "height=\"480\"", "height=\"-5\"",
       "Cannot generate the album: the photo size 640 × -5 is not valid; width and height must "
       "be at least 1.\n"},
      {"thumbnail width 0", "<thumbsize width=\"100\"", "<thumbsize width=\"0\"",
       "Cannot generate the album: the thumbnail size 0 × 75 is not valid; width and height "
       "must be at least 1.\n"},
      {"an unused photo box with original size",
       "<photosize width=\"640\" height=\"480\">medium",
       "<photosize width=\"0\" height=\"0\">original",
       {}},
  };
  WritePhoto(QStringLiteral("bird.jpg"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Out()).removeRecursively();
    CreateAlbum(AlbumFile(), QStringLiteral("Birds"), {Photo("bird.jpg")});
    EditAlbum(row.From, row.To);
    const TSnapshot before = Snapshot(Dir.path());

    const TProcessResult result = Generate(Out());
    if (row.Message.isEmpty()) {
      EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
      EXPECT_TRUE(QFileInfo::exists(Out() + "bird_small.jpg"));
    } else {
      EXPECT_EQ(result.ExitCode, 1);
      EXPECT_EQ(result.Err, row.Message);
      // A refused box is found before anything is written, the output folder included.
      EXPECT_EQ(Snapshot(Dir.path()), before);
    }
  }
}

TEST_F(ARun, explainsWhyItStopped) {
  struct Row {
    const char* Name;
    bool NeedsNonRoot;  // permissions do not stop root
    void (*Prepare)(ARun& test);
    QString Output;
    QStringList Options;
    QString Message;
  };
  const QString bird = Photo("bird.jpg");
  const Row rows[] = {
      {"a file stands where a folder should be",
       false,
       [](ARun& t) { WriteBytes(t.Path("blocker"), "a file"); },
       Path("blocker/out"),
       {},
       QStringLiteral("Could not create directory \"%1/\". \"%2\" is a file, not a folder.\n")
           .arg(Path("blocker/out"), Path("blocker"))},
      {"a folder without write permission",
       true,
       [](ARun& t) {
         QDir().mkpath(t.Path("locked"));
         // The owner can list and enter the folder but not write in it, so making out/ inside it
         // fails.
         QFile::setPermissions(t.Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
       },
       Path("locked/out"),
       {},
       QStringLiteral("Could not create directory \"%1/\". Permission denied\n")
           .arg(Path("locked/out"))},
      {"a thumbnail box too large to make",
       false,
       [](ARun& t) {
         // The 60 x 34 photograph fitted to a width of 100000 is 100000 x 56666 in the message,
         // about 5.7 billion pixels and far past the 200-megapixel limit.
         t.EditAlbum(QStringLiteral("<thumbsize width=\"100\" height=\"75\""),
                     QStringLiteral("<thumbsize width=\"100000\" height=\"68000\""));
       },
       Out(),
       {},
       QStringLiteral("Cannot resize \"%1\" to 100000 x 56666 pixels for the thumbnail size "
                      "100000 × 68000; the largest image that can be processed has 200 "
                      "megapixels.\n")
           .arg(bird)},
      {"a photo box too large to make",
       false,
       [](ARun& t) {
         // Without --upsize-small-images the small photograph would not be enlarged to the box,
         // and nothing would fail.
         t.EditAlbum(QStringLiteral("<photosize width=\"640\" height=\"480\""),
                     QStringLiteral("<photosize width=\"100000\" height=\"68000\""));
       },
       Out(),
       {QStringLiteral("--upsize-small-images")},
       QStringLiteral("Cannot resize \"%1\" to 100000 x 56666 pixels for the photo size "
                      "100000 × 68000; the largest image that can be processed has 200 "
                      "megapixels.\n")
           .arg(bird)},
  };
  WritePhoto(QStringLiteral("bird.jpg"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Root would create the folder anyway, so the permission row is skipped for root.
    if (row.NeedsNonRoot && ::geteuid() == 0) continue;
    QDir(Out()).removeRecursively();
    CreateAlbum(AlbumFile(), QStringLiteral("Birds"), {bird});
    row.Prepare(*this);
    const TSnapshot before = Snapshot(Dir.path());
    const TProcessResult result = Generate(row.Output, row.Options);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, row.Message);
    // Only what was there must be kept. Entries the run added before it stopped are not checked.
    ExpectKept(before, Snapshot(Dir.path()));
  }
}

// What an update may remove is what runs of its album wrote, and only while it stands as they
// wrote it: the user's own files at generated names, another album's files and album file, the
// album file an album was opened from, and anything changed since stay byte for byte, and the
// run says what it kept. Each row makes its own files and earlier runs; the last run updates.
TEST_F(ARun, anUpdateRemovesOnlyWhatRunsOfItsAlbumWroteAsTheyWroteIt) {
  struct Row {
    const char* Name;
    // The user's files, the album, its earlier runs and what changed since.
    void (*Prepare)(ARun& test);
    QStringList Kept;       // relative to the test's folder
    // draft.alb in most rows, or an album file inside out/.
    const char* LastAlbum;  // the album file the last run is given, relative to the test's folder
    int ExitCode;
    // Filled in with Out(), which ends in a slash.
    QString Err;  // "%1" stands for the output folder
  };
  const QString kept = QStringLiteral("Warning: kept %1: changed since Fotoloom wrote it\n");
  const Row rows[] = {
      {"a file of the user's where a kept photograph goes, then the photograph retitled",
       [](ARun& t) {
         WriteBytes(t.Out() + "beach.jpg", "the user's own beach");
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         // With --keep-existing-photos the first run leaves the user's beach.jpg in place, so no
         // run ever wrote it. After the retitle, the update removes beach's old page and thumbnail
         // but keeps that file.
         ASSERT_EQ(t.Generate(t.Out(), {QStringLiteral("--update"),
                                        QStringLiteral("--keep-existing-photos")})
                       .ExitCode,
                   0);
         t.EditAlbum(QStringLiteral("<filename>") + t.Photo("beach.jpg"),
                     QStringLiteral("<title>Shore</title><filename>") + t.Photo("beach.jpg"));
       },
       {QStringLiteral("out/beach.jpg")},
       "draft.alb",
       0,
       QStringLiteral("Removed 2 files an earlier run made that the album no longer has:\n"
                      "  beach_small.jpg\n  beach.html\n")},
      {"files of the user's where a missing photograph's images go, then it is removed",
       [](ARun& t) {
         WriteBytes(t.Out() + "beach.jpg", "the user's own beach");
         WriteBytes(t.Out() + "beach_small.jpg", "the user's own thumbnail");
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         // The photograph is gone before the run, so no images are made for it, and out/'s beach
         // images stay the user's files.
         QFile::remove(t.Photo("beach.jpg"));
         ASSERT_EQ(t.Generate(t.Out(), {QStringLiteral("--update")}).ExitCode, 0);
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"), {t.Photo("bird.jpg")});
       },
       {QStringLiteral("out/beach.jpg"), QStringLiteral("out/beach_small.jpg")},
       "draft.alb",
       0,
       QStringLiteral("Removed 1 file an earlier run made that the album no longer has:\n"
                      "  beach.html\n")},
      {"a file of the user's where an unreadable photograph's image goes, then it is removed",
       [](ARun& t) {
         WriteBytes(t.Out() + "beach.jpg", "the user's own beach");
         WriteBytes(t.Photo("beach.jpg"), "not a photograph");
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         // --keep-going carries the run past the unreadable photograph, which still makes it exit
         // with 1.
         ASSERT_EQ(t.Generate(t.Out(), {QStringLiteral("--update"), QStringLiteral("--keep-going")})
                       .ExitCode,
                   1);
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"), {t.Photo("bird.jpg")});
       },
       {QStringLiteral("out/beach.jpg")},
       "draft.alb",
       0,
       QStringLiteral("Removed 1 file an earlier run made that the album no longer has:\n"
                      "  beach.html\n")},
      {"another album's update in the folder",
       [](ARun& t) {
         t.CreateAlbum(t.Out() + "Bee.alb", QStringLiteral("Bee"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         ASSERT_EQ(
             t.GenerateFrom(t.Out() + "Bee.alb", t.Out(), {QStringLiteral("--update")}).ExitCode,
             0);
         // A different album, Ant, whose update of out/ would remove Bee's files. It is refused
         // with exit 1, and nothing changes.
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Ant"), {t.Photo("bird.jpg")});
       },
       {QStringLiteral("out")},
       "draft.alb",
       1,
       QStringLiteral("Cannot generate the album into \"%1\": the folder holds another album, "
                      "\"Bee\" (from \"%1Bee.alb\"), which an update of this album would "
                      "remove. Choose another output folder, or generate without updating to "
                      "replace that album.\n")},
      {"the album saved under another name and title in the folder",
       [](ARun& t) {
         t.CreateAlbum(t.Out() + "Trip.alb", QStringLiteral("Trip"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         ASSERT_EQ(
             t.GenerateFrom(t.Out() + "Trip.alb", t.Out(), {QStringLiteral("--update")}).ExitCode,
             0);
         // What Save As writes: the same album, identity and all, with the title changed.
         QString text = QString::fromUtf8(ReadWholeFile(t.Out() + "Trip.alb"));
         // The id attribute carries the album's identity, so Trip-v2.alb is the same album under a
         // new title. Its update takes over Trip's files and removes neither album file, saying
         // nothing.
         ASSERT_TRUE(text.contains(QStringLiteral(" id=\"")));
         text.replace(QStringLiteral("<title>Trip</title>"),
                      QStringLiteral("<title>Trip Two</title>"));
         WriteBytes(t.Out() + "Trip-v2.alb", text.toUtf8());
       },
       {QStringLiteral("out/Trip.alb"), QStringLiteral("out/Trip-v2.alb")},
       "out/Trip-v2.alb",
       0,
       {}},
      {"a page the user changed since a run wrote it, then its photograph removed",
       [](ARun& t) {
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"),
                       {t.Photo("beach.jpg"), t.Photo("bird.jpg")});
         ASSERT_EQ(t.Generate(t.Out(), {QStringLiteral("--update")}).ExitCode, 0);
         // The user's change makes the page differ from what the run wrote, so it is kept with a
         // warning while its images are removed.
         WriteBytes(t.Out() + "beach.html", "<p>The user's own notes.</p>");
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"), {t.Photo("bird.jpg")});
       },
       {QStringLiteral("out/beach.html")},
       "draft.alb",
       0,
       QStringLiteral("Removed 2 files an earlier run made that the album no longer has:\n"
                      "  beach.jpg\n  beach_small.jpg\n") +
           kept.arg(QStringLiteral("beach.html"))},
      {"a manifest that names the user's files, their sizes but not their times",
       [](ARun& t) {
         WriteBytes(t.Out() + "notes.html", "the user's own notes");
         WriteBytes(t.Out() + "mine.jpg", "the user's own photograph");
         // An album of the user's that names this folder as its output folder.
         TAlbum holiday;
         holiday.FileName = t.Out() + "holiday.alb";
         holiday.Settings().SetOutputDirectory(t.Out());
         holiday.Save();
         t.CreateAlbum(t.AlbumFile(), QStringLiteral("Holiday"), {t.Photo("bird.jpg")});
         ASSERT_EQ(t.Generate(t.Out(), {QStringLiteral("--update")}).ExitCode, 0);
         // The added entries give the files' true sizes but a modified time of 1000, which does
         // not match the files, so the update treats them as changed since written and keeps them.
         const QString path = t.Out() + ".fotoloom-manifest.json";
         QJsonObject manifest = QJsonDocument::fromJson(ReadWholeFile(path)).object();
         QJsonArray files = manifest[QStringLiteral("files")].toArray();
         for (const char* name : {"notes.html", "mine.jpg", "holiday.alb"}) {
           files.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(name)},
                                    {QStringLiteral("bytes"), QFileInfo(t.Out() + name).size()},
                                    {QStringLiteral("modified"), 1000}});
         }
         manifest[QStringLiteral("files")] = files;
         WriteBytes(path, QJsonDocument(manifest).toJson());
       },
       {QStringLiteral("out/notes.html"), QStringLiteral("out/mine.jpg"),
        QStringLiteral("out/holiday.alb")},
       "draft.alb",
       0,
       kept.arg(QStringLiteral("notes.html")) + kept.arg(QStringLiteral("mine.jpg")) +
           kept.arg(QStringLiteral("holiday.alb"))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    QDir(Out()).removeRecursively();
    QDir(Photos()).removeRecursively();
    QDir().mkpath(Photos());
    QDir().mkpath(Out());
    WritePhoto(QStringLiteral("beach.jpg"));
    WritePhoto(QStringLiteral("bird.jpg"), 40, 50);
    row.Prepare(*this);
    // An ASSERT inside Prepare leaves only the lambda, so the test stops here on its failure.
    if (HasFatalFailure()) return;
    const TSnapshot before = Snapshot(Dir.path());
    // Relative to the test's folder, as the table gives it.
    const QString last = Path(QString::fromUtf8(row.LastAlbum));

    const TProcessResult result = GenerateFrom(last, Out(), {QStringLiteral("--update")});
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err.toStdString();
    EXPECT_EQ(result.Err, row.Err.arg(Out()));
    if (row.ExitCode != 0) {
      // A refused update changes nothing anywhere, the earlier runs' files included.
      EXPECT_EQ(Snapshot(Dir.path()), before);
      continue;
    }
    // Only the kept paths are checked. Other files may be removed or rewritten by the update.
    ExpectKept(Only(before, row.Kept), Snapshot(Dir.path()));
    // Said once: what was kept is no longer the album's, and the next update leaves it alone.
    const TProcessResult again = GenerateFrom(last, Out(), {QStringLiteral("--update")});
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_EQ(again.Err, QString());
    ExpectKept(Only(before, row.Kept), Snapshot(Dir.path()));
  }
}

TEST_F(ARun, anUpdateSaysWhatItCouldNotRemoveAndTriesAgainNextTime) {
  WritePhoto(QStringLiteral("beach.jpg"));
  WritePhoto(QStringLiteral("bird.jpg"));
  CreateAlbum(AlbumFile(), QStringLiteral("Holiday"), {Photo("beach.jpg"), Photo("bird.jpg")});
  ASSERT_EQ(Generate(Out(), {QStringLiteral("--update")}).ExitCode, 0);
  CreateAlbum(AlbumFile(), QStringLiteral("Holiday"), {Photo("bird.jpg")});
  {
    // Within this block beach.html cannot be removed. When the platform cannot do that, the test
    // is skipped.
    const TImmutableFile immutable(Out() + "beach.html");
    if (!immutable.IsImmutable()) GTEST_SKIP() << "files cannot be made immutable here";
    // The failed removal is only a warning: the run still exits with 0 and names the file.
    const TProcessResult result = Generate(Out(), {QStringLiteral("--update")});
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Err,
              QStringLiteral("Removed 2 files an earlier run made that the album no longer has:\n"
                             "  beach.jpg\n  beach_small.jpg\nWarning: cannot remove beach.html: "
                             "Operation not permitted; the next run tries again\n"));
  }
  // Outside the block the file can be removed again, and the next update must still know it as its
  // own and remove it.
  const TProcessResult again = Generate(Out(), {QStringLiteral("--update")});
  EXPECT_EQ(again.ExitCode, 0) << again.Err.toStdString();
  EXPECT_EQ(again.Err, QStringLiteral("Removed 1 file an earlier run made that the album no "
                                      "longer has:\n  beach.html\n"));
}

// One run at a time: a run that finds the folder's lock held (here by the test, as another run
// or any tool would hold it: an flock on the lock file) refuses at once and changes nothing.
TEST_F(ARun, refusesAFolderWhileSomeoneElseHoldsIt) {
  WritePhoto(QStringLiteral("bird.jpg"));
  CreateAlbum(AlbumFile(), QStringLiteral("Birds"), {Photo("bird.jpg")});
  for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--update")}}) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    QDir(Out()).removeRecursively();
    // The first run fills out/, so the refused run has files it must leave alone.
    ASSERT_EQ(Generate(Out(), options).ExitCode, 0);
    const int fd = ::open(QFile::encodeName(Out() + ".fotoloom-lock").constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the test fail at once, instead of waiting, if the lock is already held.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const TSnapshot before = Snapshot(Dir.path());

    const TProcessResult refused = Generate(Out(), options);
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Err,
              QStringLiteral("Cannot generate the album into \"%1\": another run is writing into "
                             "this folder. Wait until it has finished, or choose another output "
                             "folder.\n")
                  .arg(Out()));
    EXPECT_EQ(Snapshot(Dir.path()), before);

    // Let go, as it is when its holder dies, the folder is the next run's, which leaves no lock
    // file behind.
    ::close(fd);
    const TProcessResult next = Generate(Out(), options);
    EXPECT_EQ(next.ExitCode, 0) << next.Err.toStdString();
    // The run that got the lock removes the lock file when it finishes.
    EXPECT_FALSE(QFileInfo(Out() + ".fotoloom-lock").exists());
  }
}

// A run killed mid-write leaves its temporary file beside the file it was writing; the next run,
// updating or not, removes it so that no mirroring tool uploads it, and nothing else.
TEST_F(ARun, removesTheTemporaryFilesKilledRunsLeft) {
  WritePhoto(QStringLiteral("bird.jpg"));
  CreateAlbum(AlbumFile(), QStringLiteral("Birds"), {Photo("bird.jpg")});
  WriteBytes(Path("victim"), "the user's own");
  for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--update")}}) {
    SCOPED_TRACE(options.join(u' ').toStdString());
    QDir(Out()).removeRecursively();
    QDir().mkpath(Out());
    // Names a killed run leaves: ".fotoloom-" and eight lowercase hexadecimal digits, nothing
    // after.
    const char* leftovers[] = {".fotoloom-0123abcd", ".fotoloom-9f8e7d6c"};
    for (const char* name : leftovers) WriteBytes(Out() + name, "half a page");
    // Each of these differs from that form, by case, length, an extension, a word or the missing
    // dot, so the run must keep them all.
    for (const char* name : {".fotoloom-0123ABCD", ".fotoloom-0123abc", ".fotoloom-0123abcd.html",
                             ".fotoloom-notes", "fotoloom-0123abcd"})
      WriteBytes(Out() + name, "the user's own");
    // A link and a folder with a leftover's form of name must be kept too; neither the link nor
    // its victim may go.
    ASSERT_TRUE(QFile::link(Path("victim"), Out() + ".fotoloom-deadbeef"));
    QDir().mkpath(Out() + ".fotoloom-cafebabe");
    TSnapshot before = Snapshot(Dir.path());
    // The two leftovers are expected to go, so only they leave the snapshot the run must keep.
    for (const char* name : leftovers) before.erase("out/" + std::string(name));

    const TProcessResult result = Generate(Out(), options);
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    for (const char* name : leftovers) EXPECT_FALSE(QFileInfo::exists(Out() + name)) << name;
    ExpectKept(before, Snapshot(Dir.path()));
  }
}
