#pragma once
// Read-only result sets on the program's open database, as every list of the program reads: an Oracle dynaset
// that keeps trailing blanks, or a SQL Server recordset.
#include "Platform/Db/Recordset.h"
#include "Rowkeep/RowkeepValues.h"

#include <memory>

namespace RowkeepDb {

// The dynaset options of every read: read-only, no cache, trailing blanks kept.
inline constexpr int ReadOnlyNoCache = 14;
// The servers' numbers of a row that another connection holds locked.
inline constexpr int OracleRowLocked = 54;
inline constexpr int SqlServerLockTimeout = 1222;

// Throws Vb::VbError when the database refuses the statement or none is open.
std::unique_ptr<Db::Recordset> openReadOnly(RowkeepValues& values, const QString& sql);

}  // namespace RowkeepDb
