/*
 * Checks the colour scheme file that ships with the program: its INI layout, the readability of
 * each scheme's colours, and that the build tree stages an identical copy from which a fresh user
 * library starts. Luminance and ContrastRatio implement the guidelines' contrast measure used by
 * the second test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "album/colorscheme.h"
#include "desktop/colourschemelibrary.h"
#include "platform/datafiles.h"
#include "platform/inifile.h"
#include "platform/settingsstore.h"

namespace {

// The path comes from a compile definition given to this test.
const QString kShippedFile = QStringLiteral(FOTOLOOM_SCHEMES_FILE);

// Relative luminance of a $00BBGGRR colour as the web content accessibility guidelines define
// it, from the sRGB channels.
double Luminance(TColor colour) {
  // Shift 0 picks red, 8 green and 16 blue; each byte becomes 0..1 and is linearised, e.g. 0x77 =
  // 119 gives 0.467, above 0.04045, so ((0.467 + 0.055) / 1.055)^2.4 ≈ 0.184.
  const auto linear = [&](int shift) {
    const double c = ((static_cast<std::uint32_t>(colour) >> shift) & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(0) + 0.7152 * linear(8) + 0.0722 * linear(16);
}

double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 added to both keeps black from giving zero; black on white is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(TheShippedSchemes, areAtLeastEightCompleteSchemesWithNamesOfTheirOwn) {
  const TIniFile seed = TIniFile::FromFile(kShippedFile);
  const int count = seed.ReadInteger(QStringLiteral("Schemes"), QStringLiteral("NumSchemes"), 0);
  EXPECT_GE(count, 8);
  // The Schemes section plus one SchemeN section per counted scheme, none beyond them.
  EXPECT_EQ(seed.Sections().size(), count + 1) << "no section beyond the ones counted";
  QSet<QString> names;
  for (int i = 0; i < count; ++i) {
    const QString section = QStringLiteral("Scheme%1").arg(i);
    SCOPED_TRACE(section.toStdString());
    const QString name = seed.ReadString(section, QStringLiteral("Name"), {});
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.contains(u'/')) << "the settings store could not keep it";
    // Names are compared case-folded because the settings store matches key names without regard
    // to case.
    EXPECT_FALSE(names.contains(name.toCaseFolded())) << name.toStdString();
    names.insert(name.toCaseFolded());
    for (const char* key : {"Page", "Text", "Link", "HLink"}) {
      const std::optional<QString> value = seed.Value(section, QString::fromLatin1(key));
      ASSERT_TRUE(value) << key;
      const std::optional<std::int32_t> colour = TIniFile::ParseInteger(*value);
      ASSERT_TRUE(colour) << key;
      // Any bit set above the low 24 fails, so only $00BBGGRR values pass.
      EXPECT_EQ(*colour & ~0xFFFFFF, 0) << key << ": a colour the choosers can show";
    }
  }
}

TEST(TheShippedSchemes, keepTextAndLinksReadableOnThePageColour) {
  // The measure itself, on pairs whose ratios are published with the guidelines.
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  // Grey 0x777777 has luminance about 0.184, giving 1.05 / 0.234 ≈ 4.48 against white.
  EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.005);

  QTemporaryDir dir;
  TColourSchemeLibrary library(TSettingsStore::Open(dir.filePath(QStringLiteral("settings.ini"))),
                               kShippedFile);
  library.Load();
  ASSERT_GE(library.Schemes().size(), 8u);
  for (const auto& scheme : library.Schemes()) {
    SCOPED_TRACE(scheme->Name.toStdString());
    // 4.5 is the guidelines' minimum for normal text, so the grey above, at 4.48, would just fail.
    EXPECT_GE(ContrastRatio(scheme->TextColor, scheme->PageColor()), 4.5) << "text";
    EXPECT_GE(ContrastRatio(scheme->LinkColor, scheme->PageColor()), 4.5) << "link";
    EXPECT_GE(ContrastRatio(scheme->HotLinkColor, scheme->PageColor()), 4.5) << "hover link";
  }
}

TEST(TheShippedSchemes, areStagedWhereTheBuildTreesProgramsFindThem) {
  const QString staged = FindDataFile(QStringLiteral("schemes.ini"));
  ASSERT_FALSE(staged.isEmpty()) << "schemes.ini is not staged in share/fotoloom";
  EXPECT_EQ(Bytes(staged), Bytes(kShippedFile));

  // The test main gives the user's settings store a folder of its own, empty at first.
  TColourSchemeLibrary library;
  library.Load();
  // The count read straight from the shipped file is what a library on the empty user store must
  // end up holding.
  const int shipped = TIniFile::FromFile(kShippedFile)
                          .ReadInteger(QStringLiteral("Schemes"), QStringLiteral("NumSchemes"), 0);
  EXPECT_EQ(library.Schemes().size(), static_cast<std::size_t>(shipped))
      << "the user's library starts as the shipped one";
}
