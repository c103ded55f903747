#pragma once
// The opening of a demo database file as the programs open theirs, for second programs of tests.
#include "DbCon/DbLogin.h"
#include "TitleStore/StoreContext.h"
#include "demo/Fixture/DemoBusiness.h"
#include "demo/Fixture/DemoDb.h"

// Opens the file at path for the dialect as the programs open theirs.
inline DbLogin::Opened openDemoDatabase(const QString& path, Db::Dialect dialect) {
  return DbLogin::open({dialect, dialect == Db::Dialect::Oracle ? path : path + u'\\' + DemoBusiness::SqlServerDatabase,
                        DemoDb::DbUser, DemoDb::DbPassword},
                       DbLogin::ServerBlanks::Kept);
}

// Opens the file at path for the dialect into store; what it returns holds the Oracle session, to be kept while
// store is used.
inline DbLogin::Opened openDemoStore(StoreContext& store, const QString& path, Db::Dialect dialect) {
  DbLogin::Opened opened = openDemoDatabase(path, dialect);
  store.DbMode = qint16(dialect);
  store.DbObject = opened.database;
  return opened;
}
