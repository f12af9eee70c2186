/*
 * Tests TTips, which reads tips from an INI file (Count under [Info], TipN under [Tips]) and hands
 * them out in turn, starting after a stored index. The SomeTips fixture writes that file into a
 * temporary folder, and Show calls NextTip a given number of times. The tests cover wrapping to
 * the first tip, the index left behind, the error text for tips that cannot be read, reading the
 * file again for each tip, cutting long tips, indexes at the integer limits, and the shipped tips
 * file.
 */
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "desktop/tips.h"
#include "testsupport.h"

namespace {

class SomeTips : public ::testing::Test {
 protected:
  QString Write(const QByteArray& ini) {
    const QString path = Dir.filePath(QStringLiteral("tips.ini"));
    WriteBytes(path, ini);
    return path;
  }
  static QStringList Show(TTips& tips, int count) {
    QStringList shown;
    for (int i = 0; i < count; ++i) shown << tips.NextTip();
    return shown;
  }
  QTemporaryDir Dir;
};

const QByteArray kThreeTips =
    "[Info]\r\nCount=3\r\n[Tips]\r\nTip0=First tip\r\nTip1=Second tip\r\nTip2=Third tip\r\n";

}  // namespace

// StartIndex is the tip last shown (-1 for none), and GetTipIndex afterwards is the tip just
// shown. Starting at 0 shows tips 1 and 2 and leaves 2; a start of 7, past three tips, restarts at
// 0.
TEST_F(SomeTips, cycleFromTheTipAfterTheLastShownAndWrapToTheFirst) {
  struct TRow {
    const char* Name;
    int StartIndex;
    QStringList Expected;
    int IndexAfter;
  } rows[] = {
      {"first run starts with tip 0", -1, {"First tip", "Second tip", "Third tip", "First tip"}, 0},
      {"next run starts after the stored tip", 0, {"Second tip", "Third tip"}, 2},
      {"a stored index past the last tip starts again at 0", 7, {"First tip"}, 0},
      {"the last tip is followed by the first", 2, {"First tip"}, 0},
  };
  const QString path = Write(kThreeTips);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TTips tips(row.StartIndex, path);
    EXPECT_EQ(tips.TipCount(), 3);
    EXPECT_EQ(Show(tips, static_cast<int>(row.Expected.size())), row.Expected);
    EXPECT_EQ(tips.GetTipIndex(), row.IndexAfter);
  }
}

// A missing, non-numeric or zero Count gives TipCount 0, yet Tip0 is still shown on every call
// when it exists. With Count 2 and no Tip1, the second call gives the error text and the third
// wraps to Tip0.
TEST_F(SomeTips, sayErrorLoadingTipsForWhatCannotBeRead) {
  const QString error = QStringLiteral("Error loading tips.");
  struct TRow {
    const char* Name;
    QByteArray Ini;  // empty: no file at all
    int Count;
    QStringList Expected;
  } rows[] = {
      {"no file", {}, 0, {error, error}},
      {"a counted tip without its key",
       "[Info]\nCount=2\n[Tips]\nTip0=Only one\n",
       2,
       {"Only one", error, "Only one"}},
      {"no count but a tip 0", "[Tips]\nTip0=Alone\n", 0, {"Alone", "Alone"}},
      {"a count that is not a number",
       "[Info]\nCount=three\n[Tips]\nTip0=A\nTip1=B\n",
       0,
       {"A", "A"}},
      {"a count of zero", "[Info]\nCount=0\n", 0, {error}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // isNull separates the {} rows, which mean no file at all, from a file that is merely empty.
    const QString path =
        row.Ini.isNull() ? Dir.filePath(QStringLiteral("absent.ini")) : Write(row.Ini);
    TTips tips(-1, path);
    EXPECT_EQ(tips.TipCount(), row.Count);
    EXPECT_EQ(Show(tips, static_cast<int>(row.Expected.size())), row.Expected);
  }
}

TEST_F(SomeTips, readTheFileAgainForEveryTipAndCutLongTips) {
  const QString path = Write(kThreeTips);
  TTips tips(-1, path);
  EXPECT_EQ(tips.NextTip(), QStringLiteral("First tip"));
  const QByteArray longTip(3000, 'x');
  // Only Tip1 is rewritten, so the next tip comes from the new file: the file is read again on
  // each call. The 3000 characters are cut to 2047.
  Write("[Info]\nCount=3\n[Tips]\nTip1=" + longTip + "\n");
  EXPECT_EQ(tips.NextTip(), QString(2047, u'x'));
}

TEST_F(SomeTips, surviveIndexesAtTheIntegerLimits) {
  const QString path = Write(kThreeTips);
  // From INT_MAX the next index wraps to tip 0, and a Count of INT_MIN still lets Tip0 be shown.
  TTips high(2147483647, path);
  EXPECT_EQ(high.NextTip(), QStringLiteral("First tip"));
  TTips low(-2147483647 - 1, Write("[Info]\nCount=-2147483648\n[Tips]\nTip0=Zero\n"));
  EXPECT_EQ(low.NextTip(), QStringLiteral("Zero"));
}

// The tips shipped with the application: every counted tip is there, one line of text each.
TEST(TheShippedTips, holdEveryCountedTip) {
  // FOTOLOOM_TIPS_INI comes from the build. Starting at -1, the i-th call shows tip i, and no tip
  // may be the error text or repeat an earlier one.
  const QString path = QStringLiteral(FOTOLOOM_TIPS_INI);
  TTips tips(-1, path);
  EXPECT_GE(tips.TipCount(), 12);
  QStringList seen;
  for (int i = 0; i < tips.TipCount(); ++i) {
    const QString tip = tips.NextTip();
    EXPECT_EQ(tips.GetTipIndex(), i);
    EXPECT_NE(tip, TTips::ErrorText()) << "tip " << i;
    EXPECT_FALSE(seen.contains(tip)) << "tip " << i << " repeats an earlier one";
    seen << tip;
  }
}
