// fotoloom-sample-photos OUTDIR: draws a dozen photographs in code (landscape, portrait and
// square; gradients and simple shapes a person recognises at thumbnail size), with IPTC titles
// and captions and EXIF dates, so that a sample album can be made without any image files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDir>

#include "generator/jpegcodec.h"
#include "platform/files.h"
#include "platform/fotoloomerror.h"
#include "tools/metadatawriter.h"

namespace {

// Channels are 0..255 held as doubles; Render rounds and clamps them to bytes.
struct TRgb {
  double R, G, B;
};

// A colour for the point (u, v), both running 0..1 over the picture, u to the right.
using TPainter = std::function<TRgb(double u, double v)>;

// Linear blend from a at t = 0 to b at t = 1. Because t is clamped, painters may pass values
// outside that range, such as Sunset's v / 0.6 for v above 0.6.
TRgb Mix(TRgb a, TRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

double Distance(double u, double v, double cu, double cv) {
  return std::hypot(u - cu, v - cv);
}

// Order matters: the sun disc at (0.5, 0.6) is drawn before the sea below v = 0.6 overwrites it,
// so only its upper half shows above the horizon.
TRgb Sunset(double u, double v) {
  TRgb sky = Mix({40, 30, 110}, {250, 140, 60}, v / 0.6);
  if (Distance(u, v, 0.5, 0.6) < 0.12) sky = {255, 220, 90};
  if (v > 0.6) sky = Mix({250, 120, 50}, {20, 30, 80}, (v - 0.6) / 0.4);
  return sky;
}

// The near ridge, between 0.65 and 0.75, is tested first so it covers the far one, which lies
// between 0.45 and 0.6.
TRgb Mountains(double u, double v) {
  const double far = 0.45 + 0.15 * std::abs(std::sin(u * 7.0));
  const double near = 0.65 + 0.1 * std::abs(std::sin(u * 4.0 + 1.0));
  if (v > near) return {40, 90, 50};
  if (v > far) return Mix({110, 110, 140}, {80, 80, 110}, (v - far) * 4);
  return Mix({120, 170, 230}, {210, 230, 250}, v / far);
}

TRgb Checkerboard(double u, double v) {
  // Eight cells each way; the parity of column plus row picks dark or light.
  const bool dark = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
  return dark ? TRgb{30, 30, 30} : TRgb{230, 230, 220};
}

TRgb Target(double u, double v) {
  // Rings one twelfth of the picture wide, counted out from the centre; ring 0 is red.
  const int ring = static_cast<int>(Distance(u, v, 0.5, 0.5) * 12);
  return ring % 2 == 0 ? TRgb{200, 30, 30} : TRgb{245, 245, 245};
}

TRgb ColourWheel(double u, double v) {
  const double angle = std::atan2(v - 0.5, u - 0.5);
  // With the factor 2.2 the radius reaches 1 at a distance of about 0.45, so the hue is full from
  // there outward and fades to white at the centre.
  const double radius = std::min(1.0, Distance(u, v, 0.5, 0.5) * 2.2);
  // 2.094 radians, a third of a turn, offsets the three channels so they peak at different angles.
  const TRgb hue{127.5 + 127.5 * std::cos(angle), 127.5 + 127.5 * std::cos(angle - 2.094),
                 127.5 + 127.5 * std::cos(angle + 2.094)};
  return Mix({255, 255, 255}, hue, radius);
}

TRgb Lighthouse(double u, double v) {
  if (v > 0.8) return Mix({30, 70, 140}, {10, 30, 70}, (v - 0.8) * 5);
  // The tower widens downward by 0.05 per unit of v from a half-width of 0.06 at v = 0.25. Its
  // bands alternate every tenth of the height.
  if (std::abs(u - 0.5) < 0.06 + (v - 0.25) * 0.05 && v > 0.25) {
    return static_cast<int>(v * 10) % 2 == 0 ? TRgb{220, 30, 30} : TRgb{250, 250, 250};
  }
  if (v < 0.25 && v > 0.18 && std::abs(u - 0.5) < 0.05) return {255, 230, 120};
  return Mix({150, 200, 240}, {230, 240, 255}, v);
}

TRgb Stripes(double u, double) {
  static const TRgb colours[] = {{230, 50, 50}, {240, 150, 40}, {240, 220, 60},
                                 {70, 180, 80}, {60, 110, 220}, {130, 70, 180}};
  // min keeps u = 1.0 on the last colour instead of indexing past the six.
  return colours[std::min(5, static_cast<int>(u * 6))];
}

TRgb Forest(double u, double v) {
  // Seven tree columns: local is the position across the current column, and each column's tree
  // top comes from its index.
  const double local = std::fmod(u * 7.0, 1.0);
  const double treeTop = 0.3 + 0.1 * std::abs(std::sin(std::floor(u * 7.0) * 2.3));
  // A triangle whose half-width grows by 0.8 per unit of v below the tree top.
  if (v > treeTop && std::abs(local - 0.5) < (v - treeTop) * 0.8) return {30, 100 + v * 60, 40};
  if (v > 0.85) return {90, 70, 40};
  return Mix({180, 220, 255}, {240, 250, 255}, v);
}

TRgb Dunes(double u, double v) {
  const double ridge = 0.5 + 0.12 * std::sin(u * 9.0) + 0.05 * std::sin(u * 23.0);
  if (v < ridge) return Mix({100, 160, 230}, {250, 230, 200}, v / ridge);
  return Mix({240, 190, 110}, {180, 120, 60}, (v - ridge) * 2);
}

TRgb Window(double u, double v) {
  const bool frame = std::abs(u - 0.5) < 0.03 || std::abs(v - 0.5) < 0.03 || u < 0.06 || u > 0.94 ||
                     v < 0.06 || v > 0.94;
  return frame ? TRgb{250, 250, 245} : Mix({120, 180, 240}, {40, 90, 180}, v);
}

TRgb Moon(double u, double v) {
  // A crescent: the disc at (0.5, 0.35) minus the points within 0.16 of (0.58, 0.3).
  if (Distance(u, v, 0.5, 0.35) < 0.18 && Distance(u, v, 0.58, 0.3) > 0.16) return {250, 245, 210};
  // A sine hash per pixel, where only fractions above 0.995 become stars. Since fmod keeps the
  // sign of a negative argument, negative values never do.
  const bool star = std::fmod(std::sin(u * 913.0 + v * 517.0) * 43758.5, 1.0) > 0.995;
  return star ? TRgb{255, 255, 255} : Mix({10, 10, 40}, {30, 30, 80}, v);
}

TRgb Grid(double u, double v) {
  // Lines at every tenth of the picture, each 8% of a cell thick.
  const bool line = std::fmod(u * 10, 1.0) < 0.08 || std::fmod(v * 10, 1.0) < 0.08;
  return line ? TRgb{40, 40, 40} : Mix({250, 210, 90}, {90, 200, 170}, (u + v) / 2);
}

struct TSample {
  const char* FileName;
  int Width;
  int Height;
  TPainter Painter;
  const char* ExifDate;  // empty: no EXIF date
  const char* Headline;  // empty together with Caption: no IPTC data at all
  const char* Caption;
};

// The checkers texts hold &, <, > and quotes and the colourwheel headline has non-ASCII letters,
// so escaping and UTF-8 handling get exercised. moon.jpg has no date and grid_2004.jpg no IPTC
// data.
const TSample kSamples[] = {
    {"sunset.jpg", 800, 533, Sunset, "2004:06:01 20:45:00", "Sunset over the bay",
     "The sun went down behind the harbour wall."},
    {"mountains.jpg", 1024, 683, Mountains, "2004:06:03 09:10:00", "Mountains",
     "Two ranges, the far one blue."},
    {"lighthouse.jpg", 480, 720, Lighthouse, "2004:06:02 11:30:00", "The lighthouse",
     "Red and white,\nseen from the beach."},
    {"checkers.jpg", 600, 600, Checkerboard, "2004:05:30 15:00:00", "Fish & Chips <fresh>",
     "A café table: \"checked\" cloth & all."},
    {"target.jpg", 500, 500, Target, "2004:05:29 12:00:00", "Target practice", ""},
    {"colourwheel.jpg", 640, 640, ColourWheel, "2004:06:05 18:00:00", "Été à Paris",
     "Colours of a summer evening."},
    {"stripes.jpg", 720, 480, Stripes, "2004:06:04 10:00:00", "", "Bunting on the pier."},
    {"forest.jpg", 640, 960, Forest, "2004:06:06 08:15:00", "Forest path", "Pines, mostly."},
    {"dunes.jpg", 900, 450, Dunes, "2004:06:07 16:20:00", "Dunes", "Wind-shaped sand."},
    {"window.jpg", 300, 400, Window, "2004:06:08 13:05:00", "Window", "A small picture."},
    {"moon.jpg", 800, 600, Moon, "", "Moonrise", "No date on this one."},
    {"grid_2004.jpg", 160, 120, Grid, "2004:06:09 07:00:00", "", ""},
};

TPixelImage Render(const TSample& sample) {
  TPixelImage image = TPixelImage::Allocate(sample.Width, sample.Height);
  std::uint8_t* rgb = image.Pixels.data();
  std::size_t k = 0;
  for (int y = 0; y < sample.Height; ++y) {
    for (int x = 0; x < sample.Width; ++x) {
      // Each pixel is sampled at its centre, so u and v stay strictly between 0 and 1.
      const TRgb c = sample.Painter((x + 0.5) / sample.Width, (y + 0.5) / sample.Height);
      for (double channel : {c.R, c.G, c.B}) {
        // Bytes go row by row as R, G, B, three per pixel, with k running over the whole buffer.
        rgb[k++] = static_cast<std::uint8_t>(std::clamp(std::lround(channel), 0L, 255L));
      }
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  // Exit code 2 for wrong usage, 1 for any FotoloomError, 0 on success.
  if (arguments.size() != 2) {
    std::fputs("Usage: fotoloom-sample-photos OUTDIR\n", stderr);
    return 2;
  }
  const QString folder = arguments[1];
  try {
    if (!QDir().mkpath(folder)) {
      throw FotoloomError(QStringLiteral("Could not create directory \"%1\"").arg(folder));
    }
    for (const TSample& sample : kSamples) {
      const QString path = QDir(folder).filePath(QString::fromUtf8(sample.FileName));
      // The JPEG is written first, and WriteMetadata then reopens it to replace its metadata.
      WriteFileAtomically(path, EncodeJpeg(Render(sample), 90));
      // Captions keep their lines apart with CR LF, as the album does.
      const QByteArray caption = QByteArray(sample.Caption).replace("\n", "\r\n");
      // Without a headline or caption no IPTC segment is made at all, as with grid_2004.jpg; the
      // UTF-8 character set record goes only with IPTC data.
      const bool hasIptc = *sample.Headline != '\0' || !caption.isEmpty();
      // Designated initialisers must follow the member order of TMetadataFields. An empty ExifDate
      // gives empty dates, which WriteMetadata leaves out.
      WriteMetadata(path, {.DateTime = sample.ExifDate,
                           .DateTimeOriginal = sample.ExifDate,
                           .HasIptc = hasIptc,
                           .Headline = sample.Headline,
                           .Caption = caption,
                           .Utf8CharacterSet = hasIptc});
    }
  } catch (const FotoloomError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
