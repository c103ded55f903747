// Texts are compared and ordered as a server of code page 932 does in binary order: by the code page's bytes, a
// character that code page 932 holds in one form for two as one character, typed on this desk (〜 − ‖ — ¢ £ ¬) or
// read from a file of the code page (～ － ∥ ― ￠ ￡ ￢), and on SQL Server with trailing blanks ignored.
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace {

using Db::Dialect;

TEST_F(EngineTest, AConditionFindsEitherFormOfACodePageCharacter) {
  raw(QStringLiteral("CREATE TABLE ITEM (NO INTEGER, NAME VARCHAR(20), WIDE NVARCHAR(10));"
                     "INSERT INTO ITEM VALUES (1, 'A〜−‖', '—¢£¬'), (2, 'A～－∥', '―￠￡￢'), (3, 'A~-|', 'x')"));
  struct Case {
    const char* condition;
    const char* found;
  };
  const Case cases[] = {
      {"NAME = 'A〜−‖'", "1,2"},
      {"NAME = 'A～－∥'", "1,2"},
      {"NAME = 'A〜－∥'", "1,2"},
      {"'A～－∥' = NAME", "1,2"},
      {"(NAME) = ('A～－∥')", "1,2"},
      {"NAME <> 'A～－∥'", "3"},
      {"NAME LIKE '%－%'", "1,2"},
      {"NAME LIKE 'A〜_‖'", "1,2"},
      {"'A～－∥' LIKE NAME", "1,2"},
      {"NAME IN ('x', 'A～－∥')", "1,2"},
      {"NAME NOT IN ('A〜−‖')", "3"},
      {"NAME BETWEEN 'A～－∥' AND 'A～－∥'", "1,2"},
      {"WIDE = '―￠￡￢'", "1,2"},
      {"WIDE = '—¢£¬'", "1,2"},
      {"SUBSTR(NAME, 2, 1) = '〜'", "1,2"},
      // No such character: compared as it stands.
      {"NAME = 'A~-|'", "3"},
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const Case& c : cases) {
      QString condition = QString::fromUtf8(c.condition);
      if (d == Dialect::SqlServer) condition.replace(QStringLiteral("SUBSTR"), QStringLiteral("SUBSTRING"));
      EXPECT_EQ(rows(*backend, QStringLiteral("select NO from ITEM where %1 order by NO").arg(condition)).join(u','),
                QString::fromLatin1(c.found))
          << c.condition << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    }
    // SQL Server's LIKE under the binary collation that the main program writes.
    if (d == Dialect::SqlServer) {
      EXPECT_EQ(rows(*backend, QStringLiteral("select NO from ITEM where NAME LIKE 'A～%' COLLATE Japanese_BIN")),
                QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    }
  }
}

// The rows of NAMES in the code page's order, bytes worked out by hand: A〜−‖ and A～－∥ (41 8160 817C 8161) are
// one text, before A家 (41 89C6), abc (61 62 63), abc and a blank, e (65), 株 (8A94), 京 (8B9E), ｱ (B1, one byte
// after every lead byte below A0) and é, which the code page lacks, after every text it holds.
TEST_F(EngineTest, TextsCompareAndOrderByTheCodePageBytesWithTheTwoFormsAsOne) {
  raw(QStringLiteral("CREATE TABLE NAMES (NO INTEGER PRIMARY KEY, NAME VARCHAR(20));"
                     "INSERT INTO NAMES VALUES (1, 'A〜−‖'), (2, 'A～－∥'), (3, 'A家'), (4, '京'), (5, '株'), (6, 'ｱ'),"
                     " (7, 'abc'), (8, 'abc '), (9, 'é'), (10, 'e')"));
  struct Case {
    const char* sql;
    const char* oracle;  // rows joined by ","; nullptr where the dialect has no such statement
    const char* sqlServer;
  };
  const Case cases[] = {
      {"select NO from NAMES order by NAME, NO", "1,2,3,7,8,10,5,4,6,9", "1,2,3,7,8,10,5,4,6,9"},
      {"select NO from NAMES order by NAME desc, NO", "9,6,4,5,10,8,7,3,1,2", "9,6,4,5,10,7,8,3,1,2"},
      {"select NAME from NAMES where NO > 2 order by 1", "A家,abc,abc ,e,株,京,ｱ,é", "A家,abc,abc ,e,株,京,ｱ,é"},
      {"select NAME as N from NAMES where NO > 3 order by N desc", "é,ｱ,京,株,e,abc ,abc", nullptr},
      // An alias stands for its item before a column of its name.
      {"select NAME as NO from NAMES where NO > 7 order by NO desc", "é,e,abc ", "é,e,abc "},
      {"select NO from NAMES where NO > 2 order by upper(NAME), NO", "7,8,3,10,5,4,6,9", "7,8,3,10,5,4,6,9"},
      {"select upper(NAME) from NAMES where NO in (3, 7, 10) order by 1 desc", "E,A家,ABC", "E,A家,ABC"},
      // A star before the position stands for the table's columns.
      {"select NAMES.*, 'x' || NO from NAMES where NO > 7 order by 2 desc", "9|é|x9,10|e|x10,8|abc |x8", nullptr},
      {"select NAMES.*, 'x' || NO from NAMES where NO in (4, 5) order by 2", "5|株|x5,4|京|x4", nullptr},
      {"select NAMES.* from NAMES where NO in (4, 5, 9) order by 1 desc", "9|é,5|株,4|京", "9|é,5|株,4|京"},
      {"select count(distinct NAME) from NAMES", "9", "8"},
      {"select count(*) from NAMES group by NAME having count(*) > 1", "2", "2,2"},
      {"select max(NAME) from NAMES where NO in (4, 5)", "京", "京"},
      {"select min(NAME) from NAMES where NO in (4, 6, 9)", "京", "京"},
      {"select max(NAME) from NAMES", "é", "é"},
      {"select A.NO, B.NO from NAMES A join NAMES B on A.NAME = B.NAME where A.NO < B.NO", "1|2", "1|2,7|8"},
      {"select NO from NAMES where NAME in (select NAME from NAMES where NO = 2) order by NO", "1,2", "1,2"},
      {"select NO from NAMES where NAME in ('abc', 'x') order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME between '株' and '京' order by NO", "4,5", "4,5"},
      {"select NO from NAMES where NAME > 'A～－∥' and NAME < 'abc' order by NO", "3", "3"},
      // Trailing blanks: SQL Server compares a shorter text as if filled with blanks; Oracle's VARCHAR2 counts
      // them.
      {"select NO from NAMES where NAME = 'abc' order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME = 'abc   ' order by NO", "", "7,8"},
      {"select NO from NAMES where 'abc' = NAME order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME > 'abc' and NAME < 'b' order by NO", "8", ""},
      // SQL Server's LIKE ignores the trailing blanks of the value it matches, not those of its pattern.
      {"select NO from NAMES where NAME like 'abc' order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME like '%c' order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME like 'a_c' order by NO", "7", "7,8"},
      {"select NO from NAMES where NAME like 'abc ' order by NO", "8", "8"},
      {"select NO from NAMES where NAME like 'abc_' order by NO", "8", "8"},
      {"select NO from NAMES where NAME not like 'abc' and NO > 6 order by NO", "8,9,10", "9,10"},
      {"select NO from NAMES where 'abc  ' like 'abc ' and NO = 1", "", "1"},
      {"select NO from NAMES where ' ' like '' and NO = 1", "", "1"},
      {"select NO from NAMES where 'abc' like 'abc ' or 'abc ' like 'ab' or 'ab c' like 'ab' order by NO", "", ""},
      {"select case NAME when 'abc' then 1 else 0 end from NAMES where NO = 8", "0", "1"},
      {"select decode(NAME, 'A〜−‖', 1, 0) from NAMES where NO = 2", "1", nullptr},
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const Case& c : cases) {
      const char* expected = d == Dialect::Oracle ? c.oracle : c.sqlServer;
      if (!expected) continue;
      EXPECT_EQ(rows(*backend, QString::fromUtf8(c.sql)).join(u','), QString::fromUtf8(expected))
          << c.sql << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    }
    // DISTINCT keeps one of the two forms, and the item's name.
    const std::unique_ptr<Db::Cursor> distinct =
        backend->query(QStringLiteral("select distinct NAME from NAMES where NO < 4"));
    EXPECT_EQ(distinct->columnNames(), QStringList{QStringLiteral("NAME")});
    QStringList names;
    while (distinct->next()) names << distinct->value(0).toString();
    EXPECT_EQ(names.size(), 2) << names.join(u',').toStdString();
    EXPECT_EQ(rows(*backend, QStringLiteral("select distinct NAME from NAMES where NO in (7, 8)")).size(),
              d == Dialect::Oracle ? 2 : 1);
  }
}

// Nulls come last in Oracle's ascending order and first in SQL Server's, texts and numbers in their own orders.
TEST_F(EngineTest, OrderedTextsKeepTheirNullsWhereTheServerPutsThem) {
  raw(QStringLiteral("CREATE TABLE NULLED (NO INTEGER, NAME VARCHAR(20));"
                     "INSERT INTO NULLED VALUES (1, '株'), (2, NULL), (3, 'b'), (4, 'ｱ')"));
  const struct {
    Dialect dialect;
    const char* ascending;
    const char* descending;
  } cases[] = {{Dialect::Oracle, "3,1,4,2", "2,4,1,3"}, {Dialect::SqlServer, "2,3,1,4", "4,1,3,2"}};
  for (const auto& c : cases) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(c.dialect);
    EXPECT_EQ(rows(*backend, QStringLiteral("select NO from NULLED order by NAME")).join(u','),
              QString::fromLatin1(c.ascending));
    EXPECT_EQ(rows(*backend, QStringLiteral("select NO from NULLED order by NAME desc")).join(u','),
              QString::fromLatin1(c.descending));
  }
}

// A collation written on a side holding such a character stays: a case-insensitive one folds the cases as well.
TEST_F(EngineTest, ACollationWrittenOnATwoFormLiteralStays) {
  raw(QStringLiteral("CREATE TABLE CASED (NO INTEGER, NAME VARCHAR(20));"
                     "INSERT INTO CASED VALUES (1, 'abc〜'), (2, 'ABC～'), (3, 'ABD〜'), (4, 'abc～'), (5, 'ＡＢＣ〜')"));
  const std::unique_ptr<Db::EmbeddedBackend> backend = open(Dialect::SqlServer);
  const struct {
    const char* condition;
    const char* found;
  } cases[] = {
      {"NAME = 'abc〜' COLLATE Japanese_CI_AS", "1,2,4"},
      {"NAME COLLATE Japanese_CI_AS = 'abc〜'", "1,2,4"},
      {"NAME = 'ａｂｃ～ ' COLLATE Japanese_CI_AS", "5"},
      {"NAME = 'abc〜' COLLATE Japanese_BIN", "1,4"},
      {"NAME COLLATE Japanese_CI_AS IN ('ABC〜', 'x')", "1,2,4"},
  };
  for (const auto& c : cases) {
    const QString sql = QStringLiteral("select NO from CASED where %1 order by NO").arg(QString::fromUtf8(c.condition));
    EXPECT_EQ(rows(*backend, sql).join(u','), QString::fromLatin1(c.found))
        << c.condition;
  }
}

}  // namespace
