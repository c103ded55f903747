#pragma once
// The SQL helpers of the definition transfer programs: literals, a row count and row-returning statements on
// the program's database of either kind.
#include "Platform/Db/Recordset.h"
#include "Platform/Db/SqlText.h"

#include <QString>
#include <QVariant>

#include <memory>

class TransferValues;

namespace ModFunc {

// "NULL" for a null, else the value's text unquoted.
QString FncNullStr(const QVariant& value);
// The literal rule of the programs: NULL for a null or an empty text, else the text in apostrophes with each
// apostrophe inside doubled (numbers too: 12 gives '12').
QString FncSqlStr(const QVariant& value, Db::Dialect dialect);
// The rows of "select count(*) from " + fromAndWhere; 0 when the statement gave no result, and 0 after the
// report of a run-time error (a count beyond 16 bits included).
qint16 DATA_COUNT(TransferValues& values, const QString& fromAndWhere);
// Runs a row-returning statement through the program's ExecSQL (DBMode 0) or AdoExecSQL (DBMode 1) and hands out
// its result set; false when none was produced (refused, reported by those components, or another DBMode).
bool Rresultset(TransferValues& values, std::unique_ptr<Db::Recordset>& rs, const QString& sql);

}  // namespace ModFunc
