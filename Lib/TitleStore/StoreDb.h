#pragma once
// The store context's open database and its SQL execution components.
#include "TitleStore/StoreContext.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>

namespace StoreDb {

// The database object of DbMode 0 / 1. Throws VbError 91 when DbObject holds no object of that kind.
Db::OraDatabase& oraDatabase(const StoreContext& store);
Db::AdoConnection& adoConnection(const StoreContext& store);

// The context's components, made on first use and pointed at DbObject for this call. Throw VbError 91 as above.
ExecSQL& execSql(StoreContext& store);
AdoExecSQL& adoExecSql(StoreContext& store);

// A read-only result set of sql on its first row, through the component of DbMode: ExecSQL's DynasetCreate or
// AdoExecSQL's RecordsetCreate. Throws the refusal, its number with its reason, when the statement is refused (the
// component has reported it), and VbError 91 when DbMode is neither 0 nor 1.
std::unique_ptr<Db::Recordset> openReadOnly(StoreContext& store, const QString& sql);

// A read-only result set of sql on its first row, opened on the database object itself, so it sees the
// object's open transaction: a read-only dynaset in DbMode 0, ModConstSQLSVR::fncOpenRecordset in DbMode 1.
// Throws VbError when the statement is refused or DbMode is neither 0 nor 1.
std::unique_ptr<Db::Recordset> openOnDatabase(const StoreContext& store, const QString& sql);

// A user's text as an SQL literal of the store's dialect (Db::sqlLiteral): in apostrophes, every apostrophe inside
// doubled (the empty text too).
QString quoted(const StoreContext& store, const QString& text);
// The value form of a text column of the definition tables: NULL for the empty text, else quoted().
QString quotedOrNull(const StoreContext& store, const QString& text);

}  // namespace StoreDb
