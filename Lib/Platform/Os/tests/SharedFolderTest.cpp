#include "Platform/Os/SharedFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file made in a folder that everyone may write and whose group the maker is not in (the system's temporary
// folder, for any user but root) keeps its mode: the maker's own group does not share that folder.
TEST(SharedFolder, AFileInAFolderOfAnotherGroupStaysPrivate) {
  const QByteArray folder = "/tmp";
  struct stat status {};
  ASSERT_EQ(::stat(folder.constData(), &status), 0);
  std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
  ASSERT_EQ(::getgroups(static_cast<int>(groups.size()), groups.data()), static_cast<int>(groups.size()));
  const bool member = ::getegid() == status.st_gid ||
                      std::find(groups.begin(), groups.end(), status.st_gid) != groups.end();
  if (::geteuid() == 0 || member || (status.st_mode & S_IWGRP) == 0) {
    GTEST_SKIP() << "needs a user who is no member of the group of " << folder.constData();
  }
  QByteArray path = folder + "/shared-folder-test.XXXXXX";
  const int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(Os::shareWithFolderGroup(fd, QFile::decodeName(path)));
  struct stat file {};
  ASSERT_EQ(::fstat(fd, &file), 0);
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  ::close(fd);
  ::unlink(path.constData());
}

}  // namespace
