#pragma once
// The modes and groups that a file written whole must come out with, whoever writes it and whatever his umask:
// a file replaced keeps the earlier one's mode and group (a private file no wider than 0600); a new one has the
// mode its writer asks for (the umask's for an ordinary file), and in a folder its group shares it is the group's
// to read and write (a private file excepted).
#include "Platform/Os/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// Runs write(path) for a file of that name in every case: a new file in a plain folder and in a group-shared
// folder whose files take its group, a file of mode 0600 replaced, and one of mode 0644 that belongs to another
// of the user's groups, each under the umasks 077 and 022. An earlier file holds earlier; write may throw, which
// fails the case. Each failure says the case and how the file stands.
::testing::AssertionResult writesTheRightModes(const QString& base, const QString& name, Os::NewFileMode newMode,
                                               const QByteArray& earlier,
                                               const std::function<void(const QString& path)>& write);
