#include "TestSupport/HeldDatabase.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QString howArgument(HeldDatabase::Through through) {
  switch (through) {
    case HeldDatabase::Through::OracleEngine:
      return QStringLiteral("0");
    case HeldDatabase::Through::SqlServerEngine:
      return QStringLiteral("1");
    case HeldDatabase::Through::Sqlite:
      return QStringLiteral("sqlite");
    case HeldDatabase::Through::SqliteReading:
      return QStringLiteral("reading");
    case HeldDatabase::Through::SqliteWriting:
      return QStringLiteral("writing");
    case HeldDatabase::Through::WholeFileLock:
      return QStringLiteral("locked");
    case HeldDatabase::Through::SqliteByteRead:
      return QStringLiteral("byte");
  }
  return {};
}

}  // namespace

HeldDatabase::HeldDatabase(const QString& path, Through through)
    : m_held(m_program.start(QStringLiteral(DATABASE_HOLDER), {{path, howArgument(through)}})) {}

HeldDatabase::~HeldDatabase() { m_program.finish(); }

std::string databaseIdentity(const QString& path, const QString& query) {
  QStringList parts;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    struct stat st {};
    const bool there = ::stat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &st) == 0;
    parts << (there ? QString::number(st.st_ino) : QStringLiteral("-"));
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    parts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  } else {
    parts << QStringLiteral("unreadable: ") + QString::fromUtf8(sqlite3_errmsg(db));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return parts.join(u' ').toStdString();
}
