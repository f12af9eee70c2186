// Drives the generation wizard offscreen through its named controls, with scripted dialogs, a
// temporary settings store and seed file, and photographs made by the test.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "album/album.h"
#include "album/globalsettings.h"
#include "desktop/help.h"
#include "generator/generationrun.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "testsupport.h"
#include "ui/colourchooser.h"
#include "ui/colourpreview.h"
#include "ui/frmgenerate.h"
#include "ui/indexpreview.h"
#include "ui/linklabel.h"
#include "ui/photopagepreview.h"
#include "uitestsupport.h"

namespace {

// The question the wizard asks before writing into a folder that already exists; the tests fill %1
// with the output folder plus a trailing slash, as in Output + u'/'.
const QString kExists = QStringLiteral(
    "The output folder \"%1\" already exists. Files in this folder may be overwritten. Are you "
    "sure you want to continue?");

// The step that fails in a run.
enum class TFailingStep { Stylesheet, Photograph };

// How the keyboard or the mouse steps through the colour chooser's entries.
enum class TStepping { Home, Up, PageUp, Wheel };

}  // namespace

// Registering the two enums lets QTest::addColumn and QFETCH carry them as columns of the
// data-driven tests below.
Q_DECLARE_METATYPE(TFailingStep)
Q_DECLARE_METATYPE(TStepping)

class AGenerationWizard : public TWindowTest {
  Q_OBJECT

 private slots:
  // Runs before each test: writes a fresh scheme seed file, names the desktop and output folders,
  // and builds an empty album, global settings and a shown wizard, so each test starts on page 1.
  void init();
  // Runs after each test: fails it if any dialog came up with no scripted answer, then tears down
  // the wizard before the objects it was set up with.
  void cleanup();

  void opensOnTheFirstPageAndMovesOnlyAmongTheSettingsPages();
  void leavesAnAlbumItDidNotChangeSaved();
  void refusesFinishOnAnAlbumWithoutPhotographs();
  // Each _data slot supplies the rows for the test slot of the same name, which runs once per row.
  void asksAboutAnExistingFolderOnlyBeforeTheOutputPage_data();
  void asksAboutAnExistingFolderOnlyBeforeTheOutputPage();
  void keepsTheLastValidNumberOfRows();
  void tiesTheHomeLinkBoxToTheAddress();
  void editsTheAlbumFromTheTitleAndLayoutPages();
  void fitsPagesToPhoneScreensFromThePhotoPage();
  void showsNoThumbnailSizeForOriginal();
  void drawsTheIndexPreviewForTheAlbumsGrid();
  void stacksThePhotoPreviewsBlocks_data();
  void stacksThePhotoPreviewsBlocks();
  void fillsAndPicksTheOutputFolder();
  void bindsTheColourPageToTheSchemeLibrary();
  void keepsTheColoursWhenASchemeNameIsTyped_data();
  void keepsTheColoursWhenASchemeNameIsTyped();
  void opensTheColourDialogOnlyOnEnterOrChoice_data();
  void opensTheColourDialogOnlyOnEnterOrChoice();
  void runsFromFinishToTheFinishedPage();
  void refusesFinishWhileAnotherRunWritesIntoTheFolder();
  void cancelDuringARunKeepsTheFilesWritten();
  void showsAFailedStepAndStopsTheRun_data();
  void showsAFailedStepAndStopsTheRun();
  void proposesAnUpdateWhereTheFolderHoldsThisAlbumsUpdate();
  void updatesAndListsWhatTheUpdateRemoved();
  void showsTheRefusalsOfAnUpdateInTheErrorBox_data();
  void showsTheRefusalsOfAnUpdateInTheErrorBox();
  void skipsUnreadablePhotographsAndListsThemWithIncompleteOnes();
  void tellsWhatAFailedRunSkippedBeforeItStopped();
  void opensFromTheMainWindow();

 private:
  // Destroys any current wizard and builds a new one over the current Album and GlobalSettings;
  // tests call it again after changing the album so the controls are filled from the new state.
  void makeWizard();
  template <typename T>
  T* control(const char* name) {
    // Looks up a child of the wizard by object name and type; the tests reach every control this
    // way rather than through wizard members.
    return Control<T>(Wizard.get(), name);
  }
  void click(const char* button) { control<QPushButton>(button)->click(); }
  // Walks with Next or Previous to a settings page, numbered from 1; pages 6 and 7 are reached
  // only through Finish.
  void goToPage(int page);
  void addPhotos(int count);
  void activate(QComboBox* box, int entry);
  void leave(QWidget* widget);
  // Lists the output folder's files, so a test can check what a run wrote or that nothing was
  // written.
  QStringList outputFiles();
  void finishOnTheOutputPage();
  void generateUpdate(TAlbum& album);
  // The text of the finished page's report box, where an update's removals and skipped photographs
  // are listed.
  QString report() { return control<QPlainTextEdit>("mmoRunReport")->toPlainText(); }

  // Album and GlobalSettings are owned here and handed to the wizard by reference, so they must
  // outlive it; cleanup resets Wizard first for that reason.
  std::unique_ptr<TAlbum> Album;
  std::unique_ptr<TGlobalSettings> GlobalSettings;
  std::unique_ptr<TfrmGenerate> Wizard;
  // The scheme seed file the wizard reads its colour scheme library from.
  QString SeedPath;
  // The folder the wizard treats as the desktop; the default output folder is built under it, e.g.
  // Desktop + "/Summer05" for the title "Summer 05".
  QString Desktop;
  // Only named in init; tests that need it to exist create it, otherwise a run creates it.
  QString Output;
};

void AGenerationWizard::init() {
  TWindowTest::init();
  // The seed holds two schemes, Ocean then Dusk; the scheme box lists them sorted, Dusk before
  // Ocean, as bindsTheColourPageToTheSchemeLibrary checks.
  SeedPath = Dir->filePath(QStringLiteral("schemes.ini"));
  // Written with CRLF line ends; each scheme has Page, Text, Link and HLink entries that the
  // colour page and preview show.
  WriteBytes(SeedPath,
             "[Schemes]\r\nNumSchemes=2\r\n[Scheme0]\r\nName=Ocean\r\nPage=8388608\r\n"
             "Text=16777215\r\nLink=65535\r\nHLink=65280\r\n[Scheme1]\r\nName=Dusk\r\n"
             "Page=0\r\nText=12632256\r\nLink=16776960\r\nHLink=255\r\n");
  Desktop = Dir->filePath(QStringLiteral("desktop"));
  Output = Dir->filePath(QStringLiteral("out"));
  // The desktop folder must exist because the folder picker falls back to the nearest existing
  // folder, which for a fresh album is Desktop.
  QDir().mkpath(Desktop);
  Album = std::make_unique<TAlbum>();
  // The settings read and write through the test's Store, so what the wizard stores on closing can
  // be checked there.
  GlobalSettings = std::make_unique<TGlobalSettings>(Store);
  makeWizard();
}

void AGenerationWizard::cleanup() {
  // Any dialog the wizard raised without a queued answer is recorded in Unexpected; checking here
  // catches it for every test without each test repeating it.
  QCOMPARE(Dialogs->Unexpected, QStringList());
  // The wizard goes first because it holds references to the album and settings set up in
  // makeWizard.
  Wizard.reset();
  GlobalSettings.reset();
  Album.reset();
  TWindowTest::cleanup();
}

void AGenerationWizard::makeWizard() {
  // The old window is destroyed before the new one is built, so only one wizard is bound to the
  // album and the dialog script at a time.
  Wizard.reset();
  Wizard = std::make_unique<TfrmGenerate>(*Dialogs, Store, SeedPath, Desktop);
  // Setup fills the controls from the album at this point; later direct changes to the album show
  // only after a page change or a new wizard.
  Wizard->Setup(*Album, *GlobalSettings);
  Wizard->show();
  // Waiting for exposure makes visibility checks, focus, key clicks and grabbed pictures behave as
  // on screen.
  QVERIFY(QTest::qWaitForWindowExposed(Wizard.get()));
}

void AGenerationWizard::goToPage(int page) {
  while (Wizard->CurrentPage() < page) click("btnNext");
  while (Wizard->CurrentPage() > page) click("btnPrevious");
  // Confirms the walk ended on the asked page rather than being held back by a disabled button.
  QCOMPARE(Wizard->CurrentPage(), page);
}

void AGenerationWizard::addPhotos(int count) {
  for (int i = 0; i < count; ++i) {
    // Photographs are named photo0.jpg, photo1.jpg and so on; the run's output names follow them,
    // e.g. photo0_small.jpg and photo0.html.
    const QString path = Dir->filePath(QStringLiteral("photo%1.jpg").arg(i));
    // Each file is a real 48 by 32 JPEG, so runs can decode and scale it.
    WriteFixtureJpeg(path, FixtureMetadata{}, 48, 32);
    Album->AddPhotograph(path);
  }
}

// What choosing an entry with the mouse comes to.
void AGenerationWizard::activate(QComboBox* box, int entry) {
  // setCurrentIndex alone emits only currentIndexChanged, not activated; emitting activated too
  // makes the wizard react as to a user's choice, which is what opens the colour dialog or loads a
  // scheme.
  box->setCurrentIndex(entry);
  emit box->activated(entry);
}

void AGenerationWizard::leave(QWidget* widget) {
  // A focus-out event sent straight to the widget triggers what the wizard does when the user
  // leaves a control, such as restoring the last valid row count, without moving real focus.
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(widget, &focusOut);
}

// Every file below the output folder, relative to it.
QStringList AGenerationWizard::outputFiles() {
  QStringList files;
  // Recursive and limited to files, so empty folders, such as the photo1.html folder made to block
  // a page, are not listed.
  QDirIterator it(Output, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(Output).relativeFilePath(it.next());
  // Sorted with QString's case-sensitive order, so "UntitledAlbum.alb" comes before "main.css"
  // because capital U sorts before lower-case m.
  files.sort();
  return files;
}

// Finish on the output page, then waits for the finished page.
void AGenerationWizard::finishOnTheOutputPage() {
  goToPage(5);
  // Finish starts the run on page 6; the wizard then steps it and moves to page 7 when it
  // completes.
  click("btnFinish");
  // Polls up to 20 seconds, since the run proceeds in steps through the event loop.
  QTRY_COMPARE_WITH_TIMEOUT(Wizard->CurrentPage(), 7, 20000);
}

// An updating run of album into the output folder, as the command line makes one.
void AGenerationWizard::generateUpdate(TAlbum& album) {
  // The run writes into the test's output folder whichever album is passed, Album or a local one.
  album.Settings().SetOutputDirectory(Output);
  TGenerationRun run(album, *GlobalSettings, Desktop);
  run.SetUpdating(true);
  // Answers yes to any question the run asks, such as whether to write into an existing folder.
  TYesToAllQuestions questions;
  // Start must report Started; the run is then stepped here synchronously, without a wizard or
  // timer.
  QCOMPARE(run.Start(QString(), false, questions), TGenerationRun::TStartResult::Started);
  while (run.Running()) run.Step();
  // Only a run that reached its end counts, so the folder then holds a complete update for this
  // album.
  QVERIFY(run.Completed());
}

void AGenerationWizard::opensOnTheFirstPageAndMovesOnlyAmongTheSettingsPages() {
  QCOMPARE(Wizard->windowTitle(), QStringLiteral("Album Generation Wizard"));
  // The wizard opens at its design size and cannot be resized, since its minimum and maximum sizes
  // are equal.
  QCOMPARE(Wizard->size(), TfrmGenerate::DesignClientSize());
  QCOMPARE(Wizard->minimumSize(), Wizard->maximumSize());
  // Indexed by page minus one: pages 1 to 5 are settings, 6 is generating, 7 is finished.
  const char* panels[] = {"pnlTitlePage",  "pnlColourPage",     "pnlIndexPage",   "pnlPhotoPage",
                          "pnlOutputPage", "pnlGeneratingPage", "pnlFinishedPage"};
  for (int page = 1; page <= 5; ++page) {
    goToPage(page);
    // On each settings page exactly its own panel is visible and all six others are hidden.
    for (int i = 0; i < 7; ++i) QCOMPARE(control<QWidget>(panels[i])->isVisible(), i + 1 == page);
    QCOMPARE(control<QPushButton>("btnPrevious")->isEnabled(), page > 1);
    // Next is disabled on page 5, so the generating pages are reached only through Finish.
    QCOMPARE(control<QPushButton>("btnNext")->isEnabled(), page < 5);
    // Finish is enabled on every settings page, so an album can be generated from page 1 onwards.
    QVERIFY(control<QPushButton>("btnFinish")->isEnabled());
  }
  QVERIFY(control<QPushButton>("btnNext")->isDefault());
  QCOMPARE(control<QPushButton>("btnCancel")->text(), QStringLiteral("&Cancel"));
}

void AGenerationWizard::leavesAnAlbumItDidNotChangeSaved() {
  addPhotos(2);
  Album->Title = QStringLiteral("Trip");
  // Rebuilt after giving the album photographs and a title, so the wizard starts from this state.
  makeWizard();
  // Filling the controls from the album in Setup does not mark the album changed.
  QVERIFY(Album->Saved());
  goToPage(5);
  // Visiting the output page fills the field with a default folder, yet the album stays saved.
  QVERIFY(!control<QLineEdit>("edtOutputDirectory")->text().isEmpty());
  goToPage(1);
  QVERIFY(Album->Saved());
}

void AGenerationWizard::refusesFinishOnAnAlbumWithoutPhotographs() {
  // With no photographs, Finish shows an information message and does not leave page 1.
  click("btnFinish");
  QCOMPARE(Dialogs->Messages, QStringList{"There are no photographs in this album to generate."});
  QCOMPARE(Dialogs->MessageIcons, QList<TMessageIcon>{TMessageIcon::Information});
  QCOMPARE(Wizard->CurrentPage(), 1);
  QVERIFY(control<QWidget>("pnlTitlePage")->isVisible());
  QVERIFY(control<QPushButton>("btnFinish")->isEnabled());
}

void AGenerationWizard::asksAboutAnExistingFolderOnlyBeforeTheOutputPage_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<bool>("asked");
  QTest::newRow("colour page") << 2 << true;
  QTest::newRow("output page") << 5 << false;
}

void AGenerationWizard::asksAboutAnExistingFolderOnlyBeforeTheOutputPage() {
  QFETCH(int, page);
  QFETCH(bool, asked);
  addPhotos(1);
  // The folder exists before Finish, which is what makes the wizard ask.
  QDir().mkpath(Output);
  Album->Settings().SetOutputDirectory(Output);
  goToPage(page);
  // A No answer is queued only where the question is expected; an unqueued question would land in
  // Unexpected and fail cleanup.
  if (asked) Dialogs->YesNoAnswers << false;
  click("btnFinish");
  // From page 2 the wizard asks, with the folder shown with a trailing slash; from page 5 it does
  // not ask and the run starts.
  QCOMPARE(Dialogs->Questions, asked ? QStringList{kExists.arg(Output + u'/')} : QStringList());
  if (asked) QCOMPARE(Dialogs->QuestionIcons, QList<TMessageIcon>{TMessageIcon::None});
  // Declined: the wizard stays where it was and nothing is written.
  QCOMPARE(Wizard->CurrentPage(), asked ? page : 6);
  // Declining leaves the output folder empty.
  if (asked) QCOMPARE(outputFiles(), QStringList());
}

void AGenerationWizard::keepsTheLastValidNumberOfRows() {
  goToPage(3);
  auto* rows = control<QLineEdit>("edtRows");
  TAlbumSettings& settings = Album->Settings();
  // A fresh album shows 5 rows.
  QCOMPARE(rows->text(), QStringLiteral("5"));

  // Pasting 30 over the whole text.
  rows->selectAll();
  rows->insert(QStringLiteral("30"));
  QCOMPARE(rows->text(), QStringLiteral("30"));
  // 30 is outside the accepted range, so the album keeps 5 while the field shows 30.
  QCOMPARE(settings.ThumbnailRows, 5);
  leave(rows);
  // Leaving the field puts back the last value the album accepted.
  QCOMPARE(rows->text(), QStringLiteral("5"));

  // Typing 12 key by key takes 1, then 12.
  rows->clear();
  // An empty field is no number, so the setting stays 5.
  QCOMPARE(settings.ThumbnailRows, 5);
  QTest::keyClick(rows, Qt::Key_1);
  // Every keystroke that leaves a valid number is taken at once: first 1, then 12.
  QCOMPARE(settings.ThumbnailRows, 1);
  QTest::keyClick(rows, Qt::Key_2);
  QCOMPARE(settings.ThumbnailRows, 12);

  // Text that is no number changes nothing; the arrows step within the range.
  for (const char* text : {"", "x", "-3", "0", "+4", " 4"}) {
    rows->setText(QString::fromLatin1(text));
    QCOMPARE(settings.ThumbnailRows, 12);
  }
  leave(rows);
  QCOMPARE(rows->text(), QStringLiteral("12"));
  auto* cols = control<QLineEdit>("edtCols");
  // 25 is accepted, and the up arrow below leaves it at 25, so 25 is the top of the column range.
  cols->setText(QStringLiteral("25"));
  QCOMPARE(settings.ThumbnailCols, 25);
  auto arrows = control<QWidget>("udCols")->findChildren<QAbstractButton*>();
  QCOMPARE(arrows.size(), 2);
  // The first arrow button is the up one.
  arrows[0]->click();  // up, at the top of the range
  QCOMPARE(cols->text(), QStringLiteral("25"));
  // The second arrow steps down, from 25 to 24, and writes the album.
  arrows[1]->click();
  QCOMPARE(cols->text(), QStringLiteral("24"));
  QCOMPARE(settings.ThumbnailCols, 24);
  // Changing the columns leaves the rows alone.
  QCOMPARE(settings.ThumbnailRows, 12);
}

void AGenerationWizard::tiesTheHomeLinkBoxToTheAddress() {
  goToPage(3);
  auto* box = control<QCheckBox>("chkHomeLink");
  auto* address = control<QLineEdit>("edtHomepageURL");
  auto* label = control<QLabel>("lblHomePageURL");
  QString& home = Album->Settings().HomeURL;
  QVERIFY(!box->isChecked());
  QCOMPARE(address->text(), QStringLiteral("http://"));
  QVERIFY(!address->isEnabled() && !label->isEnabled());

  box->click();
  QVERIFY(address->isEnabled() && label->isEnabled());
  // Ticking the box alone stores nothing; the prefix is not taken as an address.
  QCOMPARE(home, QString());
  address->setFocus();
  address->end(false);
  // Typing after the prefix stores the whole text and turns the index preview's home link on.
  QTest::keyClicks(address, QStringLiteral("example.org"));
  QCOMPARE(home, QStringLiteral("http://example.org"));
  QVERIFY(control<TIndexPreview>("shpPreview")->Content().HomeLink);
  // Setting the field back to the bare prefix leaves the last real address in the album.
  address->setText(QStringLiteral("http://"));
  QCOMPARE(home, QStringLiteral("http://example.org"));

  box->click();
  // Unticking clears the album's address and disables the field.
  QCOMPARE(home, QString());
  QVERIFY(!address->isEnabled());
  QVERIFY(!control<TIndexPreview>("shpPreview")->Content().HomeLink);

  // An album with an address shows it, the box ticked.
  home = QStringLiteral("http://example.net/");
  // Leaving page 3 and coming back fills the page from the album again, ticking the box for the
  // address set directly.
  goToPage(2);
  goToPage(3);
  QVERIFY(box->isChecked() && address->isEnabled());
  QCOMPARE(address->text(), QStringLiteral("http://example.net/"));
  QCOMPARE(home, QStringLiteral("http://example.net/"));
}

void AGenerationWizard::editsTheAlbumFromTheTitleAndLayoutPages() {
  QCOMPARE(control<QLineEdit>("edtTitle")->text(), Album->Title);
  QVERIFY(Album->Saved());
  control<QLineEdit>("edtTitle")->setText(QStringLiteral("Summer 05"));
  control<QPlainTextEdit>("mmoDescription")->setPlainText(QStringLiteral("Sea\nSand"));
  QCOMPARE(Album->Title, QStringLiteral("Summer 05"));
  // The description's line breaks are stored as CRLF.
  QCOMPARE(Album->Description, QStringLiteral("Sea\r\nSand"));
  // Any edit through the wizard marks the album unsaved.
  QVERIFY(!Album->Saved());

  goToPage(3);
  // Entry 3 of the thumbnail sizes is Custom, which gives a 200-pixel width.
  activate(control<QComboBox>("cmbThumbSize"), 3);
  QCOMPARE(Album->Settings().ThumbSize(), TPhotoSize::Custom);
  QCOMPARE(Album->Settings().ThumbWidth, 200);

  goToPage(4);
  TAlbumSettings& settings = Album->Settings();
  control<QCheckBox>("chkThumbNavigation")->click();
  control<QCheckBox>("chkNavLoop")->click();
  control<QRadioButton>("rdoBelow")->click();
  QVERIFY(!settings.ThumbNavigationBar);
  QVERIFY(settings.NavigateInLoop);
  QVERIFY(settings.NavigationBelowPhoto);
  // With the thumbnail bar off, the photo page preview has an empty bar rectangle.
  QCOMPARE(control<TPhotoPagePreview>("shpPreview2")->Layout().ThumbBar, QRect());
  control<QRadioButton>("rdoAbove")->click();
  QVERIFY(!settings.NavigationBelowPhoto);
  // The width is set to 10 directly, yet choosing Custom below yields 1024 by 768, not a size
  // built from 10.
  settings.PhotoWidth = 10;
  activate(control<QComboBox>("cmbPhotoSize"), 3);
  QCOMPARE(settings.PhotoSize(), TPhotoSize::Custom);
  QCOMPARE(QSize(settings.PhotoWidth, settings.PhotoHeight), QSize(1024, 768));
  // Entry 0 is Small, 320 by 240.
  activate(control<QComboBox>("cmbPhotoSize"), 0);
  QCOMPARE(QSize(settings.PhotoWidth, settings.PhotoHeight), QSize(320, 240));

  // Everything stays when the wizard closes.
  click("btnCancel");
  QVERIFY(!Wizard->isVisible());
  QCOMPARE(Album->Title, QStringLiteral("Summer 05"));
  QCOMPARE(settings.PhotoSize(), TPhotoSize::Small);
}

void AGenerationWizard::fitsPagesToPhoneScreensFromThePhotoPage() {
  goToPage(4);
  auto* box = control<QCheckBox>("chkFitPhones");
  QCOMPARE(box->text(), QStringLiteral("Fit pages to phone &screens"));
  QVERIFY(box->isVisible());
  QVERIFY(!box->isChecked());
  QVERIFY(Album->Saved());
  // Ticking the box sets the album setting and marks the album unsaved; unticking clears the
  // setting.
  box->click();
  QVERIFY(Album->Settings().FitPhoneScreens);
  QVERIFY(!Album->Saved());
  box->click();
  QVERIFY(!Album->Settings().FitPhoneScreens);

  // An album that has it on shows it ticked.
  Album->Settings().FitPhoneScreens = true;
  // A new wizard reads the setting, so the box starts ticked.
  makeWizard();
  goToPage(4);
  QVERIFY(control<QCheckBox>("chkFitPhones")->isChecked());
  QVERIFY(Album->Settings().FitPhoneScreens);
}

void AGenerationWizard::showsNoThumbnailSizeForOriginal() {
  Album->Settings().SetThumbSize(TPhotoSize::Original);
  goToPage(3);
  // Original has no entry in the thumbnail size box, so nothing is selected.
  QCOMPARE(control<QComboBox>("cmbThumbSize")->currentIndex(), -1);
  // The preview still draws cells, each 28 by 21.
  QCOMPARE(control<TIndexPreview>("shpPreview")->Content().Grid.Cell, QSize(28, 21));
}

void AGenerationWizard::drawsTheIndexPreviewForTheAlbumsGrid() {
  Album->Settings().ThumbnailRows = 10;
  Album->Settings().SetThumbSize(TPhotoSize::Small);
  goToPage(3);
  auto* preview = control<TIndexPreview>("shpPreview");
  // The album asks for 10 rows of small thumbnails, but the preview shows 7 rows and 4 columns
  // with a vertical scroll bar.
  QCOMPARE(preview->Content().Grid.Rows, 7);
  QCOMPARE(preview->Content().Grid.Columns, 4);
  QVERIFY(preview->Content().Grid.VerticalScrollBar);
  QVERIFY(!preview->Content().Grid.HorizontalScrollBar);

  control<QLineEdit>("edtRows")->setText(QStringLiteral("5"));
  // With 5 rows and entry 1 chosen, all rows fit, so neither scroll bar is drawn.
  activate(control<QComboBox>("cmbThumbSize"), 1);
  const TIndexPreviewGeometry& grid = preview->Content().Grid;
  QCOMPARE(grid.Rows, 5);
  QCOMPARE(grid.Columns, 4);
  // The grid is centred: 4 cells of 28 pixels take 112 of 143, and (143 - 112) / 2 is 15.
  QCOMPARE(grid.Left, (143 - 4 * 28) / 2);
  QVERIFY(!grid.VerticalScrollBar && !grid.HorizontalScrollBar);

  // The picture shows what the geometry says: a cell's silver inside, the page colour in a gap.
  const QImage shot = preview->grab().toImage();
  const QRect first =
      grid.Thumbnails.front().translated(TIndexPreview::kPictureLeft, TIndexPreview::kPictureTop);
  QCOMPARE(shot.pixelColor(first.center()), QColor(192, 192, 192));
  // The cell's top-left pixel is its grey border, and the pixel diagonally outside it is the white
  // page.
  QCOMPARE(shot.pixelColor(first.topLeft()), QColor(128, 128, 128));
  QCOMPARE(shot.pixelColor(first.topLeft() - QPoint(1, 1)), QColor(Qt::white));
}

void AGenerationWizard::stacksThePhotoPreviewsBlocks_data() {
  QTest::addColumn<bool>("bar");
  QTest::addColumn<bool>("below");
  QTest::addColumn<QList<int>>("tops");  // navigation, thumbnail bar (-1: none), photo
  // Worked numbers for the bar above: navigation at 8, 8 high, bar at 16, 21 high, photo at 16 +
  // 21 = 37.
  QTest::newRow("bar, above") << true << false << QList<int>{8, 16, 37};
  // With the bar below, the photo starts at 8 and, 145 high, ends at 153; the bar sits at 153 and
  // navigation at 153 + 21 = 174.
  QTest::newRow("bar, below") << true << true << QList<int>{174, 153, 8};
  QTest::newRow("no bar, above") << false << false << QList<int>{8, -1, 16};
  QTest::newRow("no bar, below") << false << true << QList<int>{153, -1, 8};
}

void AGenerationWizard::stacksThePhotoPreviewsBlocks() {
  QFETCH(bool, bar);
  QFETCH(bool, below);
  QFETCH(QList<int>, tops);
  // Exercises the layout function directly, without a wizard page.
  const TPhotoPageLayout layout = PhotoPageLayout(bar, below);
  QCOMPARE(layout.Navigation, QRect(8, tops[0], 129, 8));
  QCOMPARE(layout.ThumbBar, tops[1] < 0 ? QRect() : QRect(8, tops[1], 129, 21));
  QCOMPARE(layout.Photo, QRect(8, tops[2], 129, 145));
}

void AGenerationWizard::fillsAndPicksTheOutputFolder() {
  Album->Title = QStringLiteral("Summer 05");
  goToPage(5);
  auto* field = control<QLineEdit>("edtOutputDirectory");
  // The default folder is the desktop plus the title with its space removed; the album's own
  // output setting stays empty.
  QCOMPARE(field->text(), Desktop + QStringLiteral("/Summer05"));
  QCOMPARE(Album->Settings().OutputDirectory(), QString());
  // The overwrite panel is shown only while the field names an existing folder.
  QVERIFY(!control<QWidget>("pnlOverwrite")->isVisible());

  // The picker starts in the folder the field names, or the nearest one that exists.
  Dialogs->FolderAnswers << Dir->path() << QString() << QString();
  click("btnSelectFolder");
  QCOMPARE(Dialogs->FolderTitles, QStringList{"Select a folder"});
  // Desktop/Summer05 does not exist yet, so the picker starts in its nearest existing ancestor,
  // the desktop.
  QCOMPARE(Dialogs->InitialFolders, QStringList{Desktop});
  // The title-based folder name is appended to the picked folder.
  QCOMPARE(field->text(), Dir->filePath(QStringLiteral("Summer05")));
  QDir().mkpath(Dir->filePath(QStringLiteral("Summer05")));
  click("btnSelectFolder");  // cancelled
  QCOMPARE(field->text(), Dir->filePath(QStringLiteral("Summer05")));
  QCOMPARE(Dialogs->InitialFolders.last(), Dir->filePath(QStringLiteral("Summer05")));
  // None of a, b or c exists, so the picker starts in Summer05, the nearest existing ancestor.
  field->setText(Dir->filePath(QStringLiteral("Summer05/a/b/c")));
  click("btnSelectFolder");  // cancelled
  QCOMPARE(Dialogs->InitialFolders.last(), Dir->filePath(QStringLiteral("Summer05")));

  field->setText(Desktop);
  QVERIFY(control<QWidget>("pnlOverwrite")->isVisible());
  // Ticking "do not overwrite" clears the album's OverwritePhotos.
  control<QCheckBox>("chkDoNotOverwritePhotos")->click();
  QVERIFY(!Album->Settings().OverwritePhotos);
  field->setText(Desktop + QStringLiteral("/none"));
  QVERIFY(!control<QWidget>("pnlOverwrite")->isVisible());
}

void AGenerationWizard::bindsTheColourPageToTheSchemeLibrary() {
  goToPage(2);
  auto* schemes = control<QComboBox>("cmbSchemes");
  QStringList names;
  for (int i = 0; i < schemes->count(); ++i) names << schemes->itemText(i);
  QCOMPARE(names, (QStringList{"Dusk", "Ocean"}));
  // The box is editable and shows "Default" for the album's scheme, a name not in the list.
  QCOMPARE(schemes->currentText(), QStringLiteral("Default"));
  auto* page = control<TColourChooser>("colPage");
  // The page colour chooser shows a colour by name where it has one.
  QCOMPARE(page->currentText(), QStringLiteral("White"));

  // Entry 1 is Ocean; loading it sets the album's scheme, the chooser and the preview, with
  // 8388608 shown as Navy.
  activate(schemes, 1);
  const TColorScheme& scheme = Album->Settings().ColourScheme();
  QCOMPARE(scheme.Name, QStringLiteral("Ocean"));
  QCOMPARE(scheme.PageColor(), 8388608);
  QCOMPARE(page->currentText(), QStringLiteral("Navy"));
  QCOMPARE(control<TColourPreview>("shpColourPreview")->PageColour(), 8388608);

  // "Custom..." opens the colour dialog; a colour without a name shows as "Custom".
  Dialogs->ColourAnswers << QColor(1, 2, 3) << QColor();
  // Entry 0 is "Custom..."; QColor(1, 2, 3) is stored as 0x030201, red in the lowest byte.
  activate(page, 0);
  QCOMPARE(scheme.PageColor(), 0x030201);
  QCOMPARE(page->currentText(), QStringLiteral("Custom"));
  // An invalid colour answer is a cancel, and the colour stays.
  activate(page, 0);  // cancelled
  QCOMPARE(scheme.PageColor(), 0x030201);
  QCOMPARE(page->currentText(), QStringLiteral("Custom"));
  activate(page, page->findText(QStringLiteral("Cream")));
  QCOMPARE(scheme.PageColor(), 0xF0FBFF);
  // Once a named colour is chosen, the "Custom" entry is removed.
  QCOMPARE(page->findText(QStringLiteral("Custom")), -1);

  // Renamed and saved as a new scheme; closing stores the library.
  schemes->lineEdit()->selectAll();
  // Typing in the box renames the album's scheme at once.
  QTest::keyClicks(schemes->lineEdit(), QStringLiteral("Shore"));
  QCOMPARE(scheme.Name, QStringLiteral("Shore"));
  // Save adds the renamed scheme to the library, which lists it in sorted order.
  click("btnSaveScheme");
  names.clear();
  for (int i = 0; i < schemes->count(); ++i) names << schemes->itemText(i);
  QCOMPARE(names, (QStringList{"Dusk", "Ocean", "Shore"}));
  Dialogs->YesNoAnswers << true;
  click("btnDelete");
  QCOMPARE(Dialogs->Questions, QStringList{"Are you sure you want to delete the scheme 'Shore'?"});
  // Deleting empties the box but leaves the album's scheme name as it was.
  QCOMPARE(schemes->currentText(), QString());
  QCOMPARE(scheme.Name, QStringLiteral("Shore"));
  // Closing writes the library to the store; Shore is gone and the keys keep the seed's order,
  // Ocean then Dusk.
  click("btnCancel");
  QCOMPARE(Store->OpenKey(QStringLiteral("Software/Fotoloom/ColourSchemes"), false)->SubKeyNames(),
           (QStringList{"Ocean", "Dusk"}));
}

void AGenerationWizard::keepsTheColoursWhenASchemeNameIsTyped_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("key");  // 0: the focus leaves the box otherwise
  QTest::addColumn<QString>("question");

  const QString overwrite =
      QStringLiteral("Are you sure you want to overwrite the colour scheme, 'Ocean'?");
  QTest::newRow("an existing name and Tab") << "Ocean" << int(Qt::Key_Tab) << overwrite;
  QTest::newRow("an existing name and Enter") << "Ocean" << int(Qt::Key_Return) << overwrite;
  QTest::newRow("an existing name, then the focus elsewhere") << "Ocean" << 0 << overwrite;
  // The name differs only in letter case, so it counts as a new scheme and Save asks nothing.
  QTest::newRow("an existing name in other letter case and Tab: a new scheme")
      << "ocean" << int(Qt::Key_Tab) << QString();
}

void AGenerationWizard::keepsTheColoursWhenASchemeNameIsTyped() {
  QFETCH(QString, name);
  QFETCH(int, key);
  QFETCH(QString, question);

  goToPage(2);
  // Key clicks go to the focused widget only once the window is active.
  QVERIFY(QTest::qWaitForWindowActive(Wizard.get()));
  auto* schemes = control<QComboBox>("cmbSchemes");
  auto* page = control<TColourChooser>("colPage");
  // Cream makes the album's colours differ from Ocean's before the name is typed.
  activate(page, page->findText(QStringLiteral("Cream")));
  const TColorScheme& scheme = Album->Settings().ColourScheme();
  QCOMPARE(scheme.PageColor(), 0xF0FBFF);

  schemes->setFocus();
  schemes->lineEdit()->selectAll();
  QTest::keyClicks(schemes->lineEdit(), name);
  if (key != 0)
    QTest::keyClick(schemes, Qt::Key(key));
  else
    leave(schemes);

  // Typing names the album's scheme; the user's colours stay.
  QCOMPARE(scheme.Name, name);
  QCOMPARE(scheme.PageColor(), 0xF0FBFF);
  // The seed gives Ocean a Text of 16777215, so 0 shows that typing the name did not load Ocean's
  // colours.
  QCOMPARE(scheme.TextColor, 0);
  QCOMPARE(page->currentText(), QStringLiteral("Cream"));
  QCOMPARE(schemes->currentText(), name);

  // Save stores the choosers' colours under the typed name.
  Dialogs->YesNoAnswers << true;
  click("btnSaveScheme");
  QCOMPARE(Dialogs->Questions, question.isEmpty() ? QStringList() : QStringList{question});
  const TColorScheme* saved = nullptr;
  // The saved scheme is looked up in the wizard's library by its exact name.
  for (const auto& entry : Wizard->Schemes().Schemes())
    if (entry->Name == name) saved = entry.get();
  QVERIFY(saved != nullptr);
  QCOMPARE(saved->PageColor(), 0xF0FBFF);
  Dialogs->YesNoAnswers.clear();
}

void AGenerationWizard::opensTheColourDialogOnlyOnEnterOrChoice_data() {
  QTest::addColumn<TStepping>("step");
  QTest::newRow("Home") << TStepping::Home;
  QTest::newRow("Up from the first colour") << TStepping::Up;
  QTest::newRow("Page Up") << TStepping::PageUp;
  QTest::newRow("the mouse wheel") << TStepping::Wheel;
}

void AGenerationWizard::opensTheColourDialogOnlyOnEnterOrChoice() {
  QFETCH(TStepping, step);
  goToPage(2);
  auto* chooser = control<TColourChooser>("colText");
  // The window must be active for the key clicks and wheel event below to reach the chooser.
  QApplication::setActiveWindow(Wizard.get());
  QVERIFY(QTest::qWaitForWindowActive(Wizard.get()));
  chooser->setFocus();
  // After Black, each stepping below lands on entry 0, "Custom...".
  activate(chooser, 1);  // Black, the first named colour
  const TColor before = chooser->Colour();

  switch (step) {
    case TStepping::Home:
      QTest::keyClick(chooser, Qt::Key_Home);
      break;
    case TStepping::Up:
      QTest::keyClick(chooser, Qt::Key_Up);
      break;
    case TStepping::PageUp:
      QTest::keyClick(chooser, Qt::Key_PageUp);
      break;
    case TStepping::Wheel: {
      // One wheel notch upwards, a delta of 120, at a point inside the chooser.
      QWheelEvent wheel(QPointF(5, 5), chooser->mapToGlobal(QPointF(5, 5)), QPoint(),
                        QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(chooser, &wheel);
      break;
    }
  }
  // On "Custom..." now, and nothing asked.
  QCOMPARE(chooser->currentIndex(), 0);
  // Stepping onto "Custom..." opens no dialog; a dialog with no queued answer would show here.
  QCOMPARE(Dialogs->Unexpected, QStringList());
  QCOMPARE(chooser->Colour(), before);

  // Enter opens it; its colour is taken.
  Dialogs->ColourAnswers << QColor(1, 2, 3);
  // Return on "Custom..." opens the colour dialog, and the queued colour becomes the chooser's and
  // the album's text colour.
  QTest::keyClick(chooser, Qt::Key_Return);
  QCOMPARE(chooser->Colour(), TColor(0x030201));
  QCOMPARE(Album->Settings().ColourScheme().TextColor, TColor(0x030201));
  QCOMPARE(Wizard->CurrentPage(), 2);  // Enter went to the chooser, not to Next

  // Stepped onto again and left: the box shows the colour in use.
  QTest::keyClick(chooser, Qt::Key_Home);
  QCOMPARE(chooser->currentIndex(), 0);
  control<QComboBox>("cmbSchemes")->setFocus();
  QCOMPARE(chooser->currentText(), QStringLiteral("Custom"));
  QCOMPARE(chooser->Colour(), TColor(0x030201));
}

void AGenerationWizard::runsFromFinishToTheFinishedPage() {
  addPhotos(3);
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  click("btnFinish");
  // Finish moves to page 6 at once, and the navigation buttons are disabled while the run goes on.
  QCOMPARE(Wizard->CurrentPage(), 6);
  QVERIFY(control<QWidget>("pnlGeneratingPage")->isVisible());
  for (const char* button : {"btnNext", "btnPrevious", "btnFinish"})
    QVERIFY(!control<QPushButton>(button)->isEnabled());
  QTRY_COMPARE_WITH_TIMEOUT(Wizard->CurrentPage(), 7, 20000);
  QVERIFY(control<QWidget>("pnlFinishedPage")->isVisible());
  for (const char* name : {"pbImageProgress", "pbPageProgress"}) {
    auto* bar = control<QProgressBar>(name);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
  }
  // Six images for three photographs, two each, as the cancel test's photo0.jpg and
  // photo0_small.jpg show; four pages are expected.
  QCOMPARE(control<QProgressBar>("pbImageProgress")->maximum(), 6);
  QCOMPARE(control<QProgressBar>("pbPageProgress")->maximum(), 4);
  QVERIFY(FileExists(JoinFolder(Output, QStringLiteral("index.html"))));

  // Nothing to report: the buttons stand centred, one above the other.
  QVERIFY(!control<QWidget>("mmoRunReport")->isVisible());
  const int pageWidth = control<QWidget>("pnlFinishedPage")->width();
  for (const char* button : {"Button1", "btnOpenFolder", "Button2"}) {
    const QRect place = control<QPushButton>(button)->geometry();
    // Each button's horizontal centre equals half the page's width.
    QCOMPARE(place.left() + place.width() / 2, pageWidth / 2);
  }
  // Button1 opens the album's index and btnOpenFolder the folder itself, with a trailing slash.
  click("Button1");
  click("btnOpenFolder");
  QCOMPARE(Dialogs->OpenedUrls,
           (QList<QUrl>{QUrl::fromLocalFile(JoinFolder(Output, QStringLiteral("index.html"))),
                        QUrl::fromLocalFile(Output + u'/')}));
  // Each link shows its help page through the service, however help is installed here.
  QStringList programs;
  QList<QUrl> urls = Dialogs->OpenedUrls;
  const std::pair<const char*, const char*> links[] = {
      {"lnkHowToUpload", "uploading.html"},
      {"lnkGetAWebsite", "website.html"},
      {"lnkAdditionalHelp", "additionalhelp.html"}};
  for (const auto& [link, page] : links) {
    QTest::mouseClick(control<TLinkLabel>(link), Qt::LeftButton);
    // The expected list is built the same way: a link starts a program if the help launch names
    // one, otherwise it opens its URL.
    const THelpLaunch launch = HelpPageLaunch(QString::fromLatin1(page));
    if (!launch.Program.isEmpty())
      programs << (QStringList{launch.Program} + launch.Arguments).join(u' ');
    else if (!launch.Url.isEmpty())
      urls << launch.Url;
  }
  QCOMPARE(Dialogs->StartedPrograms, programs);
  QCOMPARE(Dialogs->OpenedUrls, urls);
  // The links are blue on the help box, as everywhere, and are reached with Tab.
  for (const auto& [link, page] : links) {
    auto* label = control<TLinkLabel>(link);
    QVERIFY(label->focusPolicy() & Qt::TabFocus);
    const QImage image = label->grab().toImage();
    int blue = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // A pixel counts as blue when blue is above 200 and red and green below 80, and as dark
        // when all three are below 80.
        if (pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80) ++blue;
        if (pixel.blue() < 80 && pixel.red() < 80 && pixel.green() < 80) ++dark;
      }
    }
    // At least 11 blue pixels and no dark ones, so the link text is not drawn black.
    QVERIFY2(blue > 10 && dark == 0, link);
  }
  // Button2 closes the wizard.
  click("Button2");
  QVERIFY(!Wizard->isVisible());
}

void AGenerationWizard::refusesFinishWhileAnotherRunWritesIntoTheFolder() {
  addPhotos(1);
  QVERIFY(QDir().mkpath(Output));
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  {
    // Taking the folder's lock here stands for another run writing into it.
    const std::unique_ptr<TFolderLock> otherRun = TFolderLock::TryTake(Output);
    QVERIFY(otherRun != nullptr);
    click("btnFinish");
    QCOMPARE(Dialogs->Errors,
             QStringList{QStringLiteral("Cannot generate the album into \"%1/\": another run is "
                                        "writing into this folder. Wait until it has finished, or "
                                        "choose another output folder.")
                             .arg(Output)});
    // Refused: the wizard stays on page 5 and writes nothing.
    QCOMPARE(Wizard->CurrentPage(), 5);
    QCOMPARE(outputFiles(), QStringList());
  }
  // Once the other run is over, Finish goes ahead.
  click("btnFinish");
  QTRY_COMPARE_WITH_TIMEOUT(Wizard->CurrentPage(), 7, 20000);
  QVERIFY(FileExists(JoinFolder(Output, QStringLiteral("index.html"))));
}

void AGenerationWizard::cancelDuringARunKeepsTheFilesWritten() {
  addPhotos(8);
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  click("btnFinish");
  QCOMPARE(Wizard->CurrentPage(), 6);
  // The run object is read again after Cancel hides the wizard, so it must outlive the window.
  const TGenerationRun& run = *Wizard->Run();
  // One step at a time until the first photograph and its thumbnail are written.
  QElapsedTimer waited;
  waited.start();
  while (run.ImageProgress().Position < 2 && waited.elapsed() < 20000) QTest::qWait(1);
  QCOMPARE(run.ImageProgress().Position, 2);
  QVERIFY(run.Running());
  click("btnCancel");
  QVERIFY(!Wizard->isVisible());
  // Cancel stops the run without completing it.
  QVERIFY(!run.Running() && !run.Completed());
  const QStringList written = outputFiles();
  // Only the album file, the stylesheet and the first photograph pair were written, so no index
  // page exists.
  QCOMPARE(written,
           (QStringList{"UntitledAlbum.alb", "main.css", "photo0.jpg", "photo0_small.jpg"}));
  // Waiting again checks that no further step writes after Cancel.
  QTest::qWait(50);
  QCOMPARE(outputFiles(), written);
  QVERIFY(!written.contains(QStringLiteral("index.html")));
}

void AGenerationWizard::showsAFailedStepAndStopsTheRun_data() {
  QTest::addColumn<TFailingStep>("failure");
  QTest::addColumn<int>("imagesWritten");
  QTest::newRow("the first step: the stylesheet cannot be written")
      << TFailingStep::Stylesheet << 0;
  // The first photograph's two images are written before the second one fails.
  QTest::newRow("the second photograph is no JPEG") << TFailingStep::Photograph << 2;
}

void AGenerationWizard::showsAFailedStepAndStopsTheRun() {
  QFETCH(TFailingStep, failure);
  QFETCH(int, imagesWritten);
  addPhotos(2);
  if (failure == TFailingStep::Photograph)
    WriteBytes(Album->Photographs[1].FileName(), "no JPEG");
  else
    QDir().mkpath(JoinFolder(Output, QStringLiteral("main.css")));
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  QVERIFY(!control<QWidget>("lblGenerationStopped")->isVisible());
  click("btnFinish");
  // Waits until the run stops; it stops on the failure rather than finishing.
  QTRY_VERIFY_WITH_TIMEOUT(!Wizard->Run()->Running(), 20000);
  QCOMPARE(Dialogs->Errors.size(), 1);
  QVERIFY(!Wizard->Run()->Completed());
  QCOMPARE(Wizard->CurrentPage(), 6);
  // The step timer is stopped, so nothing more is tried.
  QVERIFY(!Wizard->findChild<QTimer*>(QStringLiteral("tmrStep"))->isActive());
  // Cancel stays enabled so the user can close the wizard.
  QVERIFY(control<QPushButton>("btnCancel")->isEnabled());
  // Stopped, not busy: both bars have a maximum and show how far the run came.
  for (const char* name : {"pbImageProgress", "pbPageProgress"}) {
    auto* bar = control<QProgressBar>(name);
    QVERIFY2(bar->maximum() > 0, name);
  }
  QCOMPARE(control<QProgressBar>("pbImageProgress")->value(), imagesWritten);
  // Pages come after images, so no page was written in either row.
  QCOMPARE(control<QProgressBar>("pbPageProgress")->value(), 0);
  auto* stopped = control<QLabel>("lblGenerationStopped");
  QVERIFY(stopped->isVisible());
  QVERIFY(stopped->text().startsWith(QStringLiteral("The generation stopped")));
}

void AGenerationWizard::proposesAnUpdateWhereTheFolderHoldsThisAlbumsUpdate() {
  addPhotos(1);
  // The album's file name is what an update in the folder is matched against.
  Album->FileName = Dir->filePath(QStringLiteral("trip.alb"));
  Album->Settings().SetOutputDirectory(Output);
  makeWizard();
  auto* update = control<QCheckBox>("chkUpdateOnlyChanged");
  QVERIFY(!update->isChecked());
  // An update of this album is written into Output.
  generateUpdate(*Album);

  // Proposed from the start, so that Finish on an earlier page updates too.
  makeWizard();
  update = control<QCheckBox>("chkUpdateOnlyChanged");
  QVERIFY(update->isChecked());
  goToPage(5);
  QVERIFY(update->isChecked());
  // The user's choice stays while the folder stays this album's; the proposal follows the
  // folder.
  update->click();
  auto* field = control<QLineEdit>("edtOutputDirectory");
  // Adding a trailing slash names the same folder, so the user's unticking stays.
  field->setText(Output + u'/');
  QVERIFY(!update->isChecked());
  field->setText(Desktop);
  QVERIFY(!update->isChecked());
  // After the desktop, returning to Output proposes the update again: the proposal follows each
  // change of folder.
  field->setText(Output);
  QVERIFY(update->isChecked());

  // Another album's update is not proposed.
  TAlbum other;
  other.FileName = Dir->filePath(QStringLiteral("other.alb"));
  WriteFixtureJpeg(Dir->filePath(QStringLiteral("other.jpg")), FixtureMetadata{});
  other.AddPhotograph(Dir->filePath(QStringLiteral("other.jpg")));
  // The folder then holds only the other album's update.
  QDir(Output).removeRecursively();
  generateUpdate(other);
  makeWizard();
  goToPage(5);
  QVERIFY(!control<QCheckBox>("chkUpdateOnlyChanged")->isChecked());
}

void AGenerationWizard::updatesAndListsWhatTheUpdateRemoved() {
  addPhotos(3);
  Album->FileName = Dir->filePath(QStringLiteral("trip.alb"));
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  // Ticking makes an updating run, which writes the manifest file checked below.
  control<QCheckBox>("chkUpdateOnlyChanged")->click();
  finishOnTheOutputPage();
  QVERIFY(!control<QWidget>("mmoRunReport")->isVisible());
  QVERIFY(FileExists(JoinFolder(Output, QStringLiteral(".fotoloom-manifest.json"))));

  // Removing the third photograph makes its three files stale for the next update.
  Album->Photographs.Remove(2);
  makeWizard();
  finishOnTheOutputPage();
  // The report lists what the update removed: the photograph, its thumbnail and its page.
  QCOMPARE(report(), QStringLiteral("Removed 3 files an earlier run made that the album no longer "
                                    "has:\n  photo2.jpg\n  photo2_small.jpg\n  photo2.html"));
  QVERIFY(control<QWidget>("mmoRunReport")->isVisible());
  QVERIFY(!outputFiles().contains(QStringLiteral("photo2.html")));
  // The buttons make room for the report beside them.
  const QRect reportPlace = control<QWidget>("mmoRunReport")->geometry();
  for (const char* button : {"Button1", "btnOpenFolder", "Button2"})
    QVERIFY(!control<QPushButton>(button)->geometry().intersects(reportPlace));
}

void AGenerationWizard::showsTheRefusalsOfAnUpdateInTheErrorBox_data() {
  QTest::addColumn<bool>("otherAlbum");
  QTest::newRow("the folder holds another album's update") << true;
  QTest::newRow("another run writes into the folder") << false;
}

void AGenerationWizard::showsTheRefusalsOfAnUpdateInTheErrorBox() {
  QFETCH(bool, otherAlbum);
  TAlbum other;
  other.Title = QStringLiteral("Other");
  other.FileName = Dir->filePath(QStringLiteral("other.alb"));
  WriteFixtureJpeg(Dir->filePath(QStringLiteral("other.jpg")), FixtureMetadata{});
  other.AddPhotograph(Dir->filePath(QStringLiteral("other.jpg")));
  // The other album's update in Output makes this album's update refuse.
  generateUpdate(other);
  const QStringList before = outputFiles();

  addPhotos(1);
  Album->FileName = Dir->filePath(QStringLiteral("trip.alb"));
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  // Ticked without a click, so no proposal logic runs.
  control<QCheckBox>("chkUpdateOnlyChanged")->setChecked(true);
  std::unique_ptr<TFolderLock> otherRun;
  // Only the second row holds the lock, standing for another run.
  if (!otherAlbum) otherRun = TFolderLock::TryTake(Output);
  click("btnFinish");
  const QString cause = otherAlbum
                            ? QStringLiteral(
                                  "the folder holds another album, \"Other\" (from \"%1\"), which "
                                  "an update of this album would remove. Choose another output "
                                  "folder, or generate without updating to replace that album.")
                                  .arg(Dir->filePath(QStringLiteral("other.alb")))
                            : QStringLiteral(
                                  "another run is writing into this folder. Wait until it has "
                                  "finished, or choose another output folder.");
  QCOMPARE(
      Dialogs->Errors,
      QStringList{QStringLiteral("Cannot generate the album into \"%1/\": %2").arg(Output, cause)});
  QCOMPARE(Wizard->CurrentPage(), 5);
  // Refused before writing: the folder holds the same files as before.
  QCOMPARE(outputFiles(), before);
}

void AGenerationWizard::skipsUnreadablePhotographsAndListsThemWithIncompleteOnes() {
  addPhotos(3);
  // The first photograph is garbage and cannot be decoded.
  WriteBytes(Album->Photographs[0].FileName(), "no JPEG");
  const QByteArray whole = MakeJpeg(300, 200);
  // The cut falls halfway between the first occurrence of the two-byte marker and the end of the
  // file.
  const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
  const QString cut = Album->Photographs[1].FileName();
  // The header stays and the data is partly gone, so the photograph decodes incomplete rather than
  // failing.
  WriteBytes(cut, whole.left((scan + whole.size()) / 2));
  Album->Settings().SetOutputDirectory(Output);
  goToPage(5);
  // With skipping on, the unreadable photograph is recorded as a failure instead of stopping the
  // run.
  control<QCheckBox>("chkSkipUnreadable")->click();
  finishOnTheOutputPage();
  QCOMPARE(Dialogs->Errors, QStringList());
  const std::vector<TPhotographFailure>& failures = Wizard->Run()->Failures();
  // Only the garbage file fails; the cut one is reported as incomplete, not as a failure.
  QCOMPARE(failures.size(), 1U);
  QVERIFY(failures[0].Message.startsWith(
      QStringLiteral("Cannot decode file \"%1\".").arg(Album->Photographs[0].FileName())));
  QCOMPARE(report(),
           QStringLiteral("Skipped 1 photograph that could not be read; its page has no image:\n"
                          "  %1\n\nThe album shows 1 photograph incomplete:\n  The file \"%2\" "
                          "ends early, so part of its picture is missing; copying the photograph "
                          "again from where it came from may help.")
               .arg(failures[0].Message, cut));
  // The skipped photograph still gets its page, but no image.
  QVERIFY(outputFiles().contains(QStringLiteral("photo0.html")));
  QVERIFY(!outputFiles().contains(QStringLiteral("photo0.jpg")));
  QVERIFY(outputFiles().contains(QStringLiteral("photo1.jpg")));
}

void AGenerationWizard::tellsWhatAFailedRunSkippedBeforeItStopped() {
  addPhotos(2);
  WriteBytes(Album->Photographs[0].FileName(), "no JPEG");
  Album->Settings().SetOutputDirectory(Output);
  // A folder where the second photograph's page goes cannot be replaced by the page.
  QVERIFY(QDir().mkpath(JoinFolder(Output, QStringLiteral("photo1.html"))));
  goToPage(5);
  control<QCheckBox>("chkSkipUnreadable")->click();
  // The run skips photo0, then fails writing photo1's page over the folder.
  click("btnFinish");
  QTRY_VERIFY_WITH_TIMEOUT(!Wizard->Run()->Running(), 20000);
  QCOMPARE(Wizard->CurrentPage(), 6);
  // One error for the stop, plus a message listing what was skipped before it.
  QCOMPARE(Dialogs->Errors.size(), 1);
  QCOMPARE(Dialogs->Messages,
           QStringList{QStringLiteral("Skipped 1 photograph that could not be read; its page has "
                                      "no image:\n  %1")
                           .arg(Wizard->Run()->Failures().at(0).Message)});
}

void AGenerationWizard::opensFromTheMainWindow() {
  // The test's own wizard is destroyed, so the only modal widget is the one the main window opens.
  Wizard.reset();
  TfrmFotoloomSetup setup;
  setup.Dialogs = Dialogs.get();
  setup.Store = Store;
  TfrmFotoloom window(setup);
  window.show();
  QString opened;
  // The test expects the action to open the wizard modally; this queued lambda then runs inside
  // its event loop, records its title and page, edits the title and cancels.
  QTimer::singleShot(0, this, [&opened] {
    auto* wizard = qobject_cast<TfrmGenerate*>(QApplication::activeModalWidget());
    // If no wizard is the active modal widget, opened stays empty and the comparison below fails.
    if (wizard == nullptr) return;
    opened = wizard->windowTitle() + QString::number(wizard->CurrentPage());
    wizard->findChild<QLineEdit*>(QStringLiteral("edtTitle"))->setText(QStringLiteral("New"));
    wizard->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  });
  window.findChild<QAction*>(QStringLiteral("itmGenerate"))->trigger();
  QCOMPARE(opened, QStringLiteral("Album Generation Wizard1"));
  // The main window's album takes the title edited in the wizard, even though it was closed with
  // Cancel.
  QCOMPARE(window.Album().Title, QStringLiteral("New"));
}

// Builds the test program's main for this test class.
FOTOLOOM_WINDOW_TEST_MAIN(AGenerationWizard)

#include "frmgenerate_test.moc"
