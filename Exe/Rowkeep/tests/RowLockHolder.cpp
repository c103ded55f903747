// Another terminal for the delete tests: locks rows of a demo database as the table maintenance program's own
// statements do, prints "LOCKED" (or "ERROR <n>"), and holds the lock until a line arrives on standard input.
// Arguments: database file, dialect (0 Oracle, 1 SQL Server), the lock statement.
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "demo/Fixture/DemoDb.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const auto dialect = std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  try {
    auto backend = Db::openEmbedded(QString::fromLocal8Bit(argv[1]), dialect, DemoDb::DbUser, DemoDb::DbPassword);
    if (dialect == Db::Dialect::SqlServer) backend->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
    backend->beginTransaction();
    backend->query(QString::fromUtf8(argv[3]));
    std::cout << "LOCKED" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    backend->rollback();
    return 0;
  } catch (const Db::ServerError& e) {
    std::cout << "ERROR " << e.number() << std::endl;
    return 1;
  }
}
