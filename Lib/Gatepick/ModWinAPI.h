#pragma once
// Reading the connection entry that the user picked.
#include <QString>

#include "Gatepick/ConnectState.h"

namespace Gatepick::ModWinAPI {

// The connection file's values are read into a buffer of this many bytes, so at most one less reaches us.
inline constexpr int ProfileBufferSize = 256;

// Reads the entry into the state (user and password deciphered, service name and kind as stored; server and
// database name for a SQL Server entry) and tells whether it is complete. A missing file, a blank name or an
// incomplete entry shows the read failure, and a file the readers refuse shows it with the file named and why
// (ModFuc::fileReadFailure); an entry that cannot be read (a kind that is not a number, a SQL
// Server service name without a backslash, a value that does not decipher) is logged and shows the settings
// failure. Both give false.
bool GetDBConnect(ConnectState& state, const QString& name);

// Takes the service name of an entry of the kind into the state: for SQL Server (kind 1) also its server, up to
// the first backslash, and its database name behind it. Throws Vb::VbError 5 for a SQL Server service name
// without a backslash, 13 for a kind that is not a number.
void SetServiceName(ConnectState& state, const QString& serviceName, const QString& kind);

}  // namespace Gatepick::ModWinAPI
