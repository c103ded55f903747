#pragma once
// The statements of the parameter maintenance program, with the system's own fragments. Table numbers are the
// three-digit text ("001"); values are quoted by modFunc.pfSqlString (an empty text is null) or written bare by
// modFunc.pfNullOrValue.
#include "Platform/Db/SqlText.h"
#include "Tunedesk/ParamRecords.h"

#include <QString>
#include <QStringList>

namespace ParamSql {

// The saved titles of the user, for both pattern lists.
QString patternList(const QString& userName, Db::Dialect dialect);
// The catalogued tables, for the table list.
QString tableList();
// The table's catalogue row joined to its switches, in the dialect.
QString header(const QString& tableNo, Db::Dialect dialect);
// The table's fields joined to their maintenance settings, in K_NOSQ order.
QString fields(const QString& tableNo, Db::Dialect dialect);
// A count of the physical table, each part of its name in double quotes.
QString tableProbe(const QStringList& nameParts);
// No row of the physical table, named as tableProbe names it: its columns and their declared types.
QString tableColumns(const QStringList& nameParts);

QString updateFileTbl(const QString& tableNo, const QString& name, const QString& security, Db::Dialect dialect);
QString deleteMttinf(const QString& tableNo, Db::Dialect dialect);
QString deleteMtfinf(const QString& tableNo, Db::Dialect dialect);
QString insertMttinf(const QString& tableNo, const TableSwitches& switches, Db::Dialect dialect);
QString updateKfield(const QString& tableNo, const FieldRow& row, Db::Dialect dialect);
QString insertMtfinf(const QString& tableNo, const FieldRow& row, Db::Dialect dialect);

}  // namespace ParamSql
