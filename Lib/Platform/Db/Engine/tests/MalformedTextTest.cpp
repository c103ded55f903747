// Broken, hostile or absurdly deep statement text is refused with the server's error; the engine never dies on
// it, never reaches an SQLite function the dialect lacks, and never takes more than text × pattern to match LIKE.
#include "Platform/Db/Engine/tests/EngineFixture.h"

namespace {

using Db::Dialect;

// Joins `times` copies of the piece; a count of 0 gives an empty text.
QString repeated(const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); }

// Most cases expect the pair 900 (Oracle) and 102 (SQL Server). The only others are the outer-join
// flood (600), functions the dialect lacks (904 and 195) and overflowing casts (1426 and 8115, or
// 245 for a text SQL Server cannot convert).
TEST_F(EngineTest, MalformedTextIsRefusedWithTheServersError) {
  // 9,000 opening brackets, the digit 1 and 9,000 closing ones: 18,001 characters.
  const QString deep = repeated("(", 9000) + u'1' + repeated(")", 9000);
  const struct {
    const char* name;
    QString sql;
    int oracle;
    int sqlServer;
  } cases[] = {
      {"(+) without a table", QStringLiteral("select A where Q(+)"), 900, 102},
      {"(+) in a subquery without a table",
       QStringLiteral("select CUST_NO from CUSTOMER where CUST_NO in (select A where Q(+))"), 900, 102},
      {"a lone (+)", QStringLiteral("select (+) from CUSTOMER"), 900, 102},
      {"unclosed bracket", QStringLiteral("select count(* from CUSTOMER"), 900, 102},
      {"unclosed comment", QStringLiteral("select 1 from CUSTOMER /* open"), 900, 102},
      {"empty IN list", QStringLiteral("select 1 from CUSTOMER where CUST_NO in ()"), 900, 102},
      {"empty column list", QStringLiteral("insert into CUSTOMER () values ('9')"), 900, 102},
      {"brackets 9,000 deep", QStringLiteral("select ") + deep + QStringLiteral(" from CUSTOMER"), 900, 102},
      {"signs 9,000 deep", QStringLiteral("select ") + repeated("- ", 9000) + QStringLiteral("1 from CUSTOMER"), 900,
       102},
      {"NOT 9,000 deep", QStringLiteral("select 1 from CUSTOMER where ") + repeated("not ", 9000) + QStringLiteral("1 = 1"),
       900, 102},
      {"subqueries 9,000 deep", QStringLiteral("select ") + repeated("(select ", 9000) + u'1' + repeated(")", 9000),
       900, 102},
      {"joined tables 9,000 deep", QStringLiteral("select 1 from ") + repeated("(", 9000) + QStringLiteral("CUSTOMER") +
       repeated(")", 9000), 900, 102},
      {"a chain of 9,000 ANDs", QStringLiteral("select 1 from CUSTOMER where 1 = 1") + repeated(" and 1 = 1", 9000),
       900, 102},
      {"a chain of 9,000 tables",
       QStringLiteral("select 1 from CUSTOMER C") + repeated(", SALES", 9000) + QStringLiteral(" where C.CUST_NO(+) = 1"),
       900, 102},
      {"a type length past an int", QStringLiteral("select CONVERT(varchar(99999999999), NAME) from CUSTOMER"), 900,
       102},
      {"45,000 outer-join conditions in brackets",
       QStringLiteral("select 1 from CUSTOMER C, SALES S where C.CUST_NO = S.CUST_NO(+)") +
           QStringLiteral(" and (S.AMOUNT(+) > 0%1)").arg(repeated(" and S.AMOUNT(+) > 0", 299)).repeated(150),
       600, 102},
      {"a lock timeout past an int", QStringLiteral("SET LOCK_TIMEOUT 99999999999"), 900, 102},
      {"another SQLite function with *", QStringLiteral("select sqlite_version(*) from CUSTOMER"), 904, 195},
      {"another SQLite function with DISTINCT", QStringLiteral("select group_concat(DISTINCT NAME) from CUSTOMER"), 904,
       195},
      {"a cast of 1e300 to an integer", QStringLiteral("select CAST(1e300 AS integer) from CUSTOMER"), 1426, 8115},
      // SQL Server reads no exponent in a text it converts to an integer.
      {"a cast of -1e300 text to an integer", QStringLiteral("select CAST('-1e300' AS int) from CUSTOMER"), 1426, 245},
  };
  // Each backend is opened once and reused across every case.
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  for (const auto& c : cases) {
    // Names the case in any failure of the two expectations below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(*oracle, c.sql), c.oracle);
    EXPECT_EQ(errorOf(*sqlServer, c.sql), c.sqlServer);
  }
}

// 50 brackets and 400 ANDs stay within the limits, so the query runs instead of being refused. The
// fixture's CUSTOMER has three rows with distinct CUST_NO values, giving "3|3".
TEST_F(EngineTest, DepthWithinTheLimitStillRuns) {
  auto backend = open(Dialect::Oracle);
  // SQLite's own parser takes brackets only about a hundred deep.
  const QString sql = QStringLiteral("select count(*), count(distinct ") + repeated("(", 50) + QStringLiteral("CUST_NO") +
                      repeated(")", 50) + QStringLiteral(") from CUSTOMER where 1 = 1") + repeated(" and 1 = 1", 400);
  EXPECT_EQ(rows(*backend, sql), QStringList{"3|3"});
}

// A length of 1e300 is held to the text, giving "bc", and -9e18 lies within a 64-bit integer, so
// it comes back whole.
TEST_F(EngineTest, ConversionsStayWithinTheirRange) {
  auto oracle = open(Dialect::Oracle);
  EXPECT_EQ(rows(*oracle, QStringLiteral("select substr('abc', 2, 1e300), CAST(-9e18 AS integer) from CUSTOMER "
                                         "where CUST_NO = '001'")),
            QStringList{"bc|-9000000000000000000"});
}

// The first pattern needs a final "b", which 2,000 a's lack, and the second matches. The OR is
// therefore true on each of the three rows.
TEST_F(EngineTest, LikeMatchesInTimeOfTextTimesPattern) {
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  // A matcher that backtracks over every '%' would try about 2,000^7 ways here.
  const QString text = repeated("a", 2000);
  const QString sql = QStringLiteral("select count(*) from CUSTOMER where '%1' like '%a%a%a%a%a%a%a%b' or '%1' like "
                                     "'%a%a%a%a%a%a%a'")
                          .arg(text);
  EXPECT_EQ(rows(*oracle, sql), QStringList{"3"});
  EXPECT_EQ(rows(*sqlServer, sql), QStringList{"3"});
}

// "%ab_" fails when the first "ab" leaves extra text and succeeds only when its "%" is retried on
// a later "ab". With escape "%", "%%" is a literal percent sign, so "a%b" matches and "axb" does
// not, and the trailing escape in "ab!" matches itself. Oracle compares case-sensitively and SQL
// Server does not, so [a-b] takes "A" and [^c] refuses "C".
TEST_F(EngineTest, LikeRetriesOnlyTheLastPercent) {
  const struct {
    Dialect dialect;
    const char* value;
    const char* pattern;
    const char* escape;
    bool match;
  } cases[] = {
      {Dialect::Oracle, "abcabd", "%ab_", nullptr, true},
      {Dialect::Oracle, "abcabdx", "%ab_", nullptr, false},
      {Dialect::Oracle, "aXbXbc", "a%b%c", nullptr, true},
      {Dialect::Oracle, "aXbXbd", "a%b%c", nullptr, false},
      {Dialect::Oracle, "", "%%", nullptr, true},
      {Dialect::Oracle, "", "_", nullptr, false},
      {Dialect::Oracle, "ab", "a%%%", nullptr, true},
      {Dialect::Oracle, "a%b", "a%%b", "%", true},
      {Dialect::Oracle, "axb", "a%%b", "%", false},
      {Dialect::Oracle, "a_c_d", "%!_d", "!", true},
      {Dialect::Oracle, "ab!", "ab!", "!", true},
      {Dialect::Oracle, "ABC", "%b%", nullptr, false},
      {Dialect::SqlServer, "ABC", "%b%", nullptr, true},
      {Dialect::SqlServer, "xxAyyB", "%[a-b]yy[^c]", nullptr, true},
      {Dialect::SqlServer, "xxAyyC", "%[a-b]yy[^c]", nullptr, false},
  };
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  for (const auto& c : cases) {
    Db::Backend& b = c.dialect == Dialect::Oracle ? static_cast<Db::Backend&>(*oracle) : *sqlServer;
    QString sql = QStringLiteral("select count(*) from CUSTOMER where '%1' like '%2'")
                      .arg(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern));
    // An ESCAPE clause is added only for the cases that name one.
    if (c.escape) sql += QStringLiteral(" escape '%1'").arg(QString::fromUtf8(c.escape));
    EXPECT_EQ(rows(b, sql), QStringList{c.match ? "3" : "0"}) << c.value << " like " << c.pattern;
  }
}

}  // namespace
