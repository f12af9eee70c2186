/*
 * Checks ReadWindowState and WriteWindowState against a settings file in a fresh temporary folder
 * for each test. The tests cover where a window opens when nothing is stored, how position, size,
 * maximized state and the current tip survive a round trip, how stored texts that are not numbers
 * fall back on defaults, and how a window left off every screen is brought back. Reads always use
 * the 772 by 700 design size and the 1920 by 1080 primary screen, with that screen as the only one
 * unless a test passes others.
 */
#include <memory>

#include <QRect>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "desktop/windowstate.h"
#include "platform/settingsstore.h"

namespace {

const QSize kDesign(772, 700);
const QRect kPrimary(0, 0, 1920, 1080);

class AWindowState : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  // Declared after Dir, so the temporary folder exists before the store opens its file inside it.
  std::shared_ptr<TSettingsStore> Store =
      TSettingsStore::Open(Dir.filePath(QStringLiteral("settings.ini")));
  TSettingsKey Key(const QString& path) { return *Store->OpenKey(path, true); }
  TWindowState Read(const QList<QRect>& screens = {kPrimary}) {
    return ReadWindowState(*Store, kDesign, kPrimary, screens);
  }
};

}  // namespace

TEST_F(AWindowState, startsCentredInTheDesignSizeWithoutStoredValues) {
  const TWindowState state = Read();
  // Centred on the primary screen: (1920 - 772) / 2 = 574 and (1080 - 700) / 2 = 190.
  EXPECT_EQ(state.Geometry, QRect(574, 190, 772, 700));
  EXPECT_FALSE(state.Maximized);
  EXPECT_EQ(state.CurrentTip, -1);
  EXPECT_FALSE(state.SizeRemembered);
}

TEST_F(AWindowState, centresAWindowLargerThanTheScreenAtANegativePosition) {
  // (600 - 700) / 2 and (500 - 772) / 2, both rounded toward zero.
  const QRect small(0, 0, 500, 601);
  // The odd height 601 makes the rounding show: -99 / 2 is -49.5, which becomes -49, not -50.
  const TWindowState state = ReadWindowState(*Store, kDesign, small, {small});
  EXPECT_EQ(state.Geometry.topLeft(), QPoint(-136, -49));
}

TEST_F(AWindowState, roundTripsPositionSizeTipAndMaximizedState) {
  WriteWindowState(*Store, {QRect(40, 30, 900, 650), false, 4});
  TWindowState state = Read();
  EXPECT_EQ(state.Geometry, QRect(40, 30, 900, 650));
  EXPECT_FALSE(state.Maximized);
  EXPECT_EQ(state.CurrentTip, 4);
  EXPECT_TRUE(state.SizeRemembered);
  EXPECT_EQ(
      Key(QStringLiteral("Software/Fotoloom/Settings")).ReadString(QStringLiteral("Maximized")),
      QStringLiteral("0"));

  // Closing maximized keeps the normal position of the earlier run.
  WriteWindowState(*Store, {QRect(0, 0, 1920, 1050), true, 5});
  state = Read();
  EXPECT_TRUE(state.Maximized);
  // The geometry is the normal position written before, not the 1920 by 1050 maximized one.
  EXPECT_EQ(state.Geometry, QRect(40, 30, 900, 650));
  EXPECT_EQ(state.CurrentTip, 5);
  EXPECT_EQ(
      Key(QStringLiteral("Software/Fotoloom/Settings")).ReadString(QStringLiteral("Maximized")),
      QStringLiteral("1"));
}

TEST_F(AWindowState, takesDefaultsForValuesThatAreNotNumbers) {
  const TSettingsKey settings = Key(QStringLiteral("Software/Fotoloom/Settings"));
  const TSettingsKey position = Key(QStringLiteral("Software/Fotoloom/WindowPos"));
  settings.WriteString(QStringLiteral("CurrentTip"), QStringLiteral("two"));
  settings.WriteString(QStringLiteral("Maximized"), QStringLiteral("-3"));
  position.WriteString(QStringLiteral("Top"), QStringLiteral("$10"));
  position.WriteString(QStringLiteral("Left"), QStringLiteral("100"));
  position.WriteString(QStringLiteral("Width"), QString());
  position.WriteString(QStringLiteral("Height"), QStringLiteral("12.5"));
  const TWindowState state = Read();
  EXPECT_EQ(state.CurrentTip, -1);
  EXPECT_TRUE(state.Maximized);  // any number other than 0
  // Left and Top fall back one by one: Left keeps 100 while Top takes the centred 190. With
  // neither Width nor Height usable, the design size is taken and SizeRemembered stays false.
  EXPECT_EQ(state.Geometry, QRect(100, 190, 772, 700));
  EXPECT_FALSE(state.SizeRemembered);
}

TEST_F(AWindowState, bringsAWindowLeftOnARemovedScreenOntoThePrimaryScreen) {
  const QRect second(1920, 0, 1280, 1024);
  struct TRow {
    const char* Name;
    QRect Stored;
    QList<QRect> Screens;
    QRect Expected;
  } rows[] = {
      {"on the second screen while it is there",
       QRect(2000, 100, 800, 600),
       {kPrimary, second},
       QRect(2000, 100, 800, 600)},
      {"on the second screen after it was removed",
       QRect(2000, 100, 800, 600),
       {kPrimary},
       QRect(560, 240, 800, 600)},
      {"far above every screen",
       QRect(100, -5000, 800, 600),
       {kPrimary},
       QRect(560, 240, 800, 600)},
      {"larger than the primary screen is put at its corner",
       QRect(5000, 5000, 2500, 1200),
       {kPrimary},
       QRect(0, 0, 2500, 1200)},
      {"title bar partly on screen stays",
       QRect(-700, -4, 800, 600),
       {kPrimary},
       QRect(-700, -4, 800, 600)},
      {"only a sliver of the title bar on screen moves",
       QRect(1900, 100, 800, 600),
       {kPrimary},
       QRect(560, 240, 800, 600)},
  };
  // Each row writes its own state first, so no row reads what the row before left.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    WriteWindowState(*Store, {row.Stored, false, 0});
    EXPECT_EQ(Read(row.Screens).Geometry, row.Expected);
  }
}
