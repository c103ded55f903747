#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <sqlite3.h>

std::string EngineTest::decimalText(Wide scaled, int scale) {
  const bool negative = scaled < 0;
  std::string digits;
  for (Wide m = negative ? -scaled : scaled; m > 0 || int(digits.size()) <= scale; m /= 10) {
    digits.insert(digits.begin(), char('0' + int(m % 10)));
  }
  digits.insert(digits.size() - size_t(scale), ".");
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return (negative && digits != "0" ? "-" : "") + digits;
}

qint64 EngineTest::thousandths(QRandomGenerator& random) {
  qint64 magnitude = random.bounded(1, 10);
  for (int i = random.bounded(0, 8); i > 0; --i) magnitude *= 10;
  magnitude += random.bounded(0, 1000);
  return random.bounded(2) == 1 ? -magnitude : magnitude;
}

void EngineTest::SetUp() {
  m_path = m_dir.file(QStringLiteral("engine.db"));
  Db::Embedded::initialiseFile(m_path, {QStringLiteral("APP"), QStringLiteral("dbo")}, {QStringLiteral("SALES")},
                               {{QStringLiteral("scott"), QStringLiteral("tiger")}}, Db::Embedded::HashCost::Minimum);
  raw(QStringLiteral(
      "CREATE TABLE CUSTOMER (CUST_NO TEXT PRIMARY KEY, NAME VARCHAR(40), KANA TEXT, CITY TEXT, BIRTH DATE, "
      "SCORE INTEGER);"
      "INSERT INTO CUSTOMER VALUES ('001', 'Abe', 'ｱﾍﾞ', 'Tokyo', '1980-01-15 00:00:00', 10),"
      " ('002', 'abe', 'ｱﾍﾞ', 'Osaka', NULL, NULL), ('003', 'Ito', 'ｲﾄｳ', NULL, '1975-12-01 00:00:00', 30);"
      "CREATE TABLE SALES (SALE_NO INTEGER PRIMARY KEY, CUST_NO TEXT, SALE_DATE DATETIME, AMOUNT NUMERIC, NOTE TEXT);"
      "INSERT INTO SALES VALUES (1, '001', '2024-03-05 07:08:09', 100, 'x'), (2, '001', '2024-04-01 00:00:00', 250.5,"
      " NULL), (3, '003', '2023-12-31 23:59:59', 40, 'y');"
      "CREATE TABLE PTN_TBL (USER_ID VARCHAR(20), PTN_NO INTEGER, PTN_NM VARCHAR(40), UP_DATE DATETIME, SEQ_NO INTEGER,"
      " VALID_FG CHAR(1), PRIMARY KEY (USER_ID, PTN_NO));"
      "INSERT INTO PTN_TBL VALUES ('u1', 1, 'Title A', '2024-01-02 03:04:05', 2, '1'),"
      " ('u1', 2, 'Title B', '2024-02-03 00:00:00', 1, '1'), ('u2', 1, 'Other', NULL, 1, '0');"));
}

std::unique_ptr<Db::EmbeddedBackend> EngineTest::open(Db::Dialect dialect) {
  return Db::openEmbedded(m_path, dialect, QStringLiteral("scott"), QStringLiteral("tiger"));
}

QStringList EngineTest::rows(Db::Backend& backend, const QString& sql) {
  QStringList out;
  std::unique_ptr<Db::Cursor> c = backend.query(sql);
  const int columns = int(c->columnNames().size());
  while (c->next()) {
    QStringList values;
    for (int i = 0; i < columns; ++i) {
      const QVariant v = c->value(i);
      values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    out << values.join(u'|');
  }
  return out;
}

void EngineTest::raw(const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  const QString why = error ? QString::fromUtf8(error) : QString();
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << why.toStdString();
}

QString EngineTest::rawValue(const QString& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(m_path.toUtf8().constData(), &db);
  sqlite3_stmt* s = nullptr;
  QString value = QStringLiteral("<error>");
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_type(s, 0) == SQLITE_NULL
                  ? QStringLiteral("NULL")
                  : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    } else if (rc == SQLITE_DONE) {
      value = QStringLiteral("<none>");
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

int EngineTest::errorOf(Db::Backend& backend, const QString& sql) {
  try {
    std::unique_ptr<Db::Cursor> c = backend.query(sql);
    while (c->next()) {
    }
    return 0;
  } catch (const Db::ServerError& e) {
    return e.number();
  }
}
