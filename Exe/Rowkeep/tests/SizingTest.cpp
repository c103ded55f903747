/*
 * Exercises the helpers in modFuncMstMente that need no screen. numberShape and textShape turn a
 * seven-character digit specification into an input's limits, patterns and width. pfGetTableName
 * and pfGetTableNameSQLSvr split qualified table names into their parts. pfGetPermission,
 * pfGetSecPattern and tablePermission read permission digits, the last two against a fixture
 * database. Each table-driven loop names its case with SCOPED_TRACE, so a failure points at the
 * row that broke.
 */
#include "Platform/Vb/VbError.h"
#include "Rowkeep/modFuncMstMente.h"
#include "Rowkeep/tests/RowkeepFixture.h"

#include <gtest/gtest.h>

namespace SizingTest {

using namespace modFuncMstMente;

TEST(InputSizing, NumberInputsFromDigitSpecifications) {
  struct Case {
    const char* keta;
    const char* maximum;
    const char* minimum;
    const char* pattern;
    int width;
    bool fellBack;
  };
  // The rows read the last two characters as decimals and the rest as integer digits: "0000702"
  // gives 9999999.99. The rows that fall back all expect the same 11.4 shape, with only the width
  // changing. 7560 is the widest number input expected, and the text test expects the same width.
  const Case cases[] = {
      {"0000500", "99999", "-99999", "####0", 770, false},
      {"0000702", "9999999.99", "-9999999.99", "######0.00", 1210, false},
      {"0000003", "0.999", "-0.999", "0.000", 550, false},
      {"0001500", "999999999999999", "-999999999999999", "##############0", 1870, false},
      {"0001302", "99999999999.9999", "-99999999999.9999", "##########0.0000", 1870, true},
      {"0001600", "99999999999.9999", "-99999999999.9999", "##########0.0000", 1980, true},
      {"0009900", "99999999999.9999", "-99999999999.9999", "##########0.0000", 7560, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keta);
    const NumberShape shape = numberShape(QString::fromLatin1(c.keta));
    EXPECT_EQ(shape.maximum, QString::fromLatin1(c.maximum));
    EXPECT_EQ(shape.minimum, QString::fromLatin1(c.minimum));
    EXPECT_EQ(shape.pattern, QString::fromLatin1(c.pattern));
    // The display pattern is always the edit pattern with ";;{};0" appended.
    EXPECT_EQ(shape.displayPattern, QString::fromLatin1(c.pattern) + QStringLiteral(";;{};0"));
    EXPECT_EQ(shape.width, c.width);
    EXPECT_EQ(shape.fellBack, c.fellBack);
  }
  // An all-zero specification and one that is not digits both throw, unlike textShape, which gives
  // a width for "0000000".
  EXPECT_THROW(numberShape(QStringLiteral("0000000")), Vb::VbError);
  EXPECT_THROW(numberShape(QStringLiteral("abcde00")), Vb::VbError);
}

TEST(InputSizing, TextInputsFromDigitSpecifications) {
  EXPECT_EQ(textShape(QStringLiteral("0002000")).width, 2420);
  EXPECT_EQ(textShape(QStringLiteral("0002000")).maxLength, 20);
  EXPECT_EQ(textShape(QStringLiteral("0006700")).width, 7560);
  // A length of 2000 is expected to be capped at 1023 characters.
  EXPECT_EQ(textShape(QStringLiteral("0200000")).maxLength, 1023);
  EXPECT_EQ(textShape(QStringLiteral("0000000")).width, 220);
}

TEST(TableNames, SplitIntoTheirParts) {
  QString owner, table, database;
  pfGetTableName(QStringLiteral("ROMO.CUSTOMER_MST"), owner, table);
  EXPECT_EQ(owner + u'|' + table, QStringLiteral("ROMO|CUSTOMER_MST"));
  pfGetTableName(QStringLiteral("CUSTOMER_MST"), owner, table);
  EXPECT_EQ(owner + u'|' + table, QStringLiteral("|CUSTOMER_MST"));
  // The SQL Server form splits into three parts only when there are two dots. "dbo.T" stays whole
  // as the table, and a third dot stays inside the table part.
  pfGetTableNameSQLSvr(QStringLiteral("DB.dbo.T"), database, owner, table);
  EXPECT_EQ(database + u'|' + owner + u'|' + table, QStringLiteral("DB|dbo|T"));
  pfGetTableNameSQLSvr(QStringLiteral("dbo.T"), database, owner, table);
  EXPECT_EQ(database + u'|' + owner + u'|' + table, QStringLiteral("||dbo.T"));
  pfGetTableNameSQLSvr(QStringLiteral("DB.dbo.T.X"), database, owner, table);
  EXPECT_EQ(database + u'|' + owner + u'|' + table, QStringLiteral("DB|dbo|T.X"));
}

TEST(Permissions, DigitOfTheSecurityPattern) {
  RowkeepValues values;
  struct Case {
    qint16 pattern;
    const char* security;
    bool result;
    qint16 permission;
  };
  // The pattern is a zero-based index into the security digits. A string too short for the index
  // still succeeds and gives 0, while an empty or five-digit string fails.
  const Case cases[] = {{0, "1222", true, 1}, {3, "1222", true, 2}, {3, "12", true, 0},
                        {0, "", false, 0},    {0, "12221", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.security);
    // Starting at 9 shows that the call writes 0 even when it returns false.
    qint16 permission = 9;
    EXPECT_EQ(pfGetPermission(values, c.pattern, QString::fromLatin1(c.security), permission), c.result);
    EXPECT_EQ(permission, c.permission);
  }
}

TEST(Permissions, PatternOfTheUserAndOfTheTable) {
  RowkeepFixture fixture;
  RowkeepValues values;
  fixture.open(values, Db::Dialect::Oracle, QStringLiteral("yamada"), QStringLiteral("yamada01"));
  // Starting at 7 shows that the pattern is set, and the failed lookup for the apostrophe name
  // must leave it at 1.
  qint16 pattern = 7;
  EXPECT_TRUE(pfGetSecPattern(values, QStringLiteral("yamada"), pattern));
  EXPECT_EQ(pattern, 1);
  EXPECT_FALSE(pfGetSecPattern(values, QStringLiteral("nobody'"), pattern));
  EXPECT_EQ(pattern, 1);
  values.CurTblInfo.F_FTGT = QStringLiteral("0122");
  EXPECT_EQ(tablePermission(values), 1);
}

}  // namespace SizingTest
