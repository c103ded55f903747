/*
 * Builds a temporary folder holding both demo databases, a connection file listing them and a log
 * path, then gives the tests helpers over them. The constructor creates the databases before
 * writing the connection file, because that file is given their paths. The log and the connection
 * file are read and written as code page 932 with CRLF line ends. addUser writes straight into a
 * demo database, and state() hands frmConnect and ModFuc the same two paths the selector tests
 * set.
 */
#include "Gatepick/tests/GatepickFixture.h"

#include <QFile>

#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "Platform/Db/SqlText.h"
#include "demo/Fixture/SettingsFiles.h"
#include "DbCon/modAngou.h"

namespace {

// A null QString becomes SQL NULL, while an empty one is quoted as a literal. This lets addUser
// store a null group or pattern.
QString literal(const QString& value, Db::Dialect dialect) {
  return value.isNull() ? QStringLiteral("NULL") : Db::sqlLiteral(value, dialect);
}

}  // namespace

GatepickFixture::GatepickFixture()
    : m_oraclePath(DemoDb::create(dir.path(), Db::Dialect::Oracle)),
      m_sqlServerPath(DemoDb::create(dir.path(), Db::Dialect::SqlServer)),
      m_connectionFile(dir.file(SettingsFiles::ConnectionFileName)),
      m_logFile(dir.file(QStringLiteral("romo2.log"))) {
  SettingsFiles::writeConnections(dir.path(), m_oraclePath, m_sqlServerPath);
}

QString GatepickFixture::databasePath(Db::Dialect dialect) const {
  return dialect == Db::Dialect::Oracle ? m_oraclePath : m_sqlServerPath;
}

QString GatepickFixture::entryName(Db::Dialect dialect) {
  return dialect == Db::Dialect::Oracle ? SettingsFiles::OracleEntry : SettingsFiles::SqlServerEntry;
}

QStringList GatepickFixture::logLines() const {
  QFile file(m_logFile);
  // A missing log reads as no lines, so "no log written" and "empty log" check the same way.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = Cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
  // The final CRLF leaves an empty last piece; dropping it makes six lines per record.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void GatepickFixture::writeConnectionFile(const QStringList& lines) {
  QFile file(m_connectionFile);
  // The file is truncated first, and each line is written as code page 932 plus CRLF.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write DBCon.ini");
  for (const QString& line : lines) file.write(Cp932::encode(line) + "\r\n");
}

QStringList GatepickFixture::entrySection(const QString& name, const QString& user, const QString& password,
                                          const QString& service, const QString& mode) {
  // The user and password are written in pfEncode form, while the service and mode stay plain
  // text.
  return {u'[' + name + u']', QStringLiteral("UserID=") + modAngou::pfEncode(user),
          QStringLiteral("Password=") + modAngou::pfEncode(password), QStringLiteral("ServiceName=") + service,
          QStringLiteral("DBMode=") + mode};
}

void GatepickFixture::addUser(Db::Dialect dialect, const QString& id, const QString& name, const QString& password,
                              const QString& group, const QString& pattern) {
  // The row is written as the demo database user. UI_DELFG is fixed at '0', and the password is
  // stored in DemoDb's storedPassword form.
  Db::openEmbedded(databasePath(dialect), dialect, DemoDb::DbUser, DemoDb::DbPassword)
      ->execute(QStringLiteral("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_PASSWORD, UI_SECURITYGROUP, "
                               "UI_DELFG, UI_SECPATTERN) VALUES (") +
                literal(id, dialect) + u',' + literal(name, dialect) + u',' +
                literal(DemoDb::storedPassword(password), dialect) + u',' + literal(group, dialect) +
                QStringLiteral(",'0',") + literal(pattern, dialect) + u')');
}

Gatepick::ConnectState GatepickFixture::state() const {
  // Only the two paths are set, and every other field keeps its default.
  Gatepick::ConnectState s;
  s.filePath = m_connectionFile;
  s.logFilePath = m_logFile;
  return s;
}

std::string dialectName(Db::Dialect dialect) { return dialect == Db::Dialect::Oracle ? "Oracle" : "SqlServer"; }

// The driver's text for a refused database logon. The SQL Server form names the demo database
// user.
QString logonDenied(Db::Dialect dialect) {
  if (dialect == Db::Dialect::Oracle) return QStringLiteral("ORA-01017: ユーザー名/パスワードが無効です。ログオンは拒否されました。");
  return QStringLiteral("ユーザー '%1' はログインできませんでした。").arg(DemoDb::DbUser);
}
