/*
 * Builds a throwaway program folder for the tests. The constructor creates the Oracle and SQL
 * Server demo databases in dir and then writes the settings and connection files that name them,
 * while two environment guards point the runtime folder and the marks folder into runtimeDir.
 * switches assembles the process arguments, and start runs modMain::Main on this folder, recording
 * screen requests in the two flags instead of showing them. open insists that a start reach a
 * screen and otherwise fails with every message text the scripted service collected.
 */
#include "Rowkeep/tests/RowkeepFixture.h"

#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"


#include <QFile>

// The initialisers run in the class's declaration order, not this list's: dir and runtimeDir come
// before the guards and the paths, so both folders exist when their paths are read here.
RowkeepFixture::RowkeepFixture()
    : runtime("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path())),
      marks("ROMO_MARK_FOLDER", QFile::encodeName(runtimeDir.file(QStringLiteral("marks")))),
      m_oraclePath(DemoDb::create(dir.path(), Db::Dialect::Oracle)),
      m_sqlServerPath(DemoDb::create(dir.path(), Db::Dialect::SqlServer)) {
  SettingsFiles::writeSettings(dir.path());
  // The connection file is written after both databases exist, because it needs their paths.
  SettingsFiles::writeConnections(dir.path(), m_oraclePath, m_sqlServerPath);
}

QString RowkeepFixture::databasePath(Db::Dialect dialect) const {
  return dialect == Db::Dialect::Oracle ? m_oraclePath : m_sqlServerPath;
}

QString RowkeepFixture::entryOf(Db::Dialect dialect) {
  return dialect == Db::Dialect::Oracle ? SettingsFiles::OracleEntry : SettingsFiles::SqlServerEntry;
}

QStringList RowkeepFixture::switches(Db::Dialect dialect, const QString& user, const QString& password,
                                     const QString& table) const {
  // Each switch is glued to its value; admin/admin123 on Oracle with no table gives Rowkeep, /c
  // plus the Oracle entry, /uadmin, /padmin123.
  QStringList arguments{QStringLiteral("Rowkeep"), QStringLiteral("/c") + entryOf(dialect), QStringLiteral("/u") + user,
                        QStringLiteral("/p") + password};
  // An empty table leaves the /t switch out altogether.
  if (!table.isEmpty()) arguments.append(QStringLiteral("/t") + table);
  return arguments;
}

modMain::StartResult RowkeepFixture::start(RowkeepValues& values, const QStringList& processArguments,
                                           modMain::LogonDialog* logon) {
  modMain::StartEnvironment environment;
  environment.programFolder = dir.path();
  environment.processArguments = processArguments;
  environment.logon = logon;
  // Only a flag is set, so no window appears; the lambdas hold this, so the fixture must outlive
  // the call.
  environment.showTableList = [this] { tableListShown = true; };
  environment.showDataList = [this] { dataListShown = true; };
  return modMain::Main(values, environment);
}

void RowkeepFixture::open(RowkeepValues& values, Db::Dialect dialect, const QString& user, const QString& password,
                          const QString& table) {
  // A fatal assertion here returns only from open, not from the calling test; the joined messages
  // explain a start that stopped early.
  ASSERT_EQ(start(values, switches(dialect, user, password, table)), modMain::StartResult::ScreenShown)
      << messages.texts().join(u'|').toStdString();
}

// Gives each parameterised test a readable Oracle or SqlServer suffix.
std::string dialectName(const testing::TestParamInfo<Db::Dialect>& info) {
  return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
}

