#include "Rowkeep/RowStore.h"

#include "Common/cmfErrorProcess.h"
#include "ModFunc/modFunc.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"
#include "Querypipe/DbErrorSources.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"

namespace RowStore {

namespace {

using RowkeepDb::OracleRowLocked;
using RowkeepDb::ReadOnlyNoCache;
using RowkeepDb::SqlServerLockTimeout;
constexpr int OracleDuplicateKey = 1;
constexpr int OracleInvalidNumber = 1722;
// The servers' numbers of a null that a column takes no null refused: Oracle's for an INSERT and an UPDATE,
// SQL Server's one for both.
constexpr int OracleNullInserted = 1400;
constexpr int OracleNullUpdated = 1407;
constexpr int SqlServerNotNull = 515;

QString message(const char16_t* text) { return QString::fromUtf16(text); }

std::shared_ptr<Db::OraDatabase> oracleOf(RowkeepValues& values) {
  const auto* oracle = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject);
  return oracle != nullptr ? *oracle : nullptr;
}

std::shared_ptr<Db::AdoConnection> adoOf(RowkeepValues& values) {
  const auto* ado = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject);
  return ado != nullptr ? *ado : nullptr;
}

// The database kind's report of a failed statement. oracleSpecial maps an Oracle server error to the program's
// own message (empty for none); sqlServerLock shows the lock-conflict message for SQL Server's lock time-out.
// Without a server error the run-time error is reported under moduleName with its own text, naming what it concerns.
void reportFailure(RowkeepValues& values, const Vb::VbError& error, const QString& moduleName,
                   const std::function<QString(int)>& oracleSpecial, bool sqlServerLock,
                   const QString& concerns) {
  if (const auto oracle = oracleOf(values)) {
    const int server = oracle->LastServerErr();
    if (server != 0) {
      const QString special = oracleSpecial(server);
      if (!special.isEmpty()) {
        values.showExclamation(special);
      } else {
        values.showCritical(oracle->LastServerErrText());
      }
      oracle->LastServerErrReset();
      return;
    }
    values.reportError(error, moduleName, concerns);
    return;
  }
  const auto ado = adoOf(values);
  if (ado == nullptr || ado->Errors().Count() == 0) {
    values.reportError(error, moduleName, concerns);
    return;
  }
  Db::AdoErrors errors = ado->Errors();
  bool lockConflict = false;
  for (int i = 0; i < errors.Count(); ++i)
    lockConflict = lockConflict || errors.Item(i).NativeError() == SqlServerLockTimeout;
  if (sqlServerLock && lockConflict) {
    values.showExclamation(message(RowkeepMessages::RowInUse));
  } else {
    Common::cmfErrorProcess& process = values.errorProcess();
    process.setDBMode(values.DBMode);
    process.setErrorCodeS(Vb::Currency::fromRaw(qint64(error.number()) * Vb::Currency::Scale));
    process.setEventType(1);
    process.setModuleName(moduleName);
    process.setOraDataBase(std::make_shared<Querypipe::AdoErrorSource>(ado));
    process.DBErrDisp();
  }
  ado->Errors().Clear();
}

// Whether the server's text names the column as a whole name, in any case (a server may show it upper-cased).
bool namesColumn(const QString& text, const QString& column) {
  if (column.isEmpty()) return false;
  for (qsizetype at = text.indexOf(column, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(column, at + 1, Qt::CaseInsensitive)) {
    const qsizetype end = at + column.size();
    const bool startsName = at == 0 || !Db::isNamePart(text[at - 1]);
    if (startsName && (end == text.size() || !Db::isNamePart(text[end]))) return true;
  }
  return false;
}

// After a refused save: when the database refused a null for the column of a field written null, names that field
// by its caption with the server's text beneath, takes the server error as reported and keeps the field in nulls.
bool showRefusedNull(RowkeepValues& values, NullFields& nulls) {
  int number = 0;
  QString text;
  const auto oracle = oracleOf(values);
  const auto ado = adoOf(values);
  if (oracle != nullptr) {
    number = oracle->LastServerErr();
    text = oracle->LastServerErrText();
  } else if (ado != nullptr && ado->Errors().Count() > 0) {
    number = ado->Errors().Item(0).NativeError();
    text = ado->Errors().Item(0).Description();
  }
  const bool nullRefused = oracle != nullptr ? number == OracleNullInserted || number == OracleNullUpdated
                                             : number == SqlServerNotNull;
  if (!nullRefused) return false;
  for (const int k : nulls.written) {
    const FieldDefRec& field = values.FieldDefTbl[std::size_t(k)];
    if (!namesColumn(text, field.K_FIELD)) continue;
    values.showExclamation(message(RowkeepMessages::NullRefused).arg(field.K_NMME) + QStringLiteral("\r\n\r\n") + text);
    if (oracle != nullptr) oracle->LastServerErrReset();
    if (ado != nullptr) ado->Errors().Clear();
    nulls.refused = k;
    return true;
  }
  return false;
}

QString lockMessage(int server) { return server == OracleRowLocked ? message(RowkeepMessages::RowInUse) : QString(); }

}  // namespace

void rollBack(RowkeepValues& values) {
  try {
    if (const auto oracle = oracleOf(values)) oracle->Rollback();
    if (const auto ado = adoOf(values)) ado->RollbackTrans();
  } catch (const Vb::VbError&) {
    // A connection lost on the way has no transaction left to hold.
    return;
  }
}

bool lfGetData(RowkeepValues& values, qint16 regMode, const QString& selectSql, const QString& where,
               QStringList& fieldValues) {
  const bool change = regMode == RowSql::ChangeMode;
  const bool sqlServer = values.dialect() == Db::Dialect::SqlServer;
  try {
    QString sql = selectSql;
    if (sqlServer) sql += QStringLiteral(" WITH(ROWLOCK,UPDLOCK) ");
    sql += QStringLiteral(" where ") + where;
    std::unique_ptr<Db::Recordset> set;
    if (const auto oracle = oracleOf(values)) {
      if (change) {
        sql += QStringLiteral(" for update nowait ");
        oracle->BeginTrans();
      }
      set = oracle->CreateDynaset(sql, ReadOnlyNoCache);
    } else if (const auto ado = adoOf(values)) {
      if (change) {
        ado->Execute(QStringLiteral("SET LOCK_TIMEOUT ") + QString::number(0));
        ado->BeginTrans();
      }
      set = ado->Execute(sql);
    } else {
      throw Vb::VbError(Vb::ErrObjectNotSet);
    }
    if (set->Eof() || set->Bof()) {
      values.showExclamation(message(RowkeepMessages::NoData));
      rollBack(values);
      return false;
    }
    for (int k = 2; k < fieldValues.size(); ++k) fieldValues[k] = modFunc::pfNvlStr(set->Fields(k - 2).Value());
    return true;
  } catch (const Vb::VbError& e) {
    reportFailure(values, e, QStringLiteral("frmRegData lfGetData"), lockMessage, true, values.tableConcern());
    rollBack(values);
    return false;
  }
}

bool lfInsertData(RowkeepValues& values, const QString& sql, NullFields& nulls) {
  nulls.refused = 0;
  try {
    if (const auto oracle = oracleOf(values)) {
      oracle->ExecuteSQL(sql);
    } else if (const auto ado = adoOf(values)) {
      ado->Execute(sql);
    } else {
      throw Vb::VbError(Vb::ErrObjectNotSet);
    }
    return true;
  } catch (const Vb::VbError& e) {
    if (showRefusedNull(values, nulls)) return false;
    reportFailure(
        values, e, QStringLiteral("frmRegData lfInsertData"),
        [](int server) { return server == OracleDuplicateKey ? message(RowkeepMessages::DuplicateKey) : QString(); },
        false, values.tableConcern());
    return false;
  }
}

bool lfUpdateData(RowkeepValues& values, const QString& sql, NullFields& nulls) {
  nulls.refused = 0;
  try {
    const auto oracle = oracleOf(values);
    const auto ado = adoOf(values);
    if (oracle == nullptr && ado == nullptr) throw Vb::VbError(Vb::ErrObjectNotSet);
    // Without a statement the locked row stays as it is, the one row the save meant.
    qint64 rows = 1;
    if (!sql.isEmpty() && oracle != nullptr) rows = oracle->ExecuteSQL(sql);
    if (!sql.isEmpty() && ado != nullptr) ado->Execute(sql, &rows);
    // The key names the one locked row; anything else is not the change the user made.
    if (rows != 1) {
      rollBack(values);
      values.showExclamation(message(rows == 0 ? RowkeepMessages::NoData : RowkeepMessages::RowNotUpdated));
      return false;
    }
    if (oracle != nullptr) oracle->CommitTrans();
    if (ado != nullptr) ado->CommitTrans();
    return true;
  } catch (const Vb::VbError& e) {
    if (!showRefusedNull(values, nulls)) {
      Querypipe::reportDatabaseError(values.errorProcess(), values.DbObject, e,
                                     QStringLiteral("frmRegData lfUpdateData"));
      if (const auto ado = adoOf(values)) ado->Errors().Clear();
      if (const auto oracle = oracleOf(values)) oracle->LastServerErrReset();
    }
    rollBack(values);
    return false;
  }
}

QString lfMkSQLAutoNum(RowkeepValues& values, int k) {
  const FieldDefRec& field = values.FieldDefTbl[std::size_t(k)];
  const QString name = QStringLiteral("\r\n項目名＝") + field.K_NMME;
  try {
    const Db::Dialect dialect = values.dialect();
    const auto set =
        RowkeepDb::openReadOnly(values, RowSql::autoNumberSql(ListSql::tableName(values.FieldDefTbl[2].K_TBL, dialect),
                                                              ListSql::column(field.K_FIELD, dialect), dialect));
    if (set->Eof() || set->Bof()) {
      values.showExclamation(message(RowkeepMessages::AutoNumberFailed) + name);
      return QString();
    }
    const std::optional<QString> next =
        RowSql::nextNumber(set->Fields(QStringLiteral("MAX_VALUE")).Value(), field.K_KETA);
    if (!next) {
      values.showExclamation(message(RowkeepMessages::AutoNumberTooLarge) + name);
      return QString();
    }
    return *next;
  } catch (const Vb::VbError& e) {
    reportFailure(
        values, e, QStringLiteral("frmRegData lfMkSQLAutoNum"),
        [&name](int server) {
          return server == OracleInvalidNumber ? message(RowkeepMessages::AutoNumberNotNumeric) + name : QString();
        },
        false, values.fieldConcern(k));
    return QString();
  }
}

bool columnTypes(RowkeepValues& values, QStringList& types) {
  try {
    const Db::Dialect dialect = values.dialect();
    QStringList columns;
    for (std::size_t k = 2; k < values.FieldDefTbl.size(); ++k)
      columns << ListSql::column(values.FieldDefTbl[k].K_FIELD, dialect);
    const auto set = RowkeepDb::openReadOnly(
        values, RowSql::columnTypesSql(ListSql::tableName(values.FieldDefTbl[2].K_TBL, dialect), columns));
    types = QStringList(2);
    for (int i = 0; i < set->Fields().Count(); ++i) types << set->Fields(i).declaredType();
    return true;
  } catch (const Vb::VbError& e) {
    reportFailure(values, e, QStringLiteral("frmRegData columnTypes"), [](int) { return QString(); }, false,
                  values.tableConcern());
    return false;
  }
}

}  // namespace RowStore
