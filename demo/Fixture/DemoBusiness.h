#pragma once
// The business tables of the demo database (customers, products, persons in charge, sales and a monthly
// view) with their catalogue and maintenance settings, and their rows.
#include "demo/Fixture/DemoSchema.h"

#include "Platform/Db/DbBackend.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace DemoBusiness {

// Owner of the tables in the Oracle-style file, database and owner in the SQL Server-style file.
inline const QString OracleOwner = QStringLiteral("ROMO");
inline const QString SqlServerDatabase = QStringLiteral("ROMODB");
inline const QString SqlServerOwner = QStringLiteral("dbo");

// One MTFINF_TBL row.
struct FieldMaintenance {
  int dsp = 1;
  int edit = 1;
  int multiLine = 0;
  int required = 0;
  int search = 0;
  int personInCharge = 0;
  int masterRef = 0;
  QString masterRefSql;
  QString defaultOracle;     // default value or expression in the Oracle-style file
  QString defaultSqlServer;  // the same in the SQL Server-style file
  int defaultType = 0;
  int defaultApply = 0;
  int searchMode = 0;
  int autoNumber = 0;
};

// One column with its KFIELD_TBL row.
struct Field {
  DemoSchema::Column column;
  QString caption;   // K_NMME
  QString typeCode;  // K_TYPE
  QString digits;    // K_KETA
  QString security;  // K_FFLAG
  bool key = false;
  FieldMaintenance maintenance;
};

// One MTTINF_TBL row.
struct TableMaintenance {
  int maintained = 1;
  int csv = 1;
  int print = 1;
  int insert = 1;
  int update = 1;
  int remove = 1;
  QString printTitle;
  QString csvTitle;
};

struct Table {
  QString fileNo;    // F_NO
  QString name;      // plain name of the table or view in the file
  QString caption;   // F_NMME
  QString kind;      // F_FSYU: "00" a table, "01" a view
  QString security;  // F_FTGT
  QString viewSelect;  // the view's SELECT; empty for a table
  QList<Field> fields;
  std::optional<TableMaintenance> maintenance;

  DemoSchema::Table schema() const;
  // K_NOSQ of field index i (0-based): "001", "002", ...
  static QString fieldNo(int i);
  const Field* field(const QString& fieldNo) const;
};

const QList<Table>& tables();
const Table* table(const QString& fileNo);
const Table* tableByName(const QString& name);

// F_TBL / K_TBL: "OWNER.TABLE" for Oracle, "DATABASE.OWNER.TABLE" for SQL Server.
QString qualifiedName(Db::Dialect dialect, const QString& table);

// Rows of a business table in column order. Sales rows come from the sales generator.
QList<QVariantList> rows(const QString& tableName);

}  // namespace DemoBusiness
