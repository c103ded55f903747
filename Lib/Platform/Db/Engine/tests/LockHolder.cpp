// A second program for the row-lock tests. Arguments: file, dialect (0 Oracle, 1 SQL Server), customer number and
// optionally "add".
// - Without "add": locks the customer row without waiting and holds it until told on standard input ("commit"
//   commits). Prints "LOCKED" or "ERROR <n>", then "DONE".
// - With "add": waits for the row's lock, adds 1 to its score and commits. Prints "DONE" or "ERROR <n>".
// - With "score": prints the row's score.
// - With "plain": opens the file as any SQLite program does, reads it and closes it, deleting its journals when
//   it takes itself for their last user. Prints "DONE".
#include "Platform/Db/Engine/EmbeddedBackend.h"

#include <sqlite3.h>

#include <iostream>
#include <string>

namespace {

void addOne(Db::Backend& b, const QString& key) {
  b.beginTransaction();
  auto c = b.query(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '%1' for update").arg(key));
  const qint64 score = c->next() ? c->value(0).toLongLong() : 0;
  b.execute(QStringLiteral("update CUSTOMER set SCORE = %1 where CUST_NO = '%2'").arg(score + 1).arg(key));
  b.commit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  const auto dialect = std::string(argv[2]) == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle;
  if (argc == 5 && std::string(argv[4]) == "plain") {
    sqlite3* db = nullptr;
    const bool read = sqlite3_open(argv[1], &db) == SQLITE_OK &&
                      sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    std::cout << (read ? "DONE" : "FAILED") << std::endl;
    return 0;
  }
  try {
    auto b = Db::openEmbedded(QString::fromLocal8Bit(argv[1]), dialect, QStringLiteral("scott"), QStringLiteral("tiger"));
    const QString key = QString::fromLocal8Bit(argv[3]);
    if (argc == 5 && std::string(argv[4]) == "score") {
      auto c = b->query(QStringLiteral("select SCORE from CUSTOMER where CUST_NO = '%1'").arg(key));
      std::cout << (c->next() ? c->value(0).toString().toStdString() : std::string("NO ROW")) << std::endl;
      return 0;
    }
    if (argc == 5 && std::string(argv[4]) == "add") {
      addOne(*b, key);
      std::cout << "DONE" << std::endl;
      return 0;
    }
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
