// Queries over exact columns give the servers' decimal values wherever an expression stands: in the select list,
// conditions, groups, joins, CASE and the null functions, ROUND, SUM and AVG. Each expectation is worked out by
// hand in decimal (the double shown is the one nearest that decimal); SQLite's binary doubles give other values.
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <QRandomGenerator>

#include <charconv>
#include <string>

namespace {

using Db::Dialect;

class ExactArithmeticTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sale 1 sold below its price (1024.81 - 5 × 215.75 = -53.94), sale 2 at it (34 × 49.8 = 1693.2), sale 3 with
    // a discount (56430 - 30 × 1980 = -2970).
    raw(QStringLiteral("CREATE TABLE Q (ID INTEGER PRIMARY KEY, AMT NUMERIC(9,2), PRICE NUMERIC(7,2), QTY INTEGER, "
                       "RATE NUMERIC(4,3), FL FLOAT);"
                       "INSERT INTO Q VALUES (1, 1024.81, 215.75, 5, 0.1, 0.1), (2, 1693.2, 49.8, 34, 0.2, 0.2),"
                       " (3, 56430, 1980, 30, 0.145, NULL)"));
  }

  // The rows, or "error N".
  QStringList run(Dialect d, const QString& sql) {
    try {
      return rows(*open(d), sql);
    } catch (const Db::ServerError& e) {
      return {QStringLiteral("error %1").arg(e.number())};
    }
  }
};

struct ExactCase {
  const char* sql;  // %NVL% is the dialect's null function
  QStringList oracle;  // empty: not a statement of the dialect
  QStringList sqlServer;
};

TEST_F(ExactArithmeticTest, ExpressionsOverExactColumnsGiveTheServersValues) {
  const ExactCase cases[] = {
      {"select ID, AMT - QTY * PRICE from Q order by ID", {"1|-53.94", "2|0", "3|-2970"}, {"1|-53.94", "2|0", "3|-2970"}},
      {"select ID from Q where AMT = QTY * PRICE", {"2"}, {"2"}},
      {"select ID from Q where AMT - QTY * PRICE = 0", {"2"}, {"2"}},
      {"select ID from Q where AMT - QTY * PRICE >= -53.94 order by ID", {"1", "2"}, {"1", "2"}},
      {"select A.ID from Q A, Q B where A.AMT = B.QTY * B.PRICE", {"2"}, {"2"}},
      {"select count(*) from Q group by AMT - QTY * PRICE having AMT - QTY * PRICE = 0", {"1"}, {"1"}},
      {"select ID from Q order by AMT - QTY * PRICE desc, ID", {"2", "1", "3"}, {"2", "1", "3"}},
      {"select CASE WHEN AMT - QTY * PRICE = 0 THEN 'at price' ELSE 'other' END from Q where ID = 2",
       {"at price"},
       {"at price"}},
      {"select %NVL%(AMT - QTY * PRICE, 1), COALESCE(NULL, RATE + 0.2) from Q where ID = 1",
       {"-53.94|0.3"},
       {"-53.94|0.3"}},
      {"select 0.1 + 0.2, ROUND(0.145 * 3, 2), ROUND(AMT * 1.15, 0) from Q where ID = 3",
       {"0.3|0.44|64895"},
       {"0.3|0.44|64895"}},
      {"select ROUND(RATE * 3, 2), RATE * 3 from Q where ID = 3", {"0.44|0.435"}, {"0.44|0.435"}},
      // Oracle divides to 40 digits; SQL Server cuts a decimal quotient at its scale, here max(6, 2 + 1 + 1), and
      // divides integers to an integer.
      {"select AMT / 7, PRICE / QTY, QTY / 2 from Q where ID = 3", {"8061.428571428572|66|15"}, {"8061.428571|66|15"}},
      {"select AMT / 7, PRICE / QTY, QTY / 2 from Q where ID = 1", {"146.40142857142857|43.15|2.5"},
       {"146.401428|43.15|2"}},
      {"select 5.5 % 2, AMT % 1, QTY % 3 from Q where ID = 1", {}, {"1.5|0.81|2"}},
      {"select SUM(RATE), SUM(AMT), SUM(QTY) from Q where ID < 3", {"0.3|2718.01|39"}, {"0.3|2718.01|39"}},
      // Oracle's average has 40 digits; SQL Server's of a NUMERIC(9,2) has scale 6, and of an integer is one.
      {"select AVG(AMT), AVG(QTY) from Q", {"19716.003333333334|23"}, {"19716.003333|23"}},
      {"select AVG(QTY), AVG(RATE) from Q where ID < 3", {"19.5|0.15"}, {"19|0.15"}},
      // SQL Server's FLOAT adds as doubles; Oracle's FLOAT is a NUMBER.
      {"select FL + 0.2, SUM(FL) from Q where ID = 1", {"0.3|0.1"}, {"0.30000000000000004|0.1"}},
      {"select SUM(FL) from Q", {"0.3"}, {"0.30000000000000004"}},
      // SQL Server refuses int arithmetic past int's range, and ISNULL gives its first argument's type.
      {"select CAST(2147483647 AS INT) + 1 from Q where ID = 1", {"2147483648"}, {"error 8115"}},
      {"select %NVL%(CAST(NULL AS INT), 1.5) from Q where ID = 1", {"1.5"}, {"1"}},
      // A product past 38 digits of a SQL Server decimal; Oracle's NUMBER holds it.
      {"select CAST(1e30 AS DECIMAL(38,0)) * CAST(1e30 AS DECIMAL(38,0)) from Q where ID = 1", {"1e+60"},
       {"error 8115"}},
  };
  for (const ExactCase& c : cases) {
    for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
      const QStringList& expected = d == Dialect::Oracle ? c.oracle : c.sqlServer;
      if (expected.isEmpty()) continue;
      const QString sql = QString::fromUtf8(c.sql).replace(
          QStringLiteral("%NVL%"), d == Dialect::Oracle ? QStringLiteral("NVL") : QStringLiteral("ISNULL"));
      EXPECT_EQ(run(d, sql), expected) << sql.toStdString() << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    }
  }
}

// Random sums, differences, products and quotients of two NUMERIC(12,3) columns in a query: the double nearest the
// exact result, worked out here in integers: Oracle's quotient to its full length, SQL Server's cut at its scale,
// max(6, 3 + 12 + 1) = 16.
TEST_F(ExactArithmeticTest, QueriedArithmeticAgreesWithIntegerArithmetic) {
  raw(QStringLiteral("CREATE TABLE R (A NUMERIC(12,3), B NUMERIC(12,3))"));
  // The double nearest a decimal text.
  const auto nearest = [](const std::string& text) {
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
  };
  QRandomGenerator random(8134);
  std::unique_ptr<Db::EmbeddedBackend> backends[] = {open(Dialect::Oracle), open(Dialect::SqlServer)};
  for (int round = 0; round < 300; ++round) {
    const qint64 a = thousandths(random);
    const qint64 b = thousandths(random);
    const char op = "+-*/"[random.bounded(4)];
    raw(QStringLiteral("DELETE FROM R; INSERT INTO R VALUES (%1, %2)")
            .arg(QString::fromStdString(decimalText(a, 3)), QString::fromStdString(decimalText(b, 3))));
    for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
      double expected = 0;
      if (op == '+' || op == '-') {
        expected = nearest(decimalText(op == '+' ? Wide(a) + b : Wide(a) - b, 3));
      } else if (op == '*') {
        expected = nearest(decimalText(Wide(a) * b, 6));
      } else if (d == Dialect::Oracle) {
        expected = double(a) / double(b);  // both exact, so the quotient is rounded once
      } else {
        Wide scale = 1;
        for (int i = 0; i < 16; ++i) scale *= 10;
        expected = nearest(decimalText(Wide(a) * scale / b, 16));
      }
      const QStringList got = rows(*backends[d == Dialect::Oracle ? 0 : 1],
                                   QStringLiteral("select A %1 B from R").arg(QLatin1Char(op)));
      ASSERT_EQ(got.size(), 1);
      EXPECT_EQ(got[0].toDouble(), expected)
          << decimalText(a, 3) << ' ' << op << ' ' << decimalText(b, 3) << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)")
          << " gave " << got[0].toStdString();
    }
  }
}

// A division by zero in a query gives null, as titles rely on; a stored value is refused as on the servers.
TEST_F(ExactArithmeticTest, AZeroDivisorGivesNullInAQueryAndIsRefusedWhenStored) {
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    EXPECT_EQ(run(d, QStringLiteral("select AMT / (QTY - 5), QTY / (QTY - 5) from Q where ID = 1")),
              QStringList{QStringLiteral("NULL|NULL")});
    EXPECT_EQ(errorOf(*open(d), QStringLiteral("UPDATE Q SET AMT = AMT / (QTY - 5) WHERE ID = 1")),
              d == Dialect::Oracle ? 1476 : 8134);
  }
}

}  // namespace
