/*
 * Checks DecodeJpegToFit, which decodes a JPEG built in memory by MakeJpeg at a reduced size
 * chosen for a target box. A table of source and box sizes fixes the size that must come out, with
 * each row tagged by SCOPED_TRACE. Further tests check that a uniform colour survives the
 * reduction and that an oversized header or non-JPEG bytes raise the same errors as the full
 * decode. The last test checks that a cancel flag either leaves the result unchanged or stops the
 * decode.
 */
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "generator/jpegcodec.h"
#include "generator/pixelimage.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

// One row of the table: the source JPEG's size, the box it must fit, and the size the decode is
// expected to return.
struct TFitCase {
  const char* Name;
  int SourceWidth, SourceHeight;
  int BoxWidth, BoxHeight;
  int ExpectedWidth, ExpectedHeight;
};

}  // namespace

TEST(AScaledJpegDecode, takesTheSmallestEighthThatStillCoversTheFittedImage) {
  // The expected size is the smallest n/8 of the source whose sides reach those of the image
  // scaled to fit the box. For 800 x 600 in 101 x 76 the fitted image is about 101 x 75.75; 1/8
  // gives 100 x 75, too narrow, so 2/8 gives 200 x 150. For 41 x 35 in 10 x 10, 2/8 gives 10.25 x
  // 8.75, rounded up to 11 x 9. For 600 x 800 in 400 x 300, 3/8 gives exactly 225 x 300.
  const TFitCase cases[] = {
      {"box of exactly one eighth", 800, 600, 100, 75, 100, 75},
      {"box one pixel wider than an eighth", 800, 600, 101, 76, 200, 150},
      {"wide box limited by its height", 800, 600, 400, 100, 200, 150},
      {"box one pixel short of the image", 800, 600, 799, 599, 800, 600},
      {"box the size of the image", 800, 600, 800, 600, 800, 600},
      {"box larger than the image never enlarges", 800, 600, 2000, 2000, 800, 600},
      {"empty box decodes in full", 800, 600, 0, 0, 800, 600},
      {"odd size rounds the scaled sides up", 41, 35, 10, 10, 11, 9},
      {"portrait in a landscape box", 600, 800, 400, 300, 225, 300},
  };
  for (const TFitCase& row : cases) {
    SCOPED_TRACE(row.Name);
    const TPixelImage image =
        DecodeJpegToFit(MakeJpeg(row.SourceWidth, row.SourceHeight), QStringLiteral("fit.jpg"),
                        row.BoxWidth, row.BoxHeight);
    EXPECT_EQ(image.Width, row.ExpectedWidth);
    EXPECT_EQ(image.Height, row.ExpectedHeight);
    // The pixel buffer must hold exactly Height rows of RowBytes each, with nothing left over or
    // missing.
    EXPECT_EQ(image.Pixels.size(), image.RowBytes() * static_cast<std::size_t>(image.Height));
  }
}

TEST(AScaledJpegDecode, keepsAPlainColourPlain) {
  const int width = 64, height = 48;
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {200, 80, 30});
  const TPixelImage image =
      DecodeJpegToFit(MakeJpeg(width, height, rgb), QStringLiteral("plain.jpg"), 16, 12);
  ASSERT_EQ(image.Width, 16);
  // Stepping by three reads the buffer as red, green and blue triples; the tolerance of 3 allows
  // for the rounding of lossy JPEG coding. 64 x 48 into 16 x 12 is a 2/8 decode.
  for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
    EXPECT_NEAR(image.Pixels[i], 200, 3);
    EXPECT_NEAR(image.Pixels[i + 1], 80, 3);
    EXPECT_NEAR(image.Pixels[i + 2], 30, 3);
  }
}

TEST(AScaledJpegDecode, refusesWhatTheFullDecodeRefuses) {
  QByteArray jpeg = MakeJpeg(16, 16);
  // SOF0 marker; in its segment the two bytes at +5 and +6 hold the height and those at +7 and +8
  // the width, so the header can claim a size with no pixel data to match.
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  // 65000 x 65000: the header alone claims 4.2 gigapixels.
  jpeg[sof + 5] = jpeg[sof + 7] = static_cast<char>(0xFD);
  jpeg[sof + 6] = jpeg[sof + 8] = static_cast<char>(0xE8);
  const QString expected = QStringLiteral(
      "Cannot decode file \"huge.jpg\". The image is 65000 x 65000 pixels; the largest image that "
      "can be processed has 200 megapixels.");
  try {
    DecodeJpegToFit(jpeg, QStringLiteral("huge.jpg"), 100, 100);
    FAIL() << "no error";
  } catch (const FotoloomError& error) {
    EXPECT_EQ(error.message(), expected);
  }
  try {
    // Bytes that are no JPEG at all: the message ends in the library's error number, so only its
    // start is compared.
    DecodeJpegToFit(QByteArray("not a jpeg"), QStringLiteral("text.jpg"), 100, 100);
    FAIL() << "no error";
  } catch (const FotoloomError& error) {
    EXPECT_TRUE(
        error.message().startsWith(QStringLiteral("Cannot decode file \"text.jpg\". "
                                                  "JPEG error #")));
  }
}

TEST(AScaledJpegDecode, stopsWhenItIsCancelledAndOtherwiseDecodesAsUsual) {
  const QByteArray jpeg = MakeJpeg(67, 45);
  std::atomic<bool> cancel = false;
  // A flag that stays false must leave the result byte for byte the same as a decode without one.
  const TPixelImage kept =
      DecodeJpegToFit(jpeg, QStringLiteral("kept.jpg"), 20, 20, nullptr, &cancel);
  const TPixelImage plain = DecodeJpegToFit(jpeg, QStringLiteral("kept.jpg"), 20, 20);
  EXPECT_EQ(kept.Width, plain.Width);
  EXPECT_EQ(kept.Height, plain.Height);
  EXPECT_EQ(kept.Pixels, plain.Pixels);

  // Set before the call, the flag stops the decode, which surfaces as an error naming the file.
  cancel = true;
  EXPECT_EQ(ErrorMessageOf([&] {
              DecodeJpegToFit(jpeg, QStringLiteral("dropped.jpg"), 20, 20, nullptr, &cancel);
            }),
            QStringLiteral("Cannot decode file \"dropped.jpg\". The decoding was cancelled."));
}
