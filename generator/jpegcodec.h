#pragma once

#include <QByteArray>
#include <QString>

#include "generator/pixelimage.h"

// The one place that talks to the JPEG library. Every failure of the library is turned into a
// FotoloomError here; nothing of the library's types leaves this pair of files.

// Decodes JPEG bytes at full resolution into RGB (greyscale sources are widened to RGB; CMYK
// and YCCK sources are converted, Adobe-inverted inks included). fileName only names the image
// in messages. Library warnings (corrupt or truncated data, bad
// Huffman codes) are not failures: the image the library returns is used, as the library's own
// tools do, and *warnings (when given) receives how many there were. Fails with a FotoloomError:
// - "Cannot decode file "NAME". JPEG error #N: TEXT" for every error of the library, N being
//   its message number and TEXT its message (not a JPEG, unsupported process or precision,
//   corrupt headers, empty input);
// - a message naming the file and its size when the image has more than kMaxImagePixels pixels
//   (refused before any pixel memory is taken) or when memory for it runs out.
TPixelImage DecodeJpeg(const QByteArray& data, const QString& fileName, int* warnings = nullptr);

// Reads only the header and returns the image's size as decoding would give it. Fails like
// DecodeJpeg on a header the library refuses.
struct TJpegSize {
  int Width = 0;
  int Height = 0;
};
TJpegSize ReadJpegSize(const QByteArray& data, const QString& fileName);

// Reads the file and decodes it as above. A file that cannot be read fails with
// "Cannot open file "PATH". REASON"; only regular files of at most kMaxPhotographFileBytes are
// read (platform/files.h ReadRegularFile), so a pipe or device named as a photograph is refused.
TPixelImage DecodeJpegFile(const QString& path, int* warnings = nullptr);

// Compresses the image as a baseline JPEG: three components from RGB input, the library's
// default parameters, quality (1-100) with baseline quantisation tables forced. The result holds
// only what the encoder writes itself (a JFIF header, tables and the scan): no EXIF, IPTC or
// comments. The image must hold at least one pixel. Fails with a FotoloomError
// "Cannot encode JPEG image. JPEG error #N: TEXT" when the library fails.
QByteArray EncodeJpeg(const TPixelImage& image, int quality);
