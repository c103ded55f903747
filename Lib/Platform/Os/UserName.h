#pragma once
// Who runs the process, as the Windows user name stood for it, and his home folder.
#include <QString>

namespace Os {

// The login name of the process's user (the password database, else LOGNAME / USER); empty when unknown.
QString userName();

// The home folder of the process's user as the password database has it, never $HOME (which su, sudo or a
// session may have set to another user's); empty when the database has no entry for him.
QString homeFolder();

}  // namespace Os
