// What an INSERT or UPDATE stores, and what CAST and ROUND give, in both dialects: the values a Japanese Oracle or
// SQL Server keeps, and their refusals with the servers' numbers.
#include "Platform/Db/Engine/Decimal.h"
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <QRandomGenerator>

namespace {

using Db::Dialect;

constexpr Dialect kDialects[] = {Dialect::Oracle, Dialect::SqlServer};

class StoredValueTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral("CREATE TABLE TYPED (ID INTEGER PRIMARY KEY, REQ VARCHAR(4) NOT NULL, V6 VARCHAR(6), "
                       "N4 NVARCHAR(4), C2 CHAR(2), NUM43 NUMERIC(4,3), NUM92 NUMERIC(9,2), INTC INTEGER, "
                       "ANYNUM NUMBER, FL FLOAT, D DATE, NOTE TEXT, DECNUM DECIMAL, N380 NUMERIC(38,0), N192 NUMERIC(19,2), "
                       "DT DATETIME, SDT SMALLDATETIME, M MONEY, SM SMALLMONEY)"));
    m_backends[0] = open(Dialect::Oracle);
    m_backends[1] = open(Dialect::SqlServer);
  }

  Db::Backend& backend(Dialect d) { return *m_backends[d == Dialect::Oracle ? 0 : 1]; }

  // The value stored in the column as SQLite quotes it ('text', 1.5, NULL), or "error N".
  std::string store(Dialect d, const QString& column, const QString& value) {
    const int id = ++m_id;
    const QString sql = QStringLiteral("INSERT INTO TYPED (ID, REQ, %1) VALUES (%2, 'r', %3)").arg(column).arg(id).arg(value);
    const int error = errorOf(backend(d), sql);
    if (error != 0) {
      EXPECT_EQ(rawValue(QStringLiteral("SELECT COUNT(*) FROM TYPED WHERE ID = %1").arg(id)).toStdString(), "0")
          << sql.toStdString();
      return "error " + std::to_string(error);
    }
    return rawValue(QStringLiteral("SELECT quote(%1) FROM TYPED WHERE ID = %2").arg(column).arg(id)).toStdString();
  }

  // The value of an expression as the programs read it, or "error N".
  std::string evaluate(Dialect d, const QString& expression) {
    try {
      const QString sql = QStringLiteral("select %1 from CUSTOMER where CUST_NO = '001'").arg(expression);
      return rows(backend(d), sql).value(0).toStdString();
    } catch (const Db::ServerError& e) {
      return "error " + std::to_string(e.number());
    }
  }

  std::unique_ptr<Db::EmbeddedBackend> m_backends[2];
  int m_id = 0;
};

struct Case {
  const char* column;
  const char* value;
  const char* oracle;
  const char* sqlServer;
};

TEST_F(StoredValueTest, EachColumnTypeStoresWhatTheServerStores) {
  const Case cases[] = {
      // Code page 932 bytes: half-width kana take one, full-width characters two, Linux forms as the code page's own.
      {"V6", "'ABCDEF'", "'ABCDEF'", "'ABCDEF'"},
      {"V6", "'ｱｲｳｴｵｶ'", "'ｱｲｳｴｵｶ'", "'ｱｲｳｴｵｶ'"},
      {"V6", "'ＡＢＣ'", "'ＡＢＣ'", "'ＡＢＣ'"},
      {"V6", "'〜−‖'", "'〜−‖'", "'〜−‖'"},
      {"V6", "'ＺＺ０００１'", "error 12899", "error 8152"},
      {"V6", "'ABCDEFG'", "error 12899", "error 8152"},
      {"V6", "REPLACE('ab', 'b', 'bbbbbbbbbbbb')", "error 12899", "error 8152"},
      {"V6", "123", "'123'", "'123'"},
      {"V6", "1234567", "error 12899", "error 8152"},
      {"V6", "''", "NULL", "''"},
      {"C2", "'ｱ'", "'ｱ'", "'ｱ'"},
      {"C2", "'ア'", "'ア'", "'ア'"},
      {"C2", "'アｱ'", "error 12899", "error 8152"},
      // National types count characters.
      {"N4", "'ＡＢＣＤ'", "'ＡＢＣＤ'", "'ＡＢＣＤ'"},
      {"N4", "'ＡＢＣＤＥ'", "error 12899", "error 8152"},
      {"NOTE", "'ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ'", "'ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ'", "'ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰ'"},
      // Decimals: rounded half away from zero in decimal, then held to the precision.
      {"NUM92", "1.23456", "1.23", "1.23"},
      {"NUM92", "1.005", "1.01", "1.01"},
      {"NUM92", "-1.005", "-1.01", "-1.01"},
      {"NUM92", "'1.005'", "1.01", "1.01"},
      {"NUM92", "' 12.5 '", "12.5", "12.5"},
      {"NUM92", "1234567.891", "1234567.89", "1234567.89"},
      {"NUM92", "9999999.995", "error 1438", "error 8115"},
      {"NUM92", "12345678", "error 1438", "error 8115"},
      {"NUM92", "'abc'", "error 1722", "error 8114"},
      {"NUM92", "''", "NULL", "error 8114"},
      {"NUM92", "1e999", "error 1426", "error 8115"},
      {"NUM92", "1 / 0", "error 1476", "error 8134"},
      {"NUM92", "7 % 0", "error 1476", "error 8134"},
      {"NUM92", "CASE WHEN 1 = 0 THEN 7 / 0 ELSE 1 END", "1", "1"},
      {"NUM92", "7 / 2", "3.5", "3"},
      {"NUM43", "12.5", "error 1438", "error 8115"},
      {"NUM43", "9.9995", "error 1438", "error 8115"},
      {"NUM43", "9.9994", "9.999", "9.999"},
      // Integers: Oracle rounds, SQL Server cuts a number and refuses a text with a fraction; SQL Server's int
      // holds 32 bits.
      {"INTC", "2.5", "3", "2"},
      {"INTC", "-2.5", "-3", "-2"},
      {"INTC", "'12'", "12", "12"},
      {"INTC", "'2.5'", "3", "error 245"},
      {"INTC", "'abc'", "error 1722", "error 245"},
      {"INTC", "2147483647", "2147483647", "2147483647"},
      {"INTC", "2147483648", "2147483648", "error 8115"},
      {"INTC", "-2147483649", "-2147483649", "error 8115"},
      {"INTC", "1e300", "error 1438", "error 8115"},
      // A number column without precision takes any finite number.
      {"ANYNUM", "'12.50'", "12.5", "12.5"},
      {"ANYNUM", "123456789012", "123456789012", "123456789012"},
      {"ANYNUM", "'x'", "error 1722", "error 8114"},
      // DECIMAL and NUMERIC without precision are the dialect's default decimal: 38 or 18 digits, none after the
      // point.
      {"DECNUM", "2.5", "3", "3"},
      {"DECNUM", "1234567890123456789", "1234567890123456789", "error 8115"},
      // SQL Server reads no exponent in a text it converts to an integer or a decimal.
      {"DECNUM", "'1e2'", "100", "error 8114"},
      {"INTC", "'1e2'", "100", "error 245"},
      {"FL", "'1e2'", "100.0", "100.0"},
      // Numbers are held exactly or refused: 64-bit integers, and decimals that a double reads back whole.
      {"N380", "9223372036854775807", "9223372036854775807", "9223372036854775807"},
      {"N380", "12345678901234567890123", "error 600", "error 50000"},
      {"N192", "'12345678901234567.00'", "12345678901234567", "12345678901234567"},
      {"N192", "1234567890123.45", "1234567890123.45", "1234567890123.45"},
      {"N192", "12345678901234567.89", "error 600", "error 50000"},
      {"N192", "-12345678901234567.89", "error 600", "error 50000"},
      {"N192", "(12345678901234567.89)", "error 600", "error 50000"},
      {"ANYNUM", "'1234567890123456789012.5'", "error 600", "error 50000"},
      {"FL", "1e999", "error 1426", "error 8115"},
      {"FL", "-1e999", "error 1426", "error 8115"},
      // FLOAT holds the double nearest to a number of any length, as both servers round it.
      {"FL", "'12345678901234567890123'", "1.23456789012345677413e+22", "1.23456789012345677413e+22"},
      {"FL", "'0.1000000000000000055511151231257827'", "0.1", "0.1"},
      // SQL Server converts an empty or blank text to 0 for its integer types and FLOAT; Oracle's '' is null.
      {"INTC", "''", "NULL", "0"},
      {"INTC", "' '", "error 1722", "0"},
      {"FL", "''", "NULL", "0.0"},
      // SQL Server converts an empty or blank text to 0 for MONEY and SMALLMONEY, to the first day for DATETIME and
      // SMALLDATETIME; it refuses one for a decimal (above).
      {"M", "''", "NULL", "0"},
      {"M", "' '", "error 1722", "0"},
      {"SM", "''", "NULL", "0"},
      // SQL Server's MONEY and SMALLMONEY hold their own ranges, narrower than their 19 digits with 4 places.
      {"SM", "214748.3647", "214748.3647", "214748.3647"},
      {"SM", "214748.3648", "214748.3648", "error 8115"},
      {"SM", "-214748.3648", "-214748.3648", "-214748.3648"},
      {"SM", "-214748.36485", "-214748.3649", "error 8115"},
      {"M", "922337203685477.5807", "error 600", "error 50000"},
      {"M", "922337203685477.5808", "error 600", "error 8115"},
      {"M", "999999999999999.9999", "error 600", "error 8115"},
      {"DT", "''", "NULL", "'1900-01-01 00:00:00'"},
      {"SDT", "''", "NULL", "'1900-01-01 00:00:00'"},
      {"SDT", "'  '", "error 1861", "'1900-01-01 00:00:00'"},
      // Dates: the forms the servers read, as the stored form; anything else refused.
      {"D", "'2024/03/05'", "'2024-03-05 00:00:00'", "'2024-03-05 00:00:00'"},
      {"D", "20240305", "'2024-03-05 00:00:00'", "'2024-03-05 00:00:00'"},
      {"D", "'2024-02-30'", "error 1861", "error 241"},
      {"D", "'abc'", "error 1861", "error 241"},
      // SQL Server's DATE holds the years 1 to 9999.
      {"D", "'1700-01-01'", "'1700-01-01 00:00:00'", "'1700-01-01 00:00:00'"},
      // SQL Server's DATETIME starts in 1753.
      {"DT", "'1752-12-31'", "'1752-12-31 00:00:00'", "error 242"},
      {"DT", "'1753-01-01'", "'1753-01-01 00:00:00'", "'1753-01-01 00:00:00'"},
      // SQL Server's SMALLDATETIME holds minutes, 29.999 seconds and more rounding up, into the next year or out of
      // its range too.
      {"SDT", "'2024-03-05 12:34:29'", "'2024-03-05 12:34:29'", "'2024-03-05 12:34:00'"},
      {"SDT", "'2024-03-05 12:34:29.998'", "'2024-03-05 12:34:29'", "'2024-03-05 12:34:00'"},
      {"SDT", "'2024-03-05 12:34:29.999'", "'2024-03-05 12:34:29'", "'2024-03-05 12:35:00'"},
      {"SDT", "'2024-12-31 23:59:30'", "'2024-12-31 23:59:30'", "'2025-01-01 00:00:00'"},
      {"SDT", "'2079-06-06 23:59:29'", "'2079-06-06 23:59:29'", "'2079-06-06 23:59:00'"},
      {"SDT", "'2079-06-06 23:59:30'", "'2079-06-06 23:59:30'", "error 242"},
  };
  // A literal is converted when the statement is translated, any other value as its row is stored: both ways
  // agree.
  for (const Case& c : cases) {
    for (const Dialect d : kDialects) {
      const char* expected = d == Dialect::Oracle ? c.oracle : c.sqlServer;
      const QString value = QString::fromUtf8(c.value);
      EXPECT_EQ(store(d, QString::fromLatin1(c.column), value), expected)
          << c.column << " <- " << c.value << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
      if (value.startsWith(u'\'') || value.front().isDigit() || value.startsWith(u'-')) {
        EXPECT_EQ(store(d, QString::fromLatin1(c.column), QStringLiteral("CASE WHEN 1 = 1 THEN %1 END").arg(value)),
                  expected)
            << c.column << " <- " << c.value << " as each row is stored"
            << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
      }
    }
  }
}

// The same rule holds for UPDATE, INSERT ... SELECT (a star too) and an INSERT that names no column; the refused
// statement changes nothing.
TEST_F(StoredValueTest, EveryWayOfStoringGoesThroughTheRule) {
  raw(QStringLiteral("INSERT INTO TYPED (ID, REQ, V6, NUM92) VALUES (1, 'r', 'old', 1)"));
  raw(QStringLiteral("CREATE TABLE SOURCE (A VARCHAR(20), B VARCHAR(20));"
                     "INSERT INTO SOURCE VALUES ('x', 'ＡＢＣＤ'), ('y', '1.005')"));
  struct Statement {
    const char* sql;
    int oracle;
    int sqlServer;
  };
  const Statement statements[] = {
      {"UPDATE TYPED SET V6 = 'ＡＢＣＤ' WHERE ID = 1", 12899, 8152},
      {"UPDATE TYPED SET NUM92 = 'abc' WHERE ID = 1", 1722, 8114},
      {"UPDATE TYPED SET REQ = '' WHERE ID = 1", 1407, 0},
      {"INSERT INTO TYPED (ID, REQ) VALUES (9, '')", 1400, 0},
      {"INSERT INTO TYPED (ID, REQ, V6) SELECT 10, 'r', B FROM SOURCE WHERE A = 'x'", 12899, 8152},
      {"INSERT INTO TYPED (ID, REQ, NUM92) SELECT 11, A, B FROM SOURCE WHERE A = 'x'", 1722, 8114},
      {"INSERT INTO SOURCE SELECT * FROM SOURCE", 0, 0},
      {"INSERT INTO TYPED VALUES (12, 'r', 'ＡＢＣＤ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
       "NULL, NULL, NULL, NULL, NULL)",
       12899, 8152},
  };
  for (const Dialect d : kDialects) {
    for (const Statement& s : statements) {
      EXPECT_EQ(errorOf(backend(d), QString::fromUtf8(s.sql)), d == Dialect::Oracle ? s.oracle : s.sqlServer) << s.sql;
    }
    EXPECT_EQ(rawValue(QStringLiteral("SELECT V6 || '|' || NUM92 || '|' || REQ FROM TYPED WHERE ID = 1")).toStdString(),
              d == Dialect::Oracle ? "old|1|r" : "old|1|");
  }
  EXPECT_EQ(rawValue(QStringLiteral("SELECT COUNT(*) FROM TYPED")).toStdString(), "2");
  // SQL Server took the empty REQ (an update and a row); the copies of SOURCE went in whole.
  EXPECT_EQ(rawValue(QStringLiteral("SELECT COUNT(*) FROM SOURCE")).toStdString(), "8");
  ASSERT_EQ(errorOf(backend(Dialect::Oracle),
                    QStringLiteral("INSERT INTO TYPED (ID, REQ, NUM92) SELECT DISTINCT 20, A, B FROM SOURCE WHERE A = 'y'")),
            0);
  EXPECT_EQ(rawValue(QStringLiteral("SELECT NUM92 FROM TYPED WHERE ID = 20 LIMIT 1")).toStdString(), "1.01");
}

// The arithmetic of a value that an exact column stores is worked out in decimal, as the servers work out their
// numbers, where doubles would store another number (0.43499999999999994, 0.30000000000000004 and
// 14.499999999999998 below).
TEST_F(StoredValueTest, ArithmeticThatAnExactColumnStoresIsWorkedOutInDecimal) {
  raw(QStringLiteral("CREATE TABLE EXACT (ID INTEGER PRIMARY KEY, AMT NUMERIC(19,2), FINE NUMERIC(20,17), "
                     "WHOLE INTEGER, N NUMBER, NOTE VARCHAR(10))"));
  const Case cases[] = {
      {"AMT", "0.145 * 3", "0.44", "0.44"},
      {"AMT", "FINE * WHOLE", "0.44", "0.44"},
      {"AMT", "-(FINE * 3)", "-0.44", "-0.44"},
      {"AMT", "CASE WHEN FINE * 3 > 0.4 THEN FINE * 3 ELSE 0 END", "0.44", "0.44"},
      // A value passes exactly through the functions that hand one of their arguments on; each dialect knows its
      // own.
      {"AMT", "NVL(FINE * 3, 0)", "0.44", "error 195"},
      {"AMT", "ISNULL(FINE * 3, 0)", "error 904", "0.44"},
      {"AMT", "COALESCE(NULL, FINE * 3)", "0.44", "0.44"},
      {"AMT", "NVL(N, FINE * 3)", "0.44", "error 195"},
      {"AMT", "DECODE(WHOLE, 3, FINE * 3, 0)", "0.44", "error 195"},
      {"AMT", "DECODE(WHOLE, 2, 0, FINE * 3)", "0.44", "error 195"},
      {"WHOLE", "COALESCE(0.145 * 100, 0)", "15", "14"},
      {"AMT", "0.075 / WHOLE", "0.03", "0.03"},
      {"AMT", "(FINE + 0.29) / (WHOLE - 1) * 2", "0.44", "0.44"},
      {"FINE", "0.1 + 0.2", "0.3", "0.3"},
      {"N", "0.1 + 0.2", "0.3", "0.3"},
      // Oracle rounds 14.5 into an integer, SQL Server cuts it.
      {"WHOLE", "0.145 * 100", "15", "14"},
      {"WHOLE", "ROUND(FINE * 100, 0)", "15", "15"},
      {"WHOLE", "WHOLE * 2 + 1", "7", "7"},
      // SQL Server's division of integers stays whole; a zero divisor, a null and a text that is no number are
      // the servers'.
      {"AMT", "WHOLE / 2", "1.5", "1"},
      {"AMT", "FINE / (WHOLE - 3)", "error 1476", "error 8134"},
      {"AMT", "NULL * 2", "NULL", "NULL"},
      {"AMT", "(SELECT MAX(NOTE) FROM EXACT) * 2", "error 1722", "error 8114"},
  };
  for (const Case& c : cases) {
    for (const Dialect d : kDialects) {
      raw(QStringLiteral("DELETE FROM EXACT; INSERT INTO EXACT VALUES (1, 1, 0.145, 3, NULL, 'x')"));
      const QString column = QString::fromLatin1(c.column);
      const QString sql = QStringLiteral("UPDATE EXACT SET %1 = %2 WHERE ID = 1").arg(column, QString::fromUtf8(c.value));
      const int error = errorOf(backend(d), sql);
      const std::string stored =
          error != 0 ? "error " + std::to_string(error)
                     : rawValue(QStringLiteral("SELECT quote(%1) FROM EXACT").arg(column)).toStdString();
      EXPECT_EQ(stored, d == Dialect::Oracle ? c.oracle : c.sqlServer)
          << c.column << " <- " << c.value << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    }
  }
  // An INSERT's SELECT stores its items the same way.
  for (const Dialect d : kDialects) {
    raw(QStringLiteral("DELETE FROM EXACT; INSERT INTO EXACT VALUES (1, 1, 0.145, 3, NULL, 'x')"));
    ASSERT_EQ(errorOf(backend(d), QStringLiteral("INSERT INTO EXACT (ID, AMT, WHOLE) SELECT ID + 1, FINE * WHOLE, "
                                                 "FINE * 100 FROM EXACT WHERE ID = 1")),
              0);
    EXPECT_EQ(rawValue(QStringLiteral("SELECT AMT || '|' || WHOLE FROM EXACT WHERE ID = 2")).toStdString(),
              d == Dialect::Oracle ? "0.44|15" : "0.44|14");
  }
}

// The servers store 123456789012345.68, which no double of the file holds: the update is refused naming the column
// and the number, and the row keeps its value, rather than .69 stored without a word; through the dialect's null
// function (NVL, ISNULL) and COALESCE too.
TEST_F(StoredValueTest, ExactArithmeticTheFileCannotHoldIsRefusedNamingTheColumn) {
  raw(QStringLiteral("CREATE TABLE LEDGER (ID INTEGER PRIMARY KEY, AMT NUMERIC(19,2));"
                     "INSERT INTO LEDGER VALUES (1, 123456789012345.67)"));
  const char* const values[] = {"AMT + 0.01", "%1(AMT, 0) + 0.01", "%1(AMT + 0.01, 0)", "COALESCE(NULL, AMT + 0.01)"};
  for (const char* value : values) {
    for (const Dialect d : kDialects) {
      const QString stored = QString::fromLatin1(value).replace(
          QStringLiteral("%1"), d == Dialect::Oracle ? QStringLiteral("NVL") : QStringLiteral("ISNULL"));
      try {
        backend(d).execute(QStringLiteral("UPDATE LEDGER SET AMT = %1 WHERE ID = 1").arg(stored));
        ADD_FAILURE() << stored.toStdString() << " stored "
                      << rawValue(QStringLiteral("SELECT quote(AMT) FROM LEDGER")).toStdString();
      } catch (const Db::ServerError& e) {
        EXPECT_EQ(e.number(), d == Dialect::Oracle ? 600 : 50000) << stored.toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"LEDGER\".\"AMT\": 数値 123456789012345.68 は桁数が多く")))
            << stored.toStdString() << ": " << e.text().toStdString();
      }
      EXPECT_EQ(rawValue(QStringLiteral("SELECT AMT = 123456789012345.67 FROM LEDGER")), QStringLiteral("1"));
    }
  }
}

// Random sums, differences, products and quotients of decimals: what the column stores is the exact result rounded
// half away from zero to its scale, worked out here in integers, or a refusal where no double of the file reads
// back as that decimal (a long product or quotient).
TEST_F(StoredValueTest, StoredArithmeticAgreesWithIntegerArithmetic) {
  raw(QStringLiteral("CREATE TABLE ARITH (ID INTEGER PRIMARY KEY, A NUMERIC(12,3), B NUMERIC(12,3), R NUMERIC(30,8))"));
  // num / den rounded half away from zero.
  const auto rounded = [](qint64 num, qint64 den) {
    const qint64 q = num / den;
    const qint64 r = num % den;
    return 2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den) ? q + ((num < 0) == (den < 0) ? 1 : -1) : q;
  };
  QRandomGenerator random(8115);
  for (int round = 0; round < 400; ++round) {
    const qint64 a = thousandths(random);
    const qint64 b = thousandths(random);
    const char op = "+-*/"[random.bounded(4)];
    // The result in hundred-millionths.
    const qint64 scaled = op == '+'   ? (qint64(a) + b) * 100000
                            : op == '-' ? (qint64(a) - b) * 100000
                            : op == '*' ? qint64(a) * b * 100
                                        : rounded(qint64(a) * 100000000, b);
    const std::string exact = decimalText(scaled, 8);
    const std::optional<Db::Engine::Decimal> decimal = Db::Engine::Decimal::parse(exact);
    const bool held = decimal && Db::Engine::Decimal::fromDouble(decimal->toDouble()) == decimal;
    const std::string expected =
        held ? rawValue(QStringLiteral("SELECT quote(%1)").arg(QString::fromStdString(exact))).toStdString() : "refused";
    raw(QStringLiteral("DELETE FROM ARITH; INSERT INTO ARITH VALUES (1, %1, %2, NULL)")
            .arg(QString::fromStdString(decimalText(a, 3)), QString::fromStdString(decimalText(b, 3))));
    for (const Dialect d : kDialects) {
      const int error = errorOf(backend(d), QStringLiteral("UPDATE ARITH SET R = A %1 B").arg(QLatin1Char(op)));
      EXPECT_EQ(error == 0 ? rawValue(QStringLiteral("SELECT quote(R) FROM ARITH")).toStdString() : "refused", expected)
          << decimalText(a, 3) << ' ' << op << ' ' << decimalText(b, 3) << " = " << exact
          << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
      if (error != 0) {
        EXPECT_EQ(error, d == Dialect::Oracle ? 600 : 50000);
      }
    }
  }
}

TEST_F(StoredValueTest, CastAndRoundConvertAsTheServersDo) {
  const Case cases[] = {
      {"", "CAST(1.005 AS NUMERIC(9,2))", "1.01", "1.01"},
      {"", "CAST('1.005' AS DECIMAL(9,2))", "1.01", "1.01"},
      {"", "CAST(123456.78 AS NUMERIC(4,1))", "error 1438", "error 8115"},
      {"", "CAST(2.5 AS DECIMAL)", "3", "3"},
      {"", "CAST(2.5 AS INT)", "3", "2"},
      {"", "CAST(-2.5 AS INTEGER)", "-3", "-2"},
      {"", "CAST(2147483648 AS INT)", "2147483648", "error 8115"},
      {"", "CAST(70000 AS SMALLINT)", "70000", "error 8115"},
      {"", "CAST('ＡＢＣ' AS VARCHAR(4))", "error 25137", "ＡＢ"},
      {"", "CAST('ｱＡｲ' AS VARCHAR(2))", "error 25137", "ｱ"},
      {"", "CAST('ＡＢＣ' AS NVARCHAR(2))", "error 25137", "ＡＢ"},
      {"", "CAST('ＡＢ' AS VARCHAR(4))", "ＡＢ", "ＡＢ"},
      // A number too long for the text: SQL Server writes "*" for an integer in a CHAR or VARCHAR, and refuses
      // any other.
      {"", "CAST(12345.6 AS VARCHAR(4))", "error 25137", "error 8115"},
      {"", "CAST(12345 AS VARCHAR(4))", "error 25137", "*"},
      {"", "CAST(12345 AS NVARCHAR(4))", "error 25137", "error 8115"},
      {"", "CAST(1234.5 AS VARCHAR(6))", "1234.5", "1234.5"},
      // An integer literal beyond int is a decimal on SQL Server, refused as a bigint is; a smallint is an int.
      {"", "CAST(2147483648 AS VARCHAR(4))", "error 25137", "error 8115"},
      {"", "CAST(CAST(12345 AS BIGINT) AS VARCHAR(4))", "error 25137", "error 8115"},
      {"", "CAST(CAST(12345 AS SMALLINT) AS VARCHAR(4))", "error 25137", "*"},
      {"", "CAST('' AS INT)", "NULL", "0"},
      {"", "CAST('' AS FLOAT)", "NULL", "0"},
      {"", "CAST('2024-03-05 12:34:30' AS SMALLDATETIME)", "2024-03-05 12:34:30", "2024-03-05 12:35:00"},
      {"", "CAST('2024-03-05 12:34:29.999' AS SMALLDATETIME)", "2024-03-05 12:34:29", "2024-03-05 12:35:00"},
      {"", "CAST('' AS MONEY)", "NULL", "0"},
      {"", "CAST('' AS DATETIME)", "NULL", "1900-01-01 00:00:00"},
      // The default decimal of a CAST is that of a column.
      {"", "CAST(1234567890123456789 AS DECIMAL)", "1234567890123456789", "error 8115"},
      {"", "CAST(12345678901234567.89 AS NUMERIC(19,2))", "error 600", "error 50000"},
      {"", "CAST('1e2' AS INT)", "100", "error 245"},
      {"", "CAST('1e2' AS NUMERIC(9,2))", "100", "error 8114"},
      {"", "CAST('1752-12-31' AS DATETIME)", "1752-12-31 00:00:00", "error 242"},
      {"", "CAST('1700/01/01' AS DATE)", "1700-01-01 00:00:00", "1700-01-01 00:00:00"},
      {"", "CAST('1700/01/01 07:08:09' AS DATETIME2)", "1700-01-01 07:08:09", "1700-01-01 07:08:09"},
      {"", "ROUND(1.005, 2)", "1.01", "1.01"},
      {"", "ROUND(2.5, 0)", "3", "3"},
      {"", "ROUND(-2.5, 0)", "-3", "-3"},
      {"", "ROUND(1234.5, -2)", "1200", "1200"},
      {"", "7 / 2", "3.5", "3"},
  };
  for (const Case& c : cases) {
    for (const Dialect d : kDialects) {
      EXPECT_EQ(evaluate(d, QString::fromUtf8(c.value)), d == Dialect::Oracle ? c.oracle : c.sqlServer)
          << c.value << (d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)");
    }
  }
}

// Oracle's DECODE works out only the result it picks: a division by zero or a bad number in another is never
// reached, in a stored value as in a query.
TEST_F(StoredValueTest, DecodeWorksOutOnlyTheResultItPicks) {
  raw(QStringLiteral("INSERT INTO TYPED (ID, REQ, INTC, NUM92) VALUES (1, 'r', 0, 7), (2, 'r', 4, 7)"));
  Db::Backend& oracle = backend(Dialect::Oracle);
  ASSERT_EQ(errorOf(oracle, QStringLiteral("UPDATE TYPED SET NUM92 = DECODE(INTC, 0, 0, 10 / INTC)")), 0);
  EXPECT_EQ(rows(oracle, QStringLiteral("select ID, NUM92 from TYPED order by ID")),
            QStringList({QStringLiteral("1|0"), QStringLiteral("2|2.5")}));
  EXPECT_EQ(errorOf(oracle, QStringLiteral("UPDATE TYPED SET NUM92 = DECODE(INTC, 9, 0, 10 / INTC)")), 1476);
  EXPECT_EQ(evaluate(Dialect::Oracle, QStringLiteral("DECODE(1, 0, TO_NUMBER('x'), 1, 5, TO_NUMBER('y'))")), "5");
  EXPECT_EQ(evaluate(Dialect::Oracle, QStringLiteral("DECODE(NULL, 0, 'zero', NULL, 'null', 'other')")), "null");
  EXPECT_EQ(evaluate(Dialect::Oracle, QStringLiteral("DECODE('2', 1, 'one', 2, 'two')")), "two");
  EXPECT_EQ(evaluate(Dialect::Oracle, QStringLiteral("DECODE(3, 1, 'one', 2, 'two')")), "NULL");
}

// Random texts of half- and full-width characters against random widths: stored whole when their code page 932
// bytes (or, for NVARCHAR, characters) fit, refused otherwise; SQL Server's CAST keeps the longest start that fits.
TEST_F(StoredValueTest, TextsAreHeldToTheirWidthByCodePageBytes) {
  struct Sample {
    char16_t first;
    char16_t last;
    int bytes;
  };
  const Sample samples[] = {{u'A', u'Z', 1}, {u'0', u'9', 1}, {u'ｦ', u'ﾟ', 1},
                            {u'ぁ', u'ん', 2}, {u'Ａ', u'Ｚ', 2}, {u'亜', u'亜', 2}};
  QRandomGenerator random(59);
  for (int round = 0; round < 200; ++round) {
    QString text;
    int bytes = 0;
    QList<int> widths;
    const int length = random.bounded(0, 12);
    for (int i = 0; i < length; ++i) {
      const Sample& s = samples[random.bounded(int(std::size(samples)))];
      text += QChar(char16_t(s.first + random.bounded(s.last - s.first + 1)));
      bytes += s.bytes;
      widths << s.bytes;
    }
    const int width = random.bounded(1, 16);
    const bool national = random.bounded(2) == 1;
    // A table for each round: the engine reads a table's declared types once.
    const QString table = QStringLiteral("W%1").arg(round);
    raw(QStringLiteral("CREATE TABLE %1 (T %2(%3))")
            .arg(table, national ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR"))
            .arg(width));
    const int counted = national ? int(text.size()) : bytes;
    for (const Dialect d : kDialects) {
      const QString literal = QStringLiteral("'%1'").arg(text);
      const int error = errorOf(backend(d), QStringLiteral("INSERT INTO %1 (T) VALUES (%2)").arg(table, literal));
      const int refusal = d == Dialect::Oracle ? 12899 : 8152;
      EXPECT_EQ(error, counted <= width ? 0 : refusal) << text.toStdString() << " into " << width;
      if (error == 0 && !(text.isEmpty() && d == Dialect::Oracle)) {
        EXPECT_EQ(rawValue(QStringLiteral("SELECT T FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table)).toStdString(),
                  text.toStdString());
      }
    }
    QString cut;
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
      const int w = national ? 1 : widths[i];
      if (used + w > width) break;
      used += w;
      cut += text[i];
    }
    const QString type = national ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR");
    EXPECT_EQ(evaluate(Dialect::SqlServer, QStringLiteral("CAST('%1' AS %2(%3))").arg(text, type).arg(width)),
              cut.toStdString())
        << text.toStdString() << " cast to " << width;
  }
}

// Random decimals against random precisions and scales: the engine's decision matches exact integer arithmetic,
// whether the value comes as a number (a binary double) or as a text.
TEST_F(StoredValueTest, DecimalsAreRoundedAndHeldToTheirPrecisionExactly) {
  QRandomGenerator random(1438);
  for (int round = 0; round < 300; ++round) {
    const int wholeDigits = random.bounded(0, 9);
    const int fractionDigits = random.bounded(0, 7);
    QString digits;
    for (int i = 0; i < wholeDigits + fractionDigits; ++i) digits += QChar(u'0' + random.bounded(10));
    if (digits.isEmpty()) digits = QStringLiteral("0");
    const bool negative = random.bounded(2) == 1;
    const int precision = random.bounded(1, 13);
    const int scale = random.bounded(0, std::min(precision, 6) + 1);
    // The value is mantissa × 10^-fraction; rounding to the scale half away from zero, exactly.
    const qint64 mantissa = digits.toLongLong() * (negative ? -1 : 1);
    qint64 scaled = mantissa;
    int fraction = fractionDigits;
    if (fraction > scale) {
      qint64 divisor = 1;
      for (int i = scale; i < fraction; ++i) divisor *= 10;
      const qint64 quotient = scaled / divisor;
      const qint64 remainder = scaled % divisor;
      scaled = quotient + (2 * std::abs(remainder) >= divisor ? (scaled < 0 ? -1 : 1) : 0);
      fraction = scale;
    }
    qint64 limit = 1;
    for (int i = 0; i < precision - scale + fraction; ++i) limit *= 10;
    const bool fits = std::abs(scaled) < limit;
    QString expected;
    if (fits) {
      QString magnitude = QString::number(std::abs(scaled)).rightJustified(fraction + 1, u'0');
      if (fraction > 0) magnitude.insert(magnitude.size() - fraction, u'.');
      if (magnitude.contains(u'.')) {
        while (magnitude.endsWith(u'0')) magnitude.chop(1);
        if (magnitude.endsWith(u'.')) magnitude.chop(1);
      }
      expected = (scaled < 0 ? QStringLiteral("-") : QString()) + magnitude;
    }
    QString written = digits;
    if (fractionDigits > 0) written.insert(written.size() - fractionDigits, u'.');
    if (written.startsWith(u'.')) written.prepend(u'0');
    if (negative) written.prepend(u'-');
    const bool asText = random.bounded(2) == 1;
    const QString literal = asText ? QStringLiteral("'%1'").arg(written) : written;
    const QString table = QStringLiteral("P%1").arg(round);
    raw(QStringLiteral("CREATE TABLE %1 (N NUMERIC(%2,%3))").arg(table).arg(precision).arg(scale));
    for (const Dialect d : kDialects) {
      const int error = errorOf(backend(d), QStringLiteral("INSERT INTO %1 (N) VALUES (%2)").arg(table, literal));
      EXPECT_EQ(error, fits ? 0 : d == Dialect::Oracle ? 1438 : 8115)
          << literal.toStdString() << " into (" << precision << ',' << scale << ')';
      if (error == 0) {
        EXPECT_EQ(rawValue(QStringLiteral("SELECT N FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table)).toStdString(),
                  expected.toStdString())
            << literal.toStdString() << " into (" << precision << ',' << scale << ')';
      }
      const std::string cast =
          evaluate(d, QStringLiteral("CAST(%1 AS NUMERIC(%2,%3))").arg(literal).arg(precision).arg(scale));
      EXPECT_EQ(cast, fits ? expected.toStdString() : d == Dialect::Oracle ? "error 1438" : "error 8115")
          << literal.toStdString();
    }
  }
}

}  // namespace
