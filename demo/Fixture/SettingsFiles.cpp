#include "demo/Fixture/SettingsFiles.h"

#include "demo/Fixture/DemoBusiness.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/PlaceFile.h"

#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/SharedFileLock.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace SettingsFiles {

namespace {

// Why a key could not be written into the work file, for the error naming the file it is written for.
struct KeyRefused {
  QString reason;
};

// Writes into a fresh file beside the target and puts it in place, so a reader never sees half a file.
template <typename Writer>
bool placeNewFile(const QString& path, DemoDb::Existing existing, Os::NewFileMode newMode, Writer writeTo) {
  const QString target = DemoDb::placedPath(path, existing);
  DemoDb::removeEndedPartials(target);
  if (existing == DemoDb::Existing::Keep && DemoDb::present(target)) return false;
  const QString partial = DemoDb::partialName(target);
  // A writer that locks its file (the connection file's) leaves a lock file beside the partial one.
  const QString partialLock = partial + Os::SharedFileLock::LockFileEnding;
  const auto removePartial = [&partial, &partialLock] {
    QFile::remove(partial);
    QFile::remove(partialLock);
  };
  removePartial();
  try {
    writeTo(partial);
  } catch (const Vb::VbError& e) {
    removePartial();
    throw DemoDb::DemoDbError(QStringLiteral("%1: %2").arg(target, e.description()).toStdString());
  } catch (const KeyRefused& refused) {
    removePartial();
    throw DemoDb::DemoDbError(QStringLiteral("%1: %2").arg(target, refused.reason).toStdString());
  } catch (...) {
    removePartial();
    throw;
  }
  QFile::remove(partialLock);
  return DemoDb::placeFile(partial, target, existing, newMode);
}

// Writes the keys into file, the work file of target; a value target could not hold is refused naming target.
void writeKeys(const QString& file, const QString& target, const QString& section,
               const std::vector<std::pair<QString, QString>>& keys) {
  for (const auto& [key, value] : keys) {
    if (const QString refusal = Ini::textRefusal(value, QFileInfo(target).fileName()); !refusal.isEmpty())
      throw KeyRefused{refusal};
    QString reason;
    if (!Ini::writeText(file, section, key, value, &reason)) throw KeyRefused{reason};
  }
}

}  // namespace

QString serviceName(Db::Dialect dialect, const QString& databasePath) {
  const QString path = QFileInfo(databasePath).absoluteFilePath();
  if (dialect == Db::Dialect::Oracle) return path;
  return path + QLatin1Char('\\') + DemoBusiness::SqlServerDatabase;
}

bool writeSettings(const QString& folder, DemoDb::Existing existing) {
  const QDir dir(folder);
  const QString target = dir.absoluteFilePath(SettingsFileName);
  return placeNewFile(target, existing, Os::NewFileMode::Ordinary, [&dir, &target](const QString& file) {
    writeKeys(file, target, QStringLiteral("Base Information"),
              {{QStringLiteral("Log"), QStringLiteral("ON")},
               {QStringLiteral("LogFile"), dir.absoluteFilePath(QStringLiteral("romo2.log"))},
               {QStringLiteral("DbFile"), dir.absoluteFilePath(ConnectionFileName)},
               {QStringLiteral("SumMode"), QStringLiteral("0")},
               {QStringLiteral("LineWide"), QStringLiteral("1")}});
    // Back colours are written blue, green, red from the left, as the table maintenance program reads them.
    writeKeys(file, target, QStringLiteral("MstMnt Information"),
              {{QStringLiteral("SystemName"), QStringLiteral("ＤＢ「ロモ」2！ テーブルメンテナンス")},
               {QStringLiteral("MaxLine"), QStringLiteral("500")},
               {QStringLiteral("FormBGColor"), QStringLiteral("F0F0F0")},
               {QStringLiteral("TextBGColor"), QStringLiteral("C0FFFF")},
               {QStringLiteral("NoEditBGColor"), QStringLiteral("E0E0E0")},
               {QStringLiteral("SelLineBGColor"), QStringLiteral("FFE0C0")},
               {QStringLiteral("LabelBGColor"), QStringLiteral("F0E0D0")}});
  });
}

bool writeConnections(const QString& folder, const QString& oraclePath, const QString& sqlServerPath,
                      DemoDb::Existing existing) {
  const QDir dir(folder);
  return placeNewFile(dir.absoluteFilePath(ConnectionFileName), existing, Os::NewFileMode::GroupReadable,
                      [&](const QString& file) {
    DBConFile::addEntry(file, OracleEntry,
                        {DemoDb::DbUser, DemoDb::DbPassword, serviceName(Db::Dialect::Oracle, oraclePath),
                         QStringLiteral("0")});
    DBConFile::addEntry(file, SqlServerEntry,
                        {DemoDb::DbUser, DemoDb::DbPassword, serviceName(Db::Dialect::SqlServer, sqlServerPath),
                         QStringLiteral("1")});
  });
}

}  // namespace SettingsFiles
