// Generated albums laid out by a real browser: headless Chromium (Debian package chromium), at a
// phone's width and at a desktop's. Skipped when no Chromium is installed.
//
// Chromium on the desktop will not make a window narrower than 500 pixels and ignores the
// viewport meta tag, so each page is measured inside an iframe of the width wanted: the page is
// then laid out at that width, as a phone lays out a page that carries the viewport tag.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/generationrun.h"
#include "platform/files.h"
#include "platform/questions.h"
#include "testsupport.h"

namespace {

constexpr int kPhoneWidth = 390;
constexpr int kDesktopWidth = 1280;

QString Chromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

// Measures every frame once all have loaded and puts the result, as base64 JSON, into the
// "data-layout" attribute of the body, which --dump-dom then prints. Per frame: the page's
// width and its viewport's, each element of the body with its box, every text with its font
// size, and the size of every navigation link.
const char kMeasuringScript[] = R"(
window.onload = function () {
  var frames = document.getElementsByTagName('iframe');
  var results = [];
  for (var f = 0; f < frames.length; ++f) {
    var doc = frames[f].contentDocument;
    var win = frames[f].contentWindow;
    var result = {page: frames[f].getAttribute('src'), width: frames[f].clientWidth,
                  scrollWidth: doc.documentElement.scrollWidth,
                  clientWidth: doc.documentElement.clientWidth,
                  boxes: [], texts: [], links: []};
    var elements = doc.body.getElementsByTagName('*');
    for (var i = 0; i < elements.length; ++i) {
      var e = elements[i];
      var r = e.getBoundingClientRect();
      result.boxes.push(e.tagName + ' ' + Math.round(r.left) + ',' + Math.round(r.top) + ' ' +
                        Math.round(r.width) + 'x' + Math.round(r.height));
      for (var n = e.firstChild; n; n = n.nextSibling) {
        if (n.nodeType == 3 && n.nodeValue.trim() != '' && r.width > 0) {
          result.texts.push({text: n.nodeValue.trim(),
                             size: parseFloat(win.getComputedStyle(e).fontSize)});
        }
      }
    }
    var links = doc.querySelectorAll('div#navigation span a, div.pages a');
    for (var k = 0; k < links.length; ++k) {
      var box = links[k].getBoundingClientRect();
      result.links.push({text: links[k].textContent, width: box.width, height: box.height});
    }
    results.push(result);
  }
  var json = JSON.stringify(results);
  document.body.setAttribute('data-layout', btoa(unescape(encodeURIComponent(json))));
};
)";

struct TFrame {
  QString Page;  // relative to the measuring page
  int Width;
};

// Loads the frames into one page in Chromium and returns one measurement per frame, in order.
// Fails the test (returning nothing) when Chromium does not give them.
QJsonArray Measure(const QString& chromium, const QString& folder,
                   const std::vector<TFrame>& frames) {
  QString html = QStringLiteral(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>layout</title></head>\n"
      "<body style=\"margin:0\">\n");
  for (const TFrame& frame : frames) {
    html += QStringLiteral(
                "<iframe src=\"%1\" style=\"display:block;border:0;width:%2px;"
                "height:900px\"></iframe>\n")
                .arg(frame.Page)
                .arg(frame.Width);
  }
  html += QStringLiteral("<script>") + QString::fromLatin1(kMeasuringScript) +
          QStringLiteral("</script>\n</body></html>\n");
  const QString measuring = folder + QStringLiteral("/measure.html");
  WriteBytes(measuring, html.toUtf8());

  QTemporaryDir profile;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), profile.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
  // The frames read their pages from files beside the measuring page, which Chromium allows
  // only when told; as root it runs only without its sandbox.
  const TProcessResult result = RunProgram(
      chromium,
      {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
       QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
       QStringLiteral("--disable-background-networking"),
       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
       QStringLiteral("--user-data-dir=") + profile.filePath(QStringLiteral("profile")),
       QStringLiteral("--allow-file-access-from-files"), QStringLiteral("--window-size=1400,1000"),
       QStringLiteral("--dump-dom"), QUrl::fromLocalFile(measuring).toString()},
      environment);
  const QString marker = QStringLiteral("data-layout=\"");
  const qsizetype start = result.Out.indexOf(marker);
  if (start < 0) {
    ADD_FAILURE() << "Chromium gave no measurements (exit code " << result.ExitCode << "):\n"
                  << result.Err.right(2000).toStdString();
    return {};
  }
  const qsizetype from = start + marker.size();
  const QByteArray json = QByteArray::fromBase64(
      result.Out.mid(from, result.Out.indexOf(u'"', from) - from).toLatin1());
  const QJsonArray measured = QJsonDocument::fromJson(json).array();
  EXPECT_EQ(measured.size(), static_cast<qsizetype>(frames.size()));
  return measured;
}

// An album of ten 640 x 480 photographs, two index pages of 2 x 4, with long titles, a caption
// and a home link, generated into folder.
void GenerateAlbum(const QString& sources, const QString& folder, bool fitPhoneScreens) {
  TAlbum album;
  album.Title = QStringLiteral("A summer by the sea, with boats, harbours and lighthouses");
  album.Description =
      QStringLiteral("Two weeks on the coast, photographed by the whole family.\r\nOne more line.");
  album.Settings().ThumbnailRows = 2;
  album.Settings().ThumbnailCols = 4;
  album.Settings().HomeURL = QStringLiteral("../index.html");
  album.Settings().FitPhoneScreens = fitPhoneScreens;
  for (int k = 1; k <= 10; ++k) {
    TPhotograph& photograph = album.AddPhotograph(sources + QStringLiteral("/photo%1.jpg").arg(k));
    photograph.Title = QStringLiteral("Harbour at dawn, number %1").arg(k);
    photograph.Caption = QStringLiteral(
        "The fishing boats come in at first light while the gulls circle over the quay and the "
        "lighthouse keeper waves.");
  }
  TGlobalSettings global;
  global.AllowHTML = false;
  global.SuppressFilenameTitles = false;
  global.SequentialNamingConvention = true;
  TGenerationRun run(album, global);
  run.SetWorkerCount(1);
  TYesToAllQuestions questions;
  ASSERT_EQ(run.Start(folder, false, questions), TGenerationRun::TStartResult::Started)
      << questions.LastMessage.toStdString();
  while (run.Running()) run.Step();
}

QStringList Boxes(const QJsonObject& frame) {
  QStringList boxes;
  for (const QJsonValue& box : frame[QStringLiteral("boxes")].toArray()) boxes << box.toString();
  return boxes;
}

class AnAlbumInABrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    ChromiumPath = Chromium();
    if (ChromiumPath.isEmpty())
      GTEST_SKIP() << "Chromium is not installed (Debian package chromium)";
    const QString sources = Dir.filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    const QByteArray photo = MakeJpeg(640, 480);
    for (int k = 1; k <= 10; ++k)
      WriteBytes(sources + QStringLiteral("/photo%1.jpg").arg(k), photo);
    GenerateAlbum(sources, Dir.filePath(QStringLiteral("phones")), true);
    GenerateAlbum(sources, Dir.filePath(QStringLiteral("desktops")), false);
  }

  QTemporaryDir Dir;
  QString ChromiumPath;
};

}  // namespace

TEST_F(AnAlbumInABrowser, fitsAPhoneScreenWhenFittedAndLooksTheSameOnADesktop) {
  const std::vector<TFrame> frames = {
      {QStringLiteral("phones/index.html"), kPhoneWidth},
      {QStringLiteral("phones/index2.html"), kPhoneWidth},
      {QStringLiteral("phones/photo1.html"), kPhoneWidth},
      {QStringLiteral("phones/photo5.html"), kPhoneWidth},
      {QStringLiteral("desktops/index.html"), kPhoneWidth},
      {QStringLiteral("desktops/photo5.html"), kPhoneWidth},
      {QStringLiteral("phones/index.html"), kDesktopWidth},
      {QStringLiteral("desktops/index.html"), kDesktopWidth},
      {QStringLiteral("phones/photo5.html"), kDesktopWidth},
      {QStringLiteral("desktops/photo5.html"), kDesktopWidth},
  };
  const QJsonArray measured = Measure(ChromiumPath, Dir.path(), frames);
  ASSERT_EQ(measured.size(), static_cast<qsizetype>(frames.size()));

  // At a phone's width the fitted pages need no sideways scrolling, their texts are at least
  // 12 CSS pixels and their navigation links at least 44 x 44 to tap.
  for (int f = 0; f < 4; ++f) {
    const QJsonObject frame = measured[f].toObject();
    SCOPED_TRACE(frame[QStringLiteral("page")].toString().toStdString());
    EXPECT_EQ(frame[QStringLiteral("clientWidth")].toInt(), kPhoneWidth);
    EXPECT_LE(frame[QStringLiteral("scrollWidth")].toInt(), kPhoneWidth);
    const QJsonArray texts = frame[QStringLiteral("texts")].toArray();
    EXPECT_FALSE(texts.isEmpty());
    for (const QJsonValue& text : texts) {
      EXPECT_GE(text[QStringLiteral("size")].toDouble(), 12.0)
          << text[QStringLiteral("text")].toString().toStdString();
    }
    const QJsonArray links = frame[QStringLiteral("links")].toArray();
    EXPECT_FALSE(links.isEmpty());
    for (const QJsonValue& link : links) {
      SCOPED_TRACE(link[QStringLiteral("text")].toString().toStdString());
      EXPECT_GE(link[QStringLiteral("width")].toDouble(), 44.0);
      EXPECT_GE(link[QStringLiteral("height")].toDouble(), 44.0);
    }
  }
  // The same pages without the setting are wider than the phone: what the check would catch.
  for (int f = 4; f < 6; ++f) {
    const QJsonObject frame = measured[f].toObject();
    SCOPED_TRACE(frame[QStringLiteral("page")].toString().toStdString());
    EXPECT_GT(frame[QStringLiteral("scrollWidth")].toInt(), kPhoneWidth);
  }
  // At a desktop's width every element of a fitted page has the box it has without the setting.
  for (int f = 6; f < 10; f += 2) {
    const QJsonObject fitted = measured[f].toObject();
    const QJsonObject plain = measured[f + 1].toObject();
    SCOPED_TRACE(plain[QStringLiteral("page")].toString().toStdString());
    EXPECT_LE(plain[QStringLiteral("scrollWidth")].toInt(), kDesktopWidth);
    EXPECT_GT(Boxes(plain).size(), 10);
    EXPECT_EQ(Boxes(fitted).join(u'\n').toStdString(), Boxes(plain).join(u'\n').toStdString());
  }
}
