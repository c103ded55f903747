/*
 * Answers catalogue lookups from the open database, holding either an Oracle database or an ADO
 * connection. Whichever pointer is set decides the dialect of the statements and how firstRow
 * opens them. Each lookup runs one query and reads only the first row.
 */
#include "TitleStore/KFieldCatalogueDb.h"

#include "Platform/Db/AdoConnection.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

namespace {

// Oracle Objects for OLE's read-only dynaset option.
constexpr int kReadOnly = 4;

// NULL columns become empty strings, so a catalogue row with missing values reads like an absent
// one in those members.
QString textOf(const QVariant& value) { return value.isNull() ? QString() : Vb::cStr(value); }

}  // namespace

KFieldCatalogueDb::KFieldCatalogueDb(std::shared_ptr<Db::OraDatabase> database) : m_database(std::move(database)) {}

KFieldCatalogueDb::KFieldCatalogueDb(std::shared_ptr<Db::AdoConnection> connection)
    : m_connection(std::move(connection)) {}

KFieldInfo KFieldCatalogueDb::getKField(const QString& tableNo, const QString& fieldNo) {
  // The three columns come back in the statement's order: K_TBL, K_FIELD, K_TYPE.
  const QVariantList row = firstRow(getKFieldStatement(tableNo, fieldNo, dialect()), 3);
  if (row.isEmpty()) return KFieldInfo();
  return KFieldInfo{textOf(row[0]), textOf(row[1]), textOf(row[2])};
}

QString KFieldCatalogueDb::getKFieldName(const QString& tableNo, const QString& fieldNo) {
  const QVariantList row = firstRow(getKFieldNameStatement(tableNo, fieldNo, dialect()), 1);
  return row.isEmpty() ? QString() : textOf(row[0]);
}

// Only the Oracle constructor sets m_database, so a null m_database means the SQL Server
// connection is in use.
Db::Dialect KFieldCatalogueDb::dialect() const { return m_database ? Db::Dialect::Oracle : Db::Dialect::SqlServer; }

QVariantList KFieldCatalogueDb::firstRow(const QString& statement, int columns) {
  try {
    const std::unique_ptr<Db::Recordset> set = m_database ? m_database->CreateDynaset(statement, kReadOnly)
                                                          : ModConstSQLSVR::fncOpenRecordset(*m_connection, statement);
    QVariantList row;
    if (!set->Eof()) {
      for (int i = 0; i < columns; ++i) row.append(set->Fields(i).Value());
    }
    // The recordset is closed before the row is returned.
    set->Close();
    return row;
  } catch (const Vb::VbError&) {
    // A failed lookup reads as a field the catalogue lacks; the statement built from it is refused later.
    return QVariantList();
  }
}
