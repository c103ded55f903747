#pragma once
// What the row form does on the database: read a row (in change mode under a row lock held in an open
// transaction), insert a row, update the locked row and commit, roll back, and read the next automatic number.
// Each reports its own failures as the program does and returns false.
#include "Rowkeep/RowkeepValues.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace RowStore {

// Reads the first row of selectSql + " where " + where into fieldValues (element k = column k - 2, null as "",
// nothing trimmed; fieldValues must hold an element for every field). In change mode the row stays locked in
// an open transaction. False after "該当するデータがありません。", the lock-conflict message or an error report,
// with the transaction rolled back.
bool lfGetData(RowkeepValues& values, qint16 regMode, const QString& selectSql, const QString& where,
               QStringList& fieldValues);
// Rolls back the open transaction, which releases the row lock; a failure of the rollback changes nothing more.
void rollBack(RowkeepValues& values);

// The fields a save writes as null, and the one of them whose column the database refused a null for (0 for none).
struct NullFields {
  std::vector<int> written;
  int refused = 0;
};

// Runs the insert. A duplicate key shows "入力された主キーのデータはすでに存在しています。" on Oracle and the
// database's own errors on SQL Server. A null that a column of nulls.written refuses names the field by its caption.
bool lfInsertData(RowkeepValues& values, const QString& sql, NullFields& nulls);
// Runs the update and commits when it changed exactly one row; otherwise, and after any error, rolls back. An empty
// sql (nothing changed) only commits, which ends the row lock as a save does. A refused null as for the insert.
bool lfUpdateData(RowkeepValues& values, const QString& sql, NullFields& nulls);

// The next automatic number of field k as text, or "" after its message.
QString lfMkSQLAutoNum(RowkeepValues& values, int k);

// The declared types of the fields' columns (element k for field k, 2 and up; "" for 0 and 1), read without a row;
// false after the error report.
bool columnTypes(RowkeepValues& values, QStringList& types);

}  // namespace RowStore
