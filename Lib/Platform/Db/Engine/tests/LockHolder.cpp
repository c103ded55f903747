// A second program for the row-lock tests: locks one customer row and holds it until told on standard input.
// Arguments: file, dialect (0 Oracle, 1 SQL Server), customer number. Prints "LOCKED" or "ERROR <n>".
#include "Platform/Db/Engine/EmbeddedBackend.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const auto dialect = std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  try {
    auto b = Db::openEmbedded(QString::fromLocal8Bit(argv[1]), dialect, QStringLiteral("scott"), QStringLiteral("tiger"));
    const QString key = QString::fromLocal8Bit(argv[3]);
    if (dialect == Db::Dialect::SqlServer) {
      b->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
      b->beginTransaction();
      b->query(QStringLiteral("select * from CUSTOMER WITH(ROWLOCK,UPDLOCK) where CUST_NO = '%1'").arg(key));
    } else {
      b->beginTransaction();
      b->query(QStringLiteral("select * from CUSTOMER where CUST_NO = '%1' for update nowait").arg(key));
    }
    std::cout << "LOCKED" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    if (line == "commit") b->commit();
    std::cout << "DONE" << std::endl;
    return 0;
  } catch (const Db::ServerError& e) {
    std::cout << "ERROR " << e.number() << std::endl;
    return 1;
  }
}
