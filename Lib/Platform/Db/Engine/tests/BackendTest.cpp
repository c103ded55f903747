// Logon, transactions, stored forms of written values, @@error and streaming rows of the embedded engine.
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include "Platform/Db/SqlText.h"

#include <sqlite3.h>

#include <QDate>

#include <iterator>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Db::Dialect;

// Gives 0 when the logon succeeds and the server's error number when it is refused; the backend it
// opens is dropped at once. Only ServerError is caught, so any other exception fails the test.
int logonError(const QString& path, Dialect d, const QString& user, const QString& password) {
  try {
    Db::openEmbedded(path, d, user, password);
    return 0;
  } catch (const Db::ServerError& e) {
    return e.number();
  }
}

TEST_F(EngineTest, LogonChecksTheAccount) {
  EXPECT_EQ(logonError(m_path, Dialect::Oracle, QStringLiteral("scott"), QStringLiteral("tiger")), 0);
  // The user name matches whatever its case ("SCOTT" for "scott"), while the next line shows that
  // the password must match in case.
  EXPECT_EQ(logonError(m_path, Dialect::SqlServer, QStringLiteral("SCOTT"), QStringLiteral("tiger")), 0);
  EXPECT_EQ(logonError(m_path, Dialect::Oracle, QStringLiteral("scott"), QStringLiteral("Tiger")), 1017);
  // An empty password is refused with SQL Server's own logon number, not Oracle's.
  EXPECT_EQ(logonError(m_path, Dialect::SqlServer, QStringLiteral("scott"), QString()), 18456);
  // An unknown user gets the same number as a wrong password, so the refusal does not tell which
  // of the two was wrong.
  EXPECT_EQ(logonError(m_path, Dialect::Oracle, QStringLiteral("nobody"), QStringLiteral("tiger")), 1017);
  // A path with no file behind it is refused with each dialect's own number (12154 or 4060) rather
  // than opening a new, empty file.
  EXPECT_EQ(logonError(m_dir.file(QStringLiteral("missing.db")), Dialect::Oracle, QStringLiteral("scott"),
                       QStringLiteral("tiger")),
            12154);
  EXPECT_EQ(logonError(m_dir.file(QStringLiteral("missing.db")), Dialect::SqlServer, QStringLiteral("scott"),
                       QStringLiteral("tiger")),
            4060);
  // The password is kept only as a salted hash.
  const QString secret = rawValue(QStringLiteral("select secret from romo_meta where kind = 'account'"));
  EXPECT_FALSE(secret.contains(QStringLiteral("tiger")));
  EXPECT_TRUE(secret.startsWith(QStringLiteral("$argon2")));
}

TEST_F(EngineTest, ATextFileIsNotAnEngineFile) {
  // An empty file is refused with the same number as a missing one, and the error text ends with
  // the path and the reason in parentheses.
  const QString path = m_dir.write(QStringLiteral("plain.db"), QByteArray());
  try {
    Db::openEmbedded(path, Dialect::Oracle, QStringLiteral("scott"), QStringLiteral("tiger"));
    ADD_FAILURE() << "a text file opened";
  } catch (const Db::ServerError& e) {
    EXPECT_EQ(e.number(), 12154);
    EXPECT_TRUE(e.text().endsWith(u" ("_s + path + u": このシステムのデータベースではありません。)"_s)) << e.what();
  }
}

TEST_F(EngineTest, RollbackUndoesAndCommitKeepsChanges) {
  auto b = open(Dialect::Oracle);
  b->beginTransaction();
  EXPECT_TRUE(b->inTransaction());
  // The fixture's SALES holds three rows, two of them for customer '001', so the delete reports 2
  // and leaves 1.
  EXPECT_EQ(b->execute(QStringLiteral("delete from SALES where CUST_NO = '001'")), 2);
  EXPECT_EQ(rows(*b, QStringLiteral("select count(*) from SALES")), QStringList{"1"});
  b->rollback();
  EXPECT_FALSE(b->inTransaction());
  // rawValue reads through a separate connection, so the count of 3 shows that the rollback
  // reached the file and not only this connection's view.
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from SALES")), QStringLiteral("3"));

  b->beginTransaction();
  b->execute(QStringLiteral("update SALES set NOTE = 'z' where SALE_NO = 3"));
  b->commit();
  EXPECT_EQ(rawValue(QStringLiteral("select NOTE from SALES where SALE_NO = 3")), QStringLiteral("z"));
}

TEST_F(EngineTest, ChangesOutsideATransactionCommitAtOnce) {
  auto b = open(Dialect::SqlServer);
  // Outside a transaction the update reports its count of 2 and is visible to another connection
  // at once, with no commit call.
  EXPECT_EQ(b->execute(QStringLiteral("update CUSTOMER set CITY = 'Nara' where CUST_NO <> '002'")), 2);
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from CUSTOMER where CITY = 'Nara'")), QStringLiteral("2"));
}

TEST_F(EngineTest, FailedStatementInsideATransactionLeavesEarlierChanges) {
  auto b = open(Dialect::Oracle);
  b->beginTransaction();
  b->execute(QStringLiteral("insert into CUSTOMER (CUST_NO, NAME) values ('004', 'Ueno')"));
  // The duplicate key fails with Oracle's number 1 but leaves the transaction open; the commit
  // then keeps the earlier insert, and '001' keeps its name.
  EXPECT_EQ(errorOf(*b, QStringLiteral("insert into CUSTOMER (CUST_NO, NAME) values ('001', 'Dup')")), 1);
  b->commit();
  EXPECT_EQ(rawValue(QStringLiteral("select NAME from CUSTOMER where CUST_NO = '004'")), QStringLiteral("Ueno"));
  EXPECT_EQ(rawValue(QStringLiteral("select NAME from CUSTOMER where CUST_NO = '001'")), QStringLiteral("Abe"));
}

TEST_F(EngineTest, DuplicateKeysGiveTheServersNumbers) {
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  const QString dup = QStringLiteral("INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM) VALUES('u1',1,'again')");
  // The same duplicate insert gives 1 on Oracle and 2627 on SQL Server; the update that moves a
  // row onto a key already held fails like an insert.
  EXPECT_EQ(errorOf(*oracle, dup), 1);
  EXPECT_EQ(errorOf(*sqlServer, dup), 2627);
  EXPECT_EQ(errorOf(*oracle, QStringLiteral("update PTN_TBL set PTN_NO = 2 where USER_ID = 'u1' and PTN_NO = 1")), 1);
}

TEST_F(EngineTest, WrittenDatesTakeTheStoredForm) {
  auto oracle = open(Dialect::Oracle);
  auto sqlServer = open(Dialect::SqlServer);
  // SYSDATE and GETDATE ( ) (with its spaces) are each written in their own dialect; all the forms
  // below must reach the column as "yyyy-MM-dd HH:mm:ss".
  oracle->execute(QStringLiteral(
      "INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,UP_DATE,SEQ_NO,VALID_FG) VALUES('u3',1,'n',SYSDATE, 999, '1')"));
  sqlServer->execute(QStringLiteral(
      "INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,UP_DATE,SEQ_NO,VALID_FG) VALUES('u3',2,'n',GETDATE ( ), 999, '1')"));
  // A quoted schema-qualified name on Oracle and a three-part name on SQL Server both resolve to
  // the same SALES table.
  oracle->execute(QStringLiteral(
      "insert into \"APP\".\"SALES\" (SALE_NO, SALE_DATE) values (10, to_date(20240305070809, 'YYYYMMDDHH24MISS'))"));
  sqlServer->execute(QStringLiteral("insert into [SALES].[dbo].[SALES] (SALE_NO, SALE_DATE) values (11, "
                                    "CONVERT(char(20),CAST('2024/03/05 07:08:09' as datetime),120))"));
  // An 8-digit date text written to a date column is stored at midnight, replacing the full
  // timestamp given by the insert.
  sqlServer->execute(QStringLiteral("update SALES set SALE_DATE = '20240401' where SALE_NO = 11"));
  oracle->execute(QStringLiteral("insert into SALES (SALE_NO, SALE_DATE) values (12, to_date(20240101, 'YYYYMMDD'))"));

  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
  for (const char* ptn : {"1", "2"}) {
    const QString stored = rawValue(QStringLiteral("select UP_DATE from PTN_TBL where USER_ID = 'u3' and PTN_NO = ") + ptn);
    EXPECT_TRUE(stored.startsWith(now)) << stored.toStdString();
    // 19 is the length of "yyyy-MM-dd HH:mm:ss", so the stored form has a time part and no
    // fraction of a second.
    EXPECT_EQ(stored.size(), 19);
  }
  EXPECT_EQ(rawValue(QStringLiteral("select SALE_DATE from SALES where SALE_NO = 10")), QStringLiteral("2024-03-05 07:08:09"));
  EXPECT_EQ(rawValue(QStringLiteral("select SALE_DATE from SALES where SALE_NO = 11")), QStringLiteral("2024-04-01 00:00:00"));
  EXPECT_EQ(rawValue(QStringLiteral("select SALE_DATE from SALES where SALE_NO = 12")), QStringLiteral("2024-01-01 00:00:00"));
}

// A NUL inside a value is a character like any other: written as the dialect's literal, it is stored, read back,
// found by = and LIKE and changed. A NUL standing in the statement's text itself is refused as the text's error.
TEST_F(EngineTest, TextHoldingANulRoundTripsInBothDialects) {
  const QChar nul(u'\0');
  const QString value = QStringLiteral("A") + nul + QStringLiteral("B");
  const QString changed = nul + value + nul;
  int saleNo = 20;
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    auto b = open(d);
    // Each dialect uses its own key (21, then 22), so the second pass never meets the row written
    // by the first.
    const QString key = QString::number(++saleNo);
    const auto literal = [d](const QString& text) { return Db::sqlLiteral(text, d); };
    const auto matching = [&](const QString& condition) {
      return rows(*b, QStringLiteral("select SALE_NO from SALES where NOTE ") + condition);
    };
    b->execute(QStringLiteral("insert into SALES (SALE_NO, NOTE) values (") + key + QStringLiteral(", ") +
               literal(value) + u')');
    EXPECT_EQ(rows(*b, QStringLiteral("select NOTE from SALES where SALE_NO = ") + key), QStringList{value});
    EXPECT_EQ(matching(QStringLiteral("= ") + literal(value)), QStringList{key});
    // A text that differs only after the NUL does not match, and 'A' alone does not match either,
    // so comparison is not cut short at the NUL.
    EXPECT_TRUE(matching(QStringLiteral("= ") + literal(QStringLiteral("A") + nul + QStringLiteral("C"))).isEmpty());
    EXPECT_TRUE(matching(QStringLiteral("= 'A'")).isEmpty());
    EXPECT_EQ(matching(QStringLiteral("like ") + literal(QStringLiteral("A") + nul + QStringLiteral("%"))),
              QStringList{key});
    // The search screen's LIKE, which on SQL Server carries a binary collation.
    const QString collation = d == Dialect::SqlServer ? QStringLiteral(" COLLATE Japanese_BIN") : QString();
    EXPECT_EQ(matching(QStringLiteral("like ") + literal(QStringLiteral("%") + nul + QStringLiteral("B")) + collation),
              QStringList{key});
    // The update finds the row by its NUL-holding value and reports one changed row; the new value
    // has a NUL at each end.
    EXPECT_EQ(b->execute(QStringLiteral("update SALES set NOTE = ") + literal(changed) +
                         QStringLiteral(" where NOTE = ") + literal(value)),
              1);
    EXPECT_EQ(rows(*b, QStringLiteral("select NOTE from SALES where SALE_NO = ") + key), QStringList{changed});
    EXPECT_EQ(errorOf(*b, QStringLiteral("select SALE_NO from SALES where NOTE = '") + value + u'\''),
              d == Dialect::Oracle ? 900 : 102);
  }
}

// The usual SQL default of today for a date kept as yyyymmdd text, in each dialect.
TEST_F(EngineTest, TodayAsYyyymmddRunsInEitherDialect) {
  // The date is taken before and after the queries, so a run that crosses midnight passes with
  // either day.
  const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
  const QString row = QStringLiteral(" from CUSTOMER where CUST_NO = '001'");
  const QStringList oracle = rows(*open(Dialect::Oracle), QStringLiteral("select TO_CHAR(SYSDATE,'YYYYMMDD')") + row);
  const QStringList sqlServer =
      rows(*open(Dialect::SqlServer), QStringLiteral("select CONVERT(varchar(8),GETDATE(),112)") + row);
  const QString after = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
  for (const QStringList& today : {oracle, sqlServer}) {
    ASSERT_EQ(today.size(), 1);
    EXPECT_TRUE(today[0] == before || today[0] == after) << today[0].toStdString();
  }
}

TEST_F(EngineTest, ErrorVariableKeepsTheLastStatementsNumberOverARollback) {
  auto b = open(Dialect::SqlServer);
  // SET LOCK_TIMEOUT is accepted as a statement of its own; it leaves @@error at 0 before the
  // failing insert.
  b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  b->beginTransaction();
  EXPECT_EQ(errorOf(*b, QStringLiteral("insert into CUSTOMER (CUST_NO) values ('001')")), 2627);
  b->rollback();
  // The failed insert's 2627 survives the rollback, and reading @@error is itself a statement that
  // succeeds, so the second read gives 0.
  EXPECT_EQ(rows(*b, QStringLiteral("SELECT @@error")), QStringList{"2627"});
  EXPECT_EQ(rows(*b, QStringLiteral("SELECT @@error")), QStringList{"0"});
  b->execute(QStringLiteral("update CUSTOMER set SCORE = 1 where CUST_NO = '003'"));
  // The name is matched in any case, and a successful update leaves it at 0.
  EXPECT_EQ(rows(*b, QStringLiteral("SELECT @@ERROR")), QStringList{"0"});
}

TEST_F(EngineTest, TransactionStatementsActLikeTheMethods) {
  auto b = open(Dialect::SqlServer);
  // BEGIN TRANSACTION and ROLLBACK written as SQL change inTransaction just as the methods do, and
  // the rollback undoes the delete.
  b->execute(QStringLiteral("BEGIN TRANSACTION"));
  EXPECT_TRUE(b->inTransaction());
  b->execute(QStringLiteral("delete from SALES"));
  b->execute(QStringLiteral("ROLLBACK"));
  EXPECT_FALSE(b->inTransaction());
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from SALES")), QStringLiteral("3"));
}

TEST_F(EngineTest, ReadsInsideATransactionSeeOthersCommittedChanges) {
  auto a = open(Dialect::Oracle);
  auto b = open(Dialect::Oracle);
  a->beginTransaction();
  EXPECT_EQ(rows(*a, QStringLiteral("select count(*) from SALES")), QStringList{"3"});
  b->execute(QStringLiteral("delete from SALES where SALE_NO = 3"));
  // Connection a, inside its transaction, sees b's committed delete at its next read, so a count
  // of 3 turns into 2.
  EXPECT_EQ(rows(*a, QStringLiteral("select count(*) from SALES")), QStringList{"2"});
  EXPECT_EQ(a->execute(QStringLiteral("delete from SALES where SALE_NO = 2")), 1);
  a->commit();
  // Of the three rows, b removed SALE_NO 3 and a removed 2, leaving 1 after a's commit.
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from SALES")), QStringLiteral("1"));
}

TEST_F(EngineTest, ChangesRunWhileACursorOfTheSameConnectionIsOpen) {
  auto b = open(Dialect::Oracle);
  // The cursor stays open over rows 2 and 3 while the same connection deletes row 1, which lies
  // outside the cursor's rows.
  std::unique_ptr<Db::Cursor> lock = b->query(QStringLiteral("select * from SALES where SALE_NO >= 2 for update nowait"));
  ASSERT_TRUE(lock->next());
  EXPECT_EQ(b->execute(QStringLiteral("delete from SALES where SALE_NO = 1")), 1);
  // The cursor still yields its second row after the delete and then ends, so the change did not
  // reset or cut short its rows.
  EXPECT_TRUE(lock->next());
  EXPECT_FALSE(lock->next());
  EXPECT_EQ(rawValue(QStringLiteral("select count(*) from SALES")), QStringLiteral("2"));
}

TEST_F(EngineTest, SiblingConnectionSharesTheLogin) {
  auto a = open(Dialect::SqlServer);
  // The sibling opens without a password and keeps the dialect; the next line reads CUSTOMER
  // through the database..table form, with an empty schema part.
  auto sibling = a->openSibling();
  EXPECT_EQ(sibling->dialect(), Dialect::SqlServer);
  EXPECT_EQ(rows(*sibling, QStringLiteral("select count(*) from SALES..CUSTOMER")), QStringList{"3"});
}

TEST_F(EngineTest, CursorStreamsRowsAndFailsOnlyAtTheBadRow) {
  // One million rows are built directly in the file, and only the last holds text that to_number
  // cannot read.
  raw(QStringLiteral("CREATE TABLE BIG (N INTEGER PRIMARY KEY, V TEXT);"
                     "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000) "
                     "INSERT INTO BIG SELECT n, CAST(n AS TEXT) FROM c;"
                     "UPDATE BIG SET V = 'bad' WHERE N = 1000000;"));
  auto b = open(Dialect::Oracle);
  // The conversion is checked row by row as rows are fetched, so the query starts and the first
  // row reads as 1.
  std::unique_ptr<Db::Cursor> c = b->query(QStringLiteral("select N, to_number(V) from BIG order by N"));
  EXPECT_EQ(c->columnNames().value(0), QStringLiteral("N"));
  ASSERT_TRUE(c->next());
  EXPECT_EQ(c->value(1).toLongLong(), 1);
  qint64 read = 1;
  try {
    while (c->next()) ++read;
    ADD_FAILURE() << "no error at the bad row";
  } catch (const Db::ServerError& e) {
    EXPECT_EQ(e.number(), 1722);
  }
  // read starts at 1 for the row read above and counts rows 2 to 999999; the 1000000th next throws
  // 1722, so no earlier row was refused.
  EXPECT_EQ(read, 999999);
}

}  // namespace

namespace {

// SQL NULL reaches the caller as VB's Null (valid, isNull), never as Empty (invalid).
TEST_F(EngineTest, SqlNullIsAValidNullVariant) {
  for (Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    auto b = open(d);
    // For customer '002' CITY holds text while SCORE and BIRTH are null, so columns 1 and 2 are
    // checked.
    std::unique_ptr<Db::Cursor> c = b->query(QStringLiteral("select CITY, SCORE, BIRTH from CUSTOMER where CUST_NO = '002'"));
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).toString(), QStringLiteral("Osaka"));
    for (int column : {1, 2}) {
      EXPECT_TRUE(c->value(column).isValid()) << column;
      EXPECT_TRUE(c->value(column).isNull()) << column;
    }
  }
}

// A stored text reads as Qt decodes its bytes, whether into a value of its own or into the text the row before
// left in the same value: well-formed or not, a byte-order mark at the start dropped.
TEST_F(EngineTest, TextsReadAsQtDecodesTheirBytes) {
  // The long second text leaves held with more characters than any later text, so each shorter
  // text read into it must leave none of the earlier characters behind.
  const QByteArray cases[] = {
      "seed",
      "東京都千代田区丸の内一丁目一番一号ビルディング",  // longer than any after it
      "",
      "abcdefg",
      "abcdefgh",
      "abcdefghijklmnopq",
      "ABCDEFGHI東京",
      "東京ABCDEFGHIJKLMNOP大阪",
      "ｱｲｳｴｵ",
      QByteArray("A\0B", 3),
      QByteArray("\0", 1),
      "\xC2\x80\xC3\xA9\xDF\xBF",                  // two bytes: first, é, last
      "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80",      // three bytes: first, before and after the surrogates
      "\xEF\xBF\xBD\xEF\xBF\xBE\xEF\xBF\xBF",      // U+FFFD and the two noncharacters
      "\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",  // four bytes: first, 😀, U+10FFFF
      "\xEF\xBB\xBF" "ABC",                        // a byte-order mark at the start
      "\xEF\xBB\xBF\xEF\xBB\xBF" "東",
      "A\xEF\xBB\xBF" "B",                         // and inside
      "\x80",
      "abc\xBF",
      "\xC0\x80",                                  // overlong
      "\xC1\xBF",
      "\xE0\x80\x80",
      "\xE0\x9F\xBF",
      "\xF0\x80\x80\x80",
      "\xF0\x8F\xBF\xBF",
      "\xED\xA0\x80",                              // surrogates
      "\xED\xBF\xBF",
      "\xED\xA0\xBD\xED\xB8\x80",
      "\xF4\x90\x80\x80",                          // past U+10FFFF
      "\xF5\x80\x80\x80",
      "\xF8\x88\x80\x80\x80",
      "\xFE\xFF",
      "\xFF",
      "東京\xE3\x81",                              // cut at the end
      "\xC3",
      "\xF0\x9F\x98",
      "\xE3\x41\xE3\x81\x82",                      // cut by the next character
      "\xF0\x9F\x41\x42",
      "東京\xFF大阪",
      "abcdefghijklmnop\x80qrstuvwxyz",
  };
  QStringList values;
  // Each case goes in as a hex blob cast to TEXT, so its bytes reach the column as they stand,
  // malformed ones included, and never pass through the statement's text.
  for (const QByteArray& bytes : cases) values << u"(CAST(x'"_s + QString::fromLatin1(bytes.toHex()) + u"' AS TEXT))"_s;
  raw(u"CREATE TABLE BYTES (SEQ INTEGER PRIMARY KEY, V TEXT); INSERT INTO BYTES (V) VALUES "_s + values.join(u", "_s));
  auto b = open(Dialect::Oracle);
  std::unique_ptr<Db::Cursor> c = b->query(u"select V from BYTES order by SEQ"_s);
  // held starts as an invalid QVariant, so the first readValue must make a QString of it.
  QVariant held;
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    ASSERT_TRUE(c->next());
    // QString::fromUtf8 sets what each text must read as, so malformed bytes are expected exactly
    // as Qt replaces them.
    const QString want = QString::fromUtf8(bytes);
    EXPECT_EQ(c->value(0).toString(), want);
    c->readValue(0, held);
    ASSERT_EQ(held.typeId(), QMetaType::QString);
    // The string is read through constData, which checks the value held in the variant itself
    // rather than a converted copy.
    EXPECT_EQ(*static_cast<const QString*>(held.constData()), want);
  }
  EXPECT_FALSE(c->next());
}

// The same over generated texts: every two- and three-byte lead with every second byte, each with every last
// byte (overlong forms and surrogates among them), four-byte leads past the last code point, and random strings of
// pieces that mix ASCII runs, kana, characters outside the BMP and broken sequences.
TEST_F(EngineTest, GeneratedTextsReadAsQtDecodesTheirBytes) {
  std::vector<QByteArray> texts;
  // Leads 0xC0 to 0xF7 with seconds 0x80 to 0xBF give 56 × 64 = 3584 texts before the random ones.
  for (int lead = 0xC0; lead < 0xF8; ++lead) {
    for (int second = 0x80; second < 0xC0; ++second) {
      QByteArray text;
      // Two-byte leads step by 0x40, so the loop runs once and the text is a single pair; longer
      // leads run 64 times, giving 64 sequences in one text, each with a different last byte.
      for (int last = 0x80; last < 0xC0; last += lead < 0xE0 ? 0x40 : 1) {
        text += char(lead);
        text += char(second);
        if (lead >= 0xE0) text += char(last);
        // The fourth byte keeps last's low six bits, which keeps it in 0x80 to 0xBF.
        if (lead >= 0xF0) text += char(0x80 + (last & 0x3F));
      }
      texts.push_back(text);
    }
  }
  // The first nine pieces are well-formed; the last seven start with the byte-order mark and go on
  // to the broken sequences.
  const QByteArray pieces[] = {"a", "0123456789", " ", "ｱ", "株", "東京都", "😀", "é", QByteArray(1, '\0'),
                               "\xEF\xBB\xBF", "\xFF", "\x80", "\xE3\x81", "\xF0\x9F\x98", "\xC3", "\xED\xA0\x80"};
  // A fixed seed draws the same texts on every run, so a failure can be repeated.
  std::mt19937 random(8080);
  for (int i = 0; i < 3000; ++i) {
    QByteArray text;
    // Broken pieces are drawn only now and then, so that most texts are well-formed.
    const std::size_t kinds = i % 4 == 0 ? std::size(pieces) : std::size(pieces) - 7;
    // From 0 to 11 pieces are drawn, so some texts are empty.
    for (int n = int(random() % 12); n > 0; --n) text += pieces[random() % kinds];
    texts.push_back(text);
  }
  QStringList values;
  for (const QByteArray& bytes : texts) values << u"(CAST(x'"_s + QString::fromLatin1(bytes.toHex()) + u"' AS TEXT))"_s;
  raw(u"CREATE TABLE BYTES (SEQ INTEGER PRIMARY KEY, V TEXT); INSERT INTO BYTES (V) VALUES "_s + values.join(u", "_s));
  auto b = open(Dialect::Oracle);
  std::unique_ptr<Db::Cursor> c = b->query(u"select V from BYTES order by SEQ"_s);
  // held starts as a QString, so even the first read replaces an existing string.
  QVariant held = u"seed"_s;
  for (const QByteArray& bytes : texts) {
    ASSERT_TRUE(c->next());
    c->readValue(0, held);
    ASSERT_EQ(held.typeId(), QMetaType::QString);
    // ASSERT stops at the first text that differs, rather than reporting each of thousands of
    // rows.
    ASSERT_EQ(*static_cast<const QString*>(held.constData()), QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
  }
  EXPECT_FALSE(c->next());
}

// Opens the file with SQLite directly, without the engine's logon; it gives an empty text when the
// statement fails to prepare or finds no account row.
QString storedSecret(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_stmt* s = nullptr;
  QString secret;
  if (sqlite3_prepare_v2(db, "select secret from romo_meta where kind = 'account'", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    secret = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return secret;
}

// Both costs store libsodium's string form, and the login verifies whichever cost made it.
TEST_F(EngineTest, HashCostChoosesTheArgon2Parameters) {
  struct Case {
    Db::Embedded::HashCost cost;
    const char* parameters;
  };
  for (const Case& c : {Case{Db::Embedded::HashCost::Interactive, "$argon2id$v=19$m=19456,t=2,p=1$"},
                        Case{Db::Embedded::HashCost::Minimum, "$argon2id$v=19$m=8,t=1,p=1$"}}) {
    // Each cost starts a file with the schema APP and one user u, whose password is pw.
    const QString path = m_dir.file(QStringLiteral("cost.db"));
    Db::Embedded::initialiseFile(path, {QStringLiteral("APP")}, {}, {{QStringLiteral("u"), QStringLiteral("pw")}},
                                 c.cost);
    EXPECT_EQ(logonError(path, Dialect::Oracle, QStringLiteral("u"), QStringLiteral("pw")), 0);
    // Under each cost "pW" is refused, so the check holds to the password's case.
    EXPECT_EQ(logonError(path, Dialect::Oracle, QStringLiteral("u"), QStringLiteral("pW")), 1017);
    const QString secret = storedSecret(path);
    // The stored form starts with the cost's own parameter text, which the login must read back to
    // verify.
    EXPECT_TRUE(secret.startsWith(QLatin1String(c.parameters))) << secret.toStdString();
  }
}

// Files made before the login cost came down hold libsodium's 64 MiB interactive hash; their logins still work.
TEST_F(EngineTest, LoginsHashedAtTheFormerCostStillVerify) {
  // The account's secret is replaced by a hash made at another cost; from then on pw logs on and
  // the fixture's tiger is refused, so the login checks only the stored hash.
  raw(QStringLiteral("update romo_meta set secret = '$argon2id$v=19$m=65536,t=2,p=1$Ix2qZZek2SCuTDWe9mE8eg$"
                     "QWxOSTbAtgr7rlPgAxfSMZnKUruykfqS8XwRLZhtCcc' where kind = 'account'"));
  EXPECT_EQ(logonError(m_path, Dialect::Oracle, QStringLiteral("scott"), QStringLiteral("pw")), 0);
  EXPECT_EQ(logonError(m_path, Dialect::Oracle, QStringLiteral("scott"), QStringLiteral("tiger")), 1017);
}

}  // namespace
