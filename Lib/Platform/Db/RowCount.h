#pragma once
// The count of rows a statement processed, as the database objects hand it on.
#include <QtGlobal>

namespace Db {

// The rows a statement processed when the server does not tell them: SQL Server with NOCOUNT on, or a driver that
// keeps no count (ADO's RecordsAffected is -1 then). Never 0: a caller that decides on the count reads what it
// needs instead.
constexpr qint64 UnknownRowCount = -1;

}  // namespace Db
