/*
 * Drives TGenerationRun through Start, repeated Step calls and Stop over albums built in temporary
 * folders, then checks the files written, the image and page progress, the listener callbacks and
 * the questions put through a scripted TQuestions. The AGenerationRun fixture supplies a temporary
 * folder, an album, global settings and a question script that accepts by default, while table
 * tests build a fresh album and folder for each row. Every run advances only when the test calls
 * Step while Running is true, so each test controls exactly how much work has happened before it
 * checks. Later tests vary worker count and memory budget, and expect the same bytes on disk,
 * failures and warnings at the failing photograph's own step, and nothing more written after a
 * stop or destruction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/generationrun.h"
#include "generator/photogenerator.h"
#include "generator/photoworkers.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

// Answers questions from a script and remembers what was said.
class TScriptedQuestions : public TQuestions {
 public:
  // The default of true makes the fixture's Questions accept every yes/no question it is asked.
  explicit TScriptedQuestions(bool answer = true) : Answer(answer) {}
  // The question and its icon are recorded before answering, so tests can check both the exact
  // text and which icon was used.
  bool AskYesNo(const QString& question, TMessageIcon icon) override {
    Questions << question;
    Icons << icon;
    return Answer;
  }
  // Messages share the Icons list with questions, so a test reading Icons sees both kinds in call
  // order.
  void Inform(const QString& message, TMessageIcon icon) override {
    Messages << message;
    Icons << icon;
  }

  // One fixed answer serves every question put during a run.
  bool Answer;
  QStringList Questions;
  QStringList Messages;
  // Of questions and messages alike, in the order they were put.
  QList<TMessageIcon> Icons;
};

// Only counts callbacks; the tests expect Finished exactly once per completed run and at least one
// ProgressChanged.
class TRecordingListener : public TGenerationRunListener {
 public:
  void ProgressChanged(const TGenerationRun&) override { ++Changes; }
  void Finished(const TGenerationRun&) override { ++Finishes; }
  int Changes = 0;
  int Finishes = 0;
};

// QDir::Name sorts case-sensitively, so expected lists follow byte order: "UntitledAlbum.alb"
// comes before "main.css" ('U' sorts before 'm'), and "p1.jpg" before "p1_small.jpg" ('.' sorts
// before '_').
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Public, so that the rows of table tests can use it.
class AGenerationRun : public ::testing::Test {
 public:
  QString Path(const QString& name) const { return Dir.filePath(name); }
  // The trailing separator matches how a resolved folder is stored, so it can be compared directly
  // with the album's OutputDirectory and concatenated with file names.
  QString OutputFolder() const { return Path(QStringLiteral("out")) + u'/'; }

  // Appends a photograph whose 16 x 12 source file is written into the temporary folder.
  TPhotograph& AddPhoto(const QString& fileName, bool writeFile = true) {
    // With writeFile false the photograph points at a path with no file on disk.
    if (writeFile) WriteFixtureJpeg(Path(fileName), FixtureMetadata{});
    return Album.AddPhotograph(Path(fileName));
  }
  void AddPhotos(int count) {
    // Sources are named p1.jpg to pN.jpg, 1-based, so without sequential naming the outputs read
    // p1.jpg and p1_small.jpg.
    for (int k = 1; k <= count; ++k) AddPhoto(QStringLiteral("p%1.jpg").arg(k));
  }

  // Steps until the run ends; returns the number of steps taken.
  int RunToEnd(TGenerationRun& run) {
    int steps = 0;
    // The cap of 100000 steps makes a run that never ends fail its checks instead of hanging the
    // test.
    while (run.Running() && steps < 100000) {
      run.Step();
      ++steps;
    }
    return steps;
  }

  // Each test gets its own folder, deleted with the fixture, so output from one test never reaches
  // another.
  QTemporaryDir Dir;
  TAlbum Album;
  TGlobalSettings Global;
  TScriptedQuestions Questions;
};

}  // namespace

TEST_F(AGenerationRun, takesOneStepPerUnitOfWorkAndCountsProgress) {
  struct Row {
    const char* Name;
    int Photos;
    int Rows;
    int Cols;
    int MissingPhoto;   // 0-based, -1 for none
    int ExistingPhoto;  // 0-based photograph whose image is already in the folder, or -1
    bool Overwrite;
    QStringList IndexPages;
    const char* ImagePositions;  // after each step; empty to skip the comparison
    const char* PagePositions;
  };
  // Image positions advance by whole photographs, and page totals are index pages plus one page
  // per photograph. Row one ends at image 2 and page 2 (1 + 1); row two ends at image 6 = 2 x 3,
  // so its missing and kept photographs still count their images. The third row needs two index
  // pages because 21 photographs exceed the 5 x 4 = 20 a page holds.
  const Row rows[] = {
      {"one photograph, 5 x 4",
       1,
       5,
       4,
       -1,
       -1,
       true,
       {"index.html"},
       "0 2 2 2 2 2 2 2 2 2 2",
       "0 0 0 0 1 1 1 2 2 2 2"},
      {"three at 1 x 1, one missing, one kept",
       3,
       1,
       1,
       1,
       2,
       false,
       {"index.html", "index2.html", "index3.html"},
       "0 2 2 2 2 6 6 6 6 6 6 6 6 6 6 6 6",
       "0 0 0 0 0 0 1 2 3 3 3 4 5 6 6 6 6"},
      {"21 at 5 x 4", 21, 5, 4, -1, -1, true, {"index.html", "index2.html"}, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row gets its own folder, album and settings, so files and state never carry over
    // between rows.
    QTemporaryDir dir;
    TAlbum album;
    album.Title = QStringLiteral("Run Test");
    album.Settings().ThumbnailRows = row.Rows;
    album.Settings().ThumbnailCols = row.Cols;
    album.Settings().OverwritePhotos = row.Overwrite;
    for (int k = 0; k < row.Photos; ++k) {
      const QString source = dir.filePath(QStringLiteral("source%1.jpg").arg(k));
      if (k != row.MissingPhoto) WriteFixtureJpeg(source, FixtureMetadata{});
      album.AddPhotograph(source);
    }
    TGlobalSettings global;
    // Sequential naming turns the outputs into photo1, photo2, and so on, which the expected file
    // set below relies on.
    global.SequentialNamingConvention = true;
    const QString out = dir.filePath(QStringLiteral("web")) + u'/';
    QDir().mkpath(out);
    // These names are built for every row but used only when ExistingPhoto is at least 0.
    const QString kept = QStringLiteral("photo%1.jpg").arg(row.ExistingPhoto + 1);
    const QString keptThumbnail = QStringLiteral("photo%1_small.jpg").arg(row.ExistingPhoto + 1);
    // Files placed before the run, with OverwritePhotos false in row two, must come through
    // unchanged.
    if (row.ExistingPhoto >= 0) {
      WriteBytes(out + kept, "old photograph");
      WriteBytes(out + keptThumbnail, "old thumbnail");
    }

    TGenerationRun run(album, global, dir.path());
    TRecordingListener listener;
    run.SetListener(&listener);
    // Passing false for confirmation means no question is asked even though mkpath has already
    // created the folder.
    ASSERT_EQ(run.Start(out, false, Questions), TGenerationRun::TStartResult::Started);
    QStringList images;
    QStringList pages;
    int steps = 0;
    // Positions are sampled after every step, the last one included, so each string has one entry
    // per step.
    while (run.Running()) {
      run.Step();
      ++steps;
      images << QString::number(run.ImageProgress().Position);
      pages << QString::number(run.PageProgress().Position);
    }
    const int pageCount = static_cast<int>(row.IndexPages.size());
    // Two steps per photograph, one per index page, plus eight more: one photograph on one page
    // gives 2 + 1 + 8 = 11, and row two gives 6 + 3 + 8 = 17, matching the counts in the position
    // strings.
    EXPECT_EQ(steps, 2 * row.Photos + pageCount + 8);
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(listener.Finishes, 1);
    EXPECT_GT(listener.Changes, 0);
    // At the end both fields of the image progress equal 2 x the photograph count, and both page
    // fields equal pages plus photographs.
    EXPECT_EQ(run.ImageProgress(), (TRunProgress{2 * row.Photos, 2 * row.Photos}));
    EXPECT_EQ(run.PageProgress(), (TRunProgress{pageCount + row.Photos, pageCount + row.Photos}));
    if (*row.ImagePositions) {
      EXPECT_EQ(images.join(u' ').toStdString(), row.ImagePositions);
      EXPECT_EQ(pages.join(u' ').toStdString(), row.PagePositions);
    }

    // With the title "Run Test", the album copy is expected as "RunTest.alb".
    std::set<QString> expected = {QStringLiteral("main.css"), QStringLiteral("RunTest.alb")};
    for (const QString& page : row.IndexPages) expected.insert(page);
    for (int k = 0; k < row.Photos; ++k) {
      const QString name = QStringLiteral("photo%1").arg(k + 1);
      expected.insert(name + QStringLiteral(".html"));
      // A missing source still gets its page but neither of its two images.
      if (k == row.MissingPhoto) continue;
      expected.insert(name + QStringLiteral(".jpg"));
      expected.insert(name + QStringLiteral("_small.jpg"));
    }
    const QStringList written = FilesIn(out);
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()), expected);
    if (row.ExistingPhoto >= 0) {
      EXPECT_EQ(ReadWholeFile(out + kept), "old photograph");
      EXPECT_EQ(ReadWholeFile(out + keptThumbnail), "old thumbnail");
    }

    // After the run the album points at its copy in the output folder and counts as saved.
    EXPECT_EQ(album.FileName, out + QStringLiteral("RunTest.alb"));
    EXPECT_TRUE(album.Saved());
    EXPECT_EQ(run.IndexPagePath(), out + QStringLiteral("index.html"));
  }
}

TEST_F(AGenerationRun, resolvesTheOutputFolderFromFieldStoredValueOrDesktop) {
  struct Row {
    const char* Name;
    QString Field;
    QString Stored;
    QString BaseFolder;
    QString Expected;
  };
  const QString base = Path(QStringLiteral("desktop"));
  // Rows: a blank field with nothing stored falls back to the base folder plus a folder named
  // after the album (the title "2004 Trip" gives "Trip"); a base ending in a separator gains no
  // doubled separator; a whitespace-only field counts as blank and keeps the stored folder; a
  // typed folder gains its trailing separator.
  const Row rows[] = {
      {"blank field, nothing stored: desktop and folder name", {}, {}, base, base + "/Trip/"},
      {"base folder ending in a separator", {}, {}, base + u'/', base + "/Trip/"},
      {"blank field keeps the stored folder", QStringLiteral("  "), Path("stored/"), base,
       Path("stored/")},
      {"typed folder gets its separator", Path("Albums/Summer"), Path("stored/"), base,
       Path("Albums/Summer/")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TAlbum album;
    album.Title = QStringLiteral("2004 Trip");
    // The same source is rewritten and re-added for each row's fresh album.
    WriteFixtureJpeg(Path("a.jpg"), FixtureMetadata{});
    album.AddPhotograph(Path("a.jpg"));
    album.Settings().SetOutputDirectory(row.Stored);
    TGenerationRun run(album, Global, row.BaseFolder);
    ASSERT_EQ(run.Start(row.Field, false, Questions), TGenerationRun::TStartResult::Started);
    // Start stores the resolved folder in the album settings, with a trailing separator, and
    // creates it on disk.
    EXPECT_EQ(album.Settings().OutputDirectory(), row.Expected);
    EXPECT_TRUE(QFileInfo(row.Expected).isDir());
    // A single step is enough to write main.css into the resolved folder.
    run.Step();
    EXPECT_TRUE(QFileInfo::exists(row.Expected + QStringLiteral("main.css")));
  }
  // No row asks anything, because every Start here passes false for confirmation.
  EXPECT_TRUE(Questions.Questions.isEmpty());
}

TEST_F(AGenerationRun, asksBeforeWritingIntoAnExistingFolderOnlyWhenToldTo) {
  AddPhotos(1);
  QDir().mkpath(OutputFolder());
  // The question is checked word for word, with the folder quoted as given, trailing separator
  // included.
  const QString question =
      QStringLiteral(
          "The output folder \"%1\" already exists. Files in this folder may be "
          "overwritten. Are you sure you want to continue?")
          .arg(OutputFolder());
  struct Row {
    const char* Name;
    bool Confirm;
    bool Answer;
    TGenerationRun::TStartResult Result;
    int Questions;
  };
  const Row rows[] = {
      {"declined", true, false, TGenerationRun::TStartResult::Declined, 1},
      {"accepted", true, true, TGenerationRun::TStartResult::Started, 1},
      {"not asked from the output page", false, false, TGenerationRun::TStartResult::Started, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TScriptedQuestions questions(row.Answer);
    TGenerationRun run(Album, Global, Dir.path());
    // The second argument of Start decides whether an existing folder triggers the question.
    EXPECT_EQ(run.Start(OutputFolder(), row.Confirm, questions), row.Result);
    EXPECT_EQ(questions.Questions.size(), row.Questions);
    if (row.Questions) {
      EXPECT_EQ(questions.Questions.first(), question);
      // A warning about files, not a doubt: the box shows no icon.
      EXPECT_EQ(questions.Icons, QList<TMessageIcon>{TMessageIcon::None});
    }
    EXPECT_EQ(run.Running(), row.Result == TGenerationRun::TStartResult::Started);
    run.Step();  // does nothing after a decline
    // One step after a successful start always writes something, so an empty folder shows that a
    // declined run wrote nothing.
    EXPECT_EQ(FilesIn(OutputFolder()).isEmpty(),
              row.Result != TGenerationRun::TStartResult::Started);
  }
}

TEST_F(AGenerationRun, leavesTheAlbumModifiedWhenItResolvesAnotherFolderWhateverTheOutcome) {
  AddPhotos(1);
  QDir().mkpath(OutputFolder());
  Album.SaveAs(Path(QStringLiteral("album.alb")));
  ASSERT_TRUE(Album.Saved());
  TScriptedQuestions questions(false);
  TGenerationRun run(Album, Global, Dir.path());
  // Even when declined, Start has already stored the newly resolved folder, and that alone marks
  // the saved album as modified.
  EXPECT_EQ(run.Start(OutputFolder(), true, questions), TGenerationRun::TStartResult::Declined);
  EXPECT_FALSE(Album.Saved());

  // The same folder again is no change.
  Album.Save();
  TGenerationRun again(Album, Global, Dir.path());
  // A blank field resolves to the folder already stored, which is no change, so the album stays
  // saved even though the run is declined again.
  EXPECT_EQ(again.Start(QString(), true, questions), TGenerationRun::TStartResult::Declined);
  EXPECT_TRUE(Album.Saved());
}

TEST_F(AGenerationRun, keepsTheAlbumsFileNameAndModifiedStateWhenItsCopyCannotBeWritten) {
  AddPhotos(1);
  const QString albumFile = Path(QStringLiteral("album.alb"));
  Album.FileName = albumFile;
  // Marking the album modified first lets the test show that a failed copy leaves that state as it
  // was.
  Album.SetModified();
  TGenerationRun run(Album, Global, Dir.path());
  ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
  // A folder standing at the copy's name makes its write fail after the stylesheet's.
  QDir().mkpath(OutputFolder() + Album.AlbumFolderName() + QStringLiteral(".alb"));
  // The first step writes the stylesheet and then the album copy, so the failure comes from that
  // very first step.
  EXPECT_TRUE(FailureOf([&] { run.Step(); }));
  EXPECT_EQ(Album.FileName, albumFile);
  EXPECT_FALSE(Album.Saved());
}

TEST_F(AGenerationRun, refusesAnAlbumWithoutPhotographs) {
  TGenerationRun run(Album, Global, Dir.path());
  // With no photographs, Start informs rather than asks, and returns Refused even when
  // confirmation is requested.
  EXPECT_EQ(run.Start(OutputFolder(), true, Questions), TGenerationRun::TStartResult::Refused);
  EXPECT_EQ(Questions.Messages,
            QStringList{QStringLiteral("There are no photographs in this album to generate.")});
  EXPECT_EQ(Questions.Icons, QList<TMessageIcon>{TMessageIcon::Information});
  // A refused start stores no folder and creates none, and a later Step does nothing.
  EXPECT_TRUE(Album.Settings().OutputDirectory().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(OutputFolder()));
  run.Step();
  EXPECT_FALSE(run.Running());
}

TEST_F(AGenerationRun, reportsAFolderThatCannotBeCreated) {
  AddPhotos(1);
  // Permission bits do not stop root, so a regular file stands in the folder's way.
  WriteBytes(Path("blocker"), "not a folder");
  // Both the blocking file itself and a path beneath it fail, and each error names the blocking
  // file.
  for (const QString& field : {Path("blocker"), Path("blocker/inside")}) {
    SCOPED_TRACE(field.toStdString());
    TGenerationRun run(Album, Global, Dir.path());
    const auto error = FailureOf([&] { run.Start(field, false, Questions); });
    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->message(),
              QStringLiteral("Could not create directory \"%1/\". \"%2\" is a file, not a folder.")
                  .arg(field, Path("blocker")));
    // The typed folder, with its separator, is stored in the settings even though creating it
    // failed.
    EXPECT_EQ(Album.Settings().OutputDirectory(), field + u'/');
    EXPECT_FALSE(run.Running());
  }
}

TEST_F(AGenerationRun, stopsAtAPhotographThatCannotBeReadAndKeepsWhatItWrote) {
  struct Row {
    const char* Name;
    void (*Spoil)(const QString& path);
  };
  const Row rows[] = {
      {"source deleted after it was added", [](const QString& path) { QFile::remove(path); }},
      {"source that is not a JPEG", [](const QString& path) { WriteBytes(path, "plain text"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    QTemporaryDir dir;
    TAlbum album;
    for (int k = 1; k <= 3; ++k) {
      const QString source = dir.filePath(QStringLiteral("p%1.jpg").arg(k));
      WriteFixtureJpeg(source, FixtureMetadata{});
      album.AddPhotograph(source);
    }
    row.Spoil(dir.filePath(QStringLiteral("p2.jpg")));
    // Damaging the source after adding it leaves the photograph not missing, so the failure has to
    // surface when the run reads the file.
    ASSERT_FALSE(album.Photographs[1].Missing());
    const QString out = dir.filePath(QStringLiteral("web/"));
    TGenerationRun run(album, Global, dir.path());
    ASSERT_EQ(run.Start(out, false, Questions), TGenerationRun::TStartResult::Started);
    // Step one writes the stylesheet and album copy and step two writes p1's images, so the third
    // step is the one that reads p2.
    run.Step();
    run.Step();
    EXPECT_THROW(run.Step(), FotoloomError);
    EXPECT_FALSE(run.Running());
    EXPECT_FALSE(run.Completed());
    const TRunProgress images = run.ImageProgress();
    // Step is harmless once a run has stopped on an error; its progress stays frozen at two
    // images.
    run.Step();  // a stopped run does nothing more
    EXPECT_EQ(run.ImageProgress(), images);
    EXPECT_EQ(images.Position, 2);
    // Without sequential naming the outputs keep their source names; nothing from p2 or p3 is
    // written.
    EXPECT_EQ(FilesIn(out),
              QStringList({"UntitledAlbum.alb", "main.css", "p1.jpg", "p1_small.jpg"}));
  }
}

TEST_F(AGenerationRun, canBeStoppedAtAnyPoint) {
  AddPhotos(2);
  TGenerationRun idle(Album, Global, Dir.path());
  // Stopping a run that was never started has no effect on a later Start.
  idle.Stop();
  EXPECT_EQ(idle.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);

  // A started run holds its folder until it is stopped.
  TGenerationRun run(Album, Global, Dir.path());
  // While idle holds the folder, a second run's Start reports an error instead of waiting.
  EXPECT_TRUE(ErrorMessageOf([&] {
                run.Start(OutputFolder(), false, Questions);
              }).contains(QStringLiteral("another run is writing into this folder")));
  idle.Stop();
  // Stopping idle frees the folder, so this Start succeeds.
  ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
  run.Step();
  run.Step();
  run.Stop();
  EXPECT_FALSE(run.Running());
  // Both Step and a second Stop are harmless after a stop, and the folder keeps only what the
  // first two steps wrote.
  run.Step();
  run.Stop();
  EXPECT_EQ(FilesIn(OutputFolder()),
            QStringList({"UntitledAlbum.alb", "main.css", "p1.jpg", "p1_small.jpg"}));
}

// However a run ends, the folder is free for the next one; until then, no other run may start
// there, nor is it kept waiting: the user is told at once.
TEST_F(AGenerationRun, holdsItsFolderFromStartUntilItEnds) {
  struct TCase {
    const char* Name;
    void (*End)(AGenerationRun& test, TGenerationRun& run);
    bool Completed;
  };
  const TCase cases[] = {
      {"completed", [](AGenerationRun& t, TGenerationRun& run) { t.RunToEnd(run); }, true},
      {"failed",
       [](AGenerationRun& t, TGenerationRun& run) {
         // Overwriting p2's source after it was added makes the run fail at p2's step.
         WriteBytes(t.Path(QStringLiteral("p2.jpg")), "no JPEG");
         EXPECT_FALSE(ErrorMessageOf([&] { t.RunToEnd(run); }).isEmpty());
       },
       false},
      {"stopped",
       [](AGenerationRun&, TGenerationRun& run) {
         run.Step();
         run.Stop();
       },
       false},
  };
  const QString refusal =
      QStringLiteral(
          "Cannot generate the album into \"%1\": another run is writing into this folder. Wait "
          "until it has finished, or choose another output folder.")
          .arg(OutputFolder());
  const auto startAnother = [&] {
    TGenerationRun other(Album, Global, Dir.path());
    return ErrorMessageOf([&] { other.Start(OutputFolder(), false, Questions); });
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // The fixture's album is reused across cases; AddPhotos rewrites p1 and p2, which also
    // restores the p2 that the "failed" case spoiled.
    Album.Photographs.Clear();
    AddPhotos(2);
    TGenerationRun run(Album, Global, Dir.path());
    ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
    // ErrorMessageOf returns the refusal text, so the wording is checked in full.
    EXPECT_EQ(startAnother(), refusal);
    row.End(*this, run);
    EXPECT_EQ(run.Completed(), row.Completed);
    // An empty message means the other run started; the next case's Start still succeeds, so
    // destroying that started run must also free the folder.
    EXPECT_EQ(startAnother(), QString());
    // No lock file is left behind in the output folder, however the run ended.
    EXPECT_FALSE(QFileInfo::exists(OutputFolder() + QStringLiteral(".fotoloom-lock")));
  }
}

TEST(TheDesktopFolder, fallsBackToTheHomeFolderWhenItDoesNotExist) {
  QTemporaryDir home;
  // HOME is swapped for an empty folder and put back before the checks, so the desktop lookup sees
  // only the test's folder.
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  const QString withoutDesktop = DesktopFolder();
  QDir(home.path()).mkdir(QStringLiteral("Desktop"));
  const QString withDesktop = DesktopFolder();
  qputenv("HOME", savedHome);
  // With no Desktop folder the home folder itself is returned; once Desktop exists, that subfolder
  // is returned.
  EXPECT_EQ(withoutDesktop, home.path());
  EXPECT_EQ(withDesktop, home.path() + QStringLiteral("/Desktop"));
}

namespace {

// Every file of a folder with its bytes.
std::map<QString, QByteArray> FolderContents(const QString& folder) {
  // Keyed by name in a std::map, so two folders compare equal only with the same names and
  // identical bytes.
  std::map<QString, QByteArray> contents;
  for (const QString& name : FilesIn(folder))
    contents[name] = ReadWholeFile(QDir(folder).filePath(name));
  return contents;
}

}  // namespace

TEST_F(AGenerationRun, writesTheSameAlbumByteForByteWithOneWorkerAndWithSeveral) {
  // Sources that take each road through the pipeline: resampled both ways, turned, copied,
  // missing, and one whose existing photograph is kept.
  const struct {
    const char* Name;
    int Width, Height;
    TRotation Rotation;
  } sources[] = {
      {"wide.jpg", 900, 500, TRotation::None},    {"tall.jpg", 480, 720, TRotation::Right},
      {"square.jpg", 700, 700, TRotation::Left},  {"small.jpg", 300, 200, TRotation::UpsideDown},
      {"boxed.jpg", 640, 480, TRotation::None},   {"odd.jpg", 1013, 677, TRotation::UpsideDown},
      {"narrow.jpg", 2000, 90, TRotation::Right},
  };
  for (const auto& source : sources)
    WriteBytes(Path(QString::fromLatin1(source.Name)), MakeJpeg(source.Width, source.Height));
  // Sequential naming makes photo3.jpg the third source, square.jpg, whose existing output must be
  // kept.
  Global.SequentialNamingConvention = true;

  const struct {
    const char* Name;
    int Workers;
    bool StepOnlyWhenReady;  // as a window's timer does
    std::int64_t MemoryBudget;
  } rows[] = {
      {"one worker: the plain sequential run", 1, false, kDefaultPhotoMemoryBudget},
      {"three workers", 3, false, kDefaultPhotoMemoryBudget},
      {"two workers, stepping only when the next step is ready", 2, true,
       kDefaultPhotoMemoryBudget},
      {"three workers with room for one photograph at a time", 3, false, 1},
  };
  std::map<QString, QByteArray> first;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row starts from an empty folder holding only the planted photo3.jpg.
    QDir(OutputFolder()).removeRecursively();
    // An earlier photo3.jpg is kept; the missing eighth photograph gets no image.
    ASSERT_TRUE(QDir().mkpath(OutputFolder()));
    WriteBytes(OutputFolder() + QStringLiteral("photo3.jpg"), "kept");
    TAlbum album;
    for (const auto& source : sources)
      album.AddPhotograph(Path(QString::fromLatin1(source.Name))).Rotation = source.Rotation;
    // gone.jpg is never written, so the eighth photograph is missing and gets a page but no image.
    album.AddPhotograph(Path(QStringLiteral("gone.jpg")));
    album.Settings().OverwritePhotos = false;
    TGenerationRun run(album, Global, Dir.path());
    run.SetWorkerCount(row.Workers);
    run.SetMemoryBudget(row.MemoryBudget);
    ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
    int steps = 0;
    while (run.Running()) {
      // A caller stepping only when ready spins with a yield until workers finish, instead of
      // blocking inside Step.
      if (row.StepOnlyWhenReady && !run.NextStepReady()) {
        std::this_thread::yield();
        continue;
      }
      run.Step();
      ++steps;
    }
    ASSERT_TRUE(run.Completed());
    // For 8 photographs and 1 index page the steps come to 2 x 8 + 1 + 8 = 25, whatever the
    // workers or budget.
    EXPECT_EQ(steps, 2 * 8 + 1 + 8);  // N = 8 photographs, P = 1 index page
    EXPECT_EQ(run.ImageProgress(), (TRunProgress{16, 16}));
    const std::map<QString, QByteArray> contents = FolderContents(OutputFolder());
    EXPECT_EQ(contents.at(QStringLiteral("photo3.jpg")), QByteArray("kept"));
    EXPECT_EQ(contents.count(QStringLiteral("photo8.jpg")), 0U);
    // The first row's output becomes the reference that every later row must match byte for byte.
    if (first.empty())
      first = contents;
    else
      EXPECT_TRUE(contents == first);
  }
}

TEST_F(AGenerationRun, reportsAFailureAtTheStepOfItsPhotographWhateverTheWorkers) {
  // The broken second photograph fails on a worker long before its step; the first is written,
  // the third (made meanwhile) is not, and the error comes at the second's step.
  for (const int workers : {1, 2, 4}) {
    SCOPED_TRACE(workers);
    QTemporaryDir dir;
    TAlbum album;
    for (int k = 1; k <= 3; ++k) {
      const QString source = dir.filePath(QStringLiteral("p%1.jpg").arg(k));
      WriteBytes(source, k == 2 ? QByteArray("plain text") : MakeJpeg(900, 600));
      album.AddPhotograph(source);
    }
    const QString out = dir.filePath(QStringLiteral("web/"));
    TGenerationRun run(album, Global, dir.path());
    run.SetWorkerCount(workers);
    ASSERT_EQ(run.Start(out, false, Questions), TGenerationRun::TStartResult::Started);
    run.Step();
    run.Step();
    try {
      // The two earlier steps write the stylesheet, album copy and p1's images; this third step
      // must rethrow p2's decode failure.
      run.Step();
      ADD_FAILURE() << "no error at the second photograph's step";
    } catch (const FotoloomError& error) {
      EXPECT_TRUE(error.message().startsWith(
          QStringLiteral("Cannot decode file \"%1\"").arg(dir.filePath(QStringLiteral("p2.jpg")))))
          << error.message().toStdString();
    }
    EXPECT_FALSE(run.Running());
    // The run stops at image position 2, and p3's images, even if already made by a worker, are
    // not written.
    EXPECT_EQ(run.ImageProgress().Position, 2);
    EXPECT_EQ(FilesIn(out),
              QStringList({"UntitledAlbum.alb", "main.css", "p1.jpg", "p1_small.jpg"}));
  }
}

// A file cut short still gives its images (grey where data is missing), and the run says so
// through its listener at the photograph's step, in the album's order whatever the workers.
TEST_F(AGenerationRun, warnsAboutEveryPhotographWhoseFileEndsEarly) {
  class TWarningListener : public TGenerationRunListener {
   public:
    void ProgressChanged(const TGenerationRun&) override {}
    void Finished(const TGenerationRun&) override {}
    void PhotographWarning(const TGenerationRun& run, const TPhotographWarning& warning) override {
      Warned.push_back(warning);
      // The image position is recorded at each warning, to show when in the run the warning
      // arrives.
      ImagesAtWarning.push_back(run.ImageProgress().Position);
    }
    std::vector<TPhotographWarning> Warned;
    std::vector<int> ImagesAtWarning;
  };
  const QByteArray whole = MakeJpeg(900, 600);
  // The first half of a whole JPEG serves as a file that ends early.
  const QByteArray cut = whole.left(whole.size() / 2);
  // whole.chopped(2) drops two bytes, yet only the exact cut copies appear in expected, so this
  // source must give no warning.
  const QByteArray sources[] = {whole, cut, whole, cut, whole.chopped(2)};
  std::vector<TPhotographWarning> expected;
  for (std::size_t k = 0; k < std::size(sources); ++k) {
    const QString path = Path(QStringLiteral("p%1.jpg").arg(k + 1));
    WriteBytes(path, sources[k]);
    Album.AddPhotograph(path);
    if (sources[k] == cut) expected.push_back({path, EndsEarlyMessage(path)});
  }
  for (const int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    TWarningListener listener;
    TGenerationRun run(Album, Global, Dir.path());
    run.SetWorkerCount(workers);
    run.SetListener(&listener);
    ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
    RunToEnd(run);
    ASSERT_TRUE(run.Completed());
    EXPECT_EQ(run.PhotographWarnings(), expected);
    EXPECT_EQ(listener.Warned, expected);
    // Said once the photograph's images are written: the second and the fourth.
    EXPECT_EQ(listener.ImagesAtWarning, (std::vector<int>{4, 8}));
    for (const char* name : {"p2.jpg", "p2_small.jpg", "p4.jpg", "p4_small.jpg"})
      EXPECT_TRUE(FileExists(OutputFolder() + QLatin1String(name))) << name;
  }
}

// Six 1200 x 900 sources keep three workers busy long enough for the run to end while work is
// still queued.
TEST_F(AGenerationRun, leavesNoWorkBehindWhenStoppedOrDestroyedWhileImagesAreMade) {
  for (int k = 1; k <= 6; ++k)
    WriteBytes(Path(QStringLiteral("p%1.jpg").arg(k)), MakeJpeg(1200, 900));
  for (int k = 1; k <= 6; ++k) Album.AddPhotograph(Path(QStringLiteral("p%1.jpg").arg(k)));
  {
    TGenerationRun run(Album, Global, Dir.path());
    run.SetWorkerCount(3);
    ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
    run.Step();  // hands the first photographs to the workers
    run.Stop();
    // A stopped run reports its next step as ready, so a caller waiting on readiness is never left
    // polling.
    EXPECT_TRUE(run.NextStepReady());
  }
  {
    TGenerationRun run(Album, Global, Dir.path());
    run.SetWorkerCount(3);
    ASSERT_EQ(run.Start(OutputFolder(), false, Questions), TGenerationRun::TStartResult::Started);
    run.Step();
    // The two steps write the stylesheet, album copy and p1's images before the run is destroyed.
    run.Step();
  }  // destroyed with work queued and under way
  // Nothing was written after the runs ended: only what the steps themselves wrote.
  EXPECT_EQ(FilesIn(OutputFolder()),
            QStringList({"UntitledAlbum.alb", "main.css", "p1.jpg", "p1_small.jpg"}));
}
