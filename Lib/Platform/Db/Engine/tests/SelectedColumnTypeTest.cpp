// A column of a derived table or a view keeps the type of what it selects, through any nesting, alias or star: its
// texts compare by the code page's rule, its numbers take the servers' arithmetic, its dates read texts as dates.
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace {

using Db::Dialect;

class SelectedColumnTypeTest : public EngineTest {
 protected:
  // Two forms of one code page character (1, 2), a text with and without a trailing blank (5, 6), 株 8A94 before
  // 京 8B9E in the code page where U+682A follows U+4EAC; QTY and AMT add up to 87 and 4097.00.
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral(
        "CREATE TABLE C (NO INTEGER PRIMARY KEY, NM VARCHAR(20), QTY INTEGER, AMT NUMERIC(11,2), DT DATETIME);"
        "INSERT INTO C VALUES (1, 'A〜', 7, 1000.00, '2024-03-05 00:00:00'), (2, 'A～', 20, 500.50, NULL),"
        " (3, '京', 10, 600.25, NULL), (4, '株', 10, 996.25, NULL), (5, 'abc', 20, 400.00, NULL),"
        " (6, 'abc ', 20, 600.00, NULL);"
        // Columns worked out in the view; a view over it through its star.
        "CREATE VIEW CT AS SELECT NO, LTRIM(NM) AS NM, QTY + 0 AS QTY, DT FROM C;"
        "CREATE VIEW CW AS SELECT * FROM CT;"
        // A view in SQLite's own SQL, which the translator does not read: its columns' declared types stand.
        "CREATE VIEW CU AS SELECT NO, NM, QTY, DT FROM C WHERE NO < 3"
        " UNION ALL SELECT NO, NM, QTY, DT FROM C WHERE NO > 2;"
        "CREATE VIEW CS (QTY, AMT, CNT) AS SELECT SUM(QTY), SUM(AMT), COUNT(*) FROM C;"));
  }

  void expectCases(const QStringList& sources, const std::vector<std::array<const char*, 3>>& cases) {
    for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
      const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
      for (const QString& source : sources) {
        for (const auto& [sql, oracle, sqlServer] : cases) {
          const QString statement = QString::fromUtf8(sql).arg(source);
          try {
            EXPECT_EQ(rows(*backend, statement).join(u','),
                      QString::fromUtf8(d == Dialect::Oracle ? oracle : sqlServer))
                << statement.toStdString() << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
          } catch (const Db::ServerError& e) {
            ADD_FAILURE() << statement.toStdString() << " -> " << e.number() << " " << e.what();
          }
        }
      }
    }
  }
};

TEST_F(SelectedColumnTypeTest, DerivedTablesAndViewsKeepTheirColumnsTypes) {
  const QStringList sources = {
      "(select NO, NM, QTY, DT from C) X",
      "(select * from C) X",
      "(select Y.* from (select NO as NO, NM, QTY, DT from C) Y) X",
      "(select NO, (NM) as NM, QTY as QTY, DT from (select * from (select C.* from C) Z) Y) X",
      "(select * from dbo.CW) X",
      "CT X",
      "CW X",
      "CU X",
  };
  // The statement with %1 for the rows' source; the rows, joined by ",", on Oracle and on SQL Server.
  const std::vector<std::array<const char*, 3>> cases = {
      {"select NO from %1 order by NM, NO", "1,2,5,6,4,3", "1,2,5,6,4,3"},
      {"select NO from %1 order by X.NM desc, NO", "3,4,6,5,1,2", "3,4,5,6,1,2"},
      {"select count(distinct NM) from %1", "5", "4"},
      {"select count(*) from (select distinct NM from %1) D", "5", "4"},
      {"select count(*) from %1 group by NM order by 1 desc", "2,1,1,1,1", "2,2,1,1"},
      {"select max(NM), min(NM) from %1 where NO in (3, 4)", "京|株", "京|株"},
      {"select X.NO, B.NO from %1 join C B on X.NM = B.NM where X.NO < B.NO order by 1", "1|2", "1|2,5|6"},
      {"select QTY / 2, X.QTY / 2 from %1 where NO = 1", "3.5|3.5", "3|3"},
      {"select NO from %1 where DT = '20240305'", "1", "1"},
  };
  expectCases(sources, cases);
}

// A collation written in the derived table goes with its column, as on the server: a before B, case folded.
TEST_F(SelectedColumnTypeTest, ACollationWrittenInADerivedTableStaysWithItsColumn) {
  raw(QStringLiteral("CREATE TABLE CASED (NO INTEGER, NAME VARCHAR(20)); INSERT INTO CASED VALUES (1, 'B'), (2, 'a')"));
  const std::unique_ptr<Db::EmbeddedBackend> backend = open(Dialect::SqlServer);
  const QString sql =
      QStringLiteral("select NO from (select NO, NAME COLLATE Japanese_CI_AS as NAME from CASED) X order by NAME");
  EXPECT_EQ(rows(*backend, sql), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
}

// SQL Server: SUM of a decimal(p,2) is a decimal(38,2), SUM of an int and COUNT an int; their quotient has scale 6:
// 4097.00 / 87 = 47.0919540229885057..., cut there. Oracle divides to 40 digits.
TEST_F(SelectedColumnTypeTest, ComputedColumnsTakeTheServersTypes) {
  const QStringList sources = {"CS", "(select sum(QTY) as QTY, sum(AMT) as AMT, count(*) as CNT from C) S",
                               "(select * from CS) S"};
  const std::vector<std::array<const char*, 3>> cases = {
      {"select AMT / QTY from %1", "47.0919540229885", "47.091954"},
      {"select AMT / (case QTY when null then null when 0 then null else QTY end) from %1", "47.0919540229885",
       "47.091954"},
      {"select CNT / 4, QTY / CNT from %1", "1.5|14.5", "1|14"},
  };
  expectCases(sources, cases);
}

// A CASE's type is that of its results, and a whole literal among them is an int: decimal(11,2) / int has scale
// max(6, 2 + 10 + 1) = 13, where the literal as an operand of its own, decimal(1,0), gives scale 6.
TEST_F(SelectedColumnTypeTest, AWholeLiteralInACaseIsAnInt) {
  const std::unique_ptr<Db::EmbeddedBackend> backend = open(Dialect::SqlServer);
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"AMT / 3", "333.333333"},
      {"AMT / (CASE 3 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE 3 END)", "333.3333333333333"},
      {"-AMT / (CASE 3 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE 3 END) + 0.1 + 0.2", "-333.0333333333333"},
      {"AMT / (CASE WHEN NO > 0 THEN -3 END)", "-333.3333333333333"},
      {"AMT / COALESCE(NULL, 3)", "333.3333333333333"},
      {"AMT / ISNULL(NULL, 3)", "333.3333333333333"},
      {"AMT / (CASE 3 WHEN 0 THEN NULL ELSE 3.0 END)", "333.333333"},
  };
  for (const auto& c : cases) {
    const QString sql = QStringLiteral("select %1 from C where NO = 1").arg(QString::fromUtf8(c.value));
    EXPECT_EQ(rows(*backend, sql).join(u','), QString::fromLatin1(c.expected)) << c.value;
  }
}

}  // namespace
