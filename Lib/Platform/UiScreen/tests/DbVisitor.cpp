// Another program on a demo database, for the tests of a program that shows a file dialog beside its database.
// Arguments: what, path, dialect (0 Oracle, 1 SQL Server), statement.
// - "plain": opens the database and its row-lock store as any SQLite program does, reads them and closes them,
//   deleting their journals when it takes itself for their last user. Prints "DONE".
// - "read": runs the SELECT through the engine and prints its first value.
// - "lock": takes the statement's row lock without waiting and prints "LOCKED" or "ERROR <n>".
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "demo/Fixture/DemoDb.h"

#include <sqlite3.h>

#include <iostream>
#include <string>

namespace {

bool visitPlainly(const QString& path) {
  for (const QString& file : {path, Db::Engine::lockStorePath(path)}) {
    sqlite3* db = nullptr;
    const bool read = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!read) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const std::string what = argv[1];
  const QString path = QString::fromLocal8Bit(argv[2]);
  const auto dialect = std::string(argv[3]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  const QString sql = QString::fromUtf8(argv[4]);
  if (what == "plain") {
    std::cout << (visitPlainly(path) ? "DONE" : "FAILED") << std::endl;
    return 0;
  }
  try {
    auto b = Db::openEmbedded(path, dialect, DemoDb::DbUser, DemoDb::DbPassword);
    if (what == "read") {
      auto rows = b->query(sql);
      std::cout << (rows->next() ? rows->value(0).toString().toStdString() : std::string("NO ROW")) << std::endl;
      return 0;
    }
    if (dialect == Db::Dialect::SqlServer) b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    b->beginTransaction();
    b->query(sql);
    std::cout << "LOCKED" << std::endl;
    b->rollback();
    return 0;
  } catch (const Db::ServerError& e) {
    std::cout << "ERROR " << e.number() << std::endl;
    return 1;
  }
}
