#pragma once
// Titles and a catalogue for the SQL generation tests. Tables of the catalogue: "01" sales SA (ID, CID, AMT
// numbers, DT date and time, DAY date, NOTE text), "02" customers CU (CID number, NM text), "03" products PR
// (PID number, PNM text). Oracle names them "R.SA", SQL Server "D.o.SA".
#include "TitleStore/KFieldCatalogue.h"
#include "TitleStore/PtnData.h"

#include <QHash>
#include <QString>

class TestCatalogue final : public KFieldCatalogue {
 public:
  explicit TestCatalogue(qint16 dbMode);
  KFieldInfo getKField(const QString& tableNo, const QString& fieldNo) override;
  QString getKFieldName(const QString& tableNo, const QString& fieldNo) override;

  int lookups = 0;

 private:
  struct Entry {
    KFieldInfo info;
    QString name;
  };
  QHash<QString, Entry> m_fields;
};

// The physical name of catalogue table tableNo in the dialect.
QString testTableName(const QString& tableNo, qint16 dbMode);

// An extracted table field: table tableNo, column, type code; shown under the column's name, not sorted.
SelFldRec tableField(qint32 seq, const QString& tableNo, const QString& column, const QString& typeCode, qint16 dbMode);
// A join of source table and column to target table and column.
JoinRec tableJoin(const QString& sourceNo, const QString& sourceColumn, const QString& targetNo,
                  const QString& targetColumn, qint16 kind, qint16 dbMode);

// The titles of the golden statements, for dialect dbMode.
// ID and NOTE of every sale.
PtnData noJoinsNoConditions(qint16 db);
// Sales inner-joined to their customer, beside every product, for the customer named "山田".
PtnData innerJoinAndOtherTable(qint16 db);
// Every sale, with its customer and the products numbered as the sale, both where they exist.
PtnData outerJoins(qint16 db);
// Every operator on the amount, with connectives and brackets.
PtnData everyOperator(qint16 db);
// Text values with apostrophes and date and date-time ranges.
PtnData quotedValues(qint16 db);
// Calculated fields with divisions and brackets, sorted and tested in conditions.
PtnData calculatedFields(qint16 db);
// A division by a bracketed division.
PtnData nestedDivision(qint16 db);
// Sales beside every customer, sorted by three keys in field order, one of them hidden.
PtnData sortAndGrouping(qint16 db);
