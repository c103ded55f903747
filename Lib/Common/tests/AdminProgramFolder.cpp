#include "Common/tests/AdminProgramFolder.h"

#include "DbCon/modAngou.h"
#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AdminProgramFolder::AdminProgramFolder()
    : m_oracle(DemoDb::create(dir.path(), Db::Dialect::Oracle)),
      m_sqlServer(DemoDb::create(dir.path(), Db::Dialect::SqlServer)) {
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeConnections(dir.path(), m_oracle, m_sqlServer);
  QDir(dir.path()).mkpath(QStringLiteral("run"));
  QDir(dir.path()).mkpath(QStringLiteral("tmp"));
}

QString AdminProgramFolder::service(Db::Dialect dialect) const {
  return SettingsFiles::serviceName(dialect, databasePath(dialect));
}

QString AdminProgramFolder::copyOf(const char* built) const {
  const QString copy = dir.file(QFileInfo(QString::fromLocal8Bit(built)).fileName());
  if (!QFileInfo::exists(copy)) QFile::copy(QString::fromLocal8Bit(built), copy);
  return copy;
}

QProcessEnvironment AdminProgramFolder::environment(const QString& eventLog) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("ROMO_EVENTLOG"), eventLog);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
  environment.insert(QStringLiteral("TMPDIR"), dir.file(QStringLiteral("tmp")));
  return environment;
}

QString AdminProgramFolder::scrambled(const QString& text) {
  return QString::fromLatin1(modAngou::pfEncode(Cp932::encode(text)));
}
