#pragma once
// The settings file romo2.ini and the connection file DBCon.ini that stand beside the programs and name
// the two demo databases.
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/DbBackend.h"

#include <QString>

namespace SettingsFiles {

inline const QString SettingsFileName = QStringLiteral("romo2.ini");
inline const QString ConnectionFileName = QStringLiteral("DBCon.ini");
// Entry names of the connection file.
inline const QString OracleEntry = QStringLiteral("DEMO_ORA");
inline const QString SqlServerEntry = QStringLiteral("DEMO_SQL");

// ServiceName of a demo file: the file's absolute path for DBMode 0; for DBMode 1 the path in the place of the
// server, a backslash and the file's database name.
QString serviceName(Db::Dialect dialect, const QString& databasePath);

// Writes romo2.ini into folder: the log file and the connection file in that folder. One there is replaced, or
// with Existing::Keep left as it is (false). Throws DemoDb::DemoDbError.
bool writeSettings(const QString& folder, DemoDb::Existing existing = DemoDb::Existing::Replace);

// Writes DBCon.ini into folder with one entry per demo file, the database login enciphered. One there is
// replaced, or with Existing::Keep left as it is (false). Throws DemoDb::DemoDbError.
bool writeConnections(const QString& folder, const QString& oraclePath, const QString& sqlServerPath,
                      DemoDb::Existing existing = DemoDb::Existing::Replace);

}  // namespace SettingsFiles
