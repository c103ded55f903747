#include "demo/Fixture/SqliteFile.h"

#include "demo/Fixture/DemoDb.h"

#include "Platform/Db/Engine/EngineErrors.h"
#include "Platform/Os/SystemError.h"

#include <QStringList>

#include <sqlite3.h>

#include <cerrno>

namespace {

// Why SQLite failed on the file named: the system's reason where the system refused a write, else SQLite's own
// reason of what failed (a statement of ours that is wrong).
QString failure(sqlite3* db, const QString& named, const QString& what) {
  if (!db) return named + QStringLiteral(": ") + Db::Engine::sqliteReason(SQLITE_NOMEM);
  const int code = sqlite3_errcode(db) & 0xff;
  // A link where the file was made: the system's reason of an open that follows none.
  if (sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK) return named + SystemError::fileReason(ELOOP);
  const int error = sqlite3_system_errno(db);
  if (code == SQLITE_FULL) return named + SystemError::fileReason(error != 0 ? error : ENOSPC);
  // SQLite keeps the system's errno of a failed write only when nothing overwrote it first.
  if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) return named + SystemError::fileReason(error != 0 ? error : EIO);
  return QStringLiteral("%1: %2: %3")
      .arg(named, what, Db::Engine::sqliteReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

SqliteFile::SqliteFile(const QString& path, const QString& shownAs) : m_shownAs(shownAs.isEmpty() ? path : shownAs) {
  const QByteArray name = path.toUtf8();
  // The file was made for this write: a link in its place, which one who may write the folder can put there, is
  // not followed to a file of the user's elsewhere.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    const QString message = failure(m_db, m_shownAs, QStringLiteral("開く処理"));
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DemoDb::DemoDbError(message.toStdString());
  }
}

SqliteFile::~SqliteFile() { sqlite3_close(m_db); }

void SqliteFile::close() {
  if (m_db && sqlite3_close(m_db) != SQLITE_OK) fail(QStringLiteral("閉じる処理"));
  m_db = nullptr;
}

void SqliteFile::fail(const QString& what) const {
  throw DemoDb::DemoDbError(failure(m_db, m_shownAs, what).toStdString());
}

void SqliteFile::exec(const QString& sql) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

SqliteFile::Insert::Insert(SqliteFile& file, const QString& table, const QStringList& columns)
    : m_file(file), m_columns(static_cast<int>(columns.size())) {
  QStringList marks;
  for (int i = 0; i < m_columns; ++i) marks << QStringLiteral("?");
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(','));
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(m_file.m_db, text.constData(), -1, &m_statement, nullptr) != SQLITE_OK) m_file.fail(sql);
}

SqliteFile::Insert::~Insert() { sqlite3_finalize(m_statement); }

void SqliteFile::Insert::row(const QVariantList& values) {
  if (values.size() != m_columns) {
    throw DemoDb::DemoDbError(QStringLiteral("%2 列に %1 個の値があります: %3")
                                  .arg(values.size())
                                  .arg(m_columns)
                                  .arg(QString::fromUtf8(sqlite3_sql(m_statement)))
                                  .toStdString());
  }
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
  for (int i = 0; i < m_columns; ++i) {
    const QVariant& v = values[i];
    int rc = SQLITE_OK;
    if (v.isNull()) {
      rc = sqlite3_bind_null(m_statement, i + 1);
    } else if (v.typeId() == QMetaType::Double) {
      rc = sqlite3_bind_double(m_statement, i + 1, v.toDouble());
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
      rc = sqlite3_bind_int64(m_statement, i + 1, v.toLongLong());
    } else {
      const QByteArray text = v.toString().toUtf8();
      rc = sqlite3_bind_text(m_statement, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) m_file.fail(QStringLiteral("bind"));
  }
  if (sqlite3_step(m_statement) != SQLITE_DONE) m_file.fail(QString::fromUtf8(sqlite3_sql(m_statement)));
}
