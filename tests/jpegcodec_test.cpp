#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "generator/jpegcodec.h"
#include "generator/pixelimage.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

// Shows decode warnings readably in failure messages.
inline void PrintTo(const TDecodeWarnings& warnings, std::ostream* out) {
  *out << "{Count " << warnings.Count << (warnings.EndsEarly ? ", ends early}" : "}");
}

namespace {

// Patches the size in the first SOF0 segment of a baseline JPEG.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  EXPECT_GT(sof, 0);
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

QString DecodeFailure(const QByteArray& data) {
  const auto error = FailureOf([&] { DecodeJpeg(data, QStringLiteral("/photos/broken.jpg")); });
  return error ? error->message() : QStringLiteral("(decoded without error)");
}

}  // namespace

TEST(AJpegDecoder, decodesFullSizeRgb) {
  std::vector<std::uint8_t> rgb(35 * 39 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 30;
    rgb[i + 2] = 90;
  }
  TDecodeWarnings warnings{-1, true};
  const TPixelImage image = DecodeJpeg(MakeJpeg(35, 39, rgb, 100), QStringLiteral("x"), &warnings);
  ASSERT_EQ(image.Width, 35);
  ASSERT_EQ(image.Height, 39);
  EXPECT_EQ(warnings.Count, 0);
  EXPECT_FALSE(warnings.EndsEarly);
  for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
    ASSERT_NEAR(image.Pixels[i], 200, 3);
    ASSERT_NEAR(image.Pixels[i + 1], 30, 3);
    ASSERT_NEAR(image.Pixels[i + 2], 90, 3);
  }
}

// Print workflows, stock and scanned images are CMYK or YCCK; Photoshop stores the inks
// inverted and says so with its Adobe marker. Each form must come out in the colours the inks
// make, not inverted and not refused.
TEST(AJpegDecoder, convertsCmykAndYcckToRgb) {
  // Four 16 x 16 patches side by side, so that no block mixes two of them.
  const struct {
    const char* Name;
    std::uint8_t Inks[4];
    std::uint8_t Rgb[3];
  } patches[] = {
      {"paper", {0, 0, 0, 0}, {255, 255, 255}},
      {"cyan", {255, 0, 0, 0}, {0, 255, 255}},
      {"magenta and yellow", {0, 255, 255, 0}, {255, 0, 0}},
      {"half black over half yellow", {0, 0, 128, 128}, {127, 127, 64}},
  };
  constexpr int kPatch = 16;
  constexpr int kWidth = kPatch * 4;
  std::vector<std::uint8_t> inks;
  for (int y = 0; y < kPatch; ++y)
    for (int x = 0; x < kWidth; ++x)
      inks.insert(inks.end(), patches[x / kPatch].Inks, patches[x / kPatch].Inks + 4);
  const struct {
    const char* Name;
    TCmykForm Form;
  } forms[] = {
      {"Photoshop CMYK", TCmykForm::Photoshop},
      {"CMYK without Adobe marker", TCmykForm::PlainCmyk},
      {"Photoshop YCCK", TCmykForm::PhotoshopYcck},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.Name);
    const TPixelImage image =
        DecodeJpeg(MakeCmykJpeg(kWidth, kPatch, inks, form.Form), QStringLiteral("print.jpg"));
    ASSERT_EQ(image.Width, kWidth);
    ASSERT_EQ(image.Height, kPatch);
    for (int p = 0; p < 4; ++p) {
      SCOPED_TRACE(patches[p].Name);
      const std::uint8_t* pixel = image.Row(kPatch / 2) + (p * kPatch + kPatch / 2) * 3;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], patches[p].Rgb[c], 4) << "channel " << c;
    }
  }
  const TJpegSize size = ReadJpegSize(MakeCmykJpeg(kWidth, kPatch, inks, TCmykForm::PhotoshopYcck),
                                      QStringLiteral("x"));
  EXPECT_EQ(size.Width, kWidth);
}

TEST(AJpegDecoder, reportsLibraryErrorsWithTheirNumberAndTheFile) {
  const QByteArray good = MakeJpeg(40, 30);
  const struct {
    const char* Name;
    QByteArray Data;
    const char* Expected;  // a regular expression for the library's text
  } rows[] = {
      {"not a JPEG", "This is plain text, not a photograph.",
       "Not a JPEG file: starts with 0x54 0x68"},
      {"empty", QByteArray(), "Empty input file"},
      {"cut inside the headers", good.left(120), "JPEG datastream contains no image"},
      {"zero width", WithFrameSize(good, 0, 30), "Empty JPEG image \\(DNL not supported\\)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Message numbers differ between library versions; the form and the text do not.
    const QString pattern = QStringLiteral(
                                "^Cannot decode file \"/photos/broken\\.jpg\"\\. "
                                "JPEG error #\\d+: %1$")
                                .arg(QString::fromLatin1(row.Expected));
    EXPECT_TRUE(QRegularExpression(pattern).match(DecodeFailure(row.Data)).hasMatch())
        << DecodeFailure(row.Data).toStdString();
  }
}

// Scientific, medical and some raw-converter files store 12 bits per sample, which the library
// reads only when built for it. Every way in says so in words a user can act on.
TEST(AJpegDecoder, explainsAFileOfTwelveBitsPerSampleInPlainWords) {
  QByteArray twelveBits = MakeJpeg(40, 30);
  const qsizetype sof = twelveBits.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  twelveBits[sof + 4] = 12;  // the frame's sample precision
  const QString expected = QStringLiteral(
      "Cannot decode file \"/photos/broken.jpg\". It uses 12 bits per sample, which Fotoloom "
      "cannot read; saving it as an ordinary 8-bit JPEG helps.");
  EXPECT_EQ(DecodeFailure(twelveBits), expected);
  EXPECT_EQ(ErrorMessageOf([&] { ReadJpegSize(twelveBits, QStringLiteral("/photos/broken.jpg")); }),
            expected);
  EXPECT_EQ(ErrorMessageOf(
                [&] { DecodeJpegToFit(twelveBits, QStringLiteral("/photos/broken.jpg"), 20, 15); }),
            expected);
  EXPECT_EQ(ErrorMessageOf(
                [&] { TJpegRowReader reader(twelveBits, QStringLiteral("/photos/broken.jpg")); }),
            expected);
}

TEST(AJpegDecoder, refusesAHugeFrameBeforeAllocating) {
  // A few hundred bytes claiming 65000 x 65000 pixels would take 12.7 GB of RGB.
  EXPECT_EQ(DecodeFailure(WithFrameSize(MakeJpeg(16, 16), 65000, 65000)),
            QStringLiteral("Cannot decode file \"/photos/broken.jpg\". The image is 65000 x 65000 "
                           "pixels; the largest image that can be processed has 200 megapixels."));
}

// Decision: library warnings (truncated or corrupt entropy data) do not fail the decode. The
// picture the library recovers is used, as its own command-line tools do by default; a photo
// cut short by an interrupted copy still appears in the album, grey where data is missing.
TEST(AJpegDecoder, acceptsATruncatedScanWithWarnings) {
  const QByteArray whole = MakeJpeg(64, 48);
  TDecodeWarnings warnings;
  const TPixelImage image =
      DecodeJpeg(whole.left(whole.size() * 2 / 3), QStringLiteral("cut.jpg"), &warnings);
  EXPECT_EQ(image.Width, 64);
  EXPECT_EQ(image.Height, 48);
  EXPECT_GE(warnings.Count, 1);
}

namespace {

// Where the entropy-coded data of the scan starting at the SOS marker at sos begins.
qsizetype ScanDataStart(const QByteArray& jpeg, qsizetype sos) {
  const int length =
      (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
  return sos + 2 + length;
}

}  // namespace

// Decision: a file cut short is decoded all the same, but said to end early, so that the run
// can warn that its picture is incomplete. The library says "premature end" also for a file
// that lacks only its end marker, whose picture is whole: that is no warning, except in a file
// of several scans, where no one can tell whether more would have followed.
TEST(AJpegDecoder, tellsAFileThatEndsBeforeItsPicture) {
  const QByteArray baseline = MakeJpeg(64, 48);
  const qsizetype scan = baseline.indexOf(QByteArray("\xFF\xDA", 2));
  const QByteArray progressive = MakeProgressiveJpeg(64, 48);
  const qsizetype firstScan = progressive.indexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype secondScan = progressive.indexOf(QByteArray("\xFF\xDA", 2), firstScan + 2);
  ASSERT_GT(scan, 0);
  ASSERT_GT(secondScan, firstScan);
  const struct {
    const char* Name;
    QByteArray Data;
    bool EndsEarly;
  } rows[] = {
      {"a whole file", baseline, false},
      {"a file without its end marker", baseline.chopped(2), false},
      {"a file cut in the middle of its scan", baseline.left((scan + baseline.size()) / 2), true},
      {"a file cut right after its scan header", baseline.left(ScanDataStart(baseline, scan)),
       true},
      {"a file cut one byte into its scan", baseline.left(ScanDataStart(baseline, scan) + 1), true},
      {"a whole progressive file", progressive, false},
      {"a progressive file cut after its first scan", progressive.left(secondScan), true},
      {"a progressive file without its end marker", progressive.chopped(2), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TDecodeWarnings whole;
    const TPixelImage image = DecodeJpeg(row.Data, QStringLiteral("x"), &whole);
    EXPECT_EQ(image.Width, 64);
    EXPECT_EQ(image.Height, 48);
    EXPECT_EQ(whole.EndsEarly, row.EndsEarly);
    EXPECT_EQ(whole.Count > 0, row.Data != baseline && row.Data != progressive);
    // The row reader and the scaled decode tell the same, once every row is read.
    TJpegRowReader reader(row.Data, QStringLiteral("x"));
    TPixelImage band = TPixelImage::Allocate(reader.Width(), 7);
    while (reader.ReadRows(band.Pixels.data(), band.RowBytes(), 7) > 0) {
    }
    EXPECT_EQ(reader.Warnings(), whole);
    TDecodeWarnings scaled;
    DecodeJpegToFit(row.Data, QStringLiteral("x"), 16, 12, &scaled);
    EXPECT_EQ(scaled.EndsEarly, row.EndsEarly);
  }
}

TEST(TheMalformedCorpus, endsEarlyExactlyWhereTheFileIsCutShort) {
  FOTOLOOM_REQUIRE_CORPUS(folder, "malformed");
  const struct {
    const char* File;
    bool EndsEarly;
  } rows[] = {
      {"syn-truncated-after-sos-header.jpg", true},
      {"syn-truncated-mid-scan.jpg", true},
      {"syn-truncated-no-eoi.jpg", false},      // only the end marker is missing
      {"ljtseed-github389-bad-sos.jpg", true},  // 183 bytes claiming 1002 x 891 pixels
      {"es-corrupted.jpg", false},              // damaged, but not cut short
      {"ljtseed-turbo-dht-bad-huffman.jpg", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.File);
    TDecodeWarnings warnings;
    DecodeJpegFile(folder + u'/' + QLatin1String(row.File), &warnings);
    EXPECT_GT(warnings.Count, 0);
    EXPECT_EQ(warnings.EndsEarly, row.EndsEarly);
  }
}

TEST(AJpegDecoder, namesAFileThatCannotBeOpened) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("absent.jpg"));
  const auto error = FailureOf([&] { DecodeJpegFile(path); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_TRUE(error->message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)))
      << error->message().toStdString();
}

TEST(AJpegDecoder, readsTheSizeFromTheHeaderAlone) {
  const TJpegSize size = ReadJpegSize(MakeJpeg(41, 35), QStringLiteral("x"));
  EXPECT_EQ(size.Width, 41);
  EXPECT_EQ(size.Height, 35);
}

TEST(AJpegEncoder, roundTripsPixelsCloselyAtHighQuality) {
  TPixelImage image = TPixelImage::Allocate(35, 39);
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 35; ++x) {
      image.Row(y)[3 * x] = static_cast<std::uint8_t>(x * 7);
      image.Row(y)[3 * x + 1] = static_cast<std::uint8_t>(y * 6);
      image.Row(y)[3 * x + 2] = 100;
    }
  const TPixelImage decoded = DecodeJpeg(EncodeJpeg(image, 95), QStringLiteral("x"));
  ASSERT_EQ(decoded.Width, 35);
  ASSERT_EQ(decoded.Height, 39);
  int worst = 0;
  for (std::size_t i = 0; i < image.Pixels.size(); ++i)
    worst = std::max(worst, std::abs(int(decoded.Pixels[i]) - int(image.Pixels[i])));
  EXPECT_LE(worst, 12);
}

TEST(AJpegEncoder, reportsALibraryErrorForAnEmptyImage) {
  const auto error = FailureOf([] { EncodeJpeg(TPixelImage{}, 85); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_TRUE(error->message().startsWith(QStringLiteral("Cannot encode JPEG image. JPEG error #")))
      << error->message().toStdString();
}

namespace {

// Ink bytes that vary across the image, so that a row taken from the wrong place shows.
std::vector<std::uint8_t> Inks(int width, int height) {
  std::vector<std::uint8_t> inks(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < inks.size(); ++i) inks[i] = static_cast<std::uint8_t>(i * 37 % 251);
  return inks;
}

}  // namespace

TEST(AJpegRowReader, givesExactlyTheRowsOfTheWholeDecodeWhateverTheBand) {
  // Odd sizes, 4:2:0 from the encoder (rows come from the library two at a time), a truncated
  // scan the library fills in with warnings, and bands of one row, of an odd count and of more
  // rows than are left.
  const QByteArray whole = MakeJpeg(37, 29);
  const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
  ASSERT_GT(scan, 0);
  const struct {
    const char* Name;
    QByteArray Data;
    int Band;
  } rows[] = {
      {"one row at a time", whole, 1},
      {"seven rows at a time", whole, 7},
      {"more rows than the image", whole, 64},
      {"a truncated scan", whole.left((scan + whole.size()) / 2), 5},
      {"YCCK inks, three rows at a time",
       MakeCmykJpeg(23, 11, Inks(23, 11), TCmykForm::PhotoshopYcck), 3},
      // Read from a file, more than one buffer of it, and a segment the decoder skips that
      // reaches over several buffers.
      {"a progressive file larger than the reading buffer", MakeProgressiveJpeg(700, 500), 16},
      {"metadata ahead over several buffers", WithSegmentsAhead(whole, 200'000), 16},
  };
  QTemporaryDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TDecodeWarnings expectedWarnings;
    const TPixelImage expected = DecodeJpeg(row.Data, QStringLiteral("x"), &expectedWarnings);
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    WriteBytes(path, row.Data);
    TJpegRowReader fromBytes(row.Data, QStringLiteral("x"));
    TJpegRowReader fromFile(path);
    for (TJpegRowReader* reader : {&fromBytes, &fromFile}) {
      SCOPED_TRACE(reader == &fromFile ? "from the file" : "from the bytes");
      ASSERT_EQ(reader->Width(), expected.Width);
      ASSERT_EQ(reader->Height(), expected.Height);
      TPixelImage band = TPixelImage::Allocate(reader->Width(), row.Band);
      TPixelBuffer pixels;
      while (const int count = reader->ReadRows(band.Pixels.data(), band.RowBytes(), row.Band)) {
        ASSERT_LE(count, row.Band);
        pixels.insert(pixels.end(), band.Pixels.begin(),
                      band.Pixels.begin() + static_cast<std::ptrdiff_t>(count * band.RowBytes()));
      }
      EXPECT_EQ(reader->RowsRead(), expected.Height);
      EXPECT_EQ(reader->ReadRows(band.Pixels.data(), band.RowBytes(), row.Band), 0);
      EXPECT_TRUE(pixels == expected.Pixels);
      EXPECT_EQ(reader->Warnings(), expectedWarnings);
    }
  }
}

TEST(AJpegRowReader, failsLikeTheWholeDecode) {
  const QByteArray good = MakeJpeg(40, 30);
  const struct {
    const char* Name;
    QByteArray Data;
  } rows[] = {
      {"not a JPEG", QByteArray("plain text, no image")},
      {"a frame too large to process", WithFrameSize(good, 65000, 65000)},
      {"empty", QByteArray()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QString message = QStringLiteral("(no error)");
    try {
      TJpegRowReader reader(row.Data, QStringLiteral("/photos/broken.jpg"));
    } catch (const FotoloomError& error) {
      message = error.message();
    }
    EXPECT_EQ(message, DecodeFailure(row.Data));
  }
}

TEST(AJpegRowReader, readingAFileFailsAsDecodingTheFileDoes) {
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
  const struct {
    const char* Name;
    QString Path;
    std::optional<QByteArray> Data;  // written to Path when given
  } rows[] = {
      {"not a JPEG", broken, QByteArray("plain text, no image")},
      {"a frame too large to process", broken, WithFrameSize(MakeJpeg(40, 30), 65000, 65000)},
      {"empty", broken, QByteArray()},
      {"not there", dir.filePath(QStringLiteral("absent.jpg")), std::nullopt},
      {"a folder", dir.path(), std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    if (row.Data) WriteBytes(row.Path, *row.Data);
    const auto expected = FailureOf([&] { DecodeJpegFile(row.Path); });
    ASSERT_TRUE(expected) << "no error from the whole decode";
    const auto error = FailureOf([&] { TJpegRowReader reader(row.Path); });
    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->message(), expected->message());
  }
}

namespace {

// Blocks of a 4:2:0 image as the library keeps them for a file of several scans: luma in
// blocks rounded up to its two-by-two sampling unit, each chroma plane at half size.
std::int64_t CoefficientBytesOf420(int width, int height) {
  const auto blocks = [](int samples) { return (samples + 7) / 8; };
  const auto even = [](int value) { return (value + 1) / 2 * 2; };
  const std::int64_t luma = even(blocks(width)) * even(blocks(height));
  const std::int64_t chroma = std::int64_t{blocks((width + 1) / 2)} * blocks((height + 1) / 2);
  return (luma + 2 * chroma) * 64 * 2;
}

}  // namespace

TEST(AJpegDecodeFootprint, addsTheWholeCoefficientBufferOfAProgressiveFile) {
  const struct {
    const char* Name;
    int Width, Height;
  } rows[] = {
      {"odd sizes", 35, 39},
      {"a small photograph", 100, 60},
      {"blocks left over both ways", 1001, 603},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TJpegDecodeFootprint baseline =
        ReadJpegDecodeFootprint(MakeJpeg(row.Width, row.Height), QStringLiteral("b.jpg"));
    const TJpegDecodeFootprint progressive = ReadJpegDecodeFootprint(
        MakeProgressiveJpeg(row.Width, row.Height), QStringLiteral("p.jpg"));
    EXPECT_EQ(baseline.Width, row.Width);
    EXPECT_EQ(baseline.Height, row.Height);
    EXPECT_FALSE(baseline.MultipleScans);
    EXPECT_TRUE(progressive.MultipleScans);
    EXPECT_EQ(progressive.Width, row.Width);
    // Both decode rows alike; only the progressive file keeps every block.
    EXPECT_GT(baseline.DecoderBytes, 0);
    EXPECT_LT(baseline.DecoderBytes, std::int64_t{row.Width} * 1024);
    EXPECT_EQ(progressive.DecoderBytes - baseline.DecoderBytes,
              CoefficientBytesOf420(row.Width, row.Height));
  }
}

TEST(AJpegDecodeFootprint, needsTheFileOnlyUpToItsFirstScan) {
  const QByteArray file = MakeProgressiveJpeg(640, 480);
  const qsizetype scan = file.indexOf("\xFF\xDA");
  ASSERT_GT(scan, 0);
  // The marker of the first scan and its header: up to there the file says all there is.
  const QByteArray start = file.left(scan + 64);
  const TJpegDecodeFootprint whole = ReadJpegDecodeFootprint(file, QStringLiteral("p.jpg"));
  const TJpegDecodeFootprint fromStart = ReadJpegDecodeFootprint(start, QStringLiteral("p.jpg"));
  EXPECT_EQ(fromStart.DecoderBytes, whole.DecoderBytes);
  EXPECT_EQ(fromStart.Width, 640);
  try {
    ReadJpegDecodeFootprint(file.left(scan), QStringLiteral("p.jpg"));
    FAIL() << "no error";
  } catch (const FotoloomError& error) {
    EXPECT_TRUE(
        error.message().startsWith(QStringLiteral("Cannot decode file \"p.jpg\". JPEG error #")))
        << error.message().toStdString();
  }
}
