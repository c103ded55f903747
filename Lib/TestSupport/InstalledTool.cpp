#include "TestSupport/InstalledTool.h"

#include <QStandardPaths>

::testing::AssertionResult installed(const QString& program) {
  if (!QStandardPaths::findExecutable(program).isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << program.toStdString()
                                       << " is not installed: scripts/install-deps installs what the tests need";
}
