#pragma once

#include <atomic>

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "generator/pixelimage.h"

// The one place that talks to the JPEG library. Every failure of the library is turned into a
// FotoloomError here; nothing of the library's types leaves this pair of files.

// What the library said about damaged data that it decoded all the same.
struct TDecodeWarnings {
  // Library warnings: corrupt or truncated data, bad Huffman codes.
  int Count = 0;
  // The file ends before the picture does (a cut-short copy or download): the library made up
  // the missing part, grey in a plain JPEG, coarse in a progressive one. A file of one scan
  // that lacks only its end marker holds the whole picture and does not count.
  bool EndsEarly = false;
  bool operator==(const TDecodeWarnings&) const = default;
};

// Decodes JPEG bytes at full resolution into RGB (greyscale sources are widened to RGB; CMYK
// and YCCK sources are converted, Adobe-inverted inks included). fileName only names the image
// in messages. Library warnings (corrupt or truncated data, bad
// Huffman codes) are not failures: the image the library returns is used, as the library's own
// tools do, and *warnings (when given) receives what they came to. Fails with a FotoloomError:
// - "Cannot decode file "NAME". JPEG error #N: TEXT" for every error of the library, N being
//   its message number and TEXT its message (not a JPEG, unsupported process, corrupt headers,
//   empty input), except a precision other than 8 bits (12-bit files), which gives
//   "Cannot decode file "NAME". It uses P bits per sample, which Fotoloom cannot read; saving
//   it as an ordinary 8-bit JPEG helps.";
// - a message naming the file and its size when the image has more than kMaxImagePixels pixels
//   (refused before any pixel memory is taken) or when memory for it runs out.
TPixelImage DecodeJpeg(const QByteArray& data, const QString& fileName,
                       TDecodeWarnings* warnings = nullptr);

// Reads only the header and returns the image's size as decoding would give it. Fails like
// DecodeJpeg on a header the library refuses.
struct TJpegSize {
  int Width = 0;
  int Height = 0;
};
TJpegSize ReadJpegSize(const QByteArray& data, const QString& fileName);

// What decoding an image at full size makes the library hold, judged from its header: data
// needs to hold the file only up to its first scan (the file's start will do). A file of
// several scans (progressive) keeps the coefficients of the whole image until its last scan;
// one of a single scan only the rows of a band. Fails like ReadJpegSize, also when data ends
// before the first scan.
struct TJpegDecodeFootprint {
  int Width = 0;
  int Height = 0;
  bool MultipleScans = false;
  std::int64_t DecoderBytes = 0;  // the library's own buffers, in bytes
};
TJpegDecodeFootprint ReadJpegDecodeFootprint(const QByteArray& data, const QString& fileName);

// Reads the file and decodes it as above. A file that cannot be read fails with
// "Cannot open file "PATH". REASON"; only regular files of at most kMaxPhotographFileBytes are
// read (platform/files.h ReadRegularFile), so a pipe or device named as a photograph is refused.
TPixelImage DecodeJpegFile(const QString& path, TDecodeWarnings* warnings = nullptr);

// Compresses the image as a baseline JPEG: three components from RGB input, the library's
// default parameters, quality (1-100) with baseline quantisation tables forced. The result holds
// only what the encoder writes itself (a JFIF header, tables and the scan): no EXIF, IPTC or
// comments. The image must hold at least one pixel. Fails with a FotoloomError
// "Cannot encode JPEG image. JPEG error #N: TEXT" when the library fails.
QByteArray EncodeJpeg(const TPixelImage& image, int quality);

// EncodeJpeg, but progressive (the library's simple progression), as cameras and editors write
// files that decoders must hold whole. For tests and benchmarks: albums get baseline files.
QByteArray EncodeProgressiveJpeg(const TPixelImage& image, int quality);

// Decodes a JPEG a band of rows at a time, so that each row can be used as it comes and the
// whole image is never held. The pixels are exactly those DecodeJpeg gives, warnings counted
// alike.
class TJpegRowReader {
 public:
  // Reads the header. data must stay unchanged while the reader lives; fileName only names the
  // image in messages. Fails like DecodeJpeg, the size limit included (a header can claim far
  // more rows than the file holds, and each would still be decoded).
  TJpegRowReader(const QByteArray& data, const QString& fileName);
  // Reads the file at path as it decodes, a buffer at a time, so the file is never held whole;
  // path also names the image in messages. Refuses what DecodeJpegFile refuses, with the same
  // messages; a file that cannot be read further partway gives "Cannot decode file "PATH".
  // JPEG error #N: TEXT", and one that ends early the library's warning, as its bytes would.
  explicit TJpegRowReader(const QString& path);
  ~TJpegRowReader();
  TJpegRowReader(const TJpegRowReader&) = delete;
  TJpegRowReader& operator=(const TJpegRowReader&) = delete;

  int Width() const;
  int Height() const;
  // Rows decoded so far.
  int RowsRead() const;

  // Decodes the next rows, at most maxRows (at least 1), into rows (each Width() * 3 bytes,
  // rowBytes apart) and returns how many there were: fewer only at the end, 0 once every row
  // has been read. Fails with "Cannot decode file "NAME". JPEG error #N: TEXT".
  int ReadRows(std::uint8_t* rows, std::size_t rowBytes, int maxRows);

  // Library warnings so far (see DecodeJpeg); EndsEarly is known once every row has been read.
  TDecodeWarnings Warnings() const;

 private:
  struct TState;
  std::unique_ptr<TState> State;
};

// Decodes JPEG bytes like DecodeJpeg, but lets the library scale the image down by M/8
// (M = 1..8) while decoding, which is several times faster than a full decode followed by
// resampling. M is the smallest for which the decoded image is still at least as large as the
// whole image fitted into a box of boxWidth x boxHeight with its aspect ratio kept, so a
// display of that box never enlarges the result. A box as large as the image, or a box with a
// side below 1, gives the full decode. The image is never enlarged. Refuses the same sizes and
// fails with the same messages as DecodeJpeg. For the on-screen preview; generation keeps the
// full decode. When cancel is given, the decode looks at it as it goes and, once it is set,
// stops and fails with "Cannot decode file "FILE". The decoding was cancelled." (set from another
// thread to drop a preview nobody wants any more).
TPixelImage DecodeJpegToFit(const QByteArray& data, const QString& fileName, int boxWidth,
                            int boxHeight, TDecodeWarnings* warnings = nullptr,
                            const std::atomic<bool>* cancel = nullptr);

// Reads the file and decodes it with DecodeJpegToFit. A file that cannot be read fails with
// "Cannot open file "PATH". REASON".
TPixelImage DecodeJpegFileToFit(const QString& path, int boxWidth, int boxHeight,
                                TDecodeWarnings* warnings = nullptr);
