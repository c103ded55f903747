#pragma once
// The database side of the parameter maintenance program: its lists, the load of one table's parameters, and
// the write and delete of them in one transaction, each statement run through ExecSQL (Oracle) or
// AdoExecSQL (SQL Server) on the program's open database.
#include "Tunedesk/ParamRecords.h"
#include "Tunedesk/TunedeskValues.h"

#include "Platform/Db/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ParamStore {

inline constexpr char16_t DbAccessError[] = u"データベースアクセスエラー。";

// The result set of a query. Throws Vb::VbError 91 when there is none: a kind other than 0 and 1 runs
// nothing, and ExecSQL gives none for a refused statement (after its own report). On SQL Server a refused
// statement gives a closed set, whose first access raises.
std::unique_ptr<Db::Recordset> openRows(TunedeskValues& values, const QString& sql);
// Runs a statement; false when it did not run (a kind other than 0 and 1 runs nothing).
bool execute(TunedeskValues& values, const QString& sql);

// An entry of a list: its text and its item data.
struct ListEntry {
  QString text;
  qint32 data = 0;
};
// The user's saved titles (PTN_NM, PTN_NO) and the catalogued tables (F_TBL, F_NO); empty when the query
// gave no rows. Run-time errors are thrown.
QList<ListEntry> readPatterns(TunedeskValues& values);
QList<ListEntry> readTables(TunedeskValues& values);

// The table's catalogue row and switches; nothing when FILE_TBL has no row of that number.
std::optional<LoadedTable> readHeader(TunedeskValues& values, const QString& tableNo);
// One record per catalogued field in K_NOSQ order; a field without maintenance settings reads 0 and empty.
std::vector<FieldRow> readFields(TunedeskValues& values, const QString& tableNo);
// The parts of a physical name: on Oracle the text before and after the first dot; on SQL Server the texts
// before the first dot, between the first and the second, and after the second. Throws Vb::VbError 5 when the
// dots the kind needs are missing.
QStringList splitPhysicalName(const QString& physicalName, Db::Dialect dialect);
// True when a count of the physical table yields a row; the database's refusal is thrown.
bool tableReadable(TunedeskValues& values, const QStringList& nameParts);
// The declared type of each column of the physical table, by its name in capitals; a column whose type the
// database does not give is left out. The database's refusal is thrown.
QHash<QString, QString> readColumnTypes(TunedeskValues& values, const QStringList& nameParts);

// The group of the user as the user table gives it; nothing when the table has no user of that name.
std::optional<qint16> readUserGroup(TunedeskValues& values, const QString& userName);

// Writes the table's name, security string and switches and its fields, one transaction for all; false,
// rolled back, after a refused statement (shown with the statement) or a run-time error (reported).
bool lfUpdateDB(TunedeskValues& values, const QString& tableNo, const QString& name, const QString& security,
                const TableSwitches& switches, const std::vector<FieldRow>& rows);
// Deletes the table's maintenance settings in one transaction; the catalogue rows stay.
bool lfDeleteDB(TunedeskValues& values, const QString& tableNo);
// One delete each, inside the caller's transaction; false after showing why.
bool lfDeleteMTTINF_TBL(TunedeskValues& values, const QString& tableNo);
bool lfDeleteMTFINF_TBL(TunedeskValues& values, const QString& tableNo);

}  // namespace ParamStore
