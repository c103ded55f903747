#include "Rowkeep/RowDelete.h"

#include "Platform/Vb/VbError.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"

namespace RowDelete {

namespace {

using RowkeepDb::OracleRowLocked;
using RowkeepDb::ReadOnlyNoCache;
using RowkeepDb::SqlServerLockTimeout;
const QString ModuleName = QStringLiteral("frmDatList lfDeleteRec");

// At most two rows are counted: more than one is already too many.
int rowsOf(Db::Recordset& set) {
  int count = 0;
  for (; !set.Eof() && count < 2; set.MoveNext()) ++count;
  return count;
}

// Rolls back after a failure; a connection lost on the way has nothing left to roll back, and the failure is
// reported all the same.
template <class RollBack>
void rollBackAfterFailure(RollBack rollBack) {
  try {
    rollBack();
  } catch (const Vb::VbError&) {
    return;
  }
}

void refuseSeveral(RowkeepValues& values) { values.showExclamation(QString::fromUtf16(RowkeepMessages::RowNotSingle)); }

// The table whose row could not be deleted, on the line above why.
QString failedDelete(const RowkeepValues& values) {
  return QString::fromUtf16(RowkeepMessages::DeleteFailed).arg(values.CurTblInfo.F_NMME);
}

bool deleteOracle(RowkeepValues& values, Db::OraDatabase& db, const QString& table, const QString& where) {
  // A transaction of its own, so that a refused delete leaves neither a change nor a lock behind.
  bool begun = false;
  try {
    db.BeginTrans();
    begun = true;
    const auto locked = db.CreateDynaset(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where +
                                             QStringLiteral(" for update nowait "),
                                         ReadOnlyNoCache);
    if (rowsOf(*locked) > 1) {
      db.Rollback();
      refuseSeveral(values);
      return false;
    }
    db.ExecuteSQL(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + where);
    db.CommitTrans();
    return true;
  } catch (const Vb::VbError& e) {
    const int server = db.LastServerErr();
    const QString serverText = db.LastServerErrText();
    if (begun) rollBackAfterFailure([&db] { db.Rollback(); });
    if (server == OracleRowLocked) {
      values.showExclamation(QString::fromUtf16(RowkeepMessages::RowInUse));
    } else if (server != 0) {
      values.showCritical(failedDelete(values) + QStringLiteral("\r\n\r\n") + serverText);
    } else {
      values.reportError(e, ModuleName, failedDelete(values));
    }
    db.LastServerErrReset();
    return false;
  }
}

bool deleteSqlServer(RowkeepValues& values, Db::AdoConnection& connection, const QString& table, const QString& where) {
  bool begun = false;
  try {
    connection.Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    connection.BeginTrans();
    begun = true;
    const auto locked = connection.Execute(QStringLiteral("select * from ") + table +
                                           QStringLiteral(" WITH(ROWLOCK,UPDLOCK) where ") + where);
    if (rowsOf(*locked) > 1) {
      connection.RollbackTrans();
      refuseSeveral(values);
      return false;
    }
    connection.Execute(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + where);
    connection.CommitTrans();
    return true;
  } catch (const Vb::VbError& e) {
    // The server's errors are read before the rollback, which would otherwise leave its own state behind.
    Db::AdoErrors errors = connection.Errors();
    QString descriptions;
    bool lockConflict = false;
    for (int i = 0; i < errors.Count(); ++i) {
      const Db::AdoError error = errors.Item(i);
      descriptions += error.Description() + QStringLiteral("\r\n");
      lockConflict = lockConflict || error.NativeError() == SqlServerLockTimeout;
    }
    const int count = errors.Count();
    if (begun) rollBackAfterFailure([&connection] { connection.RollbackTrans(); });
    if (lockConflict) {
      values.showExclamation(QString::fromUtf16(RowkeepMessages::RowInUse));
    } else if (count > 0) {
      values.showCritical(failedDelete(values) + QStringLiteral("\r\n\r\n実行時エラー:") + QString::number(e.number()) +
                          QStringLiteral("\r\n") + descriptions);
    } else {
      values.reportError(e, ModuleName, failedDelete(values));
    }
    connection.Errors().Clear();
    return false;
  }
}

}  // namespace

bool lfDeleteRec(RowkeepValues& values, const QString& table, const QString& where) {
  if (const auto* oracle = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject)) {
    return deleteOracle(values, **oracle, table, where);
  }
  if (const auto* ado = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject)) {
    return deleteSqlServer(values, **ado, table, where);
  }
  values.reportError(Vb::VbError(Vb::ErrObjectNotSet), ModuleName);
  return false;
}

}  // namespace RowDelete
