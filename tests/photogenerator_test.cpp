#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "album/album.h"
#include "album/globalsettings.h"
#include "generator/jpegcodec.h"
#include "generator/photogenerator.h"
#include "generator/photosizes.h"
#include "generator/pixelimage.h"
#include "generator/resampler.h"
#include "generator/turnimage.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

struct Rgb {
  int R, G, B;
};

// The quadrants' colours, left to right and top to bottom: red, green / blue, white.
constexpr Rgb kQuadrantColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// A w x h image in four flat quadrants of kQuadrantColours.
std::vector<std::uint8_t> Quadrants(int w, int h) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb& c = kQuadrantColours[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(c.R);
      p[1] = static_cast<std::uint8_t>(c.G);
      p[2] = static_cast<std::uint8_t>(c.B);
    }
  return rgb;
}

// One JPEG marker segment before the scan: its marker byte and, for frame headers, the number
// of components.
struct Segment {
  int Marker;
  int Components;
};

// Walks the segments from SOI up to SOS; fails the test on a malformed layout.
std::vector<Segment> SegmentsBeforeScan(const QByteArray& jpeg) {
  std::vector<Segment> segments;
  const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(jpeg.at(i)); };
  EXPECT_TRUE(jpeg.size() > 4 && byte(0) == 0xFF && byte(1) == 0xD8);
  qsizetype i = 2;
  while (i + 4 <= jpeg.size()) {
    EXPECT_EQ(byte(i), 0xFF) << "at " << i;
    if (byte(i) != 0xFF) break;
    const int marker = byte(i + 1);
    const int length = byte(i + 2) << 8 | byte(i + 3);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    segments.push_back({marker, frame && i + 9 < jpeg.size() ? byte(i + 9) : 0});
    if (marker == 0xDA) break;
    i += 2 + length;
  }
  return segments;
}

class APhotoGenerator : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  TAlbum Album;
  TGlobalSettings Global;

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = Dir.filePath(name);
    WriteBytes(path, bytes);
    return path;
  }

  TPhotograph& Add(const QString& path, TRotation rotation = TRotation::None) {
    TPhotograph& photo = Album.AddPhotograph(path);
    photo.Rotation = rotation;
    return photo;
  }

  std::optional<QByteArray> Generate(int i, QByteArray* thumbnail) {
    return TAlbumPhotoGenerator(Album, Global).GeneratePhoto(i, thumbnail);
  }
};

}  // namespace

TEST(TurningAnImage, movesEveryPixelAsDrawnByHand) {
  // 3 x 2 source, each pixel a distinct grey 10..60 (channels v, v+1, v+2):
  //   10 20 30
  //   40 50 60
  TPixelImage source = TPixelImage::Allocate(3, 2);
  for (int i = 0; i < 6; ++i)
    for (int c = 0; c < 3; ++c)
      source.Pixels[static_cast<std::size_t>(i * 3 + c)] =
          static_cast<std::uint8_t>(10 * (i + 1) + c);
  const struct {
    const char* Name;
    TRotation Rotation;
    int Width, Height;
    std::vector<int> Expected;  // first channel, row by row
  } rows[] = {
      {"none", TRotation::None, 3, 2, {10, 20, 30, 40, 50, 60}},
      {"right: top row becomes the right column", TRotation::Right, 2, 3, {40, 10, 50, 20, 60, 30}},
      {"left: top row becomes the left column, read upwards",
       TRotation::Left,
       2,
       3,
       {30, 60, 20, 50, 10, 40}},
      {"upside down", TRotation::UpsideDown, 3, 2, {60, 50, 40, 30, 20, 10}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TPixelImage turned = TurnImage(source, row.Rotation);
    ASSERT_EQ(turned.Width, row.Width);
    ASSERT_EQ(turned.Height, row.Height);
    std::vector<int> actual;
    for (std::size_t i = 0; i < turned.Pixels.size(); i += 3) {
      actual.push_back(turned.Pixels[i]);
      EXPECT_EQ(turned.Pixels[i + 1], turned.Pixels[i] + 1);
      EXPECT_EQ(turned.Pixels[i + 2], turned.Pixels[i] + 2);
    }
    EXPECT_EQ(actual, row.Expected);
  }
}

TEST(TurningAnImage, agreesWithTheFormulaAcrossTileBorders) {
  // Larger than one 64 x 64 tile in both directions, with odd sides.
  const int w = 131, h = 67;
  TPixelImage source = TPixelImage::Allocate(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      source.Row(y)[3 * x] = static_cast<std::uint8_t>(x);
      source.Row(y)[3 * x + 1] = static_cast<std::uint8_t>(y);
    }
  const TPixelImage right = TurnImage(source, TRotation::Right);
  const TPixelImage left = TurnImage(source, TRotation::Left);
  const TPixelImage half = TurnImage(source, TRotation::UpsideDown);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(right.Row(x)[3 * (h - 1 - y)], x);
      ASSERT_EQ(right.Row(x)[3 * (h - 1 - y) + 1], y);
      ASSERT_EQ(left.Row(w - 1 - x)[3 * y], x);
      ASSERT_EQ(left.Row(w - 1 - x)[3 * y + 1], y);
      ASSERT_EQ(half.Row(h - 1 - y)[3 * (w - 1 - x)], x);
      ASSERT_EQ(half.Row(h - 1 - y)[3 * (w - 1 - x) + 1], y);
    }
}

TEST_F(APhotoGenerator, returnsNothingForAMissingPhotograph) {
  Add(Dir.filePath(QStringLiteral("gone.jpg")));
  ASSERT_TRUE(Album.Photographs[0].Missing());
  QByteArray thumbnail("untouched");
  EXPECT_FALSE(Generate(0, &thumbnail).has_value());
  EXPECT_EQ(thumbnail, QByteArray("untouched"));
}

TEST_F(APhotoGenerator, turnsTheSourceBeforeSizingIt) {
  // 80 x 60 turned right is 60 x 80, a portrait: in a 64 x 48 box it becomes 36 x 48, as a
  // 4000 x 3000 file turned right becomes 360 x 480 in the 640 x 480 box.
  Add(Write(QStringLiteral("landscape.jpg"), MakeJpeg(80, 60)), TRotation::Right);
  Album.Settings().PhotoWidth = 64;
  Album.Settings().PhotoHeight = 48;
  Album.Settings().ThumbWidth = 8;
  Album.Settings().ThumbHeight = 6;
  QByteArray thumbnail;
  const std::optional<QByteArray> photo = Generate(0, &thumbnail);
  ASSERT_TRUE(photo.has_value());
  const TJpegSize photoSize = ReadJpegSize(*photo, QStringLiteral("photo"));
  EXPECT_EQ(photoSize.Width, 36);
  EXPECT_EQ(photoSize.Height, 48);
  const TJpegSize thumbSize = ReadJpegSize(thumbnail, QStringLiteral("thumbnail"));
  EXPECT_EQ(thumbSize.Width, 4);
  EXPECT_EQ(thumbSize.Height, 6);
}

TEST_F(APhotoGenerator, placesTheQuadrantsOfATurnedPhotographWhereTheTurnPutsThem) {
  const int w = 64, h = 32;
  const auto& kColours = kQuadrantColours;
  const struct {
    const char* Name;
    TRotation Rotation;
  } rows[] = {{"none", TRotation::None},
              {"right", TRotation::Right},
              {"left", TRotation::Left},
              {"upside down", TRotation::UpsideDown}};
  const QString path = Write(QStringLiteral("quadrants.jpg"), MakeJpeg(w, h, Quadrants(w, h), 100));
  TPhotograph& photo = Add(path);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    photo.Rotation = row.Rotation;
    // Smaller than the box: the turned source is encoded without resampling.
    const TPixelImage out = DecodeJpeg(*Generate(0, nullptr), QStringLiteral("out"));
    const bool quarter = row.Rotation == TRotation::Left || row.Rotation == TRotation::Right;
    ASSERT_EQ(out.Width, quarter ? h : w);
    ASSERT_EQ(out.Height, quarter ? w : h);
    for (int q = 0; q < 4; ++q) {
      const int x = (q % 2) * w / 2 + w / 4;
      const int y = (q / 2) * h / 2 + h / 4;
      int tx = x, ty = y;
      if (row.Rotation == TRotation::Right) tx = h - 1 - y, ty = x;
      if (row.Rotation == TRotation::Left) tx = y, ty = w - 1 - x;
      if (row.Rotation == TRotation::UpsideDown) tx = w - 1 - x, ty = h - 1 - y;
      const std::uint8_t* p = out.Row(ty) + 3 * tx;
      EXPECT_NEAR(p[0], kColours[q].R, 16) << "quadrant " << q;
      EXPECT_NEAR(p[1], kColours[q].G, 16) << "quadrant " << q;
      EXPECT_NEAR(p[2], kColours[q].B, 16) << "quadrant " << q;
    }
  }
}

// One picture stored with each EXIF orientation, as public orientation test sets hold it. Added
// to an album and generated, every one comes out upright; the mirrored orientations (2, 4, 5, 7)
// come out mirrored left to right, since an album holds quarter turns only.
TEST_F(APhotoGenerator, standsThePictureOfEveryExifOrientationUpright) {
  const int w = 64, h = 32;  // the picture as a viewer shows it
  const std::vector<std::uint8_t> seen = Quadrants(w, h);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    const bool sideways = orientation >= 5;
    const int sw = sideways ? h : w;
    const int sh = sideways ? w : h;
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(sw) * sh * 3);
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) {
        // Where a viewer shows the stored pixel (x, y), by the EXIF definition of each value
        // (which side row 0 and column 0 of the stored image are on).
        int vx = x, vy = y;
        switch (orientation) {
          case 2:
            vx = sw - 1 - x;
            break;
          case 3:
            vx = sw - 1 - x, vy = sh - 1 - y;
            break;
          case 4:
            vy = sh - 1 - y;
            break;
          case 5:
            vx = y, vy = x;
            break;
          case 6:
            vx = sh - 1 - y, vy = x;
            break;
          case 7:
            vx = sh - 1 - y, vy = sw - 1 - x;
            break;
          case 8:
            vx = y, vy = sw - 1 - x;
            break;
        }
        for (int c = 0; c < 3; ++c)
          stored[(static_cast<std::size_t>(y) * sw + x) * 3 + c] =
              seen[(static_cast<std::size_t>(vy) * w + vx) * 3 + c];
      }
    const QString path =
        Write(QStringLiteral("orientation%1.jpg").arg(orientation), MakeJpeg(sw, sh, stored, 100));
    WriteMetadata(path, {.Orientation = orientation});
    Album.Photographs.Clear();
    Album.AddPhotograph(path);

    const TPixelImage out = DecodeJpeg(*Generate(0, nullptr), QStringLiteral("out"));
    ASSERT_EQ(out.Width, w);
    ASSERT_EQ(out.Height, h);
    const bool mirrored =
        orientation == 2 || orientation == 4 || orientation == 5 || orientation == 7;
    for (int q = 0; q < 4; ++q) {
      const std::uint8_t* p = out.Row((q / 2) * h / 2 + h / 4) + 3 * ((q % 2) * w / 2 + w / 4);
      // Mirrored, the left and right quadrants change places; top and bottom never do.
      const Rgb& expected = kQuadrantColours[mirrored ? q ^ 1 : q];
      EXPECT_NEAR(p[0], expected.R, 16) << "quadrant " << q;
      EXPECT_NEAR(p[1], expected.G, 16) << "quadrant " << q;
      EXPECT_NEAR(p[2], expected.B, 16) << "quadrant " << q;
    }
  }
}

TEST_F(APhotoGenerator, reencodesSourcesThatKeepTheirSizeFromTheirOwnPixels) {
  // The box size and a small source both keep their pixels: the photograph is exactly the
  // decoded source encoded at quality 85, and the thumbnail the source resampled at quality 65.
  const struct {
    const char* Name;
    int Width, Height;
  } rows[] = {{"exactly the box", 640, 480}, {"smaller than the box", 400, 300}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Album.Photographs.Clear();
    const QByteArray file = MakeJpeg(row.Width, row.Height);
    Add(Write(QStringLiteral("source.jpg"), file));
    Album.Settings().SetThumbSize(TPhotoSize::Small);  // 80 x 60
    QByteArray thumbnail;
    const std::optional<QByteArray> photo = Generate(0, &thumbnail);
    ASSERT_TRUE(photo.has_value());
    const TPixelImage source = DecodeJpeg(file, QStringLiteral("source"));
    EXPECT_EQ(*photo, EncodeJpeg(source, 85));
    EXPECT_EQ(thumbnail, EncodeJpeg(ResampleTent(source, 80, 60), 65));
  }
}

TEST_F(APhotoGenerator, resamplesTheDecodedRowsAsTheWholeSourceWouldBeResampled) {
  // A resampled photograph never holds its source: the rows are resampled as they are decoded,
  // in the file's orientation, and the small results are turned. That is the whole decoded
  // source resampled to the turned-back size and turned, to the byte.
  const QString path = Write(QStringLiteral("wide.jpg"), MakeJpeg(150, 110));
  TPhotograph& photo = Add(path);
  Album.Settings().PhotoWidth = 64;
  Album.Settings().PhotoHeight = 48;
  Album.Settings().ThumbWidth = 16;
  Album.Settings().ThumbHeight = 12;
  const TPixelImage source = DecodeJpeg(ReadWholeFile(path), path);
  const struct {
    const char* Name;
    TRotation Rotation;
    int PhotoWidth, PhotoHeight, ThumbWidth, ThumbHeight;  // before the turn
  } rows[] = {
      {"none", TRotation::None, 64, 46, 16, 11},
      {"right: a portrait of 35 x 48", TRotation::Right, 48, 35, 12, 8},
      {"left", TRotation::Left, 48, 35, 12, 8},
      {"upside down", TRotation::UpsideDown, 64, 46, 16, 11},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    photo.Rotation = row.Rotation;
    QByteArray thumbnail;
    const std::optional<QByteArray> generated = Generate(0, &thumbnail);
    ASSERT_TRUE(generated.has_value());
    EXPECT_EQ(
        *generated,
        EncodeJpeg(TurnImage(ResampleTent(source, row.PhotoWidth, row.PhotoHeight), row.Rotation),
                   85));
    EXPECT_EQ(thumbnail, EncodeJpeg(TurnImage(ResampleTent(source, row.ThumbWidth, row.ThumbHeight),
                                              row.Rotation),
                                    65));
  }
}

TEST_F(APhotoGenerator, writesBaselineRgbWithoutTheSourcesMetadata) {
  FixtureMetadata metadata;
  metadata.DateTimeOriginal = "2004:05:06 07:08:09";
  metadata.HasIptc = true;
  metadata.Headline = "Harbour";
  const QString path = Dir.filePath(QStringLiteral("tagged.jpg"));
  WriteFixtureJpeg(path, metadata, 120, 90);
  Add(path);
  QByteArray thumbnail;
  const std::optional<QByteArray> photo = Generate(0, &thumbnail);
  ASSERT_TRUE(photo.has_value());
  for (const QByteArray* jpeg : std::vector<const QByteArray*>{&*photo, &thumbnail}) {
    SCOPED_TRACE(jpeg == &thumbnail ? "thumbnail" : "photograph");
    int frames = 0;
    for (const Segment& segment : SegmentsBeforeScan(*jpeg)) {
      EXPECT_NE(segment.Marker, 0xE1) << "APP1 (EXIF)";
      EXPECT_NE(segment.Marker, 0xED) << "APP13 (IPTC)";
      EXPECT_NE(segment.Marker, 0xFE) << "COM";
      if (segment.Components != 0) {
        ++frames;
        EXPECT_EQ(segment.Marker, 0xC0) << "baseline frame";
        EXPECT_EQ(segment.Components, 3);
      }
    }
    EXPECT_EQ(frames, 1);
  }
}

TEST_F(APhotoGenerator, makesOnlyThePhotographWithoutAThumbnailObject) {
  Add(Write(QStringLiteral("a.jpg"), MakeJpeg(700, 300)));
  const std::optional<QByteArray> photo = Generate(0, nullptr);
  ASSERT_TRUE(photo.has_value());
  const TJpegSize size = ReadJpegSize(*photo, QStringLiteral("photo"));
  EXPECT_EQ(size.Width, 640);
  EXPECT_EQ(size.Height, 274);
}

TEST_F(APhotoGenerator, failsNamingTheFileAndLeavesTheThumbnailEmpty) {
  const QString text = Write(QStringLiteral("notes.jpg"), "Not a photograph at all");
  const QString gone = Write(QStringLiteral("deleted.jpg"), MakeJpeg(20, 10));
  Add(text);
  Add(gone);
  ASSERT_TRUE(QFile::remove(gone));  // after SetFileName: Missing stays false
  const struct {
    const char* Name;
    int Index;
    QString Start;
  } rows[] = {
      {"not a JPEG", 0, QStringLiteral("Cannot decode file \"%1\". JPEG error #").arg(text)},
      {"deleted after adding", 1, QStringLiteral("Cannot open file \"%1\". ").arg(gone)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QByteArray thumbnail;
    const QString message = ErrorMessageOf([&] { Generate(row.Index, &thumbnail); });
    EXPECT_TRUE(message.startsWith(row.Start)) << message.toStdString();
    EXPECT_TRUE(thumbnail.isEmpty());
  }
}

TEST_F(APhotoGenerator, refusesATargetSizeTooLargeToHold) {
  // With large portrait resize a 1 x 60000 strip in a 1024 box would be 1024 x 61440000.
  Add(Write(QStringLiteral("strip.jpg"), MakeJpeg(1, 60000)));
  Album.Settings().PhotoWidth = 1024;
  Global.LargePortraitResize = true;
  const auto error = FailureOf([&] { Generate(0, nullptr); });
  ASSERT_TRUE(error) << "no error";
  EXPECT_TRUE(error->message().startsWith(QStringLiteral("Cannot resize \"")))
      << error->message().toStdString();
  EXPECT_TRUE(error->message().contains(QStringLiteral("1024 x 61440000 pixels")))
      << error->message().toStdString();
}

TEST_F(APhotoGenerator, makesTwoDecodableImagesOfTheRightSizeFromEveryCorpusPhoto) {
  FOTOLOOM_REQUIRE_CORPUS(folder, "photos");
  const QStringList names = QDir(folder).entryList(
      {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty());
  Album.Settings().SetThumbSize(TPhotoSize::Small);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString path = folder + QStringLiteral("/") + name;
    Album.Photographs.Clear();
    Add(path);
    const TJpegSize source = ReadJpegSize(ReadWholeFile(path), path);
    TSizeRules rules;
    rules.ThumbWidth = 80;
    rules.ThumbHeight = 60;
    const TPhotoSizes expected = ComputePhotoSizes(source.Width, source.Height, rules);
    QByteArray thumbnail;
    const std::optional<QByteArray> photo = Generate(0, &thumbnail);
    ASSERT_TRUE(photo.has_value());
    const TPixelImage decodedPhoto = DecodeJpeg(*photo, QStringLiteral("photo"));
    const TPixelImage decodedThumb = DecodeJpeg(thumbnail, QStringLiteral("thumbnail"));
    EXPECT_EQ(decodedPhoto.Width, expected.PhotoWidth);
    EXPECT_EQ(decodedPhoto.Height, expected.PhotoHeight);
    EXPECT_EQ(decodedThumb.Width, expected.ThumbWidth);
    EXPECT_EQ(decodedThumb.Height, expected.ThumbHeight);
  }
}

TEST_F(APhotoGenerator, survivesEveryMalformedCorpusFile) {
  FOTOLOOM_REQUIRE_CORPUS(folder, "malformed");
  // What the library makes of the files the decisions above are about; every other file only
  // has to give an image or a FotoloomError.
  const struct {
    const char* File;
    const char* ErrorPart;  // nullptr: an image is expected
  } decided[] = {
      {"syn-truncated-after-sos-header.jpg", nullptr},
      {"syn-truncated-mid-scan.jpg", nullptr},
      {"syn-truncated-no-eoi.jpg", nullptr},
      {"ljtseed-turbo-dht-bad-huffman.jpg", nullptr},
      {"ljtseed-github389-bad-sos.jpg", nullptr},
      {"es-corrupted.jpg", nullptr},
      {"ljtseed-cmyk-testorig_rot180.jpg", nullptr},  // YCCK with an Adobe marker
      {"syn-sof-65000x65000-bomb.jpg", "The image is 65000 x 65000 pixels"},
      {"syn-not-a-jpeg-text.jpg", ": Not a JPEG file"},
      {"ljtseed-12bit-random12_99x92.jpg",
       ". It uses 12 bits per sample, which Fotoloom cannot read; saving it as an ordinary 8-bit "
       "JPEG helps."},
  };
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (name.endsWith(QStringLiteral(".md"))) continue;
    SCOPED_TRACE(name.toStdString());
    Album.Photographs.Clear();
    Add(folder + QStringLiteral("/") + name);
    QByteArray thumbnail;
    std::optional<QByteArray> photo;
    const auto error = FailureOf([&] { photo = Generate(0, &thumbnail); });
    const QString failure = error ? error->message() : QString();
    if (!error) {
      ASSERT_TRUE(photo.has_value());
      EXPECT_FALSE(thumbnail.isEmpty());
    } else {
      EXPECT_TRUE(
          failure.startsWith(QStringLiteral("Cannot decode file \"%1/%2\". ").arg(folder, name)))
          << failure.toStdString();
      EXPECT_TRUE(thumbnail.isEmpty());
    }
    for (const auto& row : decided) {
      if (name != QLatin1String(row.File)) continue;
      if (row.ErrorPart == nullptr)
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
      else
        EXPECT_TRUE(failure.contains(QLatin1String(row.ErrorPart))) << failure.toStdString();
    }
  }
}

namespace {

// A job for the file written under name, in the default boxes.
TPhotoJob EstimateJob(const QString& path, TRotation rotation = TRotation::None) {
  TPhotoJob job;
  job.FileName = path;
  job.Rotation = rotation;
  return job;
}

}  // namespace

TEST_F(APhotoGenerator, estimatesWhatAJobHoldsFromTheHeaderAlone) {
  const QString baseline = Write(QStringLiteral("b.jpg"), MakeJpeg(1001, 603));
  const QString progressive = Write(QStringLiteral("p.jpg"), MakeProgressiveJpeg(1001, 603));
  const TPhotoJobEstimate b = EstimatePhotoJob(EstimateJob(baseline));
  const TPhotoJobEstimate p = EstimatePhotoJob(EstimateJob(progressive));
  const std::int64_t coefficients =
      ReadJpegDecodeFootprint(ReadWholeFile(progressive), progressive).DecoderBytes -
      ReadJpegDecodeFootprint(ReadWholeFile(baseline), baseline).DecoderBytes;
  // The same pipeline behind both: the progressive file holds its coefficients besides. The
  // files are read as they are decoded, so neither holds its bytes.
  EXPECT_EQ(p.MemoryBytes, b.MemoryBytes + coefficients);
  EXPECT_GT(p.Work, b.Work);
  // A resampled photograph never holds the source whole: far less than its 11.5 MB of pixels.
  const QString large = Write(QStringLiteral("l.jpg"), MakeJpeg(2400, 1600));
  EXPECT_LT(EstimatePhotoJob(EstimateJob(large)).MemoryBytes, 2400 * 1600 * 3 / 2);
}

TEST_F(APhotoGenerator, estimatesTheWholeSourceWhereThePhotographIsTheSourceItself) {
  // Smaller than the 640 x 480 box: the photograph is the source, held whole, and a quarter
  // turn holds it twice (a square, so that both make the same thumbnail).
  const QString small = Write(QStringLiteral("s.jpg"), MakeJpeg(300, 300));
  const std::int64_t pixels = 300 * 300;
  const TPhotoJobEstimate plain = EstimatePhotoJob(EstimateJob(small));
  const TPhotoJobEstimate turned = EstimatePhotoJob(EstimateJob(small, TRotation::Right));
  const TPhotoJobEstimate halfTurned = EstimatePhotoJob(EstimateJob(small, TRotation::UpsideDown));
  EXPECT_GE(plain.MemoryBytes, pixels * 3);
  EXPECT_EQ(turned.MemoryBytes - plain.MemoryBytes, pixels * 3);
  EXPECT_EQ(halfTurned.MemoryBytes, plain.MemoryBytes);
}

TEST_F(APhotoGenerator, estimatesFromAHeaderFarIntoTheFileAndFromAnyFileWithoutFailing) {
  const QByteArray progressive = MakeProgressiveJpeg(800, 600);
  const QString near = Write(QStringLiteral("near.jpg"), progressive);
  // Metadata past the start that is read first, so the header is found in the whole file.
  const QString far = Write(QStringLiteral("far.jpg"), WithSegmentsAhead(progressive, 200'000));
  const TPhotoJobEstimate n = EstimatePhotoJob(EstimateJob(near));
  const TPhotoJobEstimate f = EstimatePhotoJob(EstimateJob(far));
  EXPECT_EQ(f.MemoryBytes, n.MemoryBytes);
  EXPECT_GT(f.Work, n.Work);

  const struct {
    const char* Name;
    QString Path;
    bool Missing;
    std::int64_t AtLeast;
  } rows[] = {
      {"a missing photograph costs nothing", Dir.filePath(QStringLiteral("gone.jpg")), true, 0},
      {"a file that is not a JPEG", Write(QStringLiteral("notes.jpg"), QByteArray(5000, 'x')),
       false, 0},
      {"a file that is not there", Dir.filePath(QStringLiteral("absent.jpg")), false, 0},
      {"a folder", Dir.path(), false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TPhotoJob job = EstimateJob(row.Path);
    job.Missing = row.Missing;
    const TPhotoJobEstimate estimate = EstimatePhotoJob(job);
    EXPECT_GE(estimate.MemoryBytes, row.AtLeast);
    EXPECT_LT(estimate.MemoryBytes, row.AtLeast + 2 * 1024 * 1024);
    if (row.Missing) {
      EXPECT_EQ(estimate.MemoryBytes, 0);
    }
  }
}
