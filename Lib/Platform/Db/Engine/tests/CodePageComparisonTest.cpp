// A condition holding a character that code page 932 holds in one form for two finds the rows holding either form:
// typed on this desk (〜 − ‖ — ¢ £ ¬) or read from a file of the code page (～ － ∥ ― ￠ ￡ ￢), as a server holds
// both as one character of the code page.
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

}  // namespace
