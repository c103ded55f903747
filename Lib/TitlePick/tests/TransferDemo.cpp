/*
 * Gives the transfer tests a freshly created demo database opened as the start-up would open it,
 * for either dialect. openDemo fills TransferValues and stores the open database in DataBase.
 * DBMode is 0 with an Oracle session for Oracle and 1 with an ADO connection for SQL Server.
 * executeOn and scalarOn choose the matching API from DBMode.
 */
#include "TitlePick/tests/TransferDemo.h"

#include "DbCon/DBConFile.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbVariant.h"
#include "demo/Fixture/DemoBusiness.h"
#include "demo/Fixture/DemoDb.h"

// path is built from dir in the initializer list, which relies on dir being declared before path
// in the class.
TransferDemo::TransferDemo(Db::Dialect dialect, const QString& userName)
    : path(DemoDb::create(dir.path(), dialect)) {
  openDemo(values, dialect, path, userName);
}

// The demo database's user and password stand in for the ones a start-up line would hand over.
void openDemo(TransferValues& values, Db::Dialect dialect, const QString& path, const QString& userName) {
  values.UserName = userName;
  values.UID = DemoDb::DbUser;
  values.PWD = DemoDb::DbPassword;
  if (dialect == Db::Dialect::Oracle) {
    values.DBMode = 0;
    values.DBN = path;
    values.session = std::make_shared<Db::OraSession>();
    // Oracle takes the credentials as one connect string, user and password joined by a slash.
    values.DataBase = values.session->OpenDatabase(path, DemoDb::DbUser + u'/' + DemoDb::DbPassword, 0);
  } else {
    // For SQL Server the created path serves as the server name, and the database name is always
    // the demo business database.
    values.DBMode = 1;
    values.serverName = path;
    values.DBN = DemoBusiness::SqlServerDatabase;
    auto connection = std::make_shared<Db::AdoConnection>();
    connection->Open(DBConFile::connectionString(path, values.DBN), DemoDb::DbUser, DemoDb::DbPassword);
    values.DataBase = connection;
  }
}

void executeOn(TransferValues& values, const QString& sql) {
  if (values.DBMode == 0) {
    Db::databaseOf<Db::OraDatabase>(values.DataBase)->ExecuteSQL(sql);
  } else {
    Db::databaseOf<Db::AdoConnection>(values.DataBase)->Execute(sql);
  }
}

QString scalarOn(TransferValues& values, const QString& sql) {
  std::unique_ptr<Db::Recordset> rows;
  if (values.DBMode == 0) {
    rows = Db::databaseOf<Db::OraDatabase>(values.DataBase)->CreateDynaset(sql, Db::ORADYN_READONLY);
  } else {
    rows = Db::databaseOf<Db::AdoConnection>(values.DataBase)->Execute(sql);
  }
  // A query without rows gives an empty string, the same as a NULL or empty first field.
  if (rows->Eof()) return {};
  const QVariant value = rows->Fields(0).Value();
  return Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value);
}

std::string transferDialectName(const testing::TestParamInfo<Db::Dialect>& info) {
  // Names each parameterised instance after its dialect so test names read Oracle or SqlServer.
  return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
}
