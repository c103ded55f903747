#pragma once
// Every SQL Server read of the programs: opening a result set for a SELECT, and writing a dotted table name as
// a bracketed name.
#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>

namespace ModConstSQLSVR {

// An open read-only recordset of statement with a dynamic cursor, on its first row (at EOF when there is no
// row). It reads on the given connection, so it sees the connection's open transaction. Throws Vb::VbError when
// the statement is refused; the connection's Errors then hold the server's errors.
std::unique_ptr<Db::Recordset> fncOpenRecordset(Db::AdoConnection& connection, const QString& statement);

// "SALES.dbo.ORDERS" gives "[SALES].[dbo].[ORDERS]"; a further "." stays in the last part. A name with one "."
// gives two bracketed parts, one without "." one. A "]" inside a part is doubled.
QString fncBracketName(const QString& name);

}  // namespace ModConstSQLSVR
