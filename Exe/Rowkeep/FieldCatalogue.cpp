/*
 * Loads the catalogue rows of the current table into the paired definition and maintenance arrays,
 * starting at index 2, and builds the select list, key ordering and table name of the list query
 * from those arrays. load must run first. The other functions walk the arrays from index 2 to
 * their end and read K_KEY, K_FFLAG, K_TYPE, K_FIELD and K_TBL as load stored them.
 */
#include "Rowkeep/FieldCatalogue.h"

#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"

namespace FieldCatalogue {

namespace {

// The Visual Basic error number for "subscript out of range".
constexpr int ErrSubscript = 9;

// A null field value gives 0, the fallback passed to pfNvlInt.
qint16 number(const Db::Recordset& set, const char* name) {
  return modFunc::pfNvlInt(set.Fields(QString::fromLatin1(name)).Value(), 0);
}

QString text(const Db::Recordset& set, const char* name) {
  return modFunc::pfNvlStr(set.Fields(QString::fromLatin1(name)).Value());
}

}  // namespace

int load(RowkeepValues& values, int columnCount) {
  // The size is columnCount + 1 so that indexes 0 to columnCount exist; a negative count gives
  // size 1. Both arrays are recreated at the same size, so index k means the same field in each.
  values.FieldDefTbl.assign(std::size_t(std::max(columnCount, 0) + 1), FieldDefRec());
  values.FieldMntTbl.assign(values.FieldDefTbl.size(), FieldMntRec());
  const auto set = RowkeepDb::openReadOnly(values, ListSql::catalogueSql(values.CurTblInfo.F_NO, values.dialect()));
  // k starts at 2, the grid column of the first field, so the count loaded is k - 2; three rows
  // end the loop with k = 5 and return 3.
  int k = 2;
  for (; !set->Eof(); set->MoveNext(), ++k) {
    // The check runs before anything is written, so a row beyond columnCount throws instead of
    // indexing past the arrays.
    if (k > columnCount) throw Vb::VbError(ErrSubscript);
    FieldDefRec& def = values.FieldDefTbl[std::size_t(k)];
    def.K_KEY = number(*set, "K_KEY");
    def.K_NMME = text(*set, "K_NMME");
    def.K_TBL = text(*set, "K_TBL");
    def.K_FIELD = text(*set, "K_FIELD");
    def.K_TYPE = text(*set, "K_TYPE");
    def.K_KETA = text(*set, "K_KETA");
    def.K_NULL = number(*set, "K_NULL");
    def.K_FFLAG = text(*set, "K_FFLAG");
    FieldMntRec& mnt = values.FieldMntTbl[std::size_t(k)];
    mnt.K_DSP = number(*set, "K_DSP");
    mnt.K_EDT_OK = number(*set, "K_EDT_OK");
    mnt.K_MLTLINE = number(*set, "K_MLTLINE");
    mnt.K_IDS = number(*set, "K_IDS");
    mnt.K_SCH = number(*set, "K_SCH");
    mnt.K_TNT = number(*set, "K_TNT");
    mnt.K_MREF = number(*set, "K_MREF");
    mnt.K_MREF_SQL = text(*set, "K_MREF_SQL");
    mnt.K_DEFAULT = text(*set, "K_DEFAULT");
    mnt.K_DEFTYPE = number(*set, "K_DEFTYPE");
    mnt.K_DEFAPLID = number(*set, "K_DEFAPLID");
    mnt.K_SCHMODE = number(*set, "K_SCHMODE");
    mnt.K_AUTONUM = number(*set, "K_AUTONUM");
  }
  return k - 2;
}

bool readable(const FieldDefRec& field, qint16 pattern) {
  const QString& security = field.K_FFLAG;
  // The string holds one digit per pattern, read at index pattern. With "0120", pattern 1 reads
  // '1' (readable) and pattern 3 reads '0' (not). An empty string, one longer than four, or a
  // pattern outside the string means unreadable.
  if (security.isEmpty() || security.size() > 4 || pattern < 0 || pattern >= security.size()) return false;
  const QChar digit = security.at(pattern);
  return digit == u'1' || digit == u'2';
}

QString selectList(const RowkeepValues& values, qint16 pattern) {
  QStringList items;
  for (std::size_t k = 2; k < values.FieldDefTbl.size(); ++k) {
    const FieldDefRec& field = values.FieldDefTbl[k];
    // Key fields are selected even when unreadable, so every row still carries the values orderBy
    // and the key conditions depend on.
    if (field.K_KEY != 1 && !readable(field, pattern)) {
      items.append(QStringLiteral("null"));
    } else {
      items.append(ListSql::selectColumn(field.K_TYPE, field.K_FIELD, values.dialect()));
    }
  }
  return items.join(QStringLiteral(", "));
}

QString orderBy(const RowkeepValues& values) {
  QStringList keys;
  for (std::size_t k = 2; k < values.FieldDefTbl.size(); ++k) {
    if (values.FieldDefTbl[k].K_KEY == 1) keys.append(ListSql::column(values.FieldDefTbl[k].K_FIELD, values.dialect()));
  }
  return keys.join(QStringLiteral(", "));
}

QString tableName(const RowkeepValues& values) {
  // The name comes from element 2's K_TBL; with no field loaded (size 2 or less) it is empty.
  return values.FieldDefTbl.size() > 2 ? ListSql::tableName(values.FieldDefTbl[2].K_TBL, values.dialect()) : QString();
}

}  // namespace FieldCatalogue
