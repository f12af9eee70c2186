#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct stat;

// Writes data to path through a temporary file beside it that is renamed over the target only
// when everything was written, so a failed write leaves an existing file byte-for-byte intact.
// Fails with a FotoloomError naming the file and the system's reason.
void WriteFileAtomically(const QString& path, const QByteArray& data);

// Writes lines as a text file (UTF-8, CR LF after every line, no byte-order mark), atomically.
void WriteTextFile(const QString& path, const QStringList& lines);

// True when a file (or a link to one) is at path; a folder there does not count, nor does an
// empty path.
bool FileExists(const QString& path);

// Reads a whole file. Fails with "Cannot open file "PATH". REASON" when it cannot be read.
QByteArray ReadWholeFile(const QString& path);

// The file-name part without its last extension (cut before its last "."; unchanged without ".").
QString FileNameWithoutExtension(const QString& path);

// The file-name part of a path: the text after the last "/" (the whole path without one).
QString FileNamePart(const QString& path);

// The extension of the file-name part from its last "." on, lower-cased; empty without ".".
QString LowerExtension(const QString& path);

// folder and name joined with one "/" between them (none added when folder already ends in "/").
QString JoinFolder(const QString& folder, const QString& name);

// The current user's desktop folder, or the home folder when the desktop folder does not exist.
QString DesktopFolder();

// path when it names an existing folder, otherwise the nearest of its parents that does ("~" is
// not expanded; a relative path is taken from the working folder). Empty for an empty or blank
// path.
QString NearestExistingFolder(const QString& path);

// The most bytes read from one photograph. No JPEG within the image pipeline's 200-megapixel
// limit comes near it: noise at quality 100 without chroma subsampling, the least compressible
// image an encoder with standard tables writes, takes 4.1 bytes per pixel, 820 MB at 200
// megapixels; real photographs take a quarter of that or less. The rest leaves room for metadata
// and embedded previews. A larger file is not a photograph, and reading it would only fill memory.
inline constexpr qint64 kMaxPhotographFileBytes = qint64{1024} * 1024 * 1024;
inline constexpr char kPhotographKind[] =
    QT_TRANSLATE_NOOP("Files", "photograph of up to 200 megapixels");
// kPhotographKind in the user's language, for the messages of the reads above.
QString PhotographKind();

// Why the file at path is not one to read: empty for a regular file, or a link to one, of at most
// maxBytes bytes. Otherwise a sentence: the system's reason when it cannot be looked at ("No such
// file or directory"), "It is a named pipe (FIFO), not a regular file." (also a folder, device
// or socket, which could block a reader or never end), or "It is larger than N MB, more than any
// KIND can be.". Looks without opening, so nothing blocks.
QString RegularFileProblem(const QString& path, qint64 maxBytes, const QString& kind);

// Reads a whole file that RegularFileProblem accepts, looking again at the opened file so that
// one swapped in meanwhile is refused too, and never reading more than maxBytes even when the
// file grows. Fails with "Cannot open file "PATH". REASON", REASON as above or the system's.
QByteArray ReadRegularFile(const QString& path, qint64 maxBytes, const QString& kind);

// A file opened for reading by OpenRegularFile; closes it when it goes.
class TReadableFile {
 public:
  explicit TReadableFile(int descriptor) : Descriptor(descriptor) {}
  ~TReadableFile();
  TReadableFile(TReadableFile&& other) noexcept;
  TReadableFile& operator=(TReadableFile&&) = delete;
  TReadableFile(const TReadableFile&) = delete;
  TReadableFile& operator=(const TReadableFile&) = delete;

  // Reads up to count bytes into buffer, going on after interruptions: how many were read, 0
  // at the end of the file, or -1 with errno set.
  qint64 Read(void* buffer, qint64 count);
  // fstat of the open file; false (errno set) when it failed or the file did not open.
  bool Status(struct stat& status) const;

 private:
  int Descriptor;
};

// Opens a file that RegularFileProblem accepts, with the checks of ReadRegularFile (the opened
// file is looked at again), for reading it a part at a time. Fails as ReadRegularFile does.
// Reading it does not stop at maxBytes: the caller counts.
TReadableFile OpenRegularFile(const QString& path, qint64 maxBytes, const QString& kind);

// The first count bytes of such a file (fewer when it is shorter), with the same checks.
QByteArray ReadRegularFileStart(const QString& path, qint64 maxBytes, const QString& kind,
                                qint64 count);
