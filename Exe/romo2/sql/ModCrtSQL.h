#pragma once
// SQL generation: the count statement and the full statement of the title in memory, in the dialect of the
// database in use (Oracle or SQL Server).
#include "Platform/Db/SqlText.h"
#include "TitleStore/KFieldCatalogue.h"
#include "TitleStore/PtnData.h"

#include <QString>

// What the statements are built from. Each call reads the title afresh.
struct SqlSource {
  const PtnData& Ptn;
  Db::Dialect dialect;
  qint16 IniSumMode;  // 1: calculated fields are not wrapped into a null-to-zero function
  KFieldCatalogue& Catalogue;
};

// Building throws Vb::VbError when the title cannot give a sound statement: a calculation text outside the
// formula grammar (5), a number condition whose value is not a number (13), a reference to a field number no
// extracted field has or more than 500 distinct tables (9). The statement is then not built at all.
namespace ModCrtSQL {

// "SELECT COUNT(*)" over the title's tables and conditions.
QString crtCountSQL(const SqlSource& source);
// One column per extracted field in field order, sorted as the title says.
QString crtSelectSQL(const SqlSource& source);
// The display name of a catalogued field; empty when the catalogue lacks it.
QString getKFieldName(KFieldCatalogue& catalogue, const QString& tableNo, const QString& fieldNo);

QString getSelectList(const SqlSource& source);
// Begins with " FROM ".
QString getFromList(const SqlSource& source);
// Begins with " WHERE (", or empty.
QString getWhere(const SqlSource& source);
// Begins with " ORDER BY ", or empty.
QString getOrderBy(const SqlSource& source);
// The Oracle join predicates.
QString getJoinWhere(const SqlSource& source);
// The conditions.
QString getCndWhere(const SqlSource& source);
// The SQL Server join chains: empty without joins, else three blanks and the chains.
QString getJoinFrom(const PtnData& ptn);

// The SQL expression of extracted field i (1-based).
QString getFldExpr(const SqlSource& source, int i);
// The literal of one condition value for a field of the type code.
QString getValueStr(const QString& value, const QString& typeCode, Db::Dialect dialect);
// A table reference: "OWNER"."TABLE" or "TABLE" on Oracle, [db].[owner].[table] on SQL Server; embedded
// quotes and closing brackets doubled.
QString quoteTblName(const QString& name, Db::Dialect dialect);
// A column reference of column in table.
QString quoteColumn(const QString& table, const QString& column, Db::Dialect dialect);
// The index of the first extracted field with the sequence number; 0 when none has it.
int getSelIdx(const PtnData& ptn, qint32 seq);
// The SQL expression of a calculation text, every divisor guarded so that a zero or null divisor gives NULL.
// Throws Vb::VbError 5 for a text outside the formula grammar.
QString expandCalc(const SqlSource& source, const QString& calcText);

}  // namespace ModCrtSQL
