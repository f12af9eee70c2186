// The helpers that stand between the program and files it did not make: file names an album
// cannot hold, the folder listing, the guarded read and the album file check.

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "album/album.h"
#include "album/albumfilecheck.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/findfiles.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

// Creates an empty file whose name is given as bytes.
void TouchRaw(const QString& folder, const QByteArray& name) {
  // POSIX open takes the name as raw bytes, which a QString path could not carry when they are not
  // UTF-8.
  const int fd =
      ::open((QFile::encodeName(folder) + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
  // A fatal assertion in a void helper only leaves this function; the calling test carries on.
  ASSERT_GE(fd, 0);
  ::close(fd);
}

}  // namespace

TEST(AFileName, isRefusedWhenAnAlbumFileCouldNotGiveItBack) {
  struct Row {
    const char* Name;
    QByteArray Bytes;
    const char* Problem;
    const char* Printable;
  };
  const Row rows[] = {
      {"ASCII", "/p/a b.jpg", "", "/p/a b.jpg"},
      {"UTF-8 with a pair of surrogates", "/p/caf\xC3\xA9 \xF0\x9F\x98\x80.jpg", "",
       "/p/caf\xC3\xA9 \xF0\x9F\x98\x80.jpg"},
      {"U+FFFD written as UTF-8", "/p/\xEF\xBF\xBD.jpg", "", "/p/\xEF\xBF\xBD.jpg"},
      {"a Latin-1 byte", "/p/caf\xE9.jpg", "The file name is not valid UTF-8.", "/p/caf\\xE9.jpg"},
      {"an overlong form", "/p/\xC0\xAF.jpg", "The file name is not valid UTF-8.",
       "/p/\\xC0\\xAF.jpg"},
      {"an encoded surrogate", "/p/\xED\xA0\x80.jpg", "The file name is not valid UTF-8.",
       "/p/\\xED\\xA0\\x80.jpg"},
      {"beyond U+10FFFF", "/p/\xF4\x90\x80\x80", "The file name is not valid UTF-8.",
       "/p/\\xF4\\x90\\x80\\x80"},
      {"a truncated sequence", "/p/a\xE2\x82", "The file name is not valid UTF-8.",
       "/p/a\\xE2\\x82"},
      {"a control character", "/p/sun\x01set.jpg",
       "The file name contains a control character (U+0001).", "/p/sun\\x01set.jpg"},
      {"a tab", "/p/a\tb.jpg", "The file name contains a control character (U+0009).",
       "/p/a\\x09b.jpg"},
      {"DEL", "/p/a\x7F.jpg", "The file name contains a control character (U+007F).",
       "/p/a\\x7F.jpg"},
      {"a C1 control", "/p/a\xC2\x9B.jpg", "The file name contains a control character (U+009B).",
       "/p/a\\u009B.jpg"},
      {"U+FFFE", "/p/\xEF\xBF\xBE.jpg",
       "The file name contains the character U+FFFE, which an album file cannot hold.",
       "/p/\xEF\xBF\xBE.jpg"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every byte string must decode, since the problem is reported later from the decoded path.
    const QString path = DecodeFileName(row.Bytes);
    EXPECT_EQ(FileNameProblem(path), QString::fromUtf8(row.Problem));
    EXPECT_EQ(PrintablePath(path), QString::fromUtf8(row.Printable));
    // What decodes as valid UTF-8 goes back to the same bytes.
    if (row.Bytes.isValidUtf8()) {
      EXPECT_EQ(QFile::encodeName(path), row.Bytes);
    }

    TAlbum album;
    // ErrorMessageOf returns the text of what AddPhotograph throws, or an empty string when it
    // returns normally.
    const QString error = ErrorMessageOf([&] { album.AddPhotograph(path); });
    if (QByteArray(row.Problem).isEmpty()) {
      EXPECT_EQ(error, QString());
      EXPECT_EQ(album.Photographs.Count(), 1);
    } else {
      // The refusal quotes the printable path, never the raw one, followed by the reason; the
      // album stays empty.
      EXPECT_EQ(error, QStringLiteral("Cannot add photograph \"%1\". %2")
                           .arg(QString::fromUtf8(row.Printable), QString::fromUtf8(row.Problem)));
      EXPECT_EQ(album.Photographs.Count(), 0);
    }
  }
}

TEST(AFolderImport, listsNamesThatAreNotUtf8InTheirPlaceAndOnlyRegularFiles) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  // QDir cannot name this file to remove it with the folder.
  struct TCleanup {
    QByteArray Path;
    ~TCleanup() { ::unlink(Path.constData()); }
  } cleanup{QFile::encodeName(folder) + "/caf\xE9.jpg"};
  // e.jpe is made but must not be listed, while .jpg, .JPG and .jpeg are, hidden .h.jpg included.
  for (const QByteArray name : {"b.jpg", "caf\xE9.jpg", "A.JPG", "z.jpeg", ".h.jpg", "e.jpe"})
    TouchRaw(folder, name);
  // A pipe, a folder and a dangling link with photograph names must all be left out; the link to
  // b.jpg must be listed.
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.jpg").constData(), 0644), 0);
  ASSERT_TRUE(QDir().mkpath(folder + "/folder.jpg"));
  ASSERT_TRUE(QFile::link(folder + "/b.jpg", folder + "/link.jpg"));
  ASSERT_TRUE(QFile::link(folder + "/gone.jpg", folder + "/dangling.jpg"));

  const QString escaped = DecodeFileName(QByteArray("caf\xE9.jpg"));
  // Full paths in this order, with the non-UTF-8 name in its decoded form so that adding it can
  // then be refused.
  EXPECT_EQ(FindFolderPhotos(folder),
            QStringList({folder + "/.h.jpg", folder + "/A.JPG", folder + "/b.jpg",
                         folder + u'/' + escaped, folder + "/link.jpg", folder + "/z.jpeg"}));
  TAlbum album;
  EXPECT_EQ(ErrorMessageOf([&] { album.AddPhotograph(folder + u'/' + escaped); }),
            QStringLiteral("Cannot add photograph \"%1/caf\\xE9.jpg\". The file name is not valid "
                           "UTF-8.")
                .arg(folder));
}

TEST(AGuardedRead, readsRegularFilesWithinTheirLimitOnly) {
  QTemporaryDir dir;
  const QString file = dir.filePath("ten.jpg");
  WriteBytes(file, "0123456789");
  const QString kind = QStringLiteral("thing");
  const auto cannotOpen = [](const QString& path, const char* reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, QString::fromUtf8(reason));
  };

  // A file exactly at the limit is read. ReadRegularFileStart returns at most the asked number of
  // bytes, or all of them when fewer exist.
  EXPECT_EQ(ReadRegularFile(file, 10, kind), "0123456789");
  EXPECT_EQ(ReadRegularFileStart(file, 10, kind, 3), "012");
  EXPECT_EQ(ReadRegularFileStart(file, 10, kind, 20), "0123456789");
  EXPECT_EQ(RegularFileProblem(file, 10, kind), QString());

  const qint64 megabyte = 1024 * 1024;
  WriteBytes(dir.filePath("big.jpg"), QByteArray(megabyte + 1, 'x'));
  struct Row {
    const char* Name;
    QString Path;
    const char* Reason;
  };
  // Each reason names what was found. The size message shows the limit in MB and uses kind in its
  // wording.
  const Row rows[] = {
      {"larger than the limit", dir.filePath("big.jpg"),
       "It is larger than 1 MB, more than any thing can be."},
      {"a folder", dir.path(), "It is a folder, not a regular file."},
      {"a character device", QStringLiteral("/dev/null"),
       "It is a character device, not a regular file."},
      {"nothing there", dir.filePath("gone.jpg"), "No such file or directory"},
      {"no name", QString(), "No file name specified"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // The check returns just the reason, while both reads throw it behind the same Cannot open
    // file prefix and quoted path.
    EXPECT_EQ(RegularFileProblem(row.Path, megabyte, kind), QString::fromUtf8(row.Reason));
    EXPECT_EQ(ErrorMessageOf([&] { ReadRegularFile(row.Path, megabyte, kind); }),
              cannotOpen(row.Path, row.Reason));
    EXPECT_EQ(ErrorMessageOf([&] { ReadRegularFileStart(row.Path, megabyte, kind, 3); }),
              cannotOpen(row.Path, row.Reason));
  }
}

TEST(AnAlbumFileCheck, tellsAlbumFilesFromEverythingElse) {
  QTemporaryDir dir;
  struct Row {
    const char* Name;
    QByteArray Bytes;
    bool IsAlbum;
  };
  // XML whose album root element carries a version attribute counts as an album, even with a
  // cut-off end. So does INI text with a Photographs or settings section, with or without a
  // byte-order mark. Another program's INI or XML, a root without a version, an empty file, a JPEG
  // and plain text do not.
  const Row rows[] = {
      {"an album", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<fotoloom version=\"1.8.2\"></fotoloom>",
       true},
      {"an album with a damaged end", "<fotoloom version=\"1.8\"><title>Sea", true},
      {"an album of the INI form", "[Photographs]\r\nCount=0\r\n", true},
      {"the INI form with only its settings", "\xEF\xBB\xBF[settings]\r\n", true},
      {"another INI file", "[Desktop Entry]\r\nName=x\r\n", false},
      {"another program's XML", "<svg version=\"1.1\"/>", false},
      {"a root without a version", "<fotoloom><title>x</title></fotoloom>", false},
      {"an empty file", "", false},
      {"a photograph", MakeJpeg(8, 8), false},
      {"text", "shopping list", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString path = dir.filePath("album.alb");
    WriteBytes(path, row.Bytes);
    EXPECT_EQ(IsAlbumFile(path), row.IsAlbum);
  }
  // A folder, or a path with nothing behind it, gives false rather than an error.
  EXPECT_FALSE(IsAlbumFile(dir.path()));
  EXPECT_FALSE(IsAlbumFile(dir.filePath("gone.alb")));
}

TEST(TheNearestExistingFolder, isThePathOrItsNearestParentThatIsAFolder) {
  QTemporaryDir dir;
  const QString root = dir.path();
  QDir().mkpath(root + QStringLiteral("/a/b"));
  WriteBytes(root + QStringLiteral("/a/file"), "x");
  struct Row {
    const char* Name;
    QString Path;
    QString Expected;
  };
  // The path is resolved first, trailing slash and .. included, and then parents are tried until
  // one is a folder. For example, root/a/b/../none becomes root/a/none, which does not exist,
  // giving root/a. A file on the way counts as no folder, and empty or blank input gives an empty
  // result.
  const Row rows[] = {
      {"an existing folder", root + QStringLiteral("/a/b"), root + QStringLiteral("/a/b")},
      {"with a trailing slash", root + QStringLiteral("/a/b/"), root + QStringLiteral("/a/b")},
      {"a folder not made yet", root + QStringLiteral("/a/b/new"), root + QStringLiteral("/a/b")},
      {"several levels missing", root + QStringLiteral("/a/x/y/z"), root + QStringLiteral("/a")},
      {"below a file", root + QStringLiteral("/a/file/sub"), root + QStringLiteral("/a")},
      {"dot-dot is resolved", root + QStringLiteral("/a/b/../none"), root + QStringLiteral("/a")},
      {"nothing typed", QString(), QString()},
      {"blanks only", QStringLiteral("  "), QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(NearestExistingFolder(row.Path), row.Expected);
  }
  // When nothing on the path exists, the walk ends at the file-system root.
  EXPECT_EQ(NearestExistingFolder(QStringLiteral("/no/such/folder/anywhere")), QStringLiteral("/"));
}
