#pragma once
// The main program's one query through the SQL execution components: ExecSQL on Oracle, AdoExecSQL on
// SQL Server.
#include "romo2/base/ProgramValues.h"

#include "Platform/Db/Recordset.h"

#include <QString>

#include <memory>

namespace ModOO4O {

// Runs the SELECT sql, then opens it as a result set on its first row into rs. False, with rs as it was,
// when the component refused the statement (it has reported that itself), when DbMode is neither 0 nor 1, or
// on a run-time error, which is logged and shown in every run mode.
bool Rresultset(ProgramValues& values, std::unique_ptr<Db::Recordset>& rs, const QString& sql);

}  // namespace ModOO4O
