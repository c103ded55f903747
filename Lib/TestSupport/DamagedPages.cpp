#include "TestSupport/DamagedPages.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// The one integer a query gives, or 0.
qint64 valueOf(sqlite3* db, const char* sql, const QString& parameter = {}) {
  sqlite3_stmt* s = nullptr;
  qint64 value = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
    const QByteArray text = parameter.toUtf8();
    if (!parameter.isNull()) sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
  }
  sqlite3_finalize(s);
  return value;
}

}  // namespace

void overwriteTablePages(const QString& database, const QString& table) {
  sqlite3* db = nullptr;
  qint64 root = 0;
  qint64 pageSize = 0;
  if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    root = valueOf(db, "select rootpage from sqlite_schema where name = ?1", table);
    pageSize = valueOf(db, "pragma page_size");
  }
  sqlite3_close(db);
  ASSERT_GT(root, 1) << table.toStdString() << " is no table of " << database.toStdString();
  ASSERT_GT(pageSize, 0);
  QFile file(database);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << database.toStdString();
  ASSERT_TRUE(file.seek((root - 1) * pageSize));
  ASSERT_EQ(file.write(QByteArray(pageSize, '\xA5')), pageSize);
}
