#pragma once
// Read-only result sets on the program's open database, as every list of the program reads: an Oracle dynaset
// that keeps trailing blanks, or a SQL Server recordset.
#include "Platform/Db/Recordset.h"
#include "Rowkeep/RowkeepValues.h"

#include <memory>

namespace RowkeepDb {

// Throws Vb::VbError when the database refuses the statement or none is open.
std::unique_ptr<Db::Recordset> openReadOnly(RowkeepValues& values, const QString& sql);

}  // namespace RowkeepDb
