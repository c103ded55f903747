/*
 * Builds the SQL text the parameter screen runs: lists of patterns and catalogued tables, one
 * table's catalogue header and field rows joined with their maintenance settings, probes of the
 * physical table, and the statements that write edits back. Every text value is quoted for the
 * given dialect and every switch goes through the null-or-value helper. The delete builders remove
 * all the maintenance rows of one table number, the same tables whose rows the insert builders
 * write. The header and field reads share one column list for both dialects and differ only in how
 * the outer join is written.
 */
#include "Tunedesk/ParamSql.h"

#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbString.h"

namespace ParamSql {

namespace {

// Text literals are formed by the dialect's quoting helper, and switch numbers and free texts by
// the null-or-value helper.
QString q(const QString& text, Db::Dialect dialect) { return modFunc::pfSqlString(text, dialect); }
QString v(qint16 number) { return modFunc::pfNullOrValue(number); }
QString v(const QString& text) { return modFunc::pfNullOrValue(text); }

// The M columns come from the outer-joined MTTINF_TBL, so they are null for a table without a
// maintenance row.
const QString HeaderColumns = QStringLiteral("select F.F_NO, F.F_NMME, F.F_TBL, F.F_FSYU, F.F_FTGT, ") +
                              QStringLiteral("F.F_INI_SIZE, F.F_NXT_SIZE, F.F_TBL_SPC, ") +
                              QStringLiteral("M.F_MNT_OK, M.F_CSV_OK, M.F_PRT_OK, M.F_INS_OK, M.F_UPD_OK, M.F_DEL_OK, ") +
                              QStringLiteral("M.F_PRT_PTN_NM, M.F_CSV_PTN_NM ");

// F columns are the field catalogue and M the per-field maintenance settings; the M columns are
// null where a field has no MTFINF_TBL row.
const QString FieldColumns = QStringLiteral("select F.K_NO, F.K_NOSQ, F.K_KEY, F.K_NMME, F.K_TBL, F.K_FIELD, ") +
                             QStringLiteral("F.K_TYPE, F.K_KETA, F.K_FFLAG, F.K_NULL, F.K_DEF, ") +
                             QStringLiteral("M.K_DSP, M.K_DSPSEQ, M.K_EDT_OK, M.K_MLTLINE, M.K_IDS, ") +
                             QStringLiteral("M.K_SCH, M.K_TNT, M.K_MREF, M.K_MREF_SQL, M.K_DEFAULT, M.K_DEFTYPE, M.K_DEFAPLID, ") +
                             QStringLiteral("M.K_SCHMODE, M.K_AUTONUM ");

}  // namespace

// Only the patterns of the given user, in pattern number order.
QString patternList(const QString& userName, Db::Dialect dialect) {
  return QStringLiteral("select PTN_NO, PTN_NM ") + QStringLiteral("from PTN_TBL ") +
         QStringLiteral("where USER_ID = ") + q(userName, dialect) + QStringLiteral(" ") +
         QStringLiteral("order by PTN_NO ");
}

QString tableList() {
  return QStringLiteral("select F_NO, F_TBL ") + QStringLiteral("from FILE_TBL ") + QStringLiteral("order by F_TBL ");
}

QString header(const QString& tableNo, Db::Dialect dialect) {
  // Oracle gets the (+) outer join form; every other dialect gets the LEFT JOIN form with the same
  // columns.
  if (dialect == Db::Dialect::Oracle) {
    return HeaderColumns + QStringLiteral("from FILE_TBL F, MTTINF_TBL M ") + QStringLiteral("where F.F_NO = ") +
           q(tableNo, dialect) + QStringLiteral(" ") + QStringLiteral("and F.F_NO = M.F_NO(+) ");
  }
  return HeaderColumns + QStringLiteral("from FILE_TBL AS F LEFT JOIN MTTINF_TBL AS M ON F.F_NO = M.F_NO ") +
         QStringLiteral("where F.F_NO = ") + q(tableNo, dialect);
}

QString fields(const QString& tableNo, Db::Dialect dialect) {
  // Fields are matched to their maintenance rows on both the table number and the field's
  // sequence, and ordered by that sequence.
  if (dialect == Db::Dialect::Oracle) {
    return FieldColumns + QStringLiteral("from KFIELD_TBL F, MTFINF_TBL M ") + QStringLiteral("where F.K_NO = ") +
           q(tableNo, dialect) + QStringLiteral(" ") + QStringLiteral("and F.K_NO = M.K_NO(+) ") +
           QStringLiteral("and F.K_NOSQ = M.K_SEQ(+) ") + QStringLiteral("order by K_NOSQ ");
  }
  return FieldColumns +
         QStringLiteral(
             "from KFIELD_TBL AS F LEFT JOIN MTFINF_TBL AS M ON (F.K_NO = M.K_NO) AND (F.K_NOSQ = M.K_SEQ)") +
         QStringLiteral("where F.K_NO = ") + q(tableNo, dialect) + QStringLiteral(" ") +
         QStringLiteral("order by K_NOSQ ");
}

namespace {

// Each part of the name is quoted on its own and the parts are joined with dots, so an owner and a
// table name give quoted owner, dot, quoted table.
QString physicalTable(const QStringList& nameParts) {
  QStringList quoted;
  for (const QString& part : nameParts) quoted << modFunc::pfQuoteNameOra(part);
  return quoted.join(u'.');
}

}  // namespace

// A query that reads the physical table, used to learn whether it can be read at all.
QString tableProbe(const QStringList& nameParts) {
  return QStringLiteral("select count(*) ") + QStringLiteral("from ") + physicalTable(nameParts);
}

// The false condition returns no rows but still gives the table's column list.
QString tableColumns(const QStringList& nameParts) {
  return QStringLiteral("select * from ") + physicalTable(nameParts) + QStringLiteral(" where 1 = 0");
}

// Only the table's name and security string are written; the maintenance switches are stored by
// the MTTINF_TBL builders.
QString updateFileTbl(const QString& tableNo, const QString& name, const QString& security, Db::Dialect dialect) {
  return QStringLiteral("update FILE_TBL set ") + QStringLiteral("F_NMME = ") + q(name, dialect) +
         QStringLiteral(", ") + QStringLiteral("F_FTGT = ") + q(security, dialect) + QStringLiteral(" ") +
         QStringLiteral("where F_NO = ") + q(tableNo, dialect) + QStringLiteral(" ");
}

QString deleteMttinf(const QString& tableNo, Db::Dialect dialect) {
  return QStringLiteral("delete from MTTINF_TBL ") + QStringLiteral("where F_NO = ") + q(tableNo, dialect) +
         QStringLiteral(" ");
}

QString deleteMtfinf(const QString& tableNo, Db::Dialect dialect) {
  return QStringLiteral("delete from MTFINF_TBL ") + QStringLiteral("where K_NO = ") + q(tableNo, dialect) +
         QStringLiteral(" ");
}

// The values follow the column list one for one, with the six switches through the null-or-value
// helper and the two pattern names quoted.
QString insertMttinf(const QString& tableNo, const TableSwitches& s, Db::Dialect dialect) {
  return QStringLiteral("insert into MTTINF_TBL (") +
         QStringLiteral("F_NO, F_MNT_OK, F_CSV_OK, F_PRT_OK, F_INS_OK, F_UPD_OK, F_DEL_OK, ") +
         QStringLiteral("F_PRT_PTN_NM, F_CSV_PTN_NM) values (") + q(tableNo, dialect) + QStringLiteral(", ") +
         v(s.mntOk) + QStringLiteral(", ") + v(s.csvOk) + QStringLiteral(", ") + v(s.prtOk) + QStringLiteral(", ") +
         v(s.insOk) + QStringLiteral(", ") + v(s.updOk) + QStringLiteral(", ") + v(s.delOk) + QStringLiteral(", ") +
         q(s.prtPtnNm, dialect) + QStringLiteral(", ") + q(s.csvPtnNm, dialect) + QStringLiteral(")");
}

// A field is found by its table number and sequence; only the name, type, digits and security
// belong to KFIELD_TBL, and the other grid columns go to MTFINF_TBL.
QString updateKfield(const QString& tableNo, const FieldRow& row, Db::Dialect dialect) {
  return QStringLiteral("update KFIELD_TBL set ") + QStringLiteral("K_NMME = ") + q(row.name, dialect) +
         QStringLiteral(", ") + QStringLiteral("K_TYPE = ") + q(row.type, dialect) + QStringLiteral(", ") +
         QStringLiteral("K_KETA = ") + q(row.keta, dialect) + QStringLiteral(", ") + QStringLiteral("K_FFLAG = ") +
         q(row.security, dialect) + QStringLiteral(" ") + QStringLiteral("where K_NO = ") + q(tableNo, dialect) +
         QStringLiteral(" ") + QStringLiteral("and K_NOSQ = ") + q(row.seq, dialect) + QStringLiteral(" ");
}

QString insertMtfinf(const QString& tableNo, const FieldRow& row, Db::Dialect dialect) {
  // In the order of the column list below; the display sequence, master SQL and default are
  // trimmed before they are written.
  const QStringList values = {q(tableNo, dialect),
                              q(row.seq, dialect),
                              v(row.dsp),
                              v(Vb::trim(row.dspSeq)),
                              v(row.editOk),
                              v(row.multiLine),
                              v(row.required),
                              v(row.search),
                              v(row.person),
                              v(row.mref),
                              q(Vb::trim(row.mrefSql), dialect),
                              q(Vb::trim(row.defaultValue), dialect),
                              v(row.defType),
                              v(row.defApply),
                              v(row.schMode),
                              v(row.autoNum)};
  return QStringLiteral("insert into MTFINF_TBL (") +
         QStringLiteral("K_NO, K_SEQ, K_DSP, K_DSPSEQ, K_EDT_OK, K_MLTLINE, K_IDS, K_SCH, K_TNT, ") +
         QStringLiteral("K_MREF, K_MREF_SQL, K_DEFAULT, K_DEFTYPE, K_DEFAPLID, K_SCHMODE, K_AUTONUM) values (") +
         values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace ParamSql
