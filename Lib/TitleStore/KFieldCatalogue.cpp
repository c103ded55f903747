/*
 * Builds the two KFIELD_TBL lookups by table number and field number. Both share one WHERE clause
 * in which each number goes through Db::sqlLiteral for the given dialect.
 */
#include "TitleStore/KFieldCatalogue.h"

#include "Platform/Db/SqlText.h"

namespace {

// The clause begins with a leading space so that it can be appended straight after the FROM table
// name.
QString keyCondition(const QString& tableNo, const QString& fieldNo, Db::Dialect dialect) {
  return QStringLiteral(" WHERE K_NO = ") + Db::sqlLiteral(tableNo, dialect) + QStringLiteral(" AND K_NOSQ = ") +
         Db::sqlLiteral(fieldNo, dialect);
}

}  // namespace

QString KFieldCatalogue::getKFieldStatement(const QString& tableNo, const QString& fieldNo, Db::Dialect dialect) {
  return QStringLiteral("SELECT K_TBL, K_FIELD, K_TYPE FROM KFIELD_TBL") + keyCondition(tableNo, fieldNo, dialect);
}

QString KFieldCatalogue::getKFieldNameStatement(const QString& tableNo, const QString& fieldNo, Db::Dialect dialect) {
  return QStringLiteral("SELECT K_NMME FROM KFIELD_TBL") + keyCondition(tableNo, fieldNo, dialect);
}
