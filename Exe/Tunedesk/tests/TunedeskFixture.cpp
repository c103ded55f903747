/*
 * Sets up a temporary program folder for the parameter maintenance program's start tests and runs
 * that start. The constructor points the runtime and mark-folder variables into a private folder
 * and creates one demo database per dialect. It then writes the settings and connection files that
 * name both databases. arguments() builds one dialect's command line, and start() passes it to
 * modMain::Main.
 */
#include "Tunedesk/tests/TunedeskFixture.h"

#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <gtest/gtest.h>

#include <QFile>

// runtime and marks read runtimeDir, and the database paths read dir, so both TempDir members must
// stay declared before them in the header.
TunedeskFixture::TunedeskFixture()
    : runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path())),
      marks("ROMO_MARK_FOLDER", QFile::encodeName(runtimeDir.file(QStringLiteral("marks")))),
      m_oraclePath(DemoDb::create(dir.path(), Db::Dialect::Oracle)),
      m_sqlServerPath(DemoDb::create(dir.path(), Db::Dialect::SqlServer)) {
  // The connection file is written only after both databases exist, because it takes their paths.
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeConnections(dir.path(), m_oraclePath, m_sqlServerPath);
}

QString TunedeskFixture::databasePath(Db::Dialect dialect) const {
  return dialect == Db::Dialect::Oracle ? m_oraclePath : m_sqlServerPath;
}

std::vector<QByteArray> TunedeskFixture::arguments(Db::Dialect dialect, const QString& user,
                                                   const QString& level) const {
  // UID and PWD are the demo login converted to Cp932 bytes and then passed through pfEncode. DBN
  // is the service name of that dialect's database, and the DBMode argument is "0" for Oracle and
  // "1" otherwise.
  return {modAngou::pfEncode(Cp932::encode(DemoDb::DbUser)), modAngou::pfEncode(Cp932::encode(DemoDb::DbPassword)),
          SettingsFiles::serviceName(dialect, databasePath(dialect)).toLocal8Bit(), user.toLocal8Bit(),
          level.toLocal8Bit(), dialect == Db::Dialect::Oracle ? QByteArray("0") : QByteArray("1")};
}

modMain::StartResult TunedeskFixture::start(TunedeskValues& values, const std::vector<QByteArray>& arguments,
                                            modMain::LogonDialog* logon) {
  modMain::StartEnvironment environment;
  environment.programFolder = dir.path();
  environment.arguments = arguments;
  environment.logon = logon;
  environment.showScreen = [this] { screenShown = true; };
  return modMain::Main(values, environment);
}

// Gives each parameterised instance its dialect as a suffix; for example, Db::Dialect::SqlServer
// gives "SqlServer".
std::string dialectName(const testing::TestParamInfo<Db::Dialect>& info) {
  return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
}
