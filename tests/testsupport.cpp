/*
 * Builds the fixtures and tools the tests share: JPEGs in several forms, file writing, catching
 * FotoloomError, running child processes, checksums of folder trees, the immutable flag, and the
 * product addresses. Baseline and progressive JPEGs go through the program's own encoder. CMYK and
 * YCCK JPEGs go straight through libjpeg, because that encoder never writes them, and
 * WithSegmentsAhead pads any JPEG with APP2 segments. TImmutableFile and TScopedProductAddresses
 * change state in their constructors and undo it in their destructors, so the change lasts only as
 * long as the object's scope.
 */
#include "testsupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include "generator/jpegcodec.h"

// FOTOLOOM_CORPUS_DIR comes from the build; canonicalPath resolves links. An empty result is what
// FOTOLOOM_REQUIRE_CORPUS takes as "skip".
QString CorpusDir() {
  const QString dir = QStringLiteral(FOTOLOOM_CORPUS_DIR);
  return QDir(dir).exists() ? QDir(dir).canonicalPath() : QString();
}

QString CorpusFolder(const char* sub) {
  const QString base = CorpusDir();
  if (base.isEmpty()) return {};
  const QString folder = base + u'/' + QString::fromUtf8(sub);
  return QDir(folder).exists() ? folder : QString();
}

// The gradient is red 0 to 255 from left to right, green 0 to 255 from top to bottom, blue 128.
// With width 16, x = 15 gives 15*255/15 = 255. std::max keeps a width or height of 1 from dividing
// by zero.
QByteArray MakeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  if (!rgb.empty()) {
    image.Pixels.assign(rgb.begin(), rgb.end());
  } else {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
        p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
        p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
        p[2] = 128;
      }
  }
  return EncodeJpeg(image, quality);
}

namespace {

// Compresses samples (components bytes a pixel, row by row) with the library itself, for forms
// the program's own encoder never writes; configure sets what differs from the defaults. The
// library's default error handler ends the program: acceptable for fixed, valid input.
QByteArray CompressWithLibrary(int width, int height, const std::vector<std::uint8_t>& samples,
                               int components, J_COLOR_SPACE colourSpace,
                               const std::function<void(jpeg_compress_struct&)>& configure) {
  // The error manager must be attached before jpeg_create_compress, and both structs start zeroed.
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates and grows the output buffer itself; buffer and size are only valid after
  // jpeg_finish_compress, and the buffer is released with free once copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = colourSpace;
  // jpeg_set_defaults reads in_color_space, so that has to be set first, and configure runs after
  // it so its changes are not reset.
  jpeg_set_defaults(&info);
  configure(info);
  jpeg_start_compress(&info, TRUE);
  // Row r starts r*width*components bytes in; for width 4 and 4 components, row 2 starts at byte
  // 32.
  while (info.next_scanline < info.image_height) {
    // The library's row type is not const, but the compressor only reads the rows.
    JSAMPROW row = const_cast<std::uint8_t*>(samples.data()) +
                   static_cast<std::size_t>(info.next_scanline) * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}

}  // namespace

QByteArray MakeCmykJpeg(int width, int height, const std::vector<std::uint8_t>& inks,
                        TCmykForm form) {
  // The product is computed in size_t so large sizes do not overflow int; a 2×3 image needs 24
  // bytes.
  if (inks.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("MakeCmykJpeg: four ink bytes per pixel");
  std::vector<std::uint8_t> samples = inks;
  if (form != TCmykForm::PlainCmyk) {
    // The Adobe forms store inverted inks: full ink 255 is written as 0.
    for (std::uint8_t& sample : samples) sample = static_cast<std::uint8_t>(255 - sample);
  }
  return CompressWithLibrary(width, height, samples, 4, JCS_CMYK,
                             [form](jpeg_compress_struct& info) {
                               // For YCCK the library converts the CMYK samples itself; both
                               // Photoshop forms get the Adobe marker, and PlainCmyk gets none.
                               if (form == TCmykForm::PhotoshopYcck)
                                 jpeg_set_colorspace(&info, JCS_YCCK);
                               info.write_Adobe_marker = form != TCmykForm::PlainCmyk;
                               jpeg_set_quality(&info, 100, TRUE);
                             });
}

QByteArray MakeProgressiveJpeg(int width, int height) {
  TPixelImage image = TPixelImage::Allocate(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
      // The green texture gives the scans non-zero detail; at x = 3, y = 2 it is 21 + 26 = 47.
      p[1] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      p[2] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
    }
  return EncodeProgressiveJpeg(image, 90);
}

// Each segment is FF E2, a big-endian length that counts its own two bytes, and then the payload.
// Capping the payload at 65000 keeps the length within 16 bits. A total of 70000 gives 65000 bytes
// (length 65002, FD EA) and 5000 bytes (length 5002), with 4 bytes of overhead for each. They go
// right after the two-byte start marker; a total of 0 or less leaves the JPEG as it is.
QByteArray WithSegmentsAhead(const QByteArray& jpeg, int total) {
  QByteArray segments;
  for (int left = total; left > 0;) {
    const int payload = std::min(left, 65000);
    const int length = payload + 2;
    segments += QByteArray("\xFF\xE2", 2);
    segments += static_cast<char>(length >> 8);
    segments += static_cast<char>(length & 0xFF);
    segments += QByteArray(payload, 'm');
    left -= payload;
  }
  return jpeg.left(2) + segments + jpeg.mid(2);
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Truncate makes a shorter write replace a longer file entirely; a short write counts as failure
  // too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

namespace {

// Sets or clears the immutable flag of path; false when the system refuses.
bool SetImmutable(const QString& path, bool immutable) {
  // O_NONBLOCK keeps opening a pipe or device from blocking. Only the immutable bit is changed;
  // the other flags are read and written back as they were, and the descriptor is closed on every
  // path after opening.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

// Immutable records whether setting the flag worked, so the destructor clears only a flag that
// this object set.
TImmutableFile::TImmutableFile(const QString& path)
    : Path(path), Immutable(SetImmutable(path, true)) {}

TImmutableFile::~TImmutableFile() {
  if (Immutable) SetImmutable(Path, false);
}

void WriteFixtureJpeg(const QString& path, const FixtureMetadata& metadata, int width, int height) {
  WriteBytes(path, MakeJpeg(width, height));
  WriteMetadata(path, metadata);
}

TPhotograph& AddPhotograph(TAlbum& album, const QString& fileName, const QString& title,
                           const QString& caption) {
  TPhotograph& photograph = album.AddPhotograph(fileName);
  photograph.Title = title;
  photograph.Caption = caption;
  return photograph;
}

// Only FotoloomError is caught; any other exception leaves through the caller.
std::optional<FotoloomError> FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FotoloomError& error) {
    return error;
  }
  return std::nullopt;
}

QString ErrorMessageOf(const std::function<void()>& action) {
  const std::optional<FotoloomError> error = FailureOf(action);
  return error ? error->message() : QString();
}

TProcessResult RunProgram(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment, int timeoutMs) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // On timeout the process is killed and reaped, so it does not outlive the test. A crash reports
  // -1 instead of the exit code.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {-1, QString(), QStringLiteral("timed out")};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

std::map<std::string, std::string> Checksums(const QString& folder) {
  std::map<std::string, std::string> sums;
  // Hidden and system files are included, and subfolders are walked.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat status {};
    // lstat does not follow links, so links, pipes and devices all fail S_ISREG and are left out.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
      continue;
    // Above 64 MiB, the size and modification time stand in for the hash. Files that cannot be
    // opened are left out of the map.
    if (status.st_size > 64 * 1024 * 1024) {
      sums[path.toStdString()] =
          std::to_string(status.st_size) + " bytes, modified " + std::to_string(status.st_mtime);
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    sums[path.toStdString()] = hash.result().toHex().toStdString();
  }
  return sums;
}

TProductAddresses ExampleProductAddresses() {
  return {QStringLiteral("https://fotoloom.example/"), QStringLiteral("author@fotoloom.example")};
}

// UseProductAddresses gives back the addresses it replaces; the destructor puts them back.
TScopedProductAddresses::TScopedProductAddresses(TProductAddresses addresses)
    : Earlier(UseProductAddresses(std::move(addresses))) {}

TScopedProductAddresses::~TScopedProductAddresses() {
  UseProductAddresses(std::move(Earlier));
}
