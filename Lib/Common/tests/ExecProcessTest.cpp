/*
 * Tests cmfExecProcess::ShellExec. In exec mode 1 it must not return until the started command has
 * ended. Failures to start reach the caller as a VbError.
 */
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "Common/cmfExecProcess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The command sleeps before writing, so the file would be missing if ShellExec returned as soon as
// the command started.
TEST(ShellExec, ReturnsOnlyAfterTheProgramHasEnded) {
  TempDir dir;
  Common::cmfExecProcess process;
  process.setExecMode(1);
  process.setProcPath(
      QStringLiteral("/bin/sh -c \"sleep 0.2; echo done > '%1'\"").arg(dir.file(QStringLiteral("out"))));
  process.ShellExec();
  EXPECT_EQ(dir.read(QStringLiteral("out")), QByteArray("done\n"));
}

TEST(ShellExec, FailuresToStartReachTheCaller) {
  Common::cmfExecProcess process;
  // A program that does not exist raises 53 and an empty path raises 5.
  for (const auto& [command, number] : {std::pair{QStringLiteral("/no/such/program"), 53}, std::pair{QString(), 5}}) {
    process.setProcPath(command);
    try {
      process.ShellExec();
      ADD_FAILURE() << command.toStdString() << " returned";
    } catch (const Vb::VbError& error) {
      EXPECT_EQ(error.number(), number) << command.toStdString();
    }
  }
}

}  // namespace
