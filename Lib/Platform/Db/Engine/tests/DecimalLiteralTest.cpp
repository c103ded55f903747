// A decimal literal is the double nearest its digits wherever it stands, so that it equals the value a column
// stores from the same text: SQLite's own reading of some 9 to 15 digit literals lies one unit in the last place off.
// The nearest double is worked out here by std::from_chars.
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/SqlFunctions.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <sqlite3.h>

#include <QRandomGenerator>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace DecimalLiteralTest {

using Db::Dialect;

double nearest(const QString& text) {
  const QByteArray latin1 = text.toLatin1();
  double d = 0;
  std::from_chars(latin1.constData(), latin1.constData() + latin1.size(), d);
  return d;
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Decimals of 9 to 15 significant digits, with up to 15 after the point, the last of them not zero (so that no two
// texts are one value), either sign; the three first are ones SQLite was seen to misread.
QStringList literals(int count) {
  QStringList texts = {"0.903544478826038", "0.00467032281451", "0.000000506457768"};
  QRandomGenerator random(1722);
  while (texts.size() < count) {
    const int digits = random.bounded(9, 16);
    QString m = QString::number(random.bounded(1, 10));
    while (m.size() < digits - 1) m += QChar(u'0' + random.bounded(10));
    m += QChar(u'0' + random.bounded(1, 10));
    const int scale = random.bounded(1, 16);
    QString text = scale >= digits ? QStringLiteral("0.") + QString(scale - digits, u'0') + m
                                   : m.left(digits - scale) + u'.' + m.mid(digits - scale);
    if (random.bounded(4) == 0) text.prepend(u'-');
    if (!texts.contains(text)) texts << text;
  }
  return texts;
}

class DecimalLiteral : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral("CREATE TABLE L (ID INTEGER PRIMARY KEY, D DECIMAL(30,15), F FLOAT);"
                       "CREATE INDEX L_D ON L (D)"));
  }

  // Stores each text through the engine into both columns, row i + 1 for text i.
  void store(Db::Backend& backend, const QStringList& texts) {
    backend.beginTransaction();
    for (qsizetype i = 0; i < texts.size(); ++i) {
      backend.execute(QStringLiteral("INSERT INTO L (ID, D, F) VALUES (%1, %2, %2)").arg(i + 1).arg(texts[i]));
    }
    backend.commit();
  }

  // The doubles the file holds in a column, by row.
  std::vector<double> held(const char* column) {
    sqlite3* db = nullptr;
    sqlite3_open(m_path.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT ") + column + " FROM L ORDER BY ID").c_str(), -1, &s, nullptr);
    std::vector<double> values;
    while (sqlite3_step(s) == SQLITE_ROW) values.push_back(sqlite3_column_double(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return values;
  }

  // SQLite's plan of the statement as the engine translates it, its details joined by "; ".
  QString plan(Dialect dialect, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(m_path.toUtf8().constData(), &db);
    Db::Engine::FunctionError errors;
    Db::Engine::registerFunctions(db, &errors);
    const Db::Engine::FileSchema schema(db, dialect == Dialect::SqlServer);
    const QString explain = QStringLiteral("EXPLAIN QUERY PLAN ") + Db::Sql::translate(sql, dialect, schema).sql;
    sqlite3_stmt* s = nullptr;
    QStringList details;
    if (sqlite3_prepare_v2(db, explain.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
      details << QString::fromUtf8(sqlite3_errmsg(db));
    }
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return details.join(QStringLiteral("; "));
  }
};

// Each of a few thousand decimals is stored as its nearest double, in a decimal column and a FLOAT one, and an
// equality with the same text finds its row in both.
TEST_F(DecimalLiteral, ALiteralFindsTheRowStoredFromTheSameText) {
  const QStringList texts = literals(3000);
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    raw(QStringLiteral("DELETE FROM L"));
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    store(*backend, texts);
    const std::vector<double> decimals = held("D");
    const std::vector<double> floats = held("F");
    ASSERT_EQ(decimals.size(), size_t(texts.size()));
    QStringList wrong;
    for (qsizetype i = 0; i < texts.size(); ++i) {
      const QString& text = texts[i];
      const QString id = QString::number(i + 1);
      if (!sameDouble(decimals[size_t(i)], nearest(text)) || !sameDouble(floats[size_t(i)], nearest(text))) {
        wrong << text + QStringLiteral(" stored");
      }
      for (const char* column : {"D", "F"}) {
        const QString sql = QStringLiteral("SELECT ID FROM L WHERE %1 = %2").arg(QLatin1String(column), text);
        if (rows(*backend, sql) != QStringList{id}) wrong << text + QStringLiteral(" in ") + QLatin1String(column);
      }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ": " << wrong.mid(0, 10).join(QStringLiteral(", ")).toStdString();
  }
}

// The literals SQLite misreads, wherever a literal stands: the select list, IN, BETWEEN, both forms of CASE, an
// UPDATE's value and its condition, and the arithmetic of exact numbers.
TEST_F(DecimalLiteral, ALiteralIsItsNearestDoubleWhereverItStands) {
  const QStringList texts = {"0.903544478826038", "0.00467032281451", "0.000000506457768"};
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    SCOPED_TRACE(d == Dialect::Oracle ? "Oracle" : "SQL Server");
    raw(QStringLiteral("DELETE FROM L"));
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    store(*backend, texts);
    for (qsizetype i = 0; i < texts.size(); ++i) {
      const QString& x = texts[i];
      SCOPED_TRACE(x.toStdString());
      const QString id = QString::number(i + 1);
      const QString where = QStringLiteral(" FROM L WHERE ID = ") + id;
      const std::unique_ptr<Db::Cursor> value = backend->query(QStringLiteral("SELECT ") + x + where);
      ASSERT_TRUE(value->next());
      EXPECT_TRUE(sameDouble(value->value(0).toDouble(), nearest(x)));
      const QString conditions[] = {
          QStringLiteral("D IN (1, %1)"),
          QStringLiteral("F BETWEEN %1 AND %1"),
          QStringLiteral("CASE WHEN D = %1 THEN 1 END = 1"),
          QStringLiteral("CASE F WHEN %1 THEN 1 END = 1"),
          QStringLiteral("D - %1 = 0"),
          QStringLiteral("D = %1 * 1"),
          QStringLiteral("-D = -%1"),
      };
      for (const QString& condition : conditions) {
        EXPECT_EQ(rows(*backend, QStringLiteral("SELECT ID FROM L WHERE ") + condition.arg(x)), QStringList{id})
            << condition.toStdString();
      }
      // The value an UPDATE stores from a literal, and from arithmetic with one, is found by the same text.
      backend->execute(QStringLiteral("UPDATE L SET F = %1 + 0, D = -%1 WHERE F = %1").arg(x));
      EXPECT_EQ(rows(*backend, QStringLiteral("SELECT ID FROM L WHERE F = %1 AND D = -%1").arg(x)), QStringList{id});
    }
  }
}

// An equality with a decimal literal keeps the column's index.
TEST_F(DecimalLiteral, AnEqualityWithALiteralKeepsTheIndex) {
  for (const Dialect d : {Dialect::Oracle, Dialect::SqlServer}) {
    const QString details = plan(d, QStringLiteral("SELECT ID FROM L WHERE D = 0.903544478826038"));
    EXPECT_TRUE(details.contains(QStringLiteral("USING COVERING INDEX L_D (D=?)")) ||
                details.contains(QStringLiteral("USING INDEX L_D (D=?)")))
        << details.toStdString();
  }
}

}  // namespace DecimalLiteralTest
