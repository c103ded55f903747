// Conditions on an indexed text column find their rows through the index, under the order of texts: ranges, IN
// lists and joins, with the two forms of a character, trailing blanks and what sorts below a blank. The rows each
// finds are worked out by hand from the code page's bytes.
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

using Db::Dialect;

const char* dialectName(Dialect d) { return d == Dialect::Oracle ? " (Oracle)" : " (SQL Server)"; }

class TextIndexTest : public EngineTest {
 protected:
  // The rows of CODES by code page order (A01\t is 41 30 31 09; 〜 and ～ are 8160, 家 89C6, 株 8A94, 京 8B9E,
  // ｱ B1; é, which the code page lacks, comes last):
  // Oracle      A01 < A01\t < A01␣ < A010 < A02 < A〜1 = A～1 < A家 < B < a < 株 < 京 < ｱ < é
  // SQL Server  A01\t < A01 = A01␣ < A010 < A02 < A〜1 = A～1 < A家 < B < a < 株 < 京 < ｱ < é
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral("CREATE TABLE CODES (CODE VARCHAR(10) PRIMARY KEY, NO INTEGER);"
                       "INSERT INTO CODES VALUES ('A01', 1), ('A01 ', 2), ('A01' || char(9), 3), ('A010', 4),"
                       " ('A02', 5), ('A〜1', 6), ('A～1', 7), ('A家', 8), ('株', 9), ('京', 10), ('ｱ', 11),"
                       " ('é', 12), ('B', 13), ('a', 14), (NULL, 15);"
                       "CREATE TABLE PICK (PICK_CD VARCHAR(10), SEQ INTEGER);"
                       "INSERT INTO PICK VALUES ('A01 ', 1), ('A～1', 2), ('京', 3), ('x', 4)"));
  }

  // The plan SQLite makes for the statement as the engine translates it, one line per step.
  QString plan(const QString& sql, Dialect dialect) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
    Db::Engine::FunctionError errors;
    EXPECT_TRUE(Db::Engine::registerFunctions(db, &errors));
    QString steps;
    {
      const Db::Engine::FileSchema schema(db, dialect == Dialect::SqlServer);
      const QString translated = Db::Sql::translate(sql, dialect, schema).sql;
      sqlite3_stmt* s = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + translated).toUtf8().constData(), -1, &s, nullptr),
                SQLITE_OK)
          << sqlite3_errmsg(db);
      while (s && sqlite3_step(s) == SQLITE_ROW) {
        steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))) + u'\n';
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return steps;
  }
};

TEST_F(TextIndexTest, ConditionsOnATextColumnFindTheirRowsThroughItsIndex) {
  const struct {
    const char* condition;
    const char* oracle;
    const char* sqlServer;
  } cases[] = {
      // What a title's ≧ ≦ and ～ write.
      {"CODE >= 'A01 '", "2,4,5,6,7,8,9,10,11,12,13,14", "1,2,4,5,6,7,8,9,10,11,12,13,14"},
      {"CODE < 'A02'", "1,2,3,4", "1,2,3,4"},
      {"CODE <= 'A01'", "1", "1,2,3"},
      {"CODE > 'A01'", "2,3,4,5,6,7,8,9,10,11,12,13,14", "4,5,6,7,8,9,10,11,12,13,14"},
      {"CODE BETWEEN 'A01' AND 'A〜1'", "1,2,3,4,5,6,7", "1,2,4,5,6,7"},
      {"CODE BETWEEN 'A01 ' AND 'A02 '", "2,4,5", "1,2,4,5"},
      {"CODE > 'A家' AND CODE <= 'B'", "13", "13"},
      {"'A02' >= CODE AND 'A010' < CODE", "5", "5"},
      {"CODE = 'A01'", "1", "1,2"},
      {"CODE = 'A01   '", "", "1,2"},
      {"CODE = 'A～1'", "6,7", "6,7"},
      {"CODE IN ('A01', 'A〜1', 'B')", "1,6,7,13", "1,2,6,7,13"},
      {"CODE IN ('A01 ', 'a')", "2,14", "1,2,14"},
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const auto& c : cases) {
      const QString sql = QStringLiteral("select NO from CODES where %1 order by NO").arg(QString::fromUtf8(c.condition));
      EXPECT_EQ(rows(*backend, sql).join(u','), QString::fromUtf8(d == Dialect::Oracle ? c.oracle : c.sqlServer))
          << c.condition << dialectName(d);
      EXPECT_TRUE(plan(sql, d).contains(QStringLiteral("SEARCH CODES USING")))
          << c.condition << dialectName(d) << '\n' << plan(sql, d).toStdString();
      // The negation finds the other rows that hold a text.
      const QString negated =
          QStringLiteral("select NO from CODES where NOT (%1) order by NO").arg(QString::fromUtf8(c.condition));
      QStringList others;
      const QStringList found = QString::fromUtf8(d == Dialect::Oracle ? c.oracle : c.sqlServer).split(u',');
      for (int no = 1; no <= 14; ++no) {
        if (!found.contains(QString::number(no))) others << QString::number(no);
      }
      EXPECT_EQ(rows(*backend, negated).join(u','), others.join(u',')) << "NOT " << c.condition << dialectName(d);
    }
  }
}

// The first rows by an indexed text column (TOP n ... ORDER BY it) come through the index, and are those the order
// puts first: the same as the table's copy without an index gives. Each query's rows are read off the orders above;
// nulls come first ascending on SQL Server and last on Oracle. The texts that the first rows in binary order hold
// need not be the first under the order: a twin (7 after 6 in binary, past 家), a text with trailing blanks (2),
// 株 before 京, é last. Ties at the last place, fewer rows than asked for, conditions of the query's own, and a
// subquery for each row of another table.
TEST_F(TextIndexTest, TheFirstRowsByATextColumnComeThroughItsIndex) {
  raw(QStringLiteral("CREATE TABLE PLAIN AS SELECT * FROM CODES"));
  const struct {
    const char* query;  // %1 is the table
    const char* oracle;
    const char* sqlServer;
  } cases[] = {
      {"select TOP 3 NO from %1 order by CODE, NO", "1,3,2", "15,3,1"},
      {"select TOP 3 NO from %1 order by CODE, NO desc", "1,3,2", "15,3,2"},
      {"select TOP 6 NO from %1 order by CODE, NO desc", "1,3,2,4,5,7", "15,3,2,1,4,5"},
      {"select TOP 8 NO from %1 order by CODE, NO", "1,3,2,4,5,6,7,8", "15,3,1,2,4,5,6,7"},
      {"select TOP 2 NO from %1 where CODE is not null order by CODE, NO desc", "1,3", "3,2"},
      {"select TOP 11 NO from %1 order by CODE, NO", "1,3,2,4,5,6,7,8,13,14,9", "15,3,1,2,4,5,6,7,8,13,14"},
      {"select TOP 50 NO from %1 order by CODE, NO", "1,3,2,4,5,6,7,8,13,14,9,10,11,12,15",
       "15,3,1,2,4,5,6,7,8,13,14,9,10,11,12"},
      {"select TOP 1 NO from %1 where CODE > 'a' order by CODE", "9", "9"},
      {"select TOP 4 NO from %1 where NO >= 12 order by CODE", "13,14,12,15", "15,13,14,12"},
      {"select TOP 3 CODE, NO from %1 where NO < 9 order by 1, 2 desc", "A01|1,A01\t|3,A01 |2", "A01\t|3,A01 |2,A01|1"},
      {"select TOP 3 NO from %1 where CODE <= 'B' order by CODE desc, NO", "13,8,6", "13,8,6"},
      {"select TOP 2 NO from %1 where CODE <= 'B' or CODE is null order by CODE desc, NO", "15,13", "13,8"},
      {"select TOP 4 NO from %1 order by CODE desc, NO", "15,12,11,10", "12,11,10,9"},
      {"select TOP 3 NO from %1 where NO in (1, 2, 3) order by CODE desc, NO desc", "2,3,1", "2,1,3"},
      {"select TOP 0 NO from %1 order by CODE", "", ""},
      {"select P.SEQ, (select TOP 1 C.NO from %1 C where C.NO between P.SEQ * 3 and 14 order by C.CODE, C.NO) "
       "from PICK P order by P.SEQ",
       "1|3,2|6,3|13,4|13", "1|3,2|6,3|13,4|13"},
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const auto& c : cases) {
      const QString expected = QString::fromUtf8(d == Dialect::Oracle ? c.oracle : c.sqlServer);
      for (const char* table : {"CODES", "PLAIN"}) {
        const QString sql = QString::fromUtf8(c.query).arg(QLatin1String(table));
        EXPECT_EQ(rows(*backend, sql).join(u','), expected) << sql.toStdString() << dialectName(d);
      }
    }
    // The columns keep their declared types, and an INSERT takes the rows.
    EXPECT_EQ(backend->query(QStringLiteral("select TOP 2 CODE, NO from CODES order by CODE"))->declaredType(0),
              QStringLiteral("VARCHAR(10)"))
        << dialectName(d);
    raw(QStringLiteral("DROP TABLE IF EXISTS TAKEN; CREATE TABLE TAKEN (CD VARCHAR(10), NO INTEGER)"));
    backend->execute(QStringLiteral("insert into TAKEN (CD, NO) select TOP 2 CODE, NO from CODES order by CODE desc"));
    EXPECT_EQ(rows(*backend, QStringLiteral("select NO from TAKEN order by NO")).join(u','),
              d == Dialect::Oracle ? QStringLiteral("12,15") : QStringLiteral("11,12"));
    // The rows are searched in a range of the index, in either direction.
    const QString range = QStringLiteral("SEARCH CODES USING INDEX sqlite_autoindex_CODES_1 (CODE>? AND CODE<?)");
    const char* const searched[] = {"select TOP 3 NO from CODES order by CODE",
                                    "select TOP 3 NO from CODES order by CODE desc",
                                    "select TOP 3 NO from CODES where NO > 2 order by CODE, NO"};
    for (const char* query : searched) {
      const QString steps = plan(QString::fromUtf8(query), d);
      EXPECT_TRUE(steps.contains(range)) << query << dialectName(d) << '\n' << steps.toStdString();
    }
  }
}

// A join on a text key looks a large table up by its index, whichever way the join is written, and finds the rows
// equal under the order; a small one through an index SQLite builds for the statement.
TEST_F(TextIndexTest, AJoinOnATextKeyLooksUpItsIndex) {
  EXPECT_TRUE(plan(QStringLiteral("select C.NO from PICK P, CODES C where C.CODE = P.PICK_CD"), Dialect::SqlServer)
                  .contains(QStringLiteral("AUTOMATIC")));
  raw(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
                     "INSERT INTO CODES SELECT printf('F%05d', I), 100 + I FROM N"));
  const char* const statements[] = {
      "select P.SEQ, C.NO from PICK P, CODES C where C.CODE = P.PICK_CD order by P.SEQ, C.NO",
      "select P.SEQ, C.NO from PICK P inner join CODES C on P.PICK_CD = C.CODE order by P.SEQ, C.NO",
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const char* statement : statements) {
      const QString sql = QString::fromUtf8(statement);
      EXPECT_EQ(rows(*backend, sql).join(u','),
                d == Dialect::Oracle ? QStringLiteral("1|2,2|6,2|7,3|10") : QStringLiteral("1|1,1|2,2|6,2|7,3|10"))
          << statement << dialectName(d);
      const QString steps = plan(sql, d);
      EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH C USING")) && !steps.contains(QStringLiteral("AUTOMATIC")))
          << statement << dialectName(d) << '\n' << steps.toStdString();
    }
  }
}

// An IN over texts that are equal under the order without being the same bytes: SQLite must not keep them in an
// index of its own, whose b-tree took a value equal to two it held, of different lengths, for a damaged file. Every
// order of the values, as a list and as a subquery's rows. Oracle holds no empty text (it stores a null), so its
// file has no such row.
TEST_F(TextIndexTest, AnInOverBlanksAndTheEmptyTextFindsItsRowsInEveryOrder) {
  const struct {
    QStringList values;
    const char* oracle;
  } sets[] = {
      {{QStringLiteral("''"), QStringLiteral("' '"), QStringLiteral("'a '")}, "1,3"},
      {{QStringLiteral("''"), QStringLiteral("' '"), QStringLiteral("' '"), QStringLiteral("'a'"),
        QStringLiteral("'a '")},
       "1,2,3"},
  };
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    raw(QStringLiteral("DROP TABLE IF EXISTS BLANKS; CREATE TABLE BLANKS (NO INTEGER, V VARCHAR(5));"
                       "INSERT INTO BLANKS VALUES (1, ' '), (2, 'a'), (3, 'a '), (4, '  '), (5, 'b'), (6, NULL)") +
        (d == Dialect::SqlServer ? QStringLiteral(", (7, '')") : QString()));
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const auto& set : sets) {
      const QString found = d == Dialect::Oracle ? QString::fromLatin1(set.oracle) : QStringLiteral("1,2,3,4,7");
      QStringList order = set.values;
      std::sort(order.begin(), order.end());
      do {
        const QString list = order.join(QStringLiteral(", "));
        raw(QStringLiteral("DROP TABLE IF EXISTS LIST; CREATE TABLE LIST (V VARCHAR(5));"
                           "INSERT INTO LIST VALUES (%1)")
                .arg(order.join(QStringLiteral("), ("))));
        EXPECT_EQ(
            rows(*backend, QStringLiteral("select NO from BLANKS where V in (%1) order by NO").arg(list)).join(u','),
            found)
            << list.toStdString() << dialectName(d);
        EXPECT_EQ(rows(*backend, QStringLiteral("select NO from BLANKS where V in (select V from LIST) order by NO"))
                      .join(u','),
                  found)
            << list.toStdString() << dialectName(d);
        if (d == Dialect::SqlServer) {
          EXPECT_EQ(rows(*backend, QStringLiteral("select NO from BLANKS where V not in (%1) order by NO").arg(list))
                        .join(u','),
                    QStringLiteral("5"))
              << list.toStdString();
          EXPECT_EQ(rows(*backend, QStringLiteral("select NO from BLANKS where V collate Japanese_CI_AS in (%1) "
                                                  "order by NO")
                                       .arg(QString(list).replace(u'a', u'A')))
                        .join(u','),
                    found)
              << list.toStdString();
        }
      } while (std::next_permutation(order.begin(), order.end()));
    }
  }
}

// The sort key of each text is its own, also where texts alike in length and in their first and last eight bytes
// come in turn, as the keys kept for names that many rows share would mix them up.
TEST_F(TextIndexTest, OrderingByTextsAlikeAtBothEndsKeepsEachOnesKey) {
  raw(QStringLiteral("CREATE TABLE ALIKE (NO INTEGER, V VARCHAR(20));"
                     "INSERT INTO ALIKE VALUES (1, 'AAAAAAAA2BBBBBBBB'), (2, 'AAAAAAAA0BBBBBBBB'), (3, 'AAAAAAAA2BBBBBBBB'),"
                     " (4, 'AAAAAAAA1BBBBBBBB'), (5, 'AAAAAAAA京BBBBBBBB'), (6, 'AAAAAAAA株BBBBBBBB'), (7, 'AAAAAAAA0BBBBBBBB')"));
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    EXPECT_EQ(rows(*backend, QStringLiteral("select NO from ALIKE order by V, NO")).join(u','),
              QStringLiteral("2,7,4,1,3,6,5"))
        << dialectName(d);
  }
}

}  // namespace
