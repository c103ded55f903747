#pragma once
// Who runs the process, as the Windows user name stood for it.
#include <QString>

namespace Os {

// The login name of the process's user (the password database, else LOGNAME / USER); empty when unknown.
QString userName();

}  // namespace Os
