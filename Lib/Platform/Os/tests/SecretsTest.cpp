#include "Platform/Os/Secrets.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child, so that the test process keeps its own limits.
TEST(Secrets, AProtectedProcessWritesNoCoreDump) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Secrets::protectProcess();
    rlimit core{};
    const bool noCore = ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
    ::_exit(noCore && ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Secrets, ANewFileIsOpenToNoOneElseWhateverTheUmask) {
  const struct {
    bool (*create)(const QString&);
    mode_t mode;
  } cases[] = {{Secrets::createGroupReadable, 0640}, {Secrets::createPrivate, 0600}};
  for (const auto& c : cases) {
    TempDir dir;
    const mode_t old = ::umask(0);
    const bool created = c.create(dir.file("secret"));
    ::umask(old);
    ASSERT_TRUE(created);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("secret")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
    EXPECT_EQ(status.st_size, 0);
    EXPECT_FALSE(c.create(dir.file("secret")));
  }
}

}  // namespace
