#include "jpegcodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include <QCoreApplication>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/files.h"
#include "platform/fotoloomerror.h"

// libjpeg reports errors by calling error_exit, which must not return. We leave it with
// longjmp back into a "guarded" function. That is sound only if the jump skips no C++ object
// with a destructor, so the rules here are:
// - every guarded function calls setjmp first, holds only trivially destructible locals and
//   reads none of them after the jump;
// - everything that owns memory (decompressor, compressor, output buffer, pixel image) lives
//   in the caller of the guarded functions, in RAII owners that release it on every path, also
//   after a failed step;
// - nothing that can throw (allocation with new, Qt) runs inside a guarded function.

namespace {

struct TErrorManager {
  jpeg_error_mgr Base;  // first member: libjpeg hands our callbacks a pointer to it
  std::jmp_buf Jump;
  int Warnings;
  bool SawEnd;        // the library ran out of data and made up an end of image
  bool LostAfterEnd;  // a later warning: the scan needed data that was not there
  bool MultiScan;     // progressive, or components in scans of their own
  int Code;
  int Parameter;  // the message's first number, such as the precision a file asks for
  char Text[JMSG_LENGTH_MAX];
};

TErrorManager& ErrorOf(j_common_ptr info) {
  return *reinterpret_cast<TErrorManager*>(info->err);
}

[[noreturn]] void ExitWithError(j_common_ptr info) {
  TErrorManager& error = ErrorOf(info);
  error.Code = error.Base.msg_code;
  error.Parameter = error.Base.msg_parm.i[0];
  error.Base.format_message(info, error.Text);
  std::longjmp(error.Jump, 1);
}

// Warnings (level -1) are counted but neither printed nor fatal: a truncated download or a
// few damaged blocks still give a usable picture, as in the library's own tools. Trace
// messages (levels 0 and up) are dropped.
//
// The library says "Premature end of JPEG file" whenever it reads past the last byte, which
// its Huffman decoder also does ahead of need on a file that only lacks its end marker. The
// picture is cut short only when the scan then ran short of data (any warning after it) or
// when more scans might have followed.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) {
    TErrorManager& error = ErrorOf(info);
    ++error.Warnings;
    ++info->err->num_warnings;
    if (info->err->msg_code == JWRN_JPEG_EOF)
      error.SawEnd = true;
    else if (error.SawEnd)
      error.LostAfterEnd = true;
  }
}

void OutputMessage(j_common_ptr) {}

void InitErrorManager(TErrorManager& error) {
  jpeg_std_error(&error.Base);
  error.Base.error_exit = ExitWithError;
  error.Base.emit_message = EmitMessage;
  error.Base.output_message = OutputMessage;
  error.Warnings = 0;
  error.SawEnd = false;
  error.LostAfterEnd = false;
  error.MultiScan = false;
  error.Code = 0;
  error.Parameter = 0;
  error.Text[0] = '\0';
}

TDecodeWarnings WarningsOf(const TErrorManager& error) {
  return {error.Warnings, error.SawEnd && (error.LostAfterEnd || error.MultiScan)};
}

// Code of the "error" that stops a decode someone cancelled; the library's codes are positive.
constexpr int kCancelledCode = -1;

// The library calls the monitor now and then while it decodes, from inside guarded functions,
// so leaving through the error's jump is as sound as the error exit itself.
struct TCancelMonitor {
  jpeg_progress_mgr Base;  // first member: libjpeg hands our callback a pointer to it
  const std::atomic<bool>* Cancel;
};

void CheckCancelled(j_common_ptr info) {
  const auto* monitor = reinterpret_cast<const TCancelMonitor*>(info->progress);
  if (!monitor->Cancel->load(std::memory_order_relaxed)) return;
  TErrorManager& error = ErrorOf(info);
  error.Code = kCancelledCode;
  std::longjmp(error.Jump, 1);
}

QString LibraryMessage(const TErrorManager& error) {
  if (error.Code == kCancelledCode)
    return QCoreApplication::translate("JpegCodec", "The decoding was cancelled.");
  // Medical, scientific and some raw-converter files store 12 bits per sample; the library
  // reads only 8 and names the cause in words few users know.
  if (error.Code == JERR_BAD_PRECISION) {
    return QCoreApplication::translate(
               "JpegCodec",
               "It uses %1 bits per sample, which Fotoloom cannot read; saving it as an ordinary "
               "8-bit JPEG helps.")
        .arg(error.Parameter);
  }
  return QStringLiteral("JPEG error #%1: %2").arg(error.Code).arg(QString::fromLatin1(error.Text));
}

// Owns a decompressor. jpeg_destroy_decompress is safe on a zeroed struct and after any
// failure, so the destructor calls it unconditionally.
struct TDecompressor {
  jpeg_decompress_struct Info{};
  TErrorManager Error{};

  TDecompressor() {
    InitErrorManager(Error);
    Info.err = &Error.Base;
  }
  ~TDecompressor() { jpeg_destroy_decompress(&Info); }
  TDecompressor(const TDecompressor&) = delete;
  TDecompressor& operator=(const TDecompressor&) = delete;
};

// CMYK and YCCK sources (print workflows, stock and scanned images). The library converts
// neither to RGB, so they are decoded as CMYK (it turns YCCK into CMYK itself) and every row is
// then converted by CmykRowToRgb. The helpers below are safe inside guarded functions: they hold
// no C++ objects, and memory comes from the decompressor's own pool.

// Chooses the output colour space after jpeg_read_header: RGB, or CMYK for four-component
// sources, which the library cannot give as RGB.
void ChooseRgbOutput(jpeg_decompress_struct& info) {
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
}

// True when rows come out as CMYK and need CmykRowToRgb; valid after jpeg_start_decompress.
bool DecodesToCmyk(const jpeg_decompress_struct& info) {
  return info.out_color_space == JCS_CMYK;
}

// Converts width CMYK pixels to RGB by the plain formula, as browsers do for files without a
// colour profile (profiles are not applied here). Photoshop, and with it nearly every CMYK JPEG,
// stores the inks inverted (0 = full ink) and says so with its Adobe marker, which the library
// reports as saw_Adobe_marker; files without the marker carry the inks as they are. rgb may be the
// same buffer as cmyk: each pixel is read before its bytes are overwritten.
void CmykRowToRgb(const JSAMPLE* cmyk, JDIMENSION width, bool adobeInverted, unsigned char* rgb) {
  for (JDIMENSION x = 0; x < width; ++x) {
    const JSAMPLE* in = cmyk + static_cast<std::size_t>(x) * 4;
    unsigned c = in[0], m = in[1], y = in[2], k = in[3];
    if (!adobeInverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Each channel is now "what the ink leaves of white"; the rounded product over 255.
    unsigned char* out = rgb + static_cast<std::size_t>(x) * 3;
    out[0] = static_cast<unsigned char>((c * k + 127) / 255);
    out[1] = static_cast<unsigned char>((m * k + 127) / 255);
    out[2] = static_cast<unsigned char>((y * k + 127) / 255);
  }
}

// A row for one line of CMYK output from the decompressor's image pool (released by
// jpeg_finish_decompress or jpeg_destroy_decompress), or nullptr when the output is RGB already.
// Call after jpeg_start_decompress; fails through the library's error exit when memory runs out.
JSAMPROW CmykScratchRow(jpeg_decompress_struct& info) {
  if (!DecodesToCmyk(info)) return nullptr;
  return (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                   info.output_width * 4, 1)[0];
}

// jpeg_read_scanlines into RGB rows of output_width * 3 bytes. With CMYK output (scratch from
// CmykScratchRow) it reads one line into scratch and converts it into rows[0]; the caller loops
// on output_scanline either way. Returns the number of lines read.
JDIMENSION ReadRgbScanlines(jpeg_decompress_struct& info, JSAMPARRAY rows, JDIMENSION count,
                            JSAMPROW scratch) {
  if (scratch == nullptr) return jpeg_read_scanlines(&info, rows, count);
  const JDIMENSION read = jpeg_read_scanlines(&info, &scratch, 1);
  if (read == 1) CmykRowToRgb(scratch, info.output_width, info.saw_Adobe_marker, rows[0]);
  return read;
}

// Guarded: reads the header and fixes the output format (full size, RGB or CMYK as above).
bool ReadHeader(TDecompressor& d, const unsigned char* data, unsigned long size) {
  if (setjmp(d.Error.Jump) != 0) return false;
  jpeg_create_decompress(&d.Info);
  jpeg_mem_src(&d.Info, data, size);
  jpeg_read_header(&d.Info, TRUE);
  d.Error.MultiScan = jpeg_has_multiple_scans(&d.Info) != FALSE;
  ChooseRgbOutput(d.Info);
  jpeg_calc_output_dimensions(&d.Info);
  return true;
}

// Guarded: decodes all scanlines into RGB pixels, rowBytes apart.
bool ReadPixels(TDecompressor& d, unsigned char* pixels, std::size_t rowBytes) {
  if (setjmp(d.Error.Jump) != 0) return false;
  jpeg_start_decompress(&d.Info);
  if (d.Info.output_components != (DecodesToCmyk(d.Info) ? 4 : 3))
    ERREXIT(&d.Info, JERR_CONVERSION_NOTIMPL);
  const JSAMPROW scratch = CmykScratchRow(d.Info);
  while (d.Info.output_scanline < d.Info.output_height) {
    JSAMPROW rows[4];
    const JDIMENSION first = d.Info.output_scanline;
    for (JDIMENSION k = 0; k < 4; ++k) {
      // Rows past the end are never written (the library asks for at most the rows left),
      // but their pointers must still be valid to form.
      const JDIMENSION row = first + k < d.Info.output_height ? first + k : first;
      rows[k] = pixels + row * rowBytes;
    }
    ReadRgbScanlines(d.Info, rows, 4, scratch);
  }
  jpeg_finish_decompress(&d.Info);
  return true;
}

// Collects compressed bytes in one malloc'd buffer that grows by doubling. libjpeg's own memory
// destination loses its buffer when compression fails half-way; this one stays owned by
// TCompressor, which frees it on every path.
struct TMemoryDestination {
  jpeg_destination_mgr Base;  // first member: libjpeg hands our callbacks a pointer to it
  unsigned char* Buffer;
  std::size_t Capacity;
  std::size_t Size;
};

TMemoryDestination& DestinationOf(j_compress_ptr info) {
  return *reinterpret_cast<TMemoryDestination*>(info->dest);
}

void InitDestination(j_compress_ptr info) {
  TMemoryDestination& d = DestinationOf(info);
  if (d.Buffer == nullptr) {
    d.Capacity = 64 * 1024;
    d.Buffer = static_cast<unsigned char*>(std::malloc(d.Capacity));
    if (d.Buffer == nullptr) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  }
  d.Base.next_output_byte = d.Buffer;
  d.Base.free_in_buffer = d.Capacity;
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
  TMemoryDestination& d = DestinationOf(info);
  const std::size_t capacity = d.Capacity * 2;
  // On failure realloc leaves the old buffer allocated and still ours.
  auto* grown = static_cast<unsigned char*>(std::realloc(d.Buffer, capacity));
  if (grown == nullptr) ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
  d.Buffer = grown;
  d.Base.next_output_byte = d.Buffer + d.Capacity;
  d.Base.free_in_buffer = capacity - d.Capacity;
  d.Capacity = capacity;
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  TMemoryDestination& d = DestinationOf(info);
  d.Size = d.Capacity - d.Base.free_in_buffer;
}

struct TCompressor {
  jpeg_compress_struct Info{};
  TErrorManager Error{};
  TMemoryDestination Destination{};

  TCompressor() {
    InitErrorManager(Error);
    Info.err = &Error.Base;
    Destination.Base.init_destination = InitDestination;
    Destination.Base.empty_output_buffer = EmptyOutputBuffer;
    Destination.Base.term_destination = TermDestination;
  }
  ~TCompressor() {
    jpeg_destroy_compress(&Info);
    std::free(Destination.Buffer);
  }
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;
};

// Guarded: compresses height rows of width RGB pixels.
bool Compress(TCompressor& c, const unsigned char* pixels, int width, int height, int quality,
              bool progressive) {
  if (setjmp(c.Error.Jump) != 0) return false;
  jpeg_create_compress(&c.Info);
  c.Info.dest = &c.Destination.Base;
  c.Info.image_width = static_cast<JDIMENSION>(width);
  c.Info.image_height = static_cast<JDIMENSION>(height);
  c.Info.input_components = 3;
  c.Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c.Info);
  jpeg_set_quality(&c.Info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&c.Info);
  jpeg_start_compress(&c.Info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  while (c.Info.next_scanline < c.Info.image_height) {
    // libjpeg's row type is not const, but the compressor only reads the rows.
    JSAMPROW row = const_cast<unsigned char*>(pixels) + c.Info.next_scanline * rowBytes;
    jpeg_write_scanlines(&c.Info, &row, 1);
  }
  jpeg_finish_compress(&c.Info);
  return true;
}

}  // namespace

namespace {

FotoloomError DecodeError(const QString& fileName, const QString& cause) {
  return FotoloomError(QCoreApplication::translate("JpegCodec", "Cannot decode file \"%1\". %2")
                           .arg(fileName, cause));
}

void ReadHeaderOrFail(TDecompressor& d, const QByteArray& data, const QString& fileName) {
  if (!ReadHeader(d, reinterpret_cast<const unsigned char*>(data.constData()),
                  static_cast<unsigned long>(data.size())))
    throw DecodeError(fileName, LibraryMessage(d.Error));
}

// ReadHeaderOrFail, then refuses an image above the pixel limit. The header alone can claim
// 65500 x 65500 pixels (12 GB of RGB) in a file of a few hundred bytes, so the size is checked
// before any pixel memory is taken; a preview and the row reader refuse what generation refuses.
void CheckImageSize(const TDecompressor& d, const QString& fileName) {
  const auto width = static_cast<std::int64_t>(d.Info.output_width);
  const auto height = static_cast<std::int64_t>(d.Info.output_height);
  if (!FitsPixelLimit(width, height))
    throw DecodeError(fileName,
                      QCoreApplication::translate("JpegCodec",
                                                  "The image is %1 x %2 pixels; the largest image "
                                                  "that can be processed has %3 megapixels.")
                          .arg(width)
                          .arg(height)
                          .arg(kMaxImagePixels / 1'000'000));
}

void ReadImageHeaderOrFail(TDecompressor& d, const QByteArray& data, const QString& fileName) {
  ReadHeaderOrFail(d, data, fileName);
  CheckImageSize(d, fileName);
}

// A source that reads the file as the decoder asks for it, a buffer at a time, so the file is
// never held whole. It ends as the library's memory source does: an empty file is an error, and
// data that stops early gets a warning and an end-of-image marker. It never reads past the most
// a photograph may have; the data ends there. Safe inside guarded functions: no C++ object, and
// the file's read neither throws nor allocates.
struct TFileSource {
  jpeg_source_mgr Base;  // first member: libjpeg hands our callbacks a pointer to it
  TReadableFile* File;
  JOCTET* Buffer;
  std::size_t Capacity;
  qint64 BytesLeft;
  bool StartOfFile;
};

TFileSource& FileSourceOf(j_decompress_ptr info) {
  return *reinterpret_cast<TFileSource*>(info->src);
}

void InitFileSource(j_decompress_ptr info) {
  FileSourceOf(info).StartOfFile = true;
}

boolean FillFileBuffer(j_decompress_ptr info) {
  TFileSource& source = FileSourceOf(info);
  qint64 got = 0;
  if (source.BytesLeft > 0) {
    got = source.File->Read(source.Buffer,
                            std::min(static_cast<qint64>(source.Capacity), source.BytesLeft));
    if (got < 0) ERREXIT(info, JERR_FILE_READ);
    source.BytesLeft -= got;
  }
  if (got == 0) {
    if (source.StartOfFile) ERREXIT(info, JERR_INPUT_EMPTY);
    WARNMS(info, JWRN_JPEG_EOF);
    source.Buffer[0] = 0xFF;
    source.Buffer[1] = JPEG_EOI;
    got = 2;
  }
  source.Base.next_input_byte = source.Buffer;
  source.Base.bytes_in_buffer = static_cast<std::size_t>(got);
  source.StartOfFile = false;
  return TRUE;
}

void SkipFileData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  TFileSource& source = FileSourceOf(info);
  while (count > static_cast<long>(source.Base.bytes_in_buffer)) {
    count -= static_cast<long>(source.Base.bytes_in_buffer);
    FillFileBuffer(info);
  }
  source.Base.next_input_byte += count;
  source.Base.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermFileSource(j_decompress_ptr) {}

// Guarded: reads the header from source and fixes the output format, as ReadHeader does.
bool ReadHeaderFromSource(TDecompressor& d, TFileSource& source) {
  if (setjmp(d.Error.Jump) != 0) return false;
  jpeg_create_decompress(&d.Info);
  source.Base.init_source = InitFileSource;
  source.Base.fill_input_buffer = FillFileBuffer;
  source.Base.skip_input_data = SkipFileData;
  source.Base.resync_to_restart = jpeg_resync_to_restart;
  source.Base.term_source = TermFileSource;
  source.Base.bytes_in_buffer = 0;
  source.Base.next_input_byte = nullptr;
  d.Info.src = &source.Base;
  jpeg_read_header(&d.Info, TRUE);
  d.Error.MultiScan = jpeg_has_multiple_scans(&d.Info) != FALSE;
  ChooseRgbOutput(d.Info);
  jpeg_calc_output_dimensions(&d.Info);
  return true;
}

}  // namespace

TJpegSize ReadJpegSize(const QByteArray& data, const QString& fileName) {
  TDecompressor d;
  ReadHeaderOrFail(d, data, fileName);
  return {static_cast<int>(d.Info.output_width), static_cast<int>(d.Info.output_height)};
}

TJpegDecodeFootprint ReadJpegDecodeFootprint(const QByteArray& data, const QString& fileName) {
  TDecompressor d;
  ReadHeaderOrFail(d, data, fileName);
  const jpeg_decompress_struct& info = d.Info;
  TJpegDecodeFootprint footprint;
  footprint.Width = static_cast<int>(info.output_width);
  footprint.Height = static_cast<int>(info.output_height);
  footprint.MultipleScans = d.Error.MultiScan;
  // The row buffers: a few groups of sample rows for each component between the transform,
  // the upsampler and the colour conversion (generously: four sets of full-width rows).
  const auto rowGroup = static_cast<std::int64_t>(info.output_width) * info.max_v_samp_factor *
                        DCTSIZE * (info.num_components + 3);
  footprint.DecoderBytes = 4 * rowGroup;
  if (footprint.MultipleScans) {
    // The coefficient buffer a multi-scan file needs, as the library sizes it: every component's
    // blocks, rounded up to whole sampling units, 64 coefficients of two bytes each.
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& component = info.comp_info[c];
      const auto round = [](std::int64_t value, std::int64_t unit) {
        return (value + unit - 1) / unit * unit;
      };
      footprint.DecoderBytes += round(component.width_in_blocks, component.h_samp_factor) *
                                round(component.height_in_blocks, component.v_samp_factor) *
                                std::int64_t{sizeof(JBLOCK)};
    }
  }
  return footprint;
}

TPixelImage DecodeJpeg(const QByteArray& data, const QString& fileName, TDecodeWarnings* warnings) {
  const auto fail = [&](const QString& cause) { return DecodeError(fileName, cause); };
  TDecompressor d;
  ReadImageHeaderOrFail(d, data, fileName);
  const auto width = static_cast<std::int64_t>(d.Info.output_width);
  const auto height = static_cast<std::int64_t>(d.Info.output_height);
  TPixelImage image;
  try {
    image = TPixelImage::Allocate(static_cast<int>(width), static_cast<int>(height));
  } catch (const std::bad_alloc&) {
    throw fail(QCoreApplication::translate("JpegCodec",
                                           "Not enough memory for an image of %1 x %2 pixels.")
                   .arg(width)
                   .arg(height));
  }
  if (!ReadPixels(d, image.Pixels.data(), image.RowBytes())) throw fail(LibraryMessage(d.Error));
  if (warnings != nullptr) *warnings = WarningsOf(d.Error);
  return image;
}

TPixelImage DecodeJpegFile(const QString& path, TDecodeWarnings* warnings) {
  return DecodeJpeg(ReadRegularFile(path, kMaxPhotographFileBytes, PhotographKind()), path,
                    warnings);
}

namespace {

QByteArray EncodeOrFail(const TPixelImage& image, int quality, bool progressive) {
  TCompressor c;
  if (!Compress(c, image.Pixels.data(), image.Width, image.Height, quality, progressive))
    throw FotoloomError(QCoreApplication::translate("JpegCodec", "Cannot encode JPEG image. %1")
                            .arg(LibraryMessage(c.Error)));
  return QByteArray(reinterpret_cast<const char*>(c.Destination.Buffer),
                    static_cast<qsizetype>(c.Destination.Size));
}

}  // namespace

QByteArray EncodeJpeg(const TPixelImage& image, int quality) {
  return EncodeOrFail(image, quality, false);
}

QByteArray EncodeProgressiveJpeg(const TPixelImage& image, int quality) {
  return EncodeOrFail(image, quality, true);
}

namespace {

// Guarded: sets the scale to scaleNumerator/8 and recomputes the output size. The library
// rounds every scaled side up, so the size is taken from it rather than computed here.
bool SetDecodeScale(TDecompressor& d, unsigned scaleNumerator) {
  if (setjmp(d.Error.Jump) != 0) return false;
  d.Info.scale_num = scaleNumerator;
  d.Info.scale_denom = 8;
  jpeg_calc_output_dimensions(&d.Info);
  return true;
}

// The smallest M/8 whose output still covers the image fitted into the box. The fitted size is
// rounded down, as a display of the box would draw it.
bool ChooseScaleToFit(TDecompressor& d, std::int64_t width, std::int64_t height, int boxWidth,
                      int boxHeight) {
  if (boxWidth < 1 || boxHeight < 1) return SetDecodeScale(d, 8);
  const double fitX = static_cast<double>(boxWidth) / static_cast<double>(width);
  const double fitY = static_cast<double>(boxHeight) / static_cast<double>(height);
  const double fit = fitX < fitY ? fitX : fitY;
  if (fit >= 1.0) return SetDecodeScale(d, 8);
  const auto fittedWidth = static_cast<std::int64_t>(static_cast<double>(width) * fit);
  const auto fittedHeight = static_cast<std::int64_t>(static_cast<double>(height) * fit);
  for (unsigned m = 1; m <= 8; ++m) {
    if (!SetDecodeScale(d, m)) return false;
    if (static_cast<std::int64_t>(d.Info.output_width) >= fittedWidth &&
        static_cast<std::int64_t>(d.Info.output_height) >= fittedHeight) {
      // A reduced image is only looked at, never re-encoded: the faster integer transform and
      // plain chroma upsampling cost nothing visible at that size.
      if (m < 8) {
        d.Info.dct_method = JDCT_IFAST;
        d.Info.do_fancy_upsampling = FALSE;
      }
      return true;
    }
  }
  return true;
}

}  // namespace

TPixelImage DecodeJpegToFit(const QByteArray& data, const QString& fileName, int boxWidth,
                            int boxHeight, TDecodeWarnings* warnings,
                            const std::atomic<bool>* cancel) {
  const auto fail = [&](const QString& cause) { return DecodeError(fileName, cause); };
  // Declared before the decompressor, which points at it until it is destroyed.
  TCancelMonitor monitor{};
  TDecompressor d;
  ReadImageHeaderOrFail(d, data, fileName);
  if (cancel != nullptr) {
    monitor.Base.progress_monitor = CheckCancelled;
    monitor.Cancel = cancel;
    d.Info.progress = &monitor.Base;
  }
  const auto width = static_cast<std::int64_t>(d.Info.output_width);
  const auto height = static_cast<std::int64_t>(d.Info.output_height);
  if (!ChooseScaleToFit(d, width, height, boxWidth, boxHeight)) throw fail(LibraryMessage(d.Error));
  const auto scaledWidth = static_cast<int>(d.Info.output_width);
  const auto scaledHeight = static_cast<int>(d.Info.output_height);
  TPixelImage image;
  try {
    image = TPixelImage::Allocate(scaledWidth, scaledHeight);
  } catch (const std::bad_alloc&) {
    throw fail(QCoreApplication::translate("JpegCodec",
                                           "Not enough memory for an image of %1 x %2 pixels.")
                   .arg(scaledWidth)
                   .arg(scaledHeight));
  }
  if (!ReadPixels(d, image.Pixels.data(), image.RowBytes())) throw fail(LibraryMessage(d.Error));
  if (warnings != nullptr) *warnings = WarningsOf(d.Error);
  return image;
}

TPixelImage DecodeJpegFileToFit(const QString& path, int boxWidth, int boxHeight,
                                TDecodeWarnings* warnings) {
  return DecodeJpegToFit(ReadRegularFile(path, kMaxPhotographFileBytes, PhotographKind()), path,
                         boxWidth, boxHeight, warnings);
}

namespace {

// Bytes read from a file at a time by TJpegRowReader(path): the library's own file source
// reads 4 KB; larger reads cost fewer calls.
constexpr std::size_t kFileBufferBytes = 64 * 1024;

// Guarded: starts decompression after ReadHeader; scratch receives the CMYK line buffer that
// ReadRgbScanlines needs (nullptr for RGB output).
bool StartRows(TDecompressor& d, JSAMPROW& scratch) {
  if (setjmp(d.Error.Jump) != 0) return false;
  jpeg_start_decompress(&d.Info);
  if (d.Info.output_components != (DecodesToCmyk(d.Info) ? 4 : 3))
    ERREXIT(&d.Info, JERR_CONVERSION_NOTIMPL);
  scratch = CmykScratchRow(d.Info);
  return true;
}

// Guarded: decodes count rows (no more than are left) into pixels, rowBytes apart, and finishes
// the image after its last row.
bool ReadBand(TDecompressor& d, JSAMPROW scratch, unsigned char* pixels, std::size_t rowBytes,
              JDIMENSION count) {
  if (setjmp(d.Error.Jump) != 0) return false;
  const JDIMENSION first = d.Info.output_scanline;
  while (d.Info.output_scanline < first + count) {
    JSAMPROW rows[4];
    const JDIMENSION done = d.Info.output_scanline - first;
    const JDIMENSION left = first + count - d.Info.output_scanline;
    const JDIMENSION ask = left < 4 ? left : 4;
    for (JDIMENSION k = 0; k < ask; ++k) rows[k] = pixels + (done + k) * rowBytes;
    ReadRgbScanlines(d.Info, rows, ask, scratch);
  }
  if (d.Info.output_scanline == d.Info.output_height) jpeg_finish_decompress(&d.Info);
  return true;
}

}  // namespace

struct TJpegRowReader::TState {
  // The file and its source outlive the decompressor that reads through them.
  std::optional<TReadableFile> File;
  std::vector<JOCTET> Buffer;
  TFileSource Source{};
  TDecompressor Decompressor;
  QString FileName;
  JSAMPROW CmykScratch = nullptr;  // owned by the library's image pool
  int Rows = 0;                    // finishing the image may reset the library's own count
};

TJpegRowReader::TJpegRowReader(const QByteArray& data, const QString& fileName)
    : State(std::make_unique<TState>()) {
  State->FileName = fileName;
  TDecompressor& d = State->Decompressor;
  ReadImageHeaderOrFail(d, data, fileName);
  if (!StartRows(d, State->CmykScratch)) throw DecodeError(fileName, LibraryMessage(d.Error));
}

TJpegRowReader::TJpegRowReader(const QString& path) : State(std::make_unique<TState>()) {
  State->FileName = path;
  State->File.emplace(OpenRegularFile(path, kMaxPhotographFileBytes, PhotographKind()));
  State->Buffer.resize(kFileBufferBytes);
  TFileSource& source = State->Source;
  source.File = &*State->File;
  source.Buffer = State->Buffer.data();
  source.Capacity = State->Buffer.size();
  source.BytesLeft = kMaxPhotographFileBytes;
  TDecompressor& d = State->Decompressor;
  if (!ReadHeaderFromSource(d, source)) throw DecodeError(path, LibraryMessage(d.Error));
  CheckImageSize(d, path);
  if (!StartRows(d, State->CmykScratch)) throw DecodeError(path, LibraryMessage(d.Error));
}

TJpegRowReader::~TJpegRowReader() = default;

int TJpegRowReader::Width() const {
  return static_cast<int>(State->Decompressor.Info.output_width);
}

int TJpegRowReader::Height() const {
  return static_cast<int>(State->Decompressor.Info.output_height);
}

int TJpegRowReader::RowsRead() const {
  return State->Rows;
}

int TJpegRowReader::ReadRows(std::uint8_t* rows, std::size_t rowBytes, int maxRows) {
  TDecompressor& d = State->Decompressor;
  const auto left = static_cast<JDIMENSION>(Height() - State->Rows);
  const JDIMENSION count = std::min(left, static_cast<JDIMENSION>(std::max(maxRows, 1)));
  if (count == 0) return 0;
  if (!ReadBand(d, State->CmykScratch, rows, rowBytes, count))
    throw DecodeError(State->FileName, LibraryMessage(d.Error));
  State->Rows += static_cast<int>(count);
  return static_cast<int>(count);
}

TDecodeWarnings TJpegRowReader::Warnings() const {
  return WarningsOf(State->Decompressor.Error);
}
