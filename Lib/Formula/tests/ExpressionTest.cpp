/*
 * Tests the formula grammar, its SQL and its value through Expression.h. The helpers parse a text
 * and throw std::invalid_argument when it is refused. They render fields as "V" plus digits, and
 * value field n at 10 × n, so expected results can be worked out by hand.
 */
#include "Formula/Expression.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>

namespace {

using Formula::Expression;

Expression formula(const QString& text) {
  const std::optional<Expression> parsed = Expression::parse(text);
  if (!parsed) throw std::invalid_argument(text.toStdString());
  return *parsed;
}

QString sql(const QString& text, Db::Dialect dialect) {
  return formula(text).toSql(dialect, [](const QString& digits) { return u'V' + digits; });
}

// Field n is worth 10 * n.
QString valueText(const QString& text) {
  return formula(text).evaluate([](const QString& digits) { return Vb::Decimal(10 * digits.toInt()); }).toString();
}

// depth "(" before inner and depth ")" after it.
QString nested(int depth, const QString& inner) { return QString(depth, u'(') + inner + QString(depth, u')'); }

TEST(FormulaGrammar, FormulasOfTheEditorAreValid) {
  for (const char* text : {"", "V1", "12", "1.08", "V1+V2", "(V3+V12)/100", "-V1", "(-V1+2.5)*V2", "((V1))/100",
                           "-(V1-V2)", "V10*(V2/(V3-1.5))"}) {
    EXPECT_TRUE(Formula::isValid(QString::fromUtf8(text))) << text;
  }
}

TEST(FormulaGrammar, EverythingElseIsRefused) {
  // Blanks, lowercase and full-width characters are Other lexemes, which no factor accepts. So the
  // SQL-bearing text is refused like any other stray character.
  for (const char* text : {"V",         "V1V2",    "3V1",
                           "V1.5",      "1.",      ".5",
                           "1.2.3",     "+V1",     "V1+",
                           "V1*-3",     "V1--V2",  "(V1",
                           "V1)",       ")V1(",    "()",
                           "(V1)(V2)",  "V1 + V2", " V1",
                           "v1",        "V1;",     "V1,V2",
                           "'a'",       "V1/*x*/", "V1--",
                           "１",        "V１",     "1,(SELECT UI_PASSWORD FROM USERINFO_TBL)",
                           "nvl(V1,0)", "(-)",     "--V1"}) {
    EXPECT_FALSE(Formula::isValid(QString::fromUtf8(text))) << text;
  }
}

// The editor judges its rows with every field written as the bare letter, so operands that run together are
// caught even where the stored text would read as one longer field reference.
TEST(FormulaGrammar, CheckTextsOfTheEditor) {
  for (const char* text : {"", "V", "12", "1.5", "-V", "(-V)", "(V+V)*2", "((V))", "-(V-1.08)/V"}) {
    EXPECT_TRUE(Formula::isValidCheckText(QString::fromUtf8(text))) << text;
  }
  for (const char* text : {"V*-2", "V2", "V(", ")V", "1..2", "1.2.3", ".5", "5.", "V+", "()", ")(", "+V", "(V",
                           "V)", "V1", "VV", "V.5", " V", "V V", "Ｖ", "(V))+(V"}) {
    EXPECT_FALSE(Formula::isValidCheckText(QString::fromUtf8(text))) << text;
  }
}

TEST(FormulaGrammar, FieldReferencesAreWholeDigitRuns) {
  EXPECT_EQ(Formula::fieldReferences("(V3+V12)/100"), QStringList({"3", "12"}));
  EXPECT_EQ(Formula::fieldReferences("V012*V"), QStringList({"012"}));
  EXPECT_EQ(Formula::fieldReferences("100"), QStringList());
  // Texts the grammar refuses still name their fields, so a field they use is never taken for unused.
  EXPECT_EQ(Formula::fieldReferences("V1 V2.5"), QStringList({"1", "2"}));
}

// A fuzzer's 9,000 brackets overflowed the stack; the depth is bounded, a deeper text is a grammar error.
TEST(FormulaGrammar, BracketDepthIsBounded) {
  // Parsing stops at depth MaxDepth, so 10000 brackets are refused without deep recursion.
  EXPECT_FALSE(Expression::parse(nested(10000, "V1")));
  EXPECT_FALSE(Formula::isValid(QString(10000, u'(')));
  EXPECT_FALSE(Formula::isValid(nested(Formula::MaxDepth + 1, "V1")));

  const QString deepest = nested(Formula::MaxDepth, "V1/V2");
  // V1/V2 is 10/20 = 0.5, and the guard sits inside all MaxDepth brackets.
  EXPECT_EQ(valueText(deepest), "0.5");
  EXPECT_EQ(sql(deepest, Db::Dialect::Oracle), nested(Formula::MaxDepth, "V1/decode(V2,NULL,NULL,0,NULL,V2)"));
}

TEST(FormulaGrammar, LongChainsNeedNoDepth) {
  QString text = QStringLiteral("V1");
  for (int i = 0; i < 100000; ++i) text += QStringLiteral("+V1");
  // 100001 operands of V1 at 10 each give 1000010. A chain is a loop, so no recursion depth grows.
  EXPECT_EQ(valueText(text), "1000010");
}

TEST(FormulaSql, DivisorsAreGuarded) {
  struct Case {
    const char* text;
    const char* oracle;
  };
  const Case cases[] = {
      {"V1+V2", "V1+V2"},
      {"V1/100", "V1/decode(100,NULL,NULL,0,NULL,100)"},
      {"V1/V2/V3", "V1/decode(V2,NULL,NULL,0,NULL,V2)/decode(V3,NULL,NULL,0,NULL,V3)"},
      {"V1/(V2-V3)", "V1/decode((V2-V3),NULL,NULL,0,NULL,(V2-V3))"},
      {"V1/(V2/V3)", "V1/decode((V2/decode(V3,NULL,NULL,0,NULL,V3)),NULL,NULL,0,NULL,(V2/V3))"},
      {"V1/((V2+1)/(V3-1))",
       "V1/decode(((V2+1)/decode((V3-1),NULL,NULL,0,NULL,(V3-1))),NULL,NULL,0,NULL,((V2+1)/(V3-1)))"},
      {"(V1/V2)*3", "(V1/decode(V2,NULL,NULL,0,NULL,V2))*3"},
      {"-V1/V2*V3-V4/1.50", "-V1/decode(V2,NULL,NULL,0,NULL,V2)*V3-V4/decode(1.50,NULL,NULL,0,NULL,1.50)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(sql(c.text, Db::Dialect::Oracle), c.oracle) << c.text;
  EXPECT_EQ(sql("V1/V2", Db::Dialect::SqlServer), "V1/(CASE V2 WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE V2 END)");
}

TEST(FormulaSql, FieldsAreAskedForInTextOrder) {
  QStringList asked;
  formula("V007/(V2-V1)").toSql(Db::Dialect::Oracle, [&](const QString& digits) {
    asked << digits;
    return QStringLiteral("c") + digits;
  });
  // V007 comes once. Then the divisor (V2-V1) is written twice, once guarded as the test and once
  // as the value.
  EXPECT_EQ(asked, QStringList({"007", "2", "1", "2", "1"}));
}

TEST(FormulaValue, ExactDecimalsWithTheUsualPrecedence) {
  struct Case {
    const char* text;
    const char* value;
  };
  // Worked by hand: "-V2*V3+1" is -20*30+1 = -599; "V2/V1/V2" is 20/10/20 = 0.1; "(V1+V2)*1.1" is
  // 30*1.1 = 33.
  const Case cases[] = {{"V1/V4", "0.25"},     {"-V2*V3+1", "-599"}, {"V1-V2-V3", "-40"}, {"V2/V1/V2", "0.1"},
                        {"(V1+V2)*1.1", "33"}, {"-(V1-V3)*2", "40"}, {"0.1+0.2", "0.3"},  {"V0*5", "0"}};
  for (const Case& c : cases) EXPECT_EQ(valueText(c.text), c.value) << c.text;
}

TEST(FormulaValue, Errors) {
  EXPECT_EQ(errorNumberOf([] { valueText("V1/V0"); }), Vb::ErrDivisionByZero);
  EXPECT_EQ(errorNumberOf([] { valueText(""); }), Vb::ErrInvalidCall);
  // A constant of 40 nines parses but does not fit a decimal, so evaluate raises error 5.
  EXPECT_EQ(errorNumberOf([] { valueText("V1+" + QString(40, u'9')); }), Vb::ErrInvalidCall);
  // 28 nines squared is about 10^56, which overflows the decimal and raises error 6.
  EXPECT_EQ(errorNumberOf([] { valueText(QString(28, u'9') + "*" + QString(28, u'9')); }), Vb::ErrOverflow);
}

}  // namespace
