// A calculated field of any length runs and gives the servers' values: chains of operands as the SQL generator
// writes a formula (+ - * and divisions guarded against a zero or null divisor), in the select list, inside
// SUM and the null function, and in stored values. The expectations were worked out apart from the engine in
// decimal: Oracle's exactly, SQL Server's by its documented types (int / int stays whole; a sum whose precision
// passes 38 keeps its whole digits and loses scale, here down to 6, each step rounded there; a quotient cut at its
// scale).
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace {

using Db::Dialect;

class CalculatedChainTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Row 4 divides by a zero Q (from the 16th operand on), row 5 by a zero A (from the 20th).
    raw(QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, A NUMERIC(9,2), Q INTEGER, N INTEGER, "
                       "R NUMERIC(4,3), B NUMERIC(30,4), V NUMERIC(38,6));"
                       "INSERT INTO C VALUES (1, 781.25, 5, 2, 0.125, 15.625, NULL), (2, 40.96, 8, -5, 0.5, 2.56, NULL),"
                       " (3, -312.5, 4, 16, 0.25, 0.0625, NULL), (4, 0.8, 0, 1, 0.375, 1, NULL),"
                       " (5, 0, 2, 2, 0.5, 1, NULL)"));
  }

  QStringList run(Dialect d, const QString& sql) {
    try {
      return rows(*open(d), sql);
    } catch (const Db::ServerError& e) {
      return {QStringLiteral("error %1").arg(e.number())};
    }
  }

  // A + Q * N - R / B + A * Q - N / R + B * A - Q / N + ...: operands A Q N R B in turn, operators + * - / in
  // turn, each divisor guarded as the formula's SQL guards it.
  static QString chain(Dialect d, int operands) {
    static const char* const columns[] = {"A", "Q", "N", "R", "B"};
    QString sql = QStringLiteral("A");
    for (int i = 1; i < operands; ++i) {
      const QString column = QLatin1String(columns[i % 5]);
      const QChar op = QLatin1Char("+*-/"[(i - 1) % 4]);
      sql += op;
      if (op != u'/') {
        sql += column;
      } else if (d == Dialect::Oracle) {
        sql += QStringLiteral("decode(%1,NULL,NULL,0,NULL,%1)").arg(column);
      } else {
        sql += QStringLiteral("(CASE %1 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE %1 END)").arg(column);
      }
    }
    return sql;
  }

  static QString nullFunction(Dialect d) { return d == Dialect::Oracle ? QStringLiteral("nvl") : QStringLiteral("ISNULL"); }
};

struct ChainCase {
  int operands;
  QStringList oracle;  // rows 1 to 5
  QString oracleSum;
  QStringList sqlServer;
  QString sqlServerSum;
};

TEST_F(CalculatedChainTest, ChainsOfAnyLengthGiveTheServersValues) {
  const ChainCase cases[] = {
      {32,
       {"1|32834.229625", "2|832.842075", "3|-2781.671675", "4|NULL", "5|NULL"},
       "30885.400025",
       {"1|32834.729625", "2|832.242076", "3|-2781.421675", "4|NULL", "5|NULL"},
       "30885.550026"},
      {100,
       {"1|80519.176875", "2|2026.1614375", "3|-6270.764825", "4|NULL", "5|NULL"},
       "76274.5734875",
       {"1|80521.676875", "2|2023.16144", "3|-6269.514825", "4|NULL", "5|NULL"},
       "76275.32349"},
      {400,
       {"1|319779.7725", "2|7989.25825", "3|-24145.3712", "4|NULL", "5|NULL"},
       "303623.65955",
       {"1|319789.7725", "2|7977.25826", "3|-24140.3712", "4|NULL", "5|NULL"},
       "303626.65956"},
  };
  for (const ChainCase& c : cases) {
    for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
      SCOPED_TRACE(testing::Message() << c.operands << " operands, " << (d == Dialect::Oracle ? "Oracle" : "SQL Server"));
      const bool oracle = d == Dialect::Oracle;
      const QString field = chain(d, c.operands);
      EXPECT_EQ(run(d, QStringLiteral("select ID, ") + field + QStringLiteral(" from C order by ID")),
                oracle ? c.oracle : c.sqlServer);
      EXPECT_EQ(run(d, QStringLiteral("select %1(SUM(%2),0) from C").arg(nullFunction(d), field)),
                QStringList{oracle ? c.oracleSum : c.sqlServerSum});
      // As a condition and a sort key too.
      EXPECT_EQ(run(d, QStringLiteral("select ID from C where %1 > 0 order by %1 desc").arg(field)),
                QStringList({"1", "2"}));
    }
  }
}

// A stored value carries all its digits through the chain; a zero divisor the chain does not guard is refused
// where a query gives null.
TEST_F(CalculatedChainTest, AStoredChainKeepsItsDigitsAndRefusesAZeroDivisor) {
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    const QString field = chain(d, 400);
    std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    backend->execute(QStringLiteral("UPDATE C SET V = ") + field);
    EXPECT_EQ(rows(*backend, QStringLiteral("select ID, V from C order by ID")),
              d == Dialect::Oracle
                  ? QStringList({"1|319779.7725", "2|7989.25825", "3|-24145.3712", "4|NULL", "5|NULL"})
                  : QStringList({"1|319789.7725", "2|7977.25826", "3|-24140.3712", "4|NULL", "5|NULL"}));
    const QString unguarded = field + QStringLiteral(" + A / Q");
    EXPECT_EQ(run(d, QStringLiteral("select ") + unguarded + QStringLiteral(" from C where ID = 4")),
              QStringList{"NULL"});
    EXPECT_EQ(errorOf(*backend, QStringLiteral("UPDATE C SET V = ") + unguarded + QStringLiteral(" WHERE ID = 4")),
              d == Dialect::Oracle ? 1476 : 8134);
  }
}

// Each step is held to its own type: SQL Server refuses the int sum at the step that leaves int's range, however
// long the chain; Oracle's NUMBER holds it.
TEST_F(CalculatedChainTest, AStepPastItsTypeIsRefusedInsideALongChain) {
  QString field = QStringLiteral("2147483600");
  for (int i = 1; i < 40; ++i) field += QStringLiteral(" + Q");
  const QString sql = QStringLiteral("select ") + field + QStringLiteral(" from C where ID = 1");
  EXPECT_EQ(run(Dialect::Oracle, sql), QStringList{"2147483795"});
  EXPECT_EQ(run(Dialect::SqlServer, sql), QStringList{"error 8115"});
}

// Sums whose nested form SQLite's parser refused from about thirty operands on, one with more operands than a call
// takes, and a sign before each bracketed part of a stored value.
TEST_F(CalculatedChainTest, PlainSumsOfManyOperandsAndNestedSignsRun) {
  const auto sum = [](const char* operand, int operands) {
    QStringList terms;
    for (int i = 0; i < operands; ++i) terms << QLatin1String(operand);
    return terms.join(QStringLiteral(" + "));
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    EXPECT_EQ(run(d, QStringLiteral("select %1 from C where ID = 1").arg(sum("A", 32))), QStringList{"25000"});
    EXPECT_EQ(run(d, QStringLiteral("select %1(SUM(%2),0) from C").arg(nullFunction(d), sum("A", 30))),
              QStringList{"15315.3"});
    EXPECT_EQ(run(d, QStringLiteral("select %1 + %2 from C where ID = 1").arg(sum("Q", 225), sum("R", 225))),
              QStringList{"1153.125"});
    QString signs = QStringLiteral("A");
    for (int i = 0; i < 60; ++i) signs = QStringLiteral("-(%1 - R)").arg(signs);
    std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    backend->execute(QStringLiteral("UPDATE C SET V = %1 WHERE ID = 1").arg(signs));
    EXPECT_EQ(rows(*backend, QStringLiteral("select V from C where ID = 1")), QStringList{"781.25"});
  }
}

// Divisions nested in brackets, each divisor guarded by a test of itself as the formula's SQL guards it, where each
// guard nested a call and a CASE more: A/(A/(A/...)) is A at an even depth and 1 at an odd one, null where A is 0.
TEST_F(CalculatedChainTest, NestedGuardedDivisionsRun) {
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    // The formula's SQL of A/(A/(...)) of the depth: guarded, or as the value side of a guard.
    const auto nested = [d](int depth) {
      QString guarded = QStringLiteral("A");
      QString value = QStringLiteral("A");
      for (int i = 0; i < depth; ++i) {
        const QString tested = u'(' + guarded + u')';
        const QString inner = u'(' + value + u')';
        guarded = QStringLiteral("A/") +
                  (d == Dialect::Oracle
                       ? QStringLiteral("decode(%1,NULL,NULL,0,NULL,%2)").arg(tested, inner)
                       : QStringLiteral("(CASE %1 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE %2 END)").arg(tested, inner));
        value = QStringLiteral("A/") + inner;
      }
      return guarded;
    };
    EXPECT_EQ(run(d, QStringLiteral("select ID, %1 from C order by ID").arg(nested(30))),
              QStringList({"1|781.25", "2|40.96", "3|-312.5", "4|0.8", "5|NULL"}));
    EXPECT_EQ(run(d, QStringLiteral("select %1(SUM(%2),0) from C").arg(nullFunction(d), nested(31))), QStringList{"4"});
  }
}

}  // namespace
