// Dates and times held to each type's own fraction of a second, as the servers hold them: what a column stores from
// a text, that a condition with a text finds the row of the same instant, the ends of each type's range, and the
// empty text.
#include "Platform/Db/DateColumn.h"
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace DateFractionTest {

using Db::Dialect;

class DateFraction : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral("CREATE TABLE DATES (ID INTEGER PRIMARY KEY, D DATE, DT DATETIME, SDT SMALLDATETIME, "
                       "DT2 DATETIME2, DT20 DATETIME2(0), DT23 DATETIME2(3), TS TIMESTAMP, TS3 TIMESTAMP(3))"));
  }

  // The value the column stores from the literal, as SQLite quotes it, or "error N".
  std::string store(Db::Backend& backend, const QString& column, const QString& literal, int id) {
    const QString sql = QStringLiteral("INSERT INTO DATES (ID, %1) VALUES (%2, %3)").arg(column).arg(id).arg(literal);
    if (const int error = errorOf(backend, sql)) return "error " + std::to_string(error);
    return rawValue(QStringLiteral("SELECT quote(%1) FROM DATES WHERE ID = %2").arg(column).arg(id)).toStdString();
  }

  // The rows' IDs where the condition holds, in order of ID, or "error N".
  std::string idsWhere(Db::Backend& backend, const QString& condition) {
    const QString sql = QStringLiteral("SELECT ID FROM DATES WHERE %1 ORDER BY ID").arg(condition);
    try {
      return rows(backend, sql).join(u',').toStdString();
    } catch (const Db::ServerError& e) {
      return "error " + std::to_string(e.number());
    }
  }
};

struct Case {
  Dialect dialect;
  const char* column;
  const char* text;
  const char* stored;  // as SQLite quotes it, or "error N"
};

// SQL Server's DATETIME rounds to 1/300 second, shown as .000, .003 and .007 (.990 and .991 to .990, .992 to .994
// to .993, .995 to .998 to .997, .999 to the next second); DATETIME2 rounds to its scale (7 digits unless given);
// SMALLDATETIME to the minute. Oracle's TIMESTAMP rounds to its scale (6 unless given) and its DATE keeps no
// fraction. The stored form writes a fraction without its trailing zeros, and none that is zero.
TEST_F(DateFraction, EachTypeHoldsTheFractionItsServerHolds) {
  const Case cases[] = {
      {Dialect::SqlServer, "DT", "'2024-03-05 23:59:59.999'", "'2024-03-06 00:00:00'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.999'", "'2024-03-05 12:34:57'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.990'", "'2024-03-05 12:34:56.99'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.991'", "'2024-03-05 12:34:56.99'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.992'", "'2024-03-05 12:34:56.993'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.994'", "'2024-03-05 12:34:56.993'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.995'", "'2024-03-05 12:34:56.997'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.998'", "'2024-03-05 12:34:56.997'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.001'", "'2024-03-05 12:34:56'"},
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.5'", "'2024-03-05 12:34:56.5'"},
      {Dialect::SqlServer, "DT", "'1753-01-01'", "'1753-01-01 00:00:00'"},
      {Dialect::SqlServer, "DT", "'9999-12-31 23:59:59.997'", "'9999-12-31 23:59:59.997'"},
      {Dialect::SqlServer, "DT", "'9999-12-31 23:59:59.999'", "error 242"},
      // A text gives DATETIME at most three digits of a fraction, DATETIME2 seven.
      {Dialect::SqlServer, "DT", "'2024-03-05 12:34:56.9990'", "error 241"},
      {Dialect::SqlServer, "DT2", "'2024-03-05 12:34:56.12345678'", "error 241"},
      {Dialect::SqlServer, "DT20", "'2024-03-05 12:34:56.00000000'", "error 241"},
      {Dialect::SqlServer, "DT2", "'2024-03-05 12:34:56.1234567'", "'2024-03-05 12:34:56.1234567'"},
      {Dialect::SqlServer, "DT2", "'2024-03-05 12:34:56.1000000'", "'2024-03-05 12:34:56.1'"},
      {Dialect::SqlServer, "DT2", "'0001-01-01'", "'0001-01-01 00:00:00'"},
      {Dialect::SqlServer, "DT2", "'9999-12-31 23:59:59.9999999'", "'9999-12-31 23:59:59.9999999'"},
      {Dialect::SqlServer, "DT20", "'2024-03-05 12:34:56.5'", "'2024-03-05 12:34:57'"},
      {Dialect::SqlServer, "DT20", "'2024-03-05 12:34:56.4999999'", "'2024-03-05 12:34:56'"},
      {Dialect::SqlServer, "DT20", "'2024-12-31 23:59:59.5'", "'2025-01-01 00:00:00'"},
      {Dialect::SqlServer, "DT20", "'1700/01/01 12:34:56'", "'1700-01-01 12:34:56'"},
      {Dialect::SqlServer, "DT20", "'9999-12-31 23:59:59'", "'9999-12-31 23:59:59'"},
      {Dialect::SqlServer, "DT23", "'2024-03-05 12:34:56.1235'", "'2024-03-05 12:34:56.124'"},
      {Dialect::SqlServer, "DT23", "'2024-03-05 12:34:56.1234'", "'2024-03-05 12:34:56.123'"},
      {Dialect::SqlServer, "SDT", "'2079-06-06 23:59:29.998'", "'2079-06-06 23:59:00'"},
      {Dialect::SqlServer, "SDT", "'2007-05-08 12:59:59.998'", "'2007-05-08 13:00:00'"},
      // The server's DATE keeps the day; the file keeps the time to the second, as it always has.
      {Dialect::SqlServer, "D", "'9999-12-31 23:59:59.997'", "'9999-12-31 23:59:59'"},
      {Dialect::SqlServer, "D", "'2024-03-05 23:59:59.999'", "'2024-03-05 23:59:59'"},
      {Dialect::Oracle, "D", "'2024-03-05 12:34:56.999'", "'2024-03-05 12:34:56'"},
      {Dialect::Oracle, "D", "'9999-12-31 23:59:59.999'", "'9999-12-31 23:59:59'"},
      {Dialect::Oracle, "TS", "'2024-03-05 12:34:56.1234565'", "'2024-03-05 12:34:56.123457'"},
      {Dialect::Oracle, "TS", "'2024-03-05 12:34:56.123456'", "'2024-03-05 12:34:56.123456'"},
      {Dialect::Oracle, "TS", "'9999-12-31 23:59:59.999999'", "'9999-12-31 23:59:59.999999'"},
      {Dialect::Oracle, "TS3", "'2024-03-05 12:34:56.9996'", "'2024-03-05 12:34:57'"},
      {Dialect::Oracle, "TS3", "'2024-03-05 12:34:56.0004'", "'2024-03-05 12:34:56'"},
  };
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  int id = 0;
  for (const Case& c : cases) {
    Db::Backend& b = c.dialect == Dialect::Oracle ? static_cast<Db::Backend&>(*oracle) : *sqlServer;
    const QString column = QString::fromLatin1(c.column);
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(column.toStdString() + " " + c.text);
    ++id;
    const std::string stored = store(b, column, text, id);
    EXPECT_EQ(stored, c.stored);
    if (stored.starts_with("error")) {
      // A condition with the same text is refused as the column refused it, and finds nothing.
      EXPECT_EQ(idsWhere(b, column + QStringLiteral(" = ") + text), c.stored);
      continue;
    }
    // A condition with the text, or with the instant the column holds, finds the row, and only at its instant.
    const std::string row = std::to_string(id);
    EXPECT_EQ(idsWhere(b, QStringLiteral("ID = %1 AND %2 = %3").arg(id).arg(column, text)), row);
    EXPECT_EQ(idsWhere(b, QStringLiteral("ID = %1 AND %2 = %3").arg(id).arg(column, QString::fromUtf8(c.stored))),
              row);
    EXPECT_EQ(idsWhere(b, QStringLiteral("ID = %1 AND %2 IN (%3)").arg(id).arg(column, text)), row);
    EXPECT_EQ(idsWhere(b, QStringLiteral("ID = %1 AND %2 BETWEEN %3 AND %3").arg(id).arg(column, text)), row);
    EXPECT_EQ(idsWhere(b, QStringLiteral("ID = %1 AND %2 < %3").arg(id).arg(column, text)), "");
  }
}

// Instants a fraction apart order and compare in time order, in the stored form and against texts.
TEST_F(DateFraction, InstantsAFractionApartOrderAndCompareInTimeOrder) {
  auto sqlServer = open(Dialect::SqlServer);
  const char* const texts[] = {"'2024-03-05 12:00:01'", "'2024-03-05 12:00:00.5'", "'2024-03-05 12:00:00'",
                               "'2024-03-05 12:00:00.05'", "'2024-03-05 11:59:59.9999999'"};
  int id = 0;
  for (const char* text : texts) store(*sqlServer, QStringLiteral("DT2"), QString::fromLatin1(text), ++id);
  EXPECT_EQ(rows(*sqlServer, QStringLiteral("SELECT ID FROM DATES ORDER BY DT2")).join(u','),
            QStringLiteral("5,3,4,2,1"));
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("DT2 > '2024-03-05 12:00:00'")), "1,2,4");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("DT2 < '2024/03/05 12:00:00.5000'")), "3,4,5");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("DT2 BETWEEN '20240305 12:00' AND '2024-03-05 12:00:00.5'")), "2,3,4");
}

// A file made before declares its SQL Server date columns DATE and holds times in them: a condition finds them at
// their time, a row written back keeps it, and a value the table maintenance program writes keeps its time.
TEST_F(DateFraction, AFileMadeBeforeKeepsTheTimesItsSqlServerDateColumnsHold) {
  raw(QStringLiteral("INSERT INTO DATES (ID, D) VALUES (1, '2024-03-05 12:34:56')"));
  auto sqlServer = open(Dialect::SqlServer);
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("D = '2024/03/05 12:34:56'")), "1");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("D = '2024-03-05'")), "");
  EXPECT_EQ(errorOf(*sqlServer, QStringLiteral("UPDATE DATES SET D = D WHERE ID = 1")), 0);
  EXPECT_EQ(errorOf(*sqlServer, QStringLiteral("INSERT INTO DATES (ID, D) VALUES (2, CONVERT(char(20),CAST("
                                               "'2024/03/05 12:34:56' as %1),120))")
                                    .arg(*Db::sqlServerDateCast(u"DATE"))),
            0);
  EXPECT_EQ(rawValue(QStringLiteral("SELECT group_concat(D, '|') FROM DATES")),
            QStringLiteral("2024-03-05 12:34:56|2024-03-05 12:34:56"));
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CONVERT(varchar(19),D,120) = '2024-03-05 12:34:56'")), "1,2");
}

// SQL Server's DATE holds no time, so a CAST or CONVERT to it drops the time, and a text beside it converts to a
// date as well; Oracle's DATE keeps the time to the second.
TEST_F(DateFraction, ACastToDateDropsTheTimeOnSqlServerAndKeepsItOnOracle) {
  raw(QStringLiteral("INSERT INTO DATES (ID, DT, TS) VALUES (1, '2024-03-05 12:00:00', '2024-03-05 12:34:56'),"
                     " (2, '2024-03-06 00:00:00', '2024-03-06 00:00:00'), (3, '2024-03-04 23:59:59', NULL)"));
  auto sqlServer = open(Dialect::SqlServer);
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CAST(DT AS DATE) = '2024-03-05'")), "1");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CONVERT(date, DT) = '20240305'")), "1");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CAST(DT AS DATE) = '2024-03-05 10:00'")), "1");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CAST(DT AS DATE) BETWEEN '2024-03-05' AND '2024/03/06'")), "1,2");
  EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("CAST(DT AS DATE) < CAST('2024-03-05 23:00' AS DATE)")), "3");
  EXPECT_EQ(rows(*sqlServer, QStringLiteral("SELECT CONVERT(varchar(10), CAST(DT AS DATE), 120), CAST(DT AS DATE) "
                                            "FROM DATES WHERE ID = 1")),
            QStringList{QStringLiteral("2024-03-05|2024-03-05 00:00:00")});
  EXPECT_EQ(store(*sqlServer, QStringLiteral("DT"), QStringLiteral("CAST('2024-03-07 08:09:10' AS DATE)"), 4),
            "'2024-03-07 00:00:00'");
  auto oracle = open(Dialect::Oracle);
  EXPECT_EQ(rows(*oracle, QStringLiteral("SELECT TO_CHAR(CAST(TS AS DATE), 'YYYY-MM-DD HH24:MI:SS') FROM DATES "
                                         "WHERE ID = 1")),
            QStringList{QStringLiteral("2024-03-05 12:34:56")});
  EXPECT_EQ(idsWhere(*oracle, QStringLiteral("CAST(DT AS DATE) = TO_DATE('20240305120000', 'YYYYMMDDHH24MISS')")),
            "1");
}

// SQL Server reads an empty text as 1900-01-01 for each of its date types; Oracle holds it as null, TO_DATE too.
TEST_F(DateFraction, AnEmptyTextIsTheFirstDayOnSqlServerAndNullOnOracle) {
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  int id = 0;
  for (const char* column : {"D", "DT", "SDT", "DT2", "DT20"}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(store(*sqlServer, QString::fromLatin1(column), QStringLiteral("''"), ++id), "'1900-01-01 00:00:00'");
    EXPECT_EQ(idsWhere(*sqlServer, QStringLiteral("ID = %1 AND %2 = ''").arg(id).arg(QString::fromLatin1(column))),
              std::to_string(id));
  }
  for (const char* column : {"D", "TS"}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(store(*oracle, QString::fromLatin1(column), QStringLiteral("''"), ++id), "NULL");
    EXPECT_EQ(store(*oracle, QString::fromLatin1(column), QStringLiteral("TO_DATE('', 'YYYYMMDD')"), ++id), "NULL");
    const QString condition = QStringLiteral("%1 = TO_DATE('', 'YYYYMMDD') OR %1 = ''").arg(QString::fromLatin1(column));
    EXPECT_EQ(idsWhere(*oracle, condition), "");
  }
}

}  // namespace DateFractionTest
