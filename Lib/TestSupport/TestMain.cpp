#include "Platform/Controls/HeldKeys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The build lists every test program's tests; a list needs no window system, whose start would only warn of
// what the build's environment lacks (a runtime folder).
bool onlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests run side by side as one user: each test process, and the programs it starts, mark running copies in a
  // folder of its own rather than in the user's one; beneath a folder that the environment names, if it names one,
  // since a test program started there beside others must still not meet their copies.
  const QString inherited = qEnvironmentVariable("ROMO_MARK_FOLDER");
  if (!inherited.isEmpty()) QDir().mkpath(inherited);
  const QTemporaryDir marks = inherited.isEmpty() ? QTemporaryDir()
                                                  : QTemporaryDir(QDir(inherited).filePath(QStringLiteral("test-XXXXXX")));
  qputenv("ROMO_MARK_FOLDER", QFile::encodeName(marks.filePath(QStringLiteral("marks"))));
  std::unique_ptr<QCoreApplication> app;
  if (onlyListing(argc, argv)) {
    app = std::make_unique<QCoreApplication>(argc, argv);
  } else {
    auto screens = std::make_unique<QApplication>(argc, argv);
    // As every program with windows does, so that the screens' tests hold keys as the programs do.
    Controls::HeldKeys::install(*screens);
    app = std::move(screens);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
