// Queries over exact columns give the servers' decimal values wherever an expression stands: in the select list,
// conditions, groups, joins, CASE and the null functions, ROUND, SUM and AVG. Each expectation is worked out by
// hand in decimal (the double shown is the one nearest that decimal); SQLite's binary doubles give other values.
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <QRandomGenerator>

#include <charconv>
#include <span>
#include <string>
#include <tuple>

namespace {

using Db::Dialect;

struct ExactCase {
  const char* sql;  // %NVL% is the dialect's null function
  QStringList oracle;  // empty: not a statement of the dialect
  QStringList sqlServer;
};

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

  // Each case in each dialect it names, its rows one a line.
  void expectEach(std::span<const ExactCase> cases) {
    for (const ExactCase& c : cases) {
      for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
        const QStringList& expected = d == Dialect::Oracle ? c.oracle : c.sqlServer;
        if (expected.isEmpty()) continue;
        const QString sql = QString::fromUtf8(c.sql).replace(
            QStringLiteral("%NVL%"), d == Dialect::Oracle ? QStringLiteral("NVL") : QStringLiteral("ISNULL"));
        EXPECT_EQ(run(d, sql).join(u'\n').toStdString(), expected.join(u'\n').toStdString())
            << sql.toStdString() << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
      }
    }
  }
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
  expectEach(cases);
}

// The edges of the types: ROUND to any scale, and the results a type cannot hold refused as each server refuses
// them (SQL Server 8115, Oracle 1426; a NUMBER(38) 1438), where the other server's type holds them.
TEST_F(ExactArithmeticTest, TheEdgesOfTheTypesGiveTheServersValuesOrRefusals) {
  // Row 1 holds the smallest int and bigint, a null smallint, the largest DECIMAL(10,2) and 9 × 10^37; row 2 a
  // bigint past 2^53 and a smallint.
  raw(QStringLiteral("CREATE TABLE E (ID INTEGER PRIMARY KEY, I INT, B BIGINT, S SMALLINT, D DECIMAL(10,2), "
                     "W DECIMAL(38,0), A NUMERIC(12,3));"
                     "INSERT INTO E VALUES (1, -2147483648, -9223372036854775808, NULL, 99999999.99, 9e37, 123.456),"
                     " (2, 5, 9007199254740993, 7, 748.58, 9e37, -0.5)"));
  const ExactCase cases[] = {
      // Past every digit a scale rounds to 0, short of the first one it keeps them all: no scale of an int crashes.
      {"select ROUND(1.5, -2147483648), ROUND(1.5, 2147483647) from E where ID = 1", {"0|1.5"}, {"0|1.5"}},
      {"select ROUND(A, -2147483646), ROUND(A, -2147483648), ROUND(A, 2147483647) from E where ID = 1",
       {"0|0|123.456"},
       {"0|0|123.456"}},
      {"select ROUND(A, -3), ROUND(A, -2), ROUND(A, 0) from E order by ID", {"0|100|123", "0|0|-1"},
       {"0|100|123", "0|0|-1"}},
      // A scale past an int: Oracle's is any number; SQL Server's is an int, into which it does not convert.
      {"select ROUND(1.5, 4294967296), ROUND(1.5, -4294967297) from E where ID = 1", {"1.5|0"}, {"error 8115"}},
      // SQL Server's ROUND keeps its value's type: 748.58 is a decimal(5,2), which holds 700 but not 1000 (and 0 is
      // no carry); the largest DECIMAL(10,2) holds no 100000000, nor an int 2147483650.
      {"select ROUND(748.58, -2), ROUND(748.58, -4) from E where ID = 1", {"700|0"}, {"700|0"}},
      {"select ROUND(748.58, -3) from E where ID = 1", {"1000"}, {"error 8115"}},
      {"select ROUND(D, 0) from E where ID = 1", {"1e+08"}, {"error 8115"}},
      {"select ROUND(D, 1), ROUND(D, -1) from E where ID = 2", {"748.6|750"}, {"748.6|750"}},
      {"select ROUND(CAST(2147483647 AS INT), -1) from E where ID = 1", {"2147483650"}, {"error 8115"}},
      // A whole number past 2^53 stays whole.
      {"select ROUND(CAST(9007199254740993 AS BIGINT), 0), ROUND(B, 0), ROUND(B, -1) from E where ID = 2",
       {"9007199254740993|9007199254740993|9007199254740990"},
       {"9007199254740993|9007199254740993|9007199254740990"}},
      // The absolute value and the negation of the smallest int and bigint: past SQL Server's types, within
      // Oracle's NUMBER (the double nearest 2^63 in a query).
      {"select ABS(I), -I, ABS(B), -B from E where ID = 1",
       {"2147483648|2147483648|9223372036854776000|9223372036854776000"},
       {}},
      {"select ABS(I) from E where ID = 1", {}, {"error 8115"}},
      {"select -I from E where ID = 1", {}, {"error 8115"}},
      {"select ABS(B) from E where ID = 1", {}, {"error 8115"}},
      {"select -B from E where ID = 1", {}, {"error 8115"}},
      {"select ABS(I + 1), -(I + 1), ABS(-2147483647), ABS(A) from E where ID = 1",
       {"2147483647|2147483647|2147483647|123.456"},
       {"2147483647|2147483647|2147483647|123.456"}},
      {"select ABS('-2.5'), ABS(NULL) from E where ID = 1", {"2.5|NULL"}, {"2.5|NULL"}},
      {"select ABS('x') from E where ID = 1", {"error 1722"}, {"error 8114"}},
      // SQL Server's ISNULL converts its replacement into the smallint it stands for, which holds no 70000; a row
      // whose smallint is there never converts it.
      {"select %NVL%(S, 70000) from E where ID = 1", {"70000"}, {"error 8115"}},
      {"select %NVL%(S, 32767), %NVL%(S, 1.5) from E where ID = 1", {"32767|1.5"}, {"32767|1"}},
      {"select %NVL%(S, 70000) from E where ID = 2", {"7"}, {"7"}},
      // SQL Server's SUM of a decimal(38,0) is one, which holds no 39 digits; Oracle's NUMBER does.
      {"select SUM(W) from E", {"1.8e+38"}, {"error 8115"}},
      {"select SUM(W) from E where ID = 1", {"9e+37"}, {"9e+37"}},
      // The double nearest the quotient, which its first 18 digits do not decide. SQL Server cuts a
      // decimal(14,0) / decimal(19,0) at scale 20.
      {"select 11564841516473 / 7050069429689231432 from E where ID = 1", {"1.6403868971518457e-06"},
       {"1.64038689715184e-06"}},
      // Oracle's INTEGER is a NUMBER(38); SQL Server's INT an int.
      {"select CAST(1e20 AS INTEGER), CAST(-2.5 AS INTEGER) from E where ID = 1", {"1e+20|-3"}, {}},
      {"select CAST(1e20 AS INTEGER) from E where ID = 1", {}, {"error 8115"}},
      {"select CAST(1e38 AS INTEGER) from E where ID = 1", {"error 1438"}, {}},
  };
  expectEach(cases);
}

// SQL Server's quotient of decimals whose type would pass 38 digits keeps its whole digits and gives way in its
// scale: 38 - 20 digits for a decimal(20,10) / decimal(20,10); only 6 where the whole digits take 32 or more, as for
// a decimal(38,10) / decimal(38,10).
TEST_F(ExactArithmeticTest, AQuotientPast38DigitsGivesWayInItsScale) {
  for (const auto& [sql, sqlServer, oracle] :
       {std::tuple{"select CAST(1 AS DECIMAL(20,10)) / CAST(52 AS DECIMAL(20,10)) from Q where ID = 1",
                   "0.01923076923076923", "0.019230769230769232"},
        std::tuple{"select CAST(1 AS DECIMAL(38,10)) / CAST(3 AS DECIMAL(38,10)) from Q where ID = 1", "0.333333",
                   "0.3333333333333333"}}) {
    EXPECT_EQ(run(Dialect::SqlServer, QString::fromUtf8(sql)), QStringList{QString::fromUtf8(sqlServer)}) << sql;
    EXPECT_EQ(run(Dialect::Oracle, QString::fromUtf8(sql)), QStringList{QString::fromUtf8(oracle)}) << sql;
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
