#include "Tunedesk/ParamStore.h"

#include "AdoExecSQL/AdoExecSQL.h"
#include "Common/cmfErrorProcess.h"
#include "Logon/LogonSql.h"
#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Querypipe/DbErrorSources.h"
#include "Querypipe/ExecSQL.h"
#include "Tunedesk/ParamSql.h"

namespace ParamStore {

namespace {

const QString FormName = QStringLiteral("frmTunedesk");

template <typename T>
std::shared_ptr<T> databaseOf(const TunedeskValues& values) {
  const auto* held = std::get_if<std::shared_ptr<T>>(&values.DataBase);
  if (held == nullptr || !*held) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *held;
}

// The dialect the statements are written in; a database of another kind runs none of them.
Db::Dialect writtenDialect(const TunedeskValues& values) { return values.dialect().value_or(Db::Dialect::SqlServer); }

QString text(const Db::Recordset& rows, const char* column) {
  return modFunc::pfNvlStr(rows.Fields(QLatin1String(column)).Value());
}

qint16 number(const Db::Recordset& rows, const char* column) {
  return modFunc::pfNvlInt(rows.Fields(QLatin1String(column)).Value(), 0);
}

QList<ListEntry> readList(TunedeskValues& values, const QString& sql, const char* textColumn, const char* dataColumn) {
  QList<ListEntry> entries;
  const std::unique_ptr<Db::Recordset> rows = openRows(values, sql);
  if (rows->Bof() && rows->Eof()) return entries;
  rows->MoveFirst();
  for (; !rows->Eof(); rows->MoveNext()) {
    entries.append({text(*rows, textColumn), modFunc::pfNvlLng(rows->Fields(QLatin1String(dataColumn)).Value(), 0)});
  }
  return entries;
}

// The transaction is begun, committed and rolled back on the database object itself.
void beginTrans(TunedeskValues& values) {
  if (values.dialect() == Db::Dialect::Oracle) databaseOf<Db::OraDatabase>(values)->BeginTrans();
  if (values.dialect() == Db::Dialect::SqlServer) databaseOf<Db::AdoConnection>(values)->BeginTrans();
}

void commitTrans(TunedeskValues& values) {
  if (values.dialect() == Db::Dialect::Oracle) databaseOf<Db::OraDatabase>(values)->CommitTrans();
  if (values.dialect() == Db::Dialect::SqlServer) databaseOf<Db::AdoConnection>(values)->CommitTrans();
}

// Errors of the rollback itself are ignored: the write has failed already and says so.
void rollback(TunedeskValues& values) {
  try {
    if (values.dialect() == Db::Dialect::Oracle) databaseOf<Db::OraDatabase>(values)->Rollback();
    if (values.dialect() == Db::Dialect::SqlServer) databaseOf<Db::AdoConnection>(values)->RollbackTrans();
  } catch (const Vb::VbError&) {
  }
}

// Runs one statement of a write; shows the statement when it did not run, and the database's reason when it gave
// one (which it then forgets).
bool executeShown(TunedeskValues& values, const QString& sql) {
  if (execute(values, sql)) return true;
  QString text = QString::fromUtf16(DbAccessError) + QStringLiteral("\r\n") + sql;
  const QString reason = Querypipe::takeServerReason(values.DataBase);
  if (!reason.isEmpty()) text += QStringLiteral("\r\n\r\n") + reason;
  values.showCritical(text);
  return false;
}

// The report of a run-time error inside a write, with the database's own error where it has one.
void reportWriteError(TunedeskValues& values, const Vb::VbError& e, const QString& routine) {
  Querypipe::reportDatabaseError(values.errorProcess(), values.DataBase, e, FormName + u' ' + routine);
}

bool deleteOne(TunedeskValues& values, const QString& sql, const QString& routine) {
  try {
    return executeShown(values, sql);
  } catch (const Vb::VbError& e) {
    values.reportError(e, FormName + u' ' + routine);
    return false;
  }
}

}  // namespace

std::unique_ptr<Db::Recordset> openRows(TunedeskValues& values, const QString& sql) {
  std::unique_ptr<Db::Recordset> rows;
  if (values.dialect() == Db::Dialect::Oracle) {
    ExecSQL& exec = values.execSql();
    exec.setDataBase(databaseOf<Db::OraDatabase>(values));
    exec.setSQLString(sql);
    rows = exec.DynasetCreate();
  } else if (values.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = values.adoExecSql();
    exec.setConnection(databaseOf<Db::AdoConnection>(values));
    exec.setSQLText(sql);
    rows = exec.RecordsetCreate();
  }
  if (!rows) throw Vb::VbError(Vb::ErrObjectNotSet);
  return rows;
}

bool execute(TunedeskValues& values, const QString& sql) {
  if (values.dialect() == Db::Dialect::Oracle) {
    ExecSQL& exec = values.execSql();
    exec.setDataBase(databaseOf<Db::OraDatabase>(values));
    exec.setSQLString(sql);
    return exec.Execute();
  }
  if (values.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = values.adoExecSql();
    exec.setConnection(databaseOf<Db::AdoConnection>(values));
    exec.setSQLText(sql);
    return exec.SQLExecute();
  }
  return false;
}

QList<ListEntry> readPatterns(TunedeskValues& values) {
  return readList(values, ParamSql::patternList(values.UserName, writtenDialect(values)), "PTN_NM", "PTN_NO");
}

QList<ListEntry> readTables(TunedeskValues& values) {
  return readList(values, ParamSql::tableList(), "F_TBL", "F_NO");
}

std::optional<LoadedTable> readHeader(TunedeskValues& values, const QString& tableNo) {
  const std::unique_ptr<Db::Recordset> rows = openRows(values, ParamSql::header(tableNo, writtenDialect(values)));
  if (rows->Bof() && rows->Eof()) return std::nullopt;
  LoadedTable table;
  table.kind = text(*rows, "F_FSYU");
  table.name = text(*rows, "F_NMME");
  table.security = text(*rows, "F_FTGT");
  table.iniSize = text(*rows, "F_INI_SIZE");
  table.nxtSize = text(*rows, "F_NXT_SIZE");
  table.tableSpace = text(*rows, "F_TBL_SPC");
  TableSwitches& s = table.switches;
  s.mntOk = number(*rows, "F_MNT_OK");
  s.insOk = number(*rows, "F_INS_OK");
  s.updOk = number(*rows, "F_UPD_OK");
  s.delOk = number(*rows, "F_DEL_OK");
  s.prtOk = number(*rows, "F_PRT_OK");
  s.csvOk = number(*rows, "F_CSV_OK");
  s.prtPtnNm = text(*rows, "F_PRT_PTN_NM");
  s.csvPtnNm = text(*rows, "F_CSV_PTN_NM");
  return table;
}

std::vector<FieldRow> readFields(TunedeskValues& values, const QString& tableNo) {
  std::vector<FieldRow> fields;
  const std::unique_ptr<Db::Recordset> rows = openRows(values, ParamSql::fields(tableNo, writtenDialect(values)));
  if (rows->Bof() && rows->Eof()) return fields;
  rows->MoveFirst();
  for (; !rows->Eof(); rows->MoveNext()) {
    FieldRow row;
    row.name = text(*rows, "K_NMME");
    row.field = text(*rows, "K_FIELD");
    row.keyMark = number(*rows, "K_KEY") == 1 ? QStringLiteral("○") : QString();
    row.nullMark = number(*rows, "K_NULL") == 1 ? QStringLiteral("○") : QString();
    row.type = text(*rows, "K_TYPE");
    row.keta = text(*rows, "K_KETA");
    row.security = text(*rows, "K_FFLAG");
    row.dsp = number(*rows, "K_DSP");
    row.dspSeq = text(*rows, "K_DSPSEQ");
    row.editOk = number(*rows, "K_EDT_OK");
    row.multiLine = number(*rows, "K_MLTLINE");
    row.required = number(*rows, "K_IDS");
    row.search = number(*rows, "K_SCH");
    row.person = number(*rows, "K_TNT");
    row.mref = number(*rows, "K_MREF");
    row.mrefSql = text(*rows, "K_MREF_SQL");
    row.defaultValue = text(*rows, "K_DEFAULT");
    row.defType = number(*rows, "K_DEFTYPE");
    row.defApply = number(*rows, "K_DEFAPLID");
    row.seq = text(*rows, "K_NOSQ");
    row.loadedType = row.type;
    row.schMode = number(*rows, "K_SCHMODE");
    row.autoNum = number(*rows, "K_AUTONUM");
    fields.push_back(row);
  }
  return fields;
}

QStringList splitPhysicalName(const QString& physicalName, Db::Dialect dialect) {
  const qsizetype first = physicalName.indexOf(u'.');
  if (first < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  if (dialect == Db::Dialect::Oracle) return {physicalName.left(first), physicalName.mid(first + 1)};
  const qsizetype second = physicalName.indexOf(u'.', first + 1);
  if (second < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  return {physicalName.left(first), physicalName.mid(first + 1, second - first - 1), physicalName.mid(second + 1)};
}

bool tableReadable(TunedeskValues& values, const QStringList& nameParts) {
  const std::unique_ptr<Db::Recordset> rows = openRows(values, ParamSql::tableProbe(nameParts));
  return !rows->Eof();
}

QHash<QString, QString> readColumnTypes(TunedeskValues& values, const QStringList& nameParts) {
  QHash<QString, QString> types;
  const std::unique_ptr<Db::Recordset> rows = openRows(values, ParamSql::tableColumns(nameParts));
  for (int i = 0; i < rows->Fields().Count(); ++i) {
    const QString type = rows->Fields(i).declaredType();
    if (!type.isEmpty()) types.insert(rows->Fields(i).Name().toUpper(), type);
  }
  return types;
}

std::optional<qint16> readUserGroup(TunedeskValues& values, const QString& userName) {
  const std::unique_ptr<Db::Recordset> rows = openRows(values, LogonSql::userGroupSql(values.DBMode, userName));
  if (rows->Bof() && rows->Eof()) return std::nullopt;
  rows->MoveFirst();
  return Vb::cInt(Vb::val(text(*rows, "UI_SECURITYGROUP")));
}

bool lfUpdateDB(TunedeskValues& values, const QString& tableNo, const QString& name, const QString& security,
                const TableSwitches& switches, const std::vector<FieldRow>& rows) {
  try {
    beginTrans(values);
    bool written = executeShown(values, ParamSql::updateFileTbl(tableNo, name, security, writtenDialect(values))) &&
                   lfDeleteMTTINF_TBL(values, tableNo) && lfDeleteMTFINF_TBL(values, tableNo) &&
                   executeShown(values, ParamSql::insertMttinf(tableNo, switches, writtenDialect(values)));
    for (std::size_t i = 0; written && i < rows.size(); ++i) {
      written = executeShown(values, ParamSql::updateKfield(tableNo, rows[i], writtenDialect(values))) &&
                executeShown(values, ParamSql::insertMtfinf(tableNo, rows[i], writtenDialect(values)));
    }
    if (!written) {
      rollback(values);
      return false;
    }
    commitTrans(values);
    return true;
  } catch (const Vb::VbError& e) {
    reportWriteError(values, e, QStringLiteral("lfUpdateDB"));
    rollback(values);
    return false;
  }
}

bool lfDeleteDB(TunedeskValues& values, const QString& tableNo) {
  try {
    beginTrans(values);
    if (!lfDeleteMTTINF_TBL(values, tableNo) || !lfDeleteMTFINF_TBL(values, tableNo)) {
      rollback(values);
      return false;
    }
    commitTrans(values);
    return true;
  } catch (const Vb::VbError& e) {
    reportWriteError(values, e, QStringLiteral("lfDeleteDB"));
    rollback(values);
    return false;
  }
}

bool lfDeleteMTTINF_TBL(TunedeskValues& values, const QString& tableNo) {
  return deleteOne(values, ParamSql::deleteMttinf(tableNo, writtenDialect(values)),
                   QStringLiteral("lfDeleteMTTINF_TBL"));
}

bool lfDeleteMTFINF_TBL(TunedeskValues& values, const QString& tableNo) {
  return deleteOne(values, ParamSql::deleteMtfinf(tableNo, writtenDialect(values)),
                   QStringLiteral("lfDeleteMTFINF_TBL"));
}

}  // namespace ParamStore
