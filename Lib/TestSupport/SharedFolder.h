#pragma once
// A folder that a group of users shares, as a shared installation's is: the group may write to it. Its group is
// one of the user's groups other than his own where he has one (root may give any), so that a file that takes
// the folder's group shows that it does.
#include <QString>

#include <gtest/gtest.h>

#include <sys/types.h>

struct SharedFolder {
  QString path;
  gid_t group;
};

// Makes the folder at path with the mode (0770, or 02770 for one whose files inherit its group) and that group.
// Throws std::runtime_error when it cannot.
SharedFolder makeSharedFolder(const QString& path, mode_t mode);

// Whether the file at path is its group's to read and write, and has that group; a failure says how it stands.
::testing::AssertionResult isTheGroups(const QString& path, gid_t group);
