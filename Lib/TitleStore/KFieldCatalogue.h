#pragma once
// The field catalogue KFIELD_TBL as the SQL generation reads it: one lookup per catalogued field.
#include "Platform/Db/SqlText.h"

#include <QString>

struct KFieldInfo {
  QString K_TBL;    // physical table name
  QString K_FIELD;  // physical column name
  QString K_TYPE;   // field type code

  friend bool operator==(const KFieldInfo&, const KFieldInfo&) = default;
};

class KFieldCatalogue {
 public:
  virtual ~KFieldCatalogue() = default;
  // The catalogue entry of field fieldNo of table tableNo; all empty when there is none or the query fails.
  virtual KFieldInfo getKField(const QString& tableNo, const QString& fieldNo) = 0;
  // K_NMME of the field; empty when there is none or the query fails.
  virtual QString getKFieldName(const QString& tableNo, const QString& fieldNo) = 0;

  // The statements a database-backed catalogue runs, with both numbers quoted as text literals of the dialect.
  static QString getKFieldStatement(const QString& tableNo, const QString& fieldNo, Db::Dialect dialect);
  static QString getKFieldNameStatement(const QString& tableNo, const QString& fieldNo, Db::Dialect dialect);
};
