#include "testsupport.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <QDir>
#include <QFile>

#include <exiv2/exiv2.hpp>
#include <jpeglib.h>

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

namespace {

struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump, 1);
}

}  // namespace

QByteArray MakeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
  std::vector<std::uint8_t> pixels = rgb;
  if (pixels.empty()) {
    pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
        p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
        p[2] = 128;
      }
  }
  jpeg_compress_struct info{};
  ErrorManager error{};
  info.err = jpeg_std_error(&error.Base);
  error.Base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.Jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("MakeJpeg failed");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &pixels[static_cast<std::size_t>(info.next_scanline) * width * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray result(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return result;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

namespace {

void AddIptc(Exiv2::IptcData& iptc, const char* key, const QByteArray& bytes) {
  Exiv2::StringValue value;
  value.read(bytes.toStdString());
  iptc.add(Exiv2::IptcKey(key), &value);
}

}  // namespace

void WriteFixtureJpeg(const QString& path, const FixtureMetadata& metadata, int width,
                      int height) {
  WriteBytes(path, MakeJpeg(width, height));
  auto image = Exiv2::ImageFactory::open(path.toStdString());
  Exiv2::ExifData exif;
  if (!metadata.DateTime.isEmpty())
    exif["Exif.Image.DateTime"] = metadata.DateTime.toStdString();
  if (!metadata.DateTimeOriginal.isEmpty())
    exif["Exif.Photo.DateTimeOriginal"] = metadata.DateTimeOriginal.toStdString();
  if (metadata.ForceExif && exif.empty()) exif["Exif.Image.Software"] = "fixture";
  image->setExifData(exif);
  Exiv2::IptcData iptc;
  if (metadata.HasIptc) {
    if (metadata.Utf8CharacterSet) AddIptc(iptc, "Iptc.Envelope.CharacterSet", "\x1b%G");
    if (!metadata.ObjectName.isEmpty())
      AddIptc(iptc, "Iptc.Application2.ObjectName", metadata.ObjectName);
    if (!metadata.Headline.isEmpty() || metadata.HeadlinePresentButEmpty)
      AddIptc(iptc, "Iptc.Application2.Headline", metadata.Headline);
    if (!metadata.Caption.isEmpty())
      AddIptc(iptc, "Iptc.Application2.Caption", metadata.Caption);
    // Exiv2 leaves out an IPTC block without data sets; a record version keeps the segment.
    if (iptc.empty()) iptc["Iptc.Application2.RecordVersion"] = uint16_t(4);
  }
  image->setIptcData(iptc);
  image->writeMetadata();
}
