/*
 * Checks where FindDataFile looks for a named file, given an executable folder. It looks in that
 * folder first, then in share/fotoloom under the folder's parent. It returns an empty string when
 * neither place holds the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/datafiles.h"
#include "testsupport.h"

TEST(ADataFile, isFoundBesideTheExecutableFirstThenInTheSharedFolder) {
  QTemporaryDir root;
  const QDir dir(root.path());
  ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(dir.mkpath(QStringLiteral("share/fotoloom")));
  const QString bin = dir.filePath(QStringLiteral("bin"));
  const QString shared = dir.filePath(QStringLiteral("share/fotoloom/tips.ini"));

  EXPECT_EQ(FindDataFile(QStringLiteral("tips.ini"), bin), QString()) << "neither place";
  WriteBytes(shared, "[Tips]");
  EXPECT_EQ(FindDataFile(QStringLiteral("tips.ini"), bin), shared);
  WriteBytes(bin + QStringLiteral("/tips.ini"), "[Tips]");
  EXPECT_EQ(FindDataFile(QStringLiteral("tips.ini"), bin), bin + QStringLiteral("/tips.ini"));

  // A folder that carries the file's name is passed over, so the result stays empty.
  ASSERT_TRUE(dir.mkpath(QStringLiteral("bin/schemes.ini")));
  EXPECT_EQ(FindDataFile(QStringLiteral("schemes.ini"), bin), QString()) << "a folder is no file";
}
