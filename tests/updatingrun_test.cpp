#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/generationrun.h"
#include "generator/outputchecks.h"
#include "generator/photogenerator.h"
#include "generator/updatemanifest.h"
#include "generator/updatetracker.h"
#include "platform/files.h"
#include "platform/questions.h"
#include "testsupport.h"

namespace {

class TReportListener : public TGenerationRunListener {
 public:
  void ProgressChanged(const TGenerationRun&) override {}
  void Finished(const TGenerationRun&) override {}
  void PhotographFailed(const TGenerationRun&, const TPhotographFailure& failure) override {
    Reported.push_back(failure);
  }
  void PhotographWarning(const TGenerationRun&, const TPhotographWarning& warning) override {
    Warned.push_back(warning);
  }
  std::vector<TPhotographFailure> Reported;
  std::vector<TPhotographWarning> Warned;
};

struct TRunOutcome {
  QStringList Removed;
  std::vector<TPhotographFailure> Failures;
  std::vector<TPhotographWarning> Warnings;
};

// Three photographs of different sizes, generated into "out"; every run is run with one and
// with two workers, since the workers decide ahead of the steps what to decode.
class AnUpdatingRun : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    Album.FileName = Path(QStringLiteral("trip.alb"));
    Album.Title = QStringLiteral("Trip");
    for (int k = 1; k <= 3; ++k) {
      const QString source = Path(QStringLiteral("p%1.jpg").arg(k));
      WriteFixtureJpeg(source, FixtureMetadata{}, 20 + 4 * k, 18);
      Album.AddPhotograph(source);
    }
  }

  QString Path(const QString& name) const { return Dir.filePath(name); }
  QString Out() const { return Path(QStringLiteral("out")); }
  QString InOut(const QString& name) const { return JoinFolder(Out(), name); }

  TRunOutcome Generate(bool keepGoing = false, TGenerationRunListener* listener = nullptr) {
    TGenerationRun run(Album, Global, Dir.path());
    run.SetWorkerCount(GetParam());
    run.SetUpdating(true);
    run.SetKeepGoing(keepGoing);
    run.SetListener(listener);
    TYesToAllQuestions questions;
    EXPECT_EQ(run.Start(Out(), false, questions), TGenerationRun::TStartResult::Started);
    while (run.Running()) run.Step();
    EXPECT_TRUE(run.Completed());
    return {run.RemovedFiles(), run.Failures(), run.PhotographWarnings()};
  }

  // Notes the file each name of the output folder stands for. Every write puts a new file in
  // place, and a run must not take touching for a change, so the files are told apart rather
  // than their times.
  void NoteOutput() {
    Noted.clear();
    for (const QString& name : QDir(Out()).entryList(QDir::Files)) Noted[name] = InodeOf(name);
  }
  // The files written since NoteOutput, the manifest left out.
  std::set<QString> Written() const {
    std::set<QString> written;
    for (const QString& name : QDir(Out()).entryList(QDir::Files)) {
      const auto noted = Noted.find(name);
      if (noted == Noted.end() || noted->second != InodeOf(name)) written.insert(name);
    }
    return written;
  }
  ino_t InodeOf(const QString& name) const {
    struct stat status {};
    return ::lstat(QFile::encodeName(InOut(name)).constData(), &status) == 0 ? status.st_ino : 0;
  }

  // Fills a source with bytes that no decoder takes, keeping its size and modification time:
  // a run that decodes it fails, one that trusts the manifest never notices.
  void Garble(const QString& name) {
    const QString path = Path(name);
    const QDateTime modified = QFileInfo(path).lastModified();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(QByteArray(file.size(), 'x')), file.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  }

  QTemporaryDir Dir;
  TAlbum Album;
  TGlobalSettings Global;
  std::map<QString, ino_t> Noted;
};

}  // namespace

TEST_P(AnUpdatingRun, decodesAndWritesNothingWhenNothingChanged) {
  Generate();
  NoteOutput();
  for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) Garble(QString::fromLatin1(name));
  const TRunOutcome outcome = Generate();
  EXPECT_EQ(Written(), std::set<QString>());
  EXPECT_EQ(outcome.Removed, QStringList());
}

TEST_P(AnUpdatingRun, rewritesOnlyWhatAnEditChanges) {
  struct TCase {
    const char* Edit;
    std::set<QString> Written;
  };
  const TCase cases[] = {
      // The album copy holds every caption and rotation, so it changes with any edit.
      {"caption", {QStringLiteral("Trip.alb"), QStringLiteral("p2.html")}},
      {"rotation",
       {QStringLiteral("Trip.alb"), QStringLiteral("p2.jpg"), QStringLiteral("p2_small.jpg")}},
  };
  Generate();
  for (const TCase& edit : cases) {
    SCOPED_TRACE(edit.Edit);
    NoteOutput();
    Garble(QStringLiteral("p1.jpg"));
    Garble(QStringLiteral("p3.jpg"));
    TPhotograph& second = Album.Photographs[1];
    if (edit.Edit == std::string("caption"))
      second.Caption += QStringLiteral("A new line.");
    else
      second.Rotate(TRotation::Right);
    Generate();
    EXPECT_EQ(Written(), edit.Written);
  }
}

TEST_P(AnUpdatingRun, removesWhatItNoLongerMakesAndNothingElse) {
  Generate();
  WriteBytes(InOut(QStringLiteral("notes.txt")), "mine");
  WriteBytes(InOut(QStringLiteral("mine.jpg")), "mine");
  Album.Photographs.Remove(2);
  const TRunOutcome outcome = Generate();
  EXPECT_EQ(outcome.Removed, (QStringList{QStringLiteral("p3.jpg"), QStringLiteral("p3_small.jpg"),
                                          QStringLiteral("p3.html")}));
  const QStringList left = QDir(Out()).entryList(QDir::Files);
  EXPECT_EQ(
      std::set<QString>(left.cbegin(), left.cend()),
      (std::set<QString>{
          QStringLiteral("Trip.alb"), QStringLiteral("index.html"), QStringLiteral("main.css"),
          QStringLiteral("mine.jpg"), QStringLiteral("notes.txt"), QStringLiteral("p1.html"),
          QStringLiteral("p1.jpg"), QStringLiteral("p1_small.jpg"), QStringLiteral("p2.html"),
          QStringLiteral("p2.jpg"), QStringLiteral("p2_small.jpg")}));
}

TEST_P(AnUpdatingRun, makesEverythingAgainAfterADamagedManifest) {
  Generate();
  const QString manifest = InOut(QString::fromUtf16(kUpdateManifestName));
  // Made again from the same sources, every file comes out byte for byte the same and stays.
  WriteBytes(manifest, "{\"manifest\": ");
  NoteOutput();
  Generate();
  EXPECT_EQ(Written(), std::set<QString>());
  ASSERT_TRUE(TUpdateManifest::Read(Out()).has_value());

  // And it is made again: a source that cannot be decoded any more shows it.
  WriteBytes(manifest, "{\"manifest\": ");
  Garble(QStringLiteral("p2.jpg"));
  TGenerationRun run(Album, Global, Dir.path());
  run.SetWorkerCount(GetParam());
  run.SetUpdating(true);
  TYesToAllQuestions questions;
  run.Start(Out(), false, questions);
  EXPECT_TRUE(ErrorMessageOf([&] {
                while (run.Running()) run.Step();
              }).contains(Path(QStringLiteral("p2.jpg"))));
}

TEST_P(AnUpdatingRun, keepsGoingPastAPhotographItCannotDecode) {
  Garble(QStringLiteral("p2.jpg"));
  TReportListener listener;
  const TRunOutcome outcome = Generate(true, &listener);
  ASSERT_EQ(outcome.Failures.size(), 1U);
  EXPECT_EQ(outcome.Failures[0].FileName, Path(QStringLiteral("p2.jpg")));
  EXPECT_TRUE(outcome.Failures[0].Message.contains(Path(QStringLiteral("p2.jpg"))));
  EXPECT_EQ(listener.Reported, outcome.Failures);
  // Its page is made as a missing photograph's; the others are whole.
  for (const char* name : {"p1.jpg", "p1_small.jpg", "p2.html", "p3.jpg", "p3_small.jpg"})
    EXPECT_TRUE(QFileInfo::exists(InOut(QString::fromLatin1(name)))) << name;
  EXPECT_FALSE(QFileInfo::exists(InOut(QStringLiteral("p2.jpg"))));
}

// The images an update keeps of a photograph whose file ends early show it as incomplete as
// when they were made, so the update says so again, though it decodes nothing.
TEST_P(AnUpdatingRun, warnsAboutAFileThatEndsEarlyAlsoWhenItKeepsItsImages) {
  const QString cut = Path(QStringLiteral("p2.jpg"));
  const QByteArray whole = MakeJpeg(300, 200);
  const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
  WriteBytes(cut, whole.left((scan + whole.size()) / 2));
  const std::vector<TPhotographWarning> expected{{cut, EndsEarlyMessage(cut)}};
  for (const char* run : {"the first run, which makes the images", "an update that keeps them"}) {
    SCOPED_TRACE(run);
    NoteOutput();
    TReportListener listener;
    const TRunOutcome outcome = Generate(false, &listener);
    EXPECT_EQ(outcome.Warnings, expected);
    EXPECT_EQ(listener.Warned, expected);
    EXPECT_TRUE(QFileInfo::exists(InOut(QStringLiteral("p2.jpg"))));
  }
  EXPECT_EQ(Written(), std::set<QString>());
  // Whole again, it is made again, and nothing is said.
  WriteBytes(cut, whole);
  EXPECT_EQ(Generate().Warnings, std::vector<TPhotographWarning>());
  EXPECT_EQ(Generate().Warnings, std::vector<TPhotographWarning>());
}

// The wizard proposes an update for a folder that holds this album's record, by the rule that
// lets an update run there.
TEST_P(AnUpdatingRun, tellsWhetherAFolderHoldsThisAlbumsUpdate) {
  EXPECT_FALSE(HoldsUpdateOf(Out(), Album)) << "no run yet";
  Generate();
  const QString identity = Album.Identity;
  const struct {
    const char* Name;
    const char* File;
    QString Identity;
    bool Holds;
  } rows[] = {
      {"the album that made it", "trip.alb", identity, true},
      {"the album saved under another name", "saved as.alb", identity, true},
      {"its file, that never got the identity", "trip.alb", QString(), true},
      {"another album", "other.alb", QStringLiteral("other"), false},
      {"another album without an identity", "other.alb", QString(), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TAlbum album;
    album.FileName = Path(QString::fromUtf8(row.File));
    album.Identity = row.Identity;
    EXPECT_EQ(HoldsUpdateOf(Out(), album), row.Holds);
    EXPECT_EQ(HoldsUpdateOf(Out() + u'/', album), row.Holds);
  }
  EXPECT_FALSE(HoldsUpdateOf(QString(), Album)) << "no folder";
  EXPECT_FALSE(HoldsUpdateOf(Path(QStringLiteral("elsewhere")), Album));
  WriteBytes(InOut(QString::fromUtf16(kUpdateManifestName)), "{\"manifest\": ");
  EXPECT_FALSE(HoldsUpdateOf(Out(), Album)) << "a damaged record";
}

TEST_P(AnUpdatingRun, isMadeFullAgainAfterARunThatDidNotRecordWhatItWrote) {
  Generate();
  const QString manifest = InOut(QString::fromUtf16(kUpdateManifestName));
  ASSERT_TRUE(QFileInfo::exists(manifest));
  TGenerationRun plain(Album, Global, Dir.path());
  TYesToAllQuestions questions;
  plain.Start(Out(), false, questions);
  while (plain.Running()) plain.Step();
  EXPECT_FALSE(QFileInfo::exists(manifest));
}

TEST_P(AnUpdatingRun, neverRemovesTheAlbumFileItWasOpenedFrom) {
  // The album lives in its output folder under the name of its copy, which the first run
  // replaces with the copy; renamed, the album's copy gets a new name.
  QDir().mkpath(Out());
  Album.FileName = InOut(QStringLiteral("Trip.alb"));
  Album.Save();
  Generate();
  Album.Title = QStringLiteral("Holiday");
  Album.FileName = InOut(QStringLiteral("Trip.alb"));
  Album.Save();
  const TRunOutcome outcome = Generate();
  EXPECT_EQ(outcome.Removed, QStringList());
  EXPECT_TRUE(QFileInfo::exists(InOut(QStringLiteral("Trip.alb"))));
  EXPECT_TRUE(QFileInfo::exists(InOut(QStringLiteral("Holiday.alb"))));
}

// An update must never take another album's folder for its own: that album's files are not its
// to remove. Its own album it knows by the identity, or by the album file it was opened from.
TEST_P(AnUpdatingRun, tellsItsOwnAlbumFromAnother) {
  enum class TIdentity { Same, None, Other };
  struct TCase {
    const char* Name;
    TIdentity Identity;
    const char* File;
    bool Runs;
  };
  const TCase cases[] = {
      {"saved under another name", TIdentity::Same, "saved as.alb", true},
      {"opened again from a file that never got its identity", TIdentity::None, "trip.alb", true},
      {"made anew in the same file", TIdentity::Other, "trip.alb", true},
      {"another album", TIdentity::Other, "other.alb", false},
      {"another album without an identity", TIdentity::None, "other.alb", false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    QDir(Out()).removeRecursively();
    Album.FileName = Path(QStringLiteral("trip.alb"));
    Album.Identity.clear();
    Generate();
    const QString first = Album.Identity;
    ASSERT_TRUE(IsAlbumIdentity(first));
    EXPECT_TRUE(ReadWholeFile(InOut(QStringLiteral("Trip.alb"))).contains(first.toUtf8()));

    Album.FileName = Path(QString::fromUtf8(row.File));
    Album.Identity = row.Identity == TIdentity::Same    ? first
                     : row.Identity == TIdentity::Other ? QStringLiteral("other")
                                                        : QString();
    NoteOutput();
    TGenerationRun run(Album, Global, Dir.path());
    run.SetWorkerCount(GetParam());
    run.SetUpdating(true);
    TYesToAllQuestions questions;
    const QString message = ErrorMessageOf([&] {
      run.Start(Out(), false, questions);
      while (run.Running()) run.Step();
    });
    if (row.Runs) {
      EXPECT_EQ(message, QString());
      EXPECT_EQ(Album.Identity, row.Identity == TIdentity::Other ? QStringLiteral("other") : first);
    } else {
      EXPECT_EQ(message,
                QStringLiteral("Cannot generate the album into \"%1/\": the folder holds another "
                               "album, \"Trip\" (from \"%2\"), which an update of this album "
                               "would remove. Choose another output folder, or generate without "
                               "updating to replace that album.")
                    .arg(Out(), Path(QStringLiteral("trip.alb"))));
      EXPECT_EQ(Written(), std::set<QString>());
      EXPECT_TRUE(Album.Identity.isEmpty() || Album.Identity == QStringLiteral("other"));
    }
  }
}

// The files are gone whatever happens to the manifest after them, so the run still says so.
TEST_P(AnUpdatingRun, saysWhatItRemovedEvenWhenTheManifestCannotBeWritten) {
  Generate();
  Album.Photographs.Remove(2);
  TGenerationRun run(Album, Global, Dir.path());
  run.SetWorkerCount(GetParam());
  run.SetUpdating(true);
  TYesToAllQuestions questions;
  ASSERT_EQ(run.Start(Out(), false, questions), TGenerationRun::TStartResult::Started);
  // Read at Start; a folder in its place then stops it being written.
  const QString manifest = InOut(QString::fromUtf16(kUpdateManifestName));
  ASSERT_TRUE(QFile::remove(manifest));
  ASSERT_TRUE(QDir().mkpath(manifest));
  EXPECT_TRUE(ErrorMessageOf([&] {
                while (run.Running()) run.Step();
              }).contains(manifest));
  EXPECT_EQ(run.RemovedFiles(),
            (QStringList{QStringLiteral("p3.jpg"), QStringLiteral("p3_small.jpg"),
                         QStringLiteral("p3.html")}));
  EXPECT_FALSE(QFileInfo::exists(InOut(QStringLiteral("p3.html"))));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoWorkers, AnUpdatingRun, ::testing::Values(1, 2));

// What an earlier run's manifest may have a run remove: only files of the kinds a run makes,
// never a source photograph, never an album file but an earlier copy made in this folder that no
// album was opened from.
TEST(EarlierFiles, areRemovableOnlyWhenARunCouldHaveMadeThemAndNobodyNeedsThem) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out"));
  QDir().mkpath(out);
  TAlbum album;
  album.FileName = JoinFolder(out, QStringLiteral("own.alb"));
  album.Settings().SetOutputDirectory(out);
  album.Save();
  WriteFixtureJpeg(JoinFolder(out, QStringLiteral("source.jpg")), FixtureMetadata{});
  album.AddPhotograph(JoinFolder(out, QStringLiteral("source.jpg")));
  // Earlier copies made here, one of them opened and generated from, and the user's own album of
  // another folder.
  TAlbum copy;
  copy.Settings().SetOutputDirectory(out);
  for (const char* name : {"Old.alb", "Opened.alb"}) {
    copy.FileName = JoinFolder(out, QString::fromUtf8(name));
    copy.Save();
  }
  TAlbum other;
  other.FileName = JoinFolder(out, QStringLiteral("Holiday.alb"));
  other.Settings().SetOutputDirectory(dir.filePath(QStringLiteral("elsewhere")));
  other.Save();
  ASSERT_TRUE(QFile::link(JoinFolder(out, QStringLiteral("source.jpg")),
                          JoinFolder(out, QStringLiteral("link.jpg"))));

  EXPECT_EQ(
      RemovableEarlierFiles(
          album, {album.FileName, JoinFolder(out, QStringLiteral("Opened.alb"))}, out,
          {QStringLiteral("page.html"), QStringLiteral("gone.jpg"), QStringLiteral("source.jpg"),
           QStringLiteral("link.jpg"), QStringLiteral("own.alb"), QStringLiteral("Old.alb"),
           QStringLiteral("Opened.alb"), QStringLiteral("Holiday.alb"), QStringLiteral("notes.txt"),
           QStringLiteral("main.css")}),
      (QStringList{QStringLiteral("page.html"), QStringLiteral("gone.jpg"),
                   QStringLiteral("Old.alb"), QStringLiteral("main.css")}));
}
