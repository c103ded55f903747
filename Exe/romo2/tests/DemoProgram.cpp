#include "romo2/tests/DemoProgram.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/OraDatabase.h"
#include "romo2/tests/ResultRows.h"

DemoProgram::DemoProgram(Db::Dialect dialect) {
  path = DemoDb::create(dir.path(), dialect);
  values.IniLogFile = dir.file(QStringLiteral("romo2.log"));
  values.LogPrefix = QStringLiteral("romo2:");
  values.RunMode = RunBatchCsv;
  if (dialect == Db::Dialect::Oracle) {
    values.DbMode = DbModeOracle;
    values.OraSession = std::make_shared<Db::OraSession>();
    values.DbObject = values.OraSession->OpenDatabase(path, DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
  } else {
    values.DbMode = DbModeSqlServer;
    auto connection = std::make_shared<Db::AdoConnection>();
    connection->Open(QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") + path +
                         QStringLiteral(";DataBase=ROMODB;"),
                     DemoDb::DbUser, DemoDb::DbPassword);
    values.DbObject = connection;
  }
}

QList<QVariantList> DemoProgram::rows(const QString& sqliteSql) const { return sqliteRows(path, sqliteSql); }

void DemoProgram::exec(const QString& sqliteSql) const { sqliteExec(path, sqliteSql); }

QString DemoProgram::log() const { return Cp932::decode(dir.read(QStringLiteral("romo2.log"))); }
