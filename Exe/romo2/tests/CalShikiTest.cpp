// The formula editor's rows: calculation texts split into rows and read back, the check text, and the grammar
// check on it.
#include "romo2/title/CalShiki.h"

#include <gtest/gtest.h>

namespace CalShikiTest {

KomokuRow field(const char* name, const char* seq, qint16 type = 0) {
  KomokuRow row;
  row.dspNm = QString::fromUtf8(name);
  row.seq = QString::fromUtf8(seq);
  row.fldType = type;
  return row;
}

const QList<KomokuRow> kRows = {field("売上", "12"), field("原価", "13"), field("数量", "1"), field("計", "7", 1)};

QList<ShikiRow> rowsOf(const QString& text) { return CalShiki::rowsOf(ModSub::SplitCalExp(text, kRows)); }

TEST(CalShiki, SplitAndReadBackGiveTheSameText) {
  for (const char* text :
       {"(V12+V13)*1.08", "V12", "-V1", "(-V1)", "((V12))/100", "-(V12-V13)/V1", "V1*-2", "1.5+V13*(V12-(V1/3))", ""}) {
    const QList<ShikiRow> rows = rowsOf(QString::fromUtf8(text));
    EXPECT_EQ(CalShiki::GetCalExp(rows), QString::fromUtf8(text)) << text;
  }
}

TEST(CalShiki, RowsShowCaptionsAndFullWidthOperators) {
  const QList<ShikiRow> rows = rowsOf(QStringLiteral("(V12+V13)*1.08"));
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], (ShikiRow{"(", "売上", "", "＋", "V12"}));
  EXPECT_EQ(rows[1], (ShikiRow{"", "原価", ")", "×", "V13"}));
  EXPECT_EQ(rows[2], (ShikiRow{"", "1.08", "", "", "1.08"}));
  EXPECT_EQ(CalShiki::GetCalExpSyntax(rows), QStringLiteral("(V+V)*1.08"));
}

TEST(CalShiki, FieldNotFoundDropsOutAndTheRestIsJudged) {
  // Field 7 is a calculated item and field 99 is gone: neither is an operand any more.
  const QList<ShikiRow> rows = rowsOf(QStringLiteral("V12+V7*V99"));
  EXPECT_EQ(CalShiki::GetCalExp(rows), QStringLiteral("V12+*"));
  EXPECT_FALSE(CalShiki::ChkCalExpSyntax(CalShiki::GetCalExpSyntax(rows)));
}

TEST(CalShiki, CheckTextSeparatesOperandsThatRunTogether) {
  // A field and then a constant without an operator between them: stored, this would read as field 122.
  const QList<ShikiRow> rows{{"", "売上", "", "", "V12"}, {"", "2", "", "", "2"}};
  EXPECT_EQ(CalShiki::GetCalExp(rows), QStringLiteral("V122"));
  EXPECT_EQ(CalShiki::GetCalExpSyntax(rows), QStringLiteral("V2"));
  EXPECT_FALSE(CalShiki::ChkCalExpSyntax(CalShiki::GetCalExpSyntax(rows)));
}

TEST(CalShiki, StoredRowsMustBeAFormulaToo) {
  EXPECT_TRUE(CalShiki::acceptsRows(rowsOf(QStringLiteral("(V12+V13)*1.08"))));
  EXPECT_TRUE(CalShiki::acceptsRows({}));
  // A code that passes the check text as a field but is none.
  const QList<ShikiRow> rows{{"", "売上", "", "＋", "V12"}, {"", "原価", "", "", "1V;"}};
  EXPECT_EQ(CalShiki::GetCalExpSyntax(rows), QStringLiteral("V+V"));
  EXPECT_FALSE(CalShiki::acceptsRows(rows));
}

TEST(CalShiki, RowWithoutCaptionGivesOnlyItsBracketsAndOperator) {
  const QList<ShikiRow> rows{{"(", "", ")", "＋", "V12"}, {"", "", "", "", "V13"}, {"", "数量", "", "", "V1"}};
  EXPECT_EQ(CalShiki::GetCalExp(rows), QStringLiteral("()+V1"));
  EXPECT_EQ(CalShiki::GetCalExpSyntax(rows), QStringLiteral("()+V"));
}

TEST(CalShiki, BlankCheckTextIsTheEmptyFormula) {
  EXPECT_TRUE(CalShiki::ChkCalExpSyntax(QString()));
  EXPECT_TRUE(CalShiki::ChkCalExpSyntax(QStringLiteral("   ")));
  EXPECT_TRUE(CalShiki::ChkCalExpSyntax(QStringLiteral("V+1  ")));
  EXPECT_FALSE(CalShiki::ChkCalExpSyntax(QStringLiteral(" V")));
}

TEST(CalShiki, OperatorsBetweenTheirTwoForms) {
  for (const auto& [half, full] : {std::pair{"+", "＋"}, {"-", "－"}, {"*", "×"}, {"/", "÷"}}) {
    EXPECT_EQ(CalShiki::shownOperator(QString::fromUtf8(half)), QString::fromUtf8(full));
    EXPECT_EQ(CalShiki::storedOperator(QString::fromUtf8(full)), QString::fromUtf8(half));
  }
  EXPECT_EQ(CalShiki::shownOperator(QStringLiteral("^")), QString());
  EXPECT_EQ(CalShiki::storedOperator(QStringLiteral("+")), QString());
}

}  // namespace CalShikiTest
