#include "Platform/Db/Engine/ValueExpression.h"

#include <gtest/gtest.h>

#include <random>

namespace ValueExpressionTest {

using Db::Dialect;
using Db::Engine::isValueExpression;

// A condition is no value on the servers, wherever it stands in the text; within a value it stands only as the
// WHEN of a searched CASE, and nothing else stands there.
TEST(ValueExpression, AConditionIsNoValue) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"1 = 1", false},
      {"1 <> 2", false},
      {"1 != 2", false},
      {"SYSDATE > SYSDATE - 1", false},
      {"1 <= 2", false},
      {"1 IN (1,2)", false},
      {"1 NOT IN (1,2)", false},
      {"1 BETWEEN 0 AND 2", false},
      {"'A' LIKE 'A%'", false},
      {"'A' NOT LIKE 'B'", false},
      {"NULL IS NULL", false},
      {"1 IS NOT NULL", false},
      {"NOT 1 = 2", false},
      {"1 = 1 AND 2 = 2", false},
      {"1 = 1 OR 1 = 2", false},
      {"(1 = 1)", false},
      {"((1 IN (1)))", false},
      {"(1 = 1) + 1", false},
      {"NVL(1 = 1, 0)", false},
      {"ABS(1 < 2)", false},
      {"-(1 = 1)", false},
      {"CASE WHEN 1 = 1 THEN 1 = 1 END", false},
      {"CASE WHEN 1 THEN 'A' END", false},
      {"CASE WHEN 1 = 1 THEN 'A' ELSE 1 = 1 END", false},
      {"CASE 1 WHEN 1 = 1 THEN 'A' END", false},
      {"CAST(1 = 1 AS NUMBER)", false},
      // values, conditions inside a CASE among them
      {"CASE WHEN 1 = 1 THEN 'A' ELSE 'B' END", true},
      {"CASE WHEN NOT (1 IN (1, 2) OR 'A' LIKE 'B') THEN 1 END", true},
      {"CASE WHEN (SYSDATE IS NULL) THEN 1 ELSE 2 END + 1", true},
      {"CASE 1 WHEN 1 THEN 'A' END", true},
      {"(1) + (2)", true},
      {"'X'", true},
      {"-1", true},
      {"NULL", true},
      {"TO_CHAR(SYSDATE, 'YYYYMMDD')", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValueExpression(QString::fromUtf8(c.text), Dialect::Oracle), c.accepted) << c.text;
  }
}

// An expression made of values and conditions, each part in brackets so that its text parses as it was made.
struct Made {
  QString text;
  bool condition = false;
  bool wellPlaced = true;  // every part stands where its kind may stand
};

class Maker {
 public:
  Maker(Dialect dialect, unsigned seed) : m_dialect(dialect), m_random(seed) {}

  Made make(int depth) { return pick(2) == 0 ? value(depth) : condition(depth); }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

  // Mostly a part of the kind asked for, now and then the other kind.
  Made part(bool condition, int depth, bool& wellPlaced) {
    const bool other = pick(6) == 0;
    Made m = (condition != other) ? this->condition(depth) : value(depth);
    wellPlaced = wellPlaced && m.wellPlaced && m.condition == condition;
    m.text = u'(' + m.text + u')';
    return m;
  }

  Made value(int depth) {
    Made m;
    const auto v = [&] { return part(false, depth - 1, m.wellPlaced).text; };
    const auto c = [&] { return part(true, depth - 1, m.wellPlaced).text; };
    const QString now = m_dialect == Dialect::Oracle ? QStringLiteral("SYSDATE") : QStringLiteral("GETDATE()");
    switch (depth <= 0 ? pick(4) : pick(11)) {
      case 0: m.text = QStringLiteral("1"); break;
      case 1: m.text = QStringLiteral("'X'"); break;
      case 2: m.text = now; break;
      case 3: m.text = QStringLiteral("2.5"); break;
      case 4: m.text = v() + QStringLiteral(" + ") + v(); break;
      case 5: m.text = v() + QStringLiteral(" * ") + v(); break;
      case 6: m.text = QStringLiteral("-") + v(); break;
      case 7: m.text = QStringLiteral("COALESCE(") + v() + QStringLiteral(", ") + v() + u')'; break;
      case 8: m.text = QStringLiteral("ABS(") + v() + u')'; break;
      case 9:
        m.text = QStringLiteral("CASE WHEN ") + c() + QStringLiteral(" THEN ") + v() + QStringLiteral(" ELSE ") + v() +
                 QStringLiteral(" END");
        break;
      default:
        m.text = QStringLiteral("CASE ") + v() + QStringLiteral(" WHEN ") + v() + QStringLiteral(" THEN ") + v() +
                 QStringLiteral(" END");
        break;
    }
    return m;
  }

  Made condition(int depth) {
    Made m;
    m.condition = true;
    const auto v = [&] { return part(false, depth - 1, m.wellPlaced).text; };
    const auto c = [&] { return part(true, depth - 1, m.wellPlaced).text; };
    static const char* const comparisons[] = {" = ", " <> ", " < ", " > ", " <= ", " >= ", " != "};
    switch (pick(depth <= 0 ? 1 : 9)) {
      case 0: m.text = v() + QString::fromLatin1(comparisons[pick(7)]) + v(); break;
      case 1: m.text = c() + QStringLiteral(" AND ") + c(); break;
      case 2: m.text = c() + QStringLiteral(" OR ") + c(); break;
      case 3: m.text = QStringLiteral("NOT ") + c(); break;
      case 4: m.text = v() + QStringLiteral(" BETWEEN ") + v() + QStringLiteral(" AND ") + v(); break;
      case 5: m.text = v() + QStringLiteral(" IN (") + v() + QStringLiteral(", ") + v() + u')'; break;
      case 6: m.text = v() + (pick(2) ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")); break;
      case 7: m.text = v() + (pick(2) ? QStringLiteral(" LIKE ") : QStringLiteral(" NOT LIKE ")) + v(); break;
      default: m.text = v() + QStringLiteral(" NOT IN (") + v() + u')'; break;
    }
    return m;
  }

  Dialect m_dialect;
  std::mt19937 m_random;
};

// Whatever the nesting, the text is a value exactly when its top is a value and every part stands in its place.
TEST(ValueExpression, ValueExactlyWhenEveryPartStandsInItsPlace) {
  for (const Dialect dialect : {Dialect::Oracle, Dialect::SqlServer}) {
    Maker maker(dialect, 59);
    int accepted = 0;
    for (int i = 0; i < 1500; ++i) {
      const Made m = maker.make(1 + i % 4);
      const bool expected = !m.condition && m.wellPlaced;
      accepted += expected ? 1 : 0;
      ASSERT_EQ(isValueExpression(m.text, dialect), expected) << m.text.toStdString();
    }
    EXPECT_GT(accepted, 100);
  }
}

}  // namespace ValueExpressionTest
