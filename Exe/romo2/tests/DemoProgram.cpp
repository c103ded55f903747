/*
 * Creates a demo database for the given dialect in a temporary directory, sends the program's log
 * to a file there, sets batch CSV mode and opens the session as the program does; rows and exec
 * reach the same file through SQLite.
 */
#include "romo2/tests/DemoProgram.h"

#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/ResultRows.h"

DemoProgram::DemoProgram(Db::Dialect dialect) {
  path = DemoDb::create(dir.path(), dialect);
  values.IniLogFile = dir.file(QStringLiteral("romo2.log"));
  values.LogPrefix = QStringLiteral("romo2:");
  values.RunMode = RunBatchCsv;
  values.OraSession = DemoStore::open(values, path, dialect);
}

QList<QVariantList> DemoProgram::rows(const QString& sqliteSql) const { return sqliteRows(path, sqliteSql); }

void DemoProgram::exec(const QString& sqliteSql) const { sqliteExec(path, sqliteSql); }

QString DemoProgram::log() const { return Cp932::decode(dir.read(QStringLiteral("romo2.log"))); }
