// Measures whether loading albums one after another holds on to memory, as a window that opens
// many albums without restarting does.
//
//   albumload_memory_bench [ALBUMS] [EVERY]
//
// Loads ALBUMS album data files (default 20000) into one TAlbum after another, printing the
// resident memory (VmRSS) and its peak (VmHWM) every EVERY loads (default 2000). The albums vary
// the way real and hostile ones do: XML albums naming hundreds of distinct photographs that do
// not exist, with long titles and captions; older INI albums; albums naming the photographs of
// the corpus (when it is there), so their metadata is read; malformed documents that fail to
// load; and the save and reload round trip the album loader's fuzzer makes. Every album names
// paths no earlier album named, so anything kept per name shows as steady growth. Once the first
// rounds have warmed the allocator the figures should stay flat.

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "album/album.h"
#include "bench/benchsupport.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"

namespace {

QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

QByteArray XmlAlbum(int album, const QStringList& existing) {
  QString xml =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fotoloom version=\"1.8.2\">\n");
  xml += QStringLiteral("<title>%1</title>\n")
             .arg(QStringLiteral("Album %1 ").arg(album).repeated(1 + album % 400));
  xml += QStringLiteral("<description><line>Day %1</line><line>%2</line></description>\n")
             .arg(album)
             .arg(QStringLiteral("x").repeated(album % 2000));
  xml +=
      QStringLiteral(
          "<settings><photosize width=\"900\" height=\"700\">custom</photosize>"
          "<thumbsize width=\"100\" height=\"75\">medium</thumbsize>"
          "<homeurl>https://example.org/%1/</homeurl><outputdirectory>/tmp/out%1</outputdirectory>"
          "<navigateinloop>True</navigateinloop></settings>\n")
          .arg(album);
  xml += QStringLiteral(
             "<layout><colourscheme>Scheme %1</colourscheme><pagecolor>%1</pagecolor>"
             "</layout>\n<photographs>\n")
             .arg(album);
  const int count = 50 + album % 450;
  for (int i = 0; i < count; ++i) {
    const QString path = !existing.isEmpty() && i % 5 == 0
                             ? existing[(album + i) % existing.size()]
                             : QStringLiteral("/nonexistent/%1/photograph-%2-%3.jpg")
                                   .arg(album % 97)
                                   .arg(album)
                                   .arg(i);
    xml += QStringLiteral(
               "<photo><title>Title %1 of %2</title><caption><line>%3</line><line/></caption>"
               "<filename>%4</filename><rotation>%5</rotation></photo>\n")
               .arg(i)
               .arg(album)
               .arg(QStringLiteral("caption ").repeated(1 + i % 20), Escaped(path),
                    i % 2 ? QStringLiteral("left") : QStringLiteral("none"));
  }
  xml += QStringLiteral("</photographs>\n</fotoloom>\n");
  return xml.toUtf8();
}

QByteArray IniAlbum(int album, const QStringList& existing) {
  QString ini = QStringLiteral(
                    "[Settings]\r\nAlbumTitle=Legacy %1\r\nPhotoSize=%2\r\n"
                    "PageColor=$%3\r\n[Photographs]\r\n")
                    .arg(album)
                    .arg(album % 5)
                    .arg(album, 6, 16, QChar(u'0'));
  const int count = 20 + album % 300;
  ini += QStringLiteral("Count=%1\r\n").arg(count);
  for (int i = 0; i < count; ++i) {
    const QString path = !existing.isEmpty() && i % 7 == 0
                             ? existing[(album + i) % existing.size()]
                             : QStringLiteral("/nonexistent/legacy/%1/%2.jpg").arg(album).arg(i);
    ini += QStringLiteral("Photo%1=%2\r\n").arg(i).arg(path);
  }
  ini += QStringLiteral("[PhotoTitles]\r\n");
  for (int i = 0; i < count; i += 3) ini += QStringLiteral("Title%1=T%1 %2\r\n").arg(i).arg(album);
  return ini.toUtf8();
}

QByteArray BrokenAlbum(int album) {
  switch (album % 4) {
    case 0:
      return QStringLiteral("<fotoloom version=\"1.8.2\"><title>%1</titel></fotoloom>")
          .arg(album)
          .toUtf8();
    case 1:
      return QStringLiteral("<!DOCTYPE x [<!ENTITY e \"%1\">]><fotoloom version=\"1\"/>")
          .arg(album)
          .toUtf8();
    case 2:
      return QByteArray("<a>").repeated(100) + QByteArray::number(album);
    default:
      return QStringLiteral(
                 "<fotoloom version=\"1.8.2\"><settings><photosize width=\"%1x\" "
                 "height=\"1\">custom</photosize></settings></fotoloom>")
          .arg(album)
          .toUtf8();
  }
}

// Photographs of the corpus, so that some albums have their metadata read.
QStringList CorpusPhotographs() {
  QStringList paths;
  const QString corpus = QStringLiteral(FOTOLOOM_CORPUS_DIR);
  for (const char* folder : {"metadata", "malformed", "photos"}) {
    const QDir dir(corpus + u'/' + QString::fromUtf8(folder));
    for (const QString& name : dir.entryList(
             {QStringLiteral("*.jp*g"), QStringLiteral("*.tif*"), QStringLiteral("*.nef")},
             QDir::Files, QDir::Name)) {
      paths.append(dir.filePath(name));
    }
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  const int albums = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int every = argc > 2 ? std::atoi(argv[2]) : 2000;
  if (albums < 1 || every < 1) {
    std::fprintf(stderr, "usage: albumload_memory_bench [ALBUMS] [EVERY]\n");
    return 2;
  }
  const QStringList existing = CorpusPhotographs();
  std::printf("%lld corpus photographs named among the nonexistent ones\n",
              static_cast<long long>(existing.size()));
  QTemporaryDir folder;
  const QString input = folder.filePath(QStringLiteral("input.alb"));
  const QString saved = folder.filePath(QStringLiteral("saved.alb"));
  int failed = 0;
  long long photographs = 0;
  for (int i = 1; i <= albums; ++i) {
    const int kind = i % 8;
    // Corpus photographs are read in one album in four, so the run is not all Exiv2.
    const QStringList& named = i % 4 == 0 ? existing : QStringList();
    WriteFileAtomically(input, kind == 7   ? BrokenAlbum(i)
                               : kind >= 5 ? IniAlbum(i, named)
                                           : XmlAlbum(i, named));
    TAlbum album;
    album.FileName = input;
    try {
      album.Load();
      photographs += album.Photographs.Count();
      if (kind == 0) {
        album.FileName = saved;
        album.Save();
        album.Load();
      }
    } catch (const FotoloomError&) {
      ++failed;
    }
    if (i % every == 0) {
      std::printf("%7d albums (%9lld photographs, %5d failed): VmRSS %7.1f MB, VmHWM %7.1f MB\n", i,
                  photographs, failed, StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
      std::fflush(stdout);
    }
  }
  return 0;
}
