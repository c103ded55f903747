#pragma once
// How the definition readers take a stored title's rows: the column rules (a value required, or NULL read as
// the empty text or 0) and the course of one reader (open, read, close; a run-time error cleared and reported).
// Shared by every program that reads the definition tables into records of its own.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include "Platform/Db/Recordset.h"

#include <QString>

#include <functional>

namespace StoreRows {

// T and N require a value (a NULL is VB's run-time error 94); T0 and N0 read NULL as "" and nullValue.
QString T(const Db::Recordset& rs, int column);
QString T0(const Db::Recordset& rs, int column);
qint16 N16(const Db::Recordset& rs, int column);
qint32 N32(const Db::Recordset& rs, int column);
qint16 N0_16(const Db::Recordset& rs, int column, qint16 nullValue = 0);
qint32 N0_32(const Db::Recordset& rs, int column, qint32 nullValue = 0);

// Opens sql on the store's database object (StoreDb::openOnDatabase), reads it and closes it. On a run-time
// error: clear (when given) runs, the error goes to the reporter under name, and the result is false.
bool readTable(const StoreContext& store, const ErrorReporter& reporter, const QString& name, const QString& sql,
               const std::function<void(Db::Recordset&)>& read, const std::function<void()>& clear = {});

// Reads every row into table from its first; RecTable refuses a 501st entry with a run-time error.
template <typename Rec>
void readRows(Db::Recordset& rs, RecTable<Rec>& table, const std::function<Rec(const Db::Recordset&)>& row) {
  table.clear();
  while (!rs.Eof()) {
    table.append(row(rs));
    rs.MoveNext();
  }
}

}  // namespace StoreRows
