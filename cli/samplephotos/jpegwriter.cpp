/*
 * Encodes an RGB buffer into a JPEG held in memory by libjpeg, then hands the whole result to
 * WriteFileAtomically in one call. libjpeg reports errors through error_exit, which OnError turns
 * into a longjmp back to the setjmp in WriteJpegFile. That branch destroys the compressor, frees
 * the output buffer and throws a FotoloomError naming the path.
 */
#include "jpegwriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include "platform/files.h"
#include "platform/fotoloomerror.h"

namespace {

// Base must stay the first member: OnError casts the jpeg_error_mgr pointer that libjpeg holds
// back to the whole ErrorManager to reach Jump.
struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->Jump, 1);
}

}  // namespace

void WriteJpegFile(const QString& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   int quality) {
  jpeg_compress_struct info{};
  ErrorManager error{};
  info.err = jpeg_std_error(&error.Base);
  error.Base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Nothing with a destructor lives between setjmp and the last libjpeg call.
  if (setjmp(error.Jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw FotoloomError(QStringLiteral("Cannot encode \"%1\" as JPEG").arg(path));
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
  // Each pass hands libjpeg one row, which starts at next_scanline * width * 3 bytes; for a width
  // of 640, row 2 begins at byte 3840.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(
        &rgb[static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width) * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer that jpeg_mem_dest filled is released with std::free when this returns, also when
  // WriteFileAtomically throws.
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  WriteFileAtomically(
      path, QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size)));
}
