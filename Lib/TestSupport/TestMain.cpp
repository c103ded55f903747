#include <QApplication>
#include <QCoreApplication>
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
  // folder of its own rather than in the user's one.
  const QTemporaryDir marks;
  if (qEnvironmentVariableIsEmpty("ROMO_MARK_FOLDER"))
    qputenv("ROMO_MARK_FOLDER", QFile::encodeName(marks.filePath(QStringLiteral("marks"))));
  const std::unique_ptr<QCoreApplication> app = onlyListing(argc, argv)
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
