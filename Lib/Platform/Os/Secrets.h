#pragma once
// Keeps the passwords a process holds away from other users: out of core dumps and out of files they can read.
#include <QString>

namespace Secrets {

// Called first thing by a program that holds passwords: the process writes no core dump and other processes
// of the same user cannot attach to it or read its memory.
void protectProcess();

// Creates the file empty, readable and writable by its owner and readable by its group only, whatever the
// umask, so that what is written into it later never stands open to everyone. False, with errno set, when the file exists or cannot
// be made.
bool createGroupReadable(const QString& path);

// As createGroupReadable, readable and writable by its owner only: for a file that one program of the user
// writes for another to read.
bool createPrivate(const QString& path);

}  // namespace Secrets
