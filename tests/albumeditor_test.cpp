// The main window's undo history without a window: every kind of step undone and redone on a
// real album, the modified state following the history, and typing merged into one step.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QTemporaryDir>

#include "album/album.h"
#include "desktop/albumeditor.h"
#include "testsupport.h"

namespace {

// Everything a step may change, photograph by photograph, with each photograph's identity.
QStringList State(const TAlbum& album) {
  // The line starts with the photograph's address in hex, so a step that put back a copy would not
  // match, even with equal fields.
  QStringList lines;
  for (const auto& photograph : album.Photographs) {
    lines << QStringLiteral("%1 %2|%3|%4|%5%6")
                 .arg(quintptr(photograph.get()), 0, 16)
                 .arg(photograph->FileName(), photograph->Title, photograph->Caption,
                      RotationToText(photograph->Rotation),
                      photograph->Missing() ? QStringLiteral(" missing") : QString());
  }
  return lines;
}

QStringList Titles(const TAlbum& album) {
  QStringList titles;
  for (const auto& photograph : album.Photographs) titles << photograph->Title;
  return titles;
}

// For what Undo and Redo hand back.
QStringList Titles(const std::vector<const TPhotograph*>& photographs) {
  QStringList titles;
  for (const TPhotograph* photograph : photographs) titles << photograph->Title;
  return titles;
}

// Each test gets a new album of four photographs at paths that do not exist, and an editor reset
// onto it with an empty history.
class AnAlbumEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // D, B, C, A: no order the album can be put in is the one it has.
    for (const char* title : {"D", "B", "C", "A"}) {
      const QString name = QString::fromLatin1(title);
      // The paths are the lower-cased titles, so sorting by file name gives the same order as
      // sorting by title, and all four photographs are missing.
      AddPhotograph(Album, QStringLiteral("/nowhere/%1.jpg").arg(name.toLower()), name);
    }
    Editor.Reset(Album);
  }

  QString Path(const QString& name) const { return Dir.path() + u'/' + name; }

  // A photograph file whose IPTC headline is title.
  QString Photo(const QString& name, const QByteArray& title) const {
    FixtureMetadata metadata;
    metadata.HasIptc = true;
    metadata.Headline = title;
    QDir().mkpath(QFileInfo(Path(name)).absolutePath());
    WriteFixtureJpeg(Path(name), metadata);
    return Path(name);
  }

  QTemporaryDir Dir;
  TAlbum Album;
  TAlbumEditor Editor;
};

}  // namespace

TEST_F(AnAlbumEditor, takesEveryKindOfStepBackToTheSavedStateAndForwardAgain) {
  struct Row {
    const char* Name;
    std::function<void()> Change;
    QStringList TitlesAfter;
    // What Undo and Redo hand back: the step's photographs that the album then holds.
    QStringList Undone;
    QStringList Redone;
  };
  const Row rows[] = {
      {"adding",
       [&] {
         // f.jpg is never written, so it is added untitled; its title shows as an empty string.
         // Undo hands back nothing, since the album no longer holds what was added.
         Editor.AddPhotographs({Photo("e.jpg", "E"), Path("f.jpg")}, QStringLiteral("Add"));
       },
       {"D", "B", "C", "A", "E", ""},
       {},
       {"E", ""}},
      {"removing the second and the last",
       [&] {
         // The positions need not be in order: B and A go. Undo returns them in album order.
         Editor.RemovePhotographs({3, 1});
       },
       {"D", "C"},
       {"B", "A"},
       {}},
      {"moving the second and third up",
       [&] {
         // The run B, C passes D.
         Editor.MovePhotographs({false, true, true, false}, -1);
       },
       {"B", "C", "D", "A"},
       {"B", "C"},
       {"B", "C"}},
      {"sorting by title",
       [&] { Editor.Arrange(TAlbumOrder::Title); },
       {"A", "B", "C", "D"},
       {},
       {}},
      {"sorting by file name",
       [&] { Editor.Arrange(TAlbumOrder::FileName); },
       {"A", "B", "C", "D"},
       {},
       {}},
      {"reversing", [&] { Editor.Arrange(TAlbumOrder::Reversed); }, {"A", "C", "B", "D"}, {}, {}},
      {"rotating", [&] { Editor.Rotate(2, TRotation::Left); }, {"D", "B", "C", "A"}, {"C"}, {"C"}},
      {"choosing another file, which brings its own title",
       [&] { Editor.Relocate(0, Photo("other.jpg", "Other")); },
       {"Other", "B", "C", "A"},
       {"D"},
       {"Other"}},
      {"finding the missing photographs in a folder holding one of them",
       [&] {
         Photo("found/b.jpg", "Found");
         // All four photographs were missing, so all four get new names and all four come back
         // from Undo and Redo; only b.jpg exists and brings "Found".
         Editor.FindMissing(Path("found"));
       },
       {"D", "Found", "C", "A"},
       {"D", "B", "C", "A"},
       {"D", "Found", "C", "A"}},
      {"editing a title",
       [&] { Editor.SetTitle(3, QStringLiteral("Z"), 1); },
       {"D", "B", "C", "Z"},
       {"A"},
       {"Z"}},
      {"editing a caption",
       [&] { Editor.SetCaption(1, QStringLiteral("line\r\nline"), 1); },
       {"D", "B", "C", "A"},
       {"B"},
       {"B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Taken at the start of each row, once the previous row has been undone and the editor reset.
    const QStringList saved = State(Album);
    ASSERT_TRUE(Album.Saved());

    row.Change();
    EXPECT_EQ(Titles(Album), row.TitlesAfter);
    EXPECT_FALSE(Album.Saved());
    const QStringList changed = State(Album);
    ASSERT_NE(changed, saved);
    // Each change makes exactly one step.
    EXPECT_EQ(Editor.History().count(), 1);

    EXPECT_EQ(Titles(Editor.Undo()), row.Undone);
    // The same photograph objects must come back, which the addresses in State check.
    EXPECT_EQ(State(Album), saved);
    EXPECT_TRUE(Album.Saved()) << "undone back to the saved state";
    EXPECT_EQ(Titles(Editor.Redo()), row.Redone);
    EXPECT_EQ(State(Album), changed);
    EXPECT_FALSE(Album.Saved());

    // Back where the next row starts.
    Editor.Undo();
    ASSERT_EQ(State(Album), saved);
    // Reset clears the history, so the next row again counts a single step.
    Editor.Reset(Album);
  }
}

TEST_F(AnAlbumEditor, recordsNothingForChangesThatChangeNothing) {
  const QStringList saved = State(Album);
  const struct {
    const char* Name;
    std::function<void()> Change;
  } rows[] = {
      {"adding only names the album cannot hold",
       [&] {
         // AddPhotographs returns one message per name it refuses; with nothing added, no step is
         // recorded.
         EXPECT_EQ(Editor.AddPhotographs({QStringLiteral("/nowhere/a\x01.jpg")}, {}).size(), 1);
       }},
      {"removing nothing", [&] { Editor.RemovePhotographs({}); }},
      {"removing positions outside the album",
       [&] {
         // In a four-photograph album, -1 and 4 are both outside it and are ignored.
         Editor.RemovePhotographs({-1, 4});
       }},
      {"moving the first line up", [&] { Editor.MovePhotographs({true}, -1); }},
      {"moving with nothing selected", [&] { Editor.MovePhotographs({}, +1); }},
      {"setting the title it has", [&] { EXPECT_FALSE(Editor.SetTitle(0, "D", 1)); }},
      {"setting the caption it has", [&] { EXPECT_FALSE(Editor.SetCaption(0, {}, 1)); }},
      {"finding missing photographs in a folder without them",
       [&] { Editor.FindMissing(QStringLiteral("/nowhere")); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Change();
    EXPECT_EQ(State(Album), saved);
    EXPECT_EQ(Editor.History().count(), 0);
    EXPECT_TRUE(Album.Saved());
  }
}

// Titles 1 and 2 merge, captions 1 and 2 merge, and the edits under the new argument are one step
// each: four steps, of which the photograph 1 title is last.
TEST_F(AnAlbumEditor, makesOneStepOfWhatIsTypedInOneGo) {
  Editor.SetTitle(0, QStringLiteral("D1"), 1);
  Editor.SetTitle(0, QStringLiteral("D12"), 1);
  Editor.SetCaption(0, QStringLiteral("c"), 1);  // the other box: a step of its own
  Editor.SetCaption(0, QStringLiteral("ca"), 1);
  Editor.SetTitle(0, QStringLiteral("D123"), 2);  // typed again after leaving the box
  Editor.SetTitle(1, QStringLiteral("B1"), 2);    // another photograph
  EXPECT_EQ(Editor.History().count(), 4);
  EXPECT_EQ(Editor.History().undoText(), QStringLiteral("Edit Photo Title"));

  Editor.Undo();
  Editor.Undo();
  // The first two undos take back B1 and D123.
  EXPECT_EQ(Album.Photographs[0].Title, QStringLiteral("D12"));
  Editor.Undo();
  // The caption step goes as a whole, both letters at once.
  EXPECT_EQ(Album.Photographs[0].Caption, QString());
  Editor.Undo();
  EXPECT_EQ(Titles(Album), QStringList({"D", "B", "C", "A"}));
  EXPECT_TRUE(Album.Saved());
}

// Typing the old text back takes the merged step away rather than leaving a step that changes
// nothing.
TEST_F(AnAlbumEditor, leavesNoStepForTextTypedAndTakenBack) {
  Editor.SetTitle(0, QStringLiteral("Dx"), 1);
  EXPECT_FALSE(Album.Saved());
  Editor.SetTitle(0, QStringLiteral("D"), 1);
  EXPECT_EQ(Editor.History().count(), 0);
  EXPECT_TRUE(Album.Saved());
}

TEST_F(AnAlbumEditor, neverMergesTypingIntoTheSavedState) {
  Editor.SetTitle(0, QStringLiteral("D1"), 1);
  // AlbumSaved makes the current state the saved one, so the next edit starts a new step even
  // though it is typed under the same argument.
  Editor.AlbumSaved();
  EXPECT_TRUE(Album.Saved());
  Editor.SetTitle(0, QStringLiteral("D12"), 1);
  EXPECT_FALSE(Album.Saved());
  Editor.Undo();
  EXPECT_EQ(Album.Photographs[0].Title, QStringLiteral("D1"));
  EXPECT_TRUE(Album.Saved());
  Editor.Undo();
  EXPECT_EQ(Album.Photographs[0].Title, QStringLiteral("D"));
  // Undoing past the saved state leaves the album modified.
  EXPECT_FALSE(Album.Saved()) << "the file holds D1";
}

TEST_F(AnAlbumEditor, keepsChangesMadeElsewhereUnsaved) {
  Editor.Rotate(0, TRotation::Right);
  // The generation wizard changes a setting the history knows nothing of.
  Album.Title = QStringLiteral("Changed in the wizard");
  Album.SetModified();
  // After a change the history does not hold, no undo may reach the saved state.
  Editor.AlbumChangedElsewhere();
  Editor.Undo();
  EXPECT_EQ(Album.Photographs[0].Rotation, TRotation::None);
  EXPECT_FALSE(Album.Saved()) << "the new title is still not in the file";

  // A run saves the album as it stands: that becomes the saved state.
  Album.SetUnmodified();
  // The album was just marked unmodified, so the state with the rotation undone becomes the saved
  // one: redo modifies it and undo returns to it.
  Editor.AlbumChangedElsewhere();
  Editor.Redo();
  EXPECT_FALSE(Album.Saved());
  Editor.Undo();
  EXPECT_TRUE(Album.Saved());
}

TEST_F(AnAlbumEditor, dropsTheStepsAheadWhenAnUndoneAlbumChanges) {
  Editor.RemovePhotographs({0, 1});
  Editor.Rotate(0, TRotation::Left);
  Editor.Undo();
  Editor.Undo();
  EXPECT_EQ(Titles(Album), QStringList({"D", "B", "C", "A"}));
  // A new step after undoing drops the steps that could be redone.
  Editor.SetTitle(3, QStringLiteral("Z"), 1);
  EXPECT_FALSE(Editor.History().canRedo());
  // With nothing to redo or undo, these calls hand back an empty list.
  EXPECT_TRUE(Editor.Redo().empty());
  Editor.Undo();
  EXPECT_TRUE(Editor.Undo().empty());
  EXPECT_EQ(Titles(Album), QStringList({"D", "B", "C", "A"}));
  // Reset drops a step that still holds removed photographs; the sanitizer sees them released.
  // An album handed over modified stays so: no state of the new history is in its file.
  Editor.RemovePhotographs({0, 1, 2, 3});
  EXPECT_TRUE(Album.Photographs.IsEmpty());
  // The history starts empty, yet the album stays modified.
  Editor.Reset(Album);
  EXPECT_FALSE(Editor.History().canUndo());
  EXPECT_FALSE(Album.Saved());
  Editor.AddPhotographs({Path("new.jpg")}, {});
  Editor.Undo();
  EXPECT_FALSE(Album.Saved());
}

TEST_F(AnAlbumEditor, movesSelectedRunsAsTheListDoes) {
  struct Row {
    const char* Name;
    std::vector<bool> Selected;
    int Step;
    QStringList Order;
    std::vector<bool> SelectedAfter;
  };
  const Row rows[] = {
      {"up with lines 0 and 2: line 2 passes line 1",
       {true, false, true, false},
       -1,
       {"D", "C", "B", "A"},
       {true, true, false, false}},
      {"up with lines 0 and 1: a run at the top stays",
       {true, true, false, false},
       -1,
       {"D", "B", "C", "A"},
       {true, true, false, false}},
      {"down with lines 1 and 2: the run moves as a whole",
       {false, true, true, false},
       +1,
       {"D", "A", "B", "C"},
       {false, false, true, true}},
      {"up with lines 1 and 3: both move one place",
       {false, true, false, true},
       -1,
       {"B", "D", "A", "C"},
       {true, false, true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Editor.MovePhotographs(row.Selected, row.Step), row.SelectedAfter);
    EXPECT_EQ(Titles(Album), row.Order);
    // A move that changes nothing, as in the second row, records no step and leaves the album
    // saved.
    EXPECT_EQ(Album.Saved(), row.Order == QStringList({"D", "B", "C", "A"}));
    while (Editor.History().canUndo()) Editor.Undo();
    ASSERT_EQ(Titles(Album), QStringList({"D", "B", "C", "A"}));
  }
}

TEST_F(AnAlbumEditor, addsWhatItCanAndReportsTheRest) {
  // The names in the middle are refused. x.jpg and z.jpg are added although neither file exists,
  // taking the count from 4 to 6.
  const QStringList refused = Editor.AddPhotographs(
      {Path("x.jpg"), Path("y\x01.jpg"), Path("z.jpg")}, QStringLiteral("Import Folder"));
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused[0].startsWith(QStringLiteral("Cannot add photograph")))
      << refused[0].toStdString();
  EXPECT_EQ(Album.Photographs.Count(), 6);
  // Both additions make one step under the given name, so a single undo takes both away.
  EXPECT_EQ(Editor.History().undoText(), QStringLiteral("Import Folder"));
  Editor.Undo();
  EXPECT_EQ(Album.Photographs.Count(), 4);
}
