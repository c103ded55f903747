// The start of the X session says which step failed and what it saw there.
#include "TestSupport/EnvGuard.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/XSession.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// A window manager that cannot take the display: the start names it, how it ended and what it wrote.
TEST(XSession, AFailedStartNamesTheStepAndWhatTheToolSaid) {
  TempDir bin;
  const QString openbox = bin.write(QStringLiteral("openbox"), "#!/bin/sh\necho 'no screens to manage' >&2\nexit 3\n");
  ASSERT_TRUE(QFile::setPermissions(openbox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const EnvGuard path("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
  XSession x;
  const ::testing::AssertionResult started = x.start();
  ASSERT_FALSE(started);
  EXPECT_THAT(started.message(), HasSubstr("openbox on :"));
  EXPECT_THAT(started.message(), HasSubstr("exit code 3"));
  EXPECT_THAT(started.message(), HasSubstr("no screens to manage"));
}

}  // namespace
