#pragma once
// The program's open database and its SQL execution components, taken from the program-wide values.
#include "romo2/ProgramValues.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>

namespace ProgramDb {

// The database object of DbMode 0 / 1. Throws VbError 91 when DbObject holds no object of that kind.
Db::OraDatabase& oraDatabase(const ProgramValues& values);
Db::AdoConnection& adoConnection(const ProgramValues& values);

// The program-wide components, made on first use and pointed at DbObject for this call. Throw VbError 91 as
// above.
ExecSQL& execSql(ProgramValues& values);
AdoExecSQL& adoExecSql(ProgramValues& values);

// A read-only result set of sql on its first row, through the component of DbMode: ExecSQL's DynasetCreate or
// AdoExecSQL's RecordsetCreate. Throws VbError when the statement is refused (the component has reported it)
// or DbMode is neither 0 nor 1.
std::unique_ptr<Db::Recordset> openReadOnly(ProgramValues& values, const QString& sql);

// A user's text as an SQL literal: in apostrophes, every apostrophe inside doubled (the empty text too).
QString quoted(const QString& text);

}  // namespace ProgramDb
