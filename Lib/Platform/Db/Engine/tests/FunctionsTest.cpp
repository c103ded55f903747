// The engine's own functions at their edges, and the stored date form they agree on.
#include "Platform/Db/Engine/DateText.h"
#include "Platform/Db/Engine/tests/EngineFixture.h"
#include "Platform/Db/SqlText.h"

namespace {

using Db::Dialect;

// Each text is read by parseDateText and written back by storedDateText; an empty stored form
// means the text is refused. Parts are padded to two digits, a missing time or seconds becomes
// zero, surrounding spaces are dropped, and a fraction loses its trailing zeros and anything past
// nine digits (".1234567899" stores as ".123456789", cut rather than rounded). A bare trailing
// dot, 30 February, month 13 or a year alone are refused.
TEST(DateTextTest, ReadsTheFormsTheServersConvertImplicitly) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      {"2024-03-05 07:08:09", "2024-03-05 07:08:09"}, {"2024/03/05 07:08:09", "2024-03-05 07:08:09"},
      {"2024/3/5", "2024-03-05 00:00:00"},            {"20240305", "2024-03-05 00:00:00"},
      {"20240305070809", "2024-03-05 07:08:09"},      {"2024-03-05T07:08", "2024-03-05 07:08:00"},
      {"2024-03-05 07:08:09.123", "2024-03-05 07:08:09.123"}, {" 20240305 ", "2024-03-05 00:00:00"},
      // A fraction to the nanosecond, without trailing zeros, none when it is zero.
      {"2024-03-05 07:08:09.1200", "2024-03-05 07:08:09.12"}, {"2024-03-05 07:08:09.000", "2024-03-05 07:08:09"},
      {"2024-03-05 07:08:09.000000001", "2024-03-05 07:08:09.000000001"},
      {"2024-03-05 07:08:09.1234567899", "2024-03-05 07:08:09.123456789"}, {"2024-03-05 07:08:09.", ""},
      {"2024-02-30", ""}, {"20241301", ""}, {"2024", ""}, {"abc", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    const std::optional<Db::Engine::DateTimeValue> d = Db::Engine::parseDateText(c.text);
    // A refused text gives an empty QByteArray, so it compares equal to an empty stored form.
    EXPECT_EQ(d ? Db::Engine::storedDateText(*d) : QByteArray(), QByteArray(c.stored)) << c.text;
  }
}

// Each case is the value of one expression in one dialect. Oracle's substr treats a start of 0 as
// 1 and a negative start as counting from the end, and gives NULL past the end, where SQL Server's
// substring gives an empty text. SQL Server's start of 0 spends one of its length on a place
// before the text, so a length of 3 yields "ab". Lengths count characters, not bytes, as the
// half-width kana cases show. A 12-hour HH of 12 reads as hour 0 and writes hour 0 back as 12, and
// a time alone gets the date 1900-01-01.
TEST_F(EngineTest, FunctionsFollowTheServersAtTheEdges) {
  struct Case {
    Dialect dialect;
    const char* expr;
    const char* value;
  };
  // Style 121 shows a datetime's .995 as .997, while style 120 drops a datetime's half second but
  // rounds a datetime2(0)'s up to the next second. A varchar(5) cuts style 103's day/month/year to
  // "05/03".
  const Case cases[] = {
      {Dialect::Oracle, "substr('abcdef', 0, 2)", "ab"},
      {Dialect::Oracle, "substr('abcdef', -2)", "ef"},
      {Dialect::Oracle, "substr('abc', 5)", "NULL"},
      {Dialect::Oracle, "substr('ｱｲｳｴ', 2, 2)", "ｲｳ"},
      {Dialect::Oracle, "instr('a.b.c', '.', 1, 2)", "4"},
      {Dialect::Oracle, "instr('a.b.c', '.', -1)", "4"},
      {Dialect::Oracle, "instr('abc', 'z')", "0"},
      {Dialect::Oracle, "to_number(' 12.5 ')", "12.5"},
      {Dialect::Oracle, "to_char(0.5)", ".5"},
      {Dialect::Oracle, "to_char(to_date(20240305070809, 'YYYYMMDDHH24MISS'), 'YYYY/MM/DD HH24:MI:SS')",
       "2024/03/05 07:08:09"},
      {Dialect::Oracle, "to_date('20240101', 'YYYYMMDD')", "2024-01-01 00:00:00"},
      {Dialect::Oracle, "to_date(' 2024/3/5 13:04 ', 'yyyy/mm/dd hh24:mi')", "2024-03-05 13:04:00"},
      {Dialect::Oracle, "to_date('12:30', 'HH:MI')", "1900-01-01 00:30:00"},
      {Dialect::Oracle, "to_char('2024-03-05 00:30:00', 'HH:MI HH24')", "12:30 00"},
      {Dialect::Oracle, "to_char('2024-03-05 13:05:09', 'YY\"年\"MM\"月\"DD\"日\" HH12:SS')", "24年03月05日 01:09"},
      {Dialect::Oracle, "decode('1', 1, 'num', 'other')", "num"},
      {Dialect::Oracle, "decode(NULL, NULL, 'null')", "null"},
      {Dialect::SqlServer, "substring('abcdef', 0, 3)", "ab"},
      {Dialect::SqlServer, "substring('abc', 5, 2)", ""},
      {Dialect::SqlServer, "CHARINDEX('b', 'abcb', 3)", "4"},
      {Dialect::SqlServer, "CHARINDEX('z', 'abc')", "0"},
      {Dialect::SqlServer, "left('abc', 2) + right('xyz', 1)", "abz"},
      {Dialect::SqlServer, "CAST('12' AS int) + 1", "13"},
      {Dialect::SqlServer, "CAST(12.5 AS decimal(10,1))", "12.5"},
      {Dialect::SqlServer, "CONVERT(varchar(3), 'abcdef')", "abc"},
      {Dialect::SqlServer, "CONVERT(varchar(8), CAST('2024-03-05' as datetime), 112)", "20240305"},
      {Dialect::SqlServer, "CONVERT(varchar(30), CAST('2024-03-05 07:08:09' as datetime), 121)",
       "2024-03-05 07:08:09.000"},
      // Style 121 writes a datetime's milliseconds as the server rounds them.
      {Dialect::SqlServer, "CONVERT(varchar(30), CAST('2024-03-05 07:08:09.995' as datetime), 121)",
       "2024-03-05 07:08:09.997"},
      {Dialect::SqlServer, "CONVERT(varchar(30), CAST('2024-03-05 07:08:09.5' as datetime), 120)",
       "2024-03-05 07:08:09"},
      {Dialect::SqlServer, "CONVERT(varchar(30), CAST('2024-03-05 07:08:09.5' as datetime2(0)), 120)",
       "2024-03-05 07:08:10"},
      {Dialect::SqlServer, "CONVERT(varchar(30), CAST('' as datetime2), 120)", "1900-01-01 00:00:00"},
      {Dialect::Oracle, "to_date('')", "NULL"},
      {Dialect::Oracle, "to_date('', 'YYYYMMDD')", "NULL"},
      {Dialect::Oracle, "to_date('2024-03-05 07:08:09.9')", "2024-03-05 07:08:09"},
      {Dialect::SqlServer, "CONVERT(varchar(5), CAST('2024-03-05' as datetime), 103)", "05/03"},
      {Dialect::SqlServer, "CONVERT(varchar(2), 'ｱｲｳ')", "ｱｲ"},
      {Dialect::SqlServer, "ISNULL(NULL, 'x')", "x"},
  };
  // Both backends are opened once and serve every case.
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  for (const Case& c : cases) {
    // The cast gives both arms of the conditional the type Db::Backend&.
    Db::Backend& b = c.dialect == Dialect::Oracle ? static_cast<Db::Backend&>(*oracle) : *sqlServer;
    // The fixture's customer '001' is a single row, so each expression yields exactly one row.
    const QString sql = QStringLiteral("select %1 from CUSTOMER where CUST_NO = '001'").arg(QString::fromUtf8(c.expr));
    // A server error becomes a failure naming the expression, so the remaining cases still run.
    try {
      EXPECT_EQ(rows(b, sql), QStringList{QString::fromUtf8(c.value)}) << c.expr;
    } catch (const Db::ServerError& e) {
      ADD_FAILURE() << c.expr << " -> " << e.what();
    }
  }
}

// A statement keeps its constant model across rows, while a model that changes by row is read for each row.
TEST_F(EngineTest, DateModelsHoldForEveryRowOfAStatement) {
  // Each row carries its own model in M; the constant model applies to all three rows. A model
  // kept from the first row would give "2023" and "2022" instead of "59" and "02/01".
  raw(QStringLiteral("CREATE TABLE DATES (N INTEGER PRIMARY KEY, D TEXT, M TEXT);"
                     "INSERT INTO DATES VALUES (1, '2024-03-05 07:08:09', 'YYYY'), (2, '2023-12-31 23:59:00', 'MI'),"
                     "(3, '2022-01-02 00:00:00', 'DD/MM');"));
  auto oracle = open(Dialect::Oracle);
  EXPECT_EQ(rows(*oracle, QStringLiteral("select to_char(D, 'YYYY/MM/DD'), to_char(D, M) from DATES order by N")),
            (QStringList{QStringLiteral("2024/03/05|2024"), QStringLiteral("2023/12/31|59"),
                         QStringLiteral("2022/01/02|02/01")}));
}

// Oracle's || of any length runs, a null operand an empty text: a chain as long as a formula can write, and a
// value of many NULs as its literal joins the runs and CHR(0)s (SQL Server's with +), stored and read back.
TEST_F(EngineTest, JoinsOfAnyLengthRun) {
  QStringList operands;
  QString joined;
  // Every seventh operand, starting at i = 3, is NULL and adds nothing; otherwise every third (i =
  // 0, 6, 9…) is the column, adding "001", and the rest are quoted numbers. For example, i = 0, 1,
  // 2, 3 add "001", "1", "2" and nothing. The 300 operands need 299 joins.
  for (int i = 0; i < 300; ++i) {
    const bool null = i % 7 == 3;
    const bool column = i % 3 == 0;
    operands << (null ? QStringLiteral("NULL") : column ? QStringLiteral("CUST_NO") : QStringLiteral("'%1'").arg(i));
    joined += null ? QString() : column ? QStringLiteral("001") : QString::number(i);
  }
  auto oracle = open(Dialect::Oracle);
  EXPECT_EQ(rows(*oracle, QStringLiteral("select ") + operands.join(QStringLiteral(" || ")) +
                              QStringLiteral(" from CUSTOMER where CUST_NO = '001'")),
            QStringList{joined});
  // A join made only of NULLs is an empty text, which reads back as NULL.
  EXPECT_EQ(rows(*oracle, QStringLiteral("select NULL || (NULL || NULL) from CUSTOMER where CUST_NO = '001'")),
            QStringList{QStringLiteral("NULL")});
  QString nuls;
  // 150 pairs of "x" and a NUL, 300 characters in all, so the literal sqlLiteral builds must carry
  // every NUL through.
  for (int i = 0; i < 150; ++i) nuls += QStringLiteral("x") + QChar(u'\0');
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    auto b = open(d);
    // The literal is built for each dialect, and the value must read back unchanged from both.
    b->execute(QStringLiteral("update CUSTOMER set KANA = ") + Db::sqlLiteral(nuls, d) +
               QStringLiteral(" where CUST_NO = '001'"));
    EXPECT_EQ(rows(*b, QStringLiteral("select KANA from CUSTOMER where CUST_NO = '001'")), QStringList{nuls});
  }
}

}  // namespace
