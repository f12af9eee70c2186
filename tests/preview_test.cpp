// The main window's preview: decoded on the loader's thread, newest request first, fitted to the
// device pixels of the preview area. ctest runs this program at 1x and at 2x (QT_SCALE_FACTOR).
#include <memory>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include "album/album.h"
#include "platform/files.h"
#include "testsupport.h"
#include "ui/photolistbox.h"
#include "ui/photopreview.h"
#include "ui/previewloader.h"
#include "uitestsupport.h"

// Lets QTest::addColumn<TRotation> and QFETCH carry a rotation as a data column.
Q_DECLARE_METATYPE(TRotation)

class APreview : public TWindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();

  void fitsTheImageIntoTheBox_data();
  void fitsTheImageIntoTheBox();
  void reportsFailuresWithWhatTheWindowNeedsToSay();
  void deliversOnlyTheNewestRequest();
  void deliversNothingAfterCancel();
  void showsThePreviewOnlyWhenTheWindowsThreadIsFree();
  void settlesOnTheLastOfQuickMoves();
  void decodesForTheDevicePixelsOfThePreviewArea();

 private:
  // A photograph of width x height without metadata, at name in the folder.
  QString photo(const QString& name, int width, int height);
  // A main window with an album of the photographs open, its first preview shown.
  void makeWindow(const QStringList& paths);
  // Only Path and Box are set; the other fields keep TPreviewRequest's defaults, and tests set
  // Rotation or Missing themselves where they need them.
  TPreviewRequest request(const QString& path, QSize box = {100, 100});
};

void APreview::initTestCase() {
  // QSignalSpy keeps signal arguments as QVariant, so TPreviewResult must be registered before the
  // spies in later tests read it back with value<TPreviewResult>().
  qRegisterMetaType<TPreviewResult>();
}

QString APreview::photo(const QString& name, int width, int height) {
  const QString path = Dir->filePath(name);
  WriteFixtureJpeg(path, FixtureMetadata{}, width, height);
  return path;
}

void APreview::makeWindow(const QStringList& paths) {
  TWindowTest::makeWindow({saveAlbum(paths)});
  // The window opens with its first preview still decoding. Waiting here gives each test a settled
  // window to start from.
  QTRY_VERIFY(!Window->PreviewPending());
}

TPreviewRequest APreview::request(const QString& path, QSize box) {
  TPreviewRequest made;
  made.Path = path;
  made.Box = box;
  return made;
}

void APreview::fitsTheImageIntoTheBox_data() {
  QTest::addColumn<QSize>("photo");
  QTest::addColumn<TRotation>("rotation");
  QTest::addColumn<QSize>("box");
  QTest::addColumn<QSize>("image");
  // The expected image is the photograph, after its rotation, scaled to fit inside the box with
  // its shape kept: 64 x 32 in 100 x 100 scales by 100/64 to 100 x 50.
  QTest::newRow("wide photograph in a square box")
      << QSize(64, 32) << TRotation::None << QSize(100, 100) << QSize(100, 50);
  // A quarter turn makes 64 x 32 into 32 x 64, which fits 100 x 100 as 50 x 100.
  QTest::newRow("turned a quarter, it stands")
      << QSize(64, 32) << TRotation::Left << QSize(100, 100) << QSize(50, 100);
  // Upside down keeps 1600 x 1200. The width limits the scale to 200/1600, giving 200 x 150 inside
  // 200 x 300.
  QTest::newRow("a large photograph made small")
      << QSize(1600, 1200) << TRotation::UpsideDown << QSize(200, 300) << QSize(200, 150);
  // Turned right, 35 x 39 becomes 39 x 35. The height already fills the 41 x 35 box, so the scale
  // is 1 and the image stays 39 x 35.
  QTest::newRow("odd sizes keep their shape")
      << QSize(35, 39) << TRotation::Right << QSize(41, 35) << QSize(39, 35);
}

void APreview::fitsTheImageIntoTheBox() {
  QFETCH(QSize, photo);
  QFETCH(TRotation, rotation);
  QFETCH(QSize, box);
  QFETCH(QSize, image);
  TPreviewRequest asked =
      request(this->photo(QStringLiteral("p.jpg"), photo.width(), photo.height()), box);
  asked.Rotation = rotation;
  // Load is called on this thread with no loader object, so the fitting is checked apart from any
  // threading.
  const TPreviewResult result = TPreviewLoader::Load(asked);
  QVERIFY(!result.Failed);
  QCOMPARE(result.Image.size(), image);
  QCOMPARE(result.Request.Rotation, rotation);
}

void APreview::reportsFailuresWithWhatTheWindowNeedsToSay() {
  TPreviewRequest missing = request(Dir->filePath(QStringLiteral("gone.jpg")));
  // Missing marks the file as known to be absent. The flag must come back in the result's Request.
  missing.Missing = true;
  const QString text = Dir->filePath(QStringLiteral("text.jpg"));
  WriteBytes(text, "not a JPEG");
  // A decode stopped because a newer request came fails too; nobody sees it.
  const TPreviewRequest dropped = request(photo(QStringLiteral("dropped.jpg"), 64, 32));
  const std::atomic<bool> stale = true;
  // With the flag already set, Load reports failure. The same request without it decodes, so the
  // failure comes from the flag and not from the file.
  QVERIFY(TPreviewLoader::Load(dropped, &stale).Failed);
  QVERIFY(!TPreviewLoader::Load(dropped).Failed);
  // A missing file and a file that is no JPEG must both fail with a null image. Each must also
  // hand back the Path and Missing flag it was asked with.
  for (const TPreviewRequest& asked : {missing, request(text)}) {
    const TPreviewResult result = TPreviewLoader::Load(asked);
    QVERIFY(result.Failed);
    QVERIFY(result.Image.isNull());
    QCOMPARE(result.Request.Missing, asked.Missing);
    QCOMPARE(result.Request.Path, asked.Path);
  }
}

void APreview::deliversOnlyTheNewestRequest() {
  TPreviewLoader loader;
  QSignalSpy spy(&loader, &TPreviewLoader::loaded);
  const QString large = photo(QStringLiteral("large.jpg"), 1600, 1200);
  const QString last = photo(QStringLiteral("last.jpg"), 40, 20);
  // Five large decodes are asked for before the small last one. Only the last may reach the loaded
  // signal, however many of the others started.
  for (int i = 0; i < 5; ++i) loader.Request(request(large, {800, 600}));
  loader.Request(request(last));
  // Busy holds as soon as Request returns, since the decoding happens off this thread.
  QVERIFY(loader.Busy());
  QTRY_VERIFY(!loader.Busy());
  // Anything stale would have been posted before the newest result.
  QTest::qWait(50);
  QCOMPARE(spy.size(), 1);
  const auto result = spy.first().first().value<TPreviewResult>();
  QCOMPARE(result.Request.Path, last);
  // 40 x 20 fitted into the default 100 x 100 box is 100 x 50, so the image is the last request's
  // own.
  QCOMPARE(result.Image.size(), QSize(100, 50));
}

void APreview::deliversNothingAfterCancel() {
  TPreviewLoader loader;
  QSignalSpy spy(&loader, &TPreviewLoader::loaded);
  loader.Request(request(photo(QStringLiteral("p.jpg"), 640, 480)));
  loader.Cancel();
  QVERIFY(!loader.Busy());
  // 200 ms gives the 640 x 480 decode time to finish and post, had Cancel let it.
  QTest::qWait(200);
  QCOMPARE(spy.size(), 0);
}

void APreview::showsThePreviewOnlyWhenTheWindowsThreadIsFree() {
  const QStringList paths = {photo(QStringLiteral("a.jpg"), 64, 32),
                             photo(QStringLiteral("b.jpg"), 32, 64)};
  makeWindow(paths);
  QCOMPARE(Window->ShownPreviewFile(), paths[0]);

  // The command returns before the photograph is decoded: what it shows comes with a later
  // event, so until events run the window still shows the first photograph.
  Window->findChild<QAction*>(QStringLiteral("itmNextPhoto"))->trigger();
  QVERIFY(Window->PreviewPending());
  QCOMPARE(Window->ShownPreviewFile(), paths[0]);
  QTRY_COMPARE(Window->ShownPreviewFile(), paths[1]);
  auto* preview = Window->findChild<TPhotoPreview*>(QStringLiteral("imgPhotoPreview"));
  // b.jpg is 32 x 64. A portrait image shows the preview now holds the second photograph's pixels,
  // not only its name.
  QVERIFY(preview->Image().height() > preview->Image().width());
}

void APreview::settlesOnTheLastOfQuickMoves() {
  QStringList paths;
  // Widths 800, 816 and so on up to 880 give each photograph its own size. The bytes of paths[3]
  // are then replaced with text that is no JPEG.
  for (int i = 0; i < 6; ++i) paths << photo(QStringLiteral("p%1.jpg").arg(i), 800 + 16 * i, 600);
  WriteBytes(paths[3], "not a JPEG");
  makeWindow(paths);
  auto* list = Window->findChild<TPhotoListBox*>(QStringLiteral("lstPhotos"));
  list->setFocus();
  // Five quick presses go from row 0 to row 5 without waiting, so the earlier previews are asked
  // for and overtaken.
  for (int i = 0; i < 5; ++i) QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->currentRow(), 5);
  QTRY_VERIFY(!Window->PreviewPending());
  QCOMPARE(Window->ShownPreviewFile(), paths[5]);
  QVERIFY(Window->findChild<QWidget*>(QStringLiteral("pnlPhoto"))->isVisible());

  // Back onto the file that is no JPEG: its error panel, once it is decoded.
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Up);
  QTRY_COMPARE(Window->ShownPreviewFile(), paths[3]);
  QVERIFY(Window->findChild<QWidget*>(QStringLiteral("pnlPhotoError"))->isVisible());
  QVERIFY(!Window->findChild<QWidget*>(QStringLiteral("pnlPhoto"))->isVisible());
}

void APreview::decodesForTheDevicePixelsOfThePreviewArea() {
  makeWindow({photo(QStringLiteral("wide.jpg"), 3000, 1000)});
  Window->resize(900, 700);
  auto* preview = Window->findChild<TPhotoPreview*>(QStringLiteral("imgPhotoPreview"));
  // The ratio is 1.0 or 2.0, depending on the scale factor ctest started the program with.
  const qreal ratio = preview->devicePixelRatioF();
  // True once nothing is pending and the image matches the shown rectangle in device pixels,
  // within one pixel of rounding. At 2x, a rectangle 400 wide needs an image 800 wide.
  const auto sharp = [&] {
    const QImage& image = preview->Image();
    const QSize shown = preview->ImageRect().size() * ratio;
    return !Window->PreviewPending() && image.devicePixelRatio() == ratio &&
           qAbs(image.width() - shown.width()) <= 1 && qAbs(image.height() - shown.height()) <= 1;
  };
  QTRY_VERIFY(sharp());
  // The 3000 x 1000 photograph is wide, so it fills the preview's width: its pixel width is the
  // widget width times the ratio, rounded up.
  QCOMPARE(preview->Image().width(), qCeil(preview->width() * ratio));

  // A larger area is decoded anew for its size.
  const int before = preview->Image().width();
  Window->resize(1100, 800);
  // Growing the window must bring a new, wider decode, not the earlier image scaled up.
  QTRY_VERIFY(sharp() && preview->Image().width() > before);
}

FOTOLOOM_WINDOW_TEST_MAIN(APreview)

#include "preview_test.moc"
