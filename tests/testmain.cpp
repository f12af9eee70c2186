#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// Every test program runs with its own settings folder so that no test reads or writes the
// real user's settings.
int main(int argc, char** argv) {
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
