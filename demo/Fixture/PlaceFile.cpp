#include "demo/Fixture/PlaceFile.h"

#include "Platform/Db/Engine/RowLocks.h"
#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SharedFileLock.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace DemoDb {

bool present(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString partialName(const QString& target) {
  const QFileInfo info(target);
  // The database engine opens the file by a path without links (SqliteFile): its folder goes by its own path.
  const QString folder = info.absoluteDir().canonicalPath();
  const QString name = info.fileName() + QStringLiteral(".partial-%1").arg(QCoreApplication::applicationPid());
  return folder.isEmpty() ? info.absoluteDir().filePath(name) : QDir(folder).filePath(name);
}

void removeEndedPartials(const QString& target) {
  const QFileInfo info(target);
  const QDir folder = info.absoluteDir();
  const QRegularExpression own(QStringLiteral("^(") + QRegularExpression::escape(info.fileName()) +
                               QStringLiteral("\\.partial-([0-9]{1,9}))(.*)$"));
  QSet<QString> ended;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch match = own.match(name);
    if (!match.hasMatch()) continue;
    // The partial file itself, or one the engine keeps beside it, which may outlive it, or its lock file.
    const QString partial = folder.absoluteFilePath(match.captured(1));
    const QString beside = folder.absoluteFilePath(name);
    if (!match.captured(3).isEmpty() && !Db::Engine::filesBeside(partial).contains(beside) &&
        beside != partial + Os::SharedFileLock::LockFileEnding)
      continue;
    const pid_t pid = match.captured(2).toInt();
    // A run that may still be going (one of another user's included) keeps its files.
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) ended.insert(partial);
  }
  for (const QString& partial : ended) {
    for (const QString& file : Db::Engine::filesBeside(partial)) QFile::remove(file);
    QFile::remove(partial);
    QFile::remove(partial + Os::SharedFileLock::LockFileEnding);
  }
}

void refuseHeld(const QString& target, const QString& partial) {
  if (const std::optional<Vb::VbError> refusal = Os::replaceRefusal(target)) {
    QFile::remove(partial);
    throw DemoDbError(refusal->description().toStdString());
  }
}

void refuseHeldAny(const QStringList& targets) {
  QStringList refusals;
  for (const QString& target : targets) {
    if (const std::optional<Vb::VbError> refusal = Os::replaceRefusal(target)) refusals << refusal->description();
  }
  if (!refusals.isEmpty()) throw DemoDbError(refusals.join(u'\n').toStdString());
}

QString placedPath(const QString& path, Existing existing) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (existing == Existing::Keep) return absolute;
  try {
    return Os::writtenFile(absolute);
  } catch (const Vb::VbError& e) {
    throw DemoDbError(e.description().toStdString());
  }
}

bool placeFile(const QString& partial, const QString& target, Existing existing, Os::NewFileMode newMode) {
  try {
    if (existing == Existing::Keep) {
      // Only where the name is free, so a file that the user or another run put there stays as it is.
      if (Os::placeAsNewFile(partial, target)) return true;
      QFile::remove(partial);
      return false;
    }
    refuseHeld(target, partial);
    Os::placeWorkFile(partial, target, newMode);
    return true;
  } catch (const Vb::VbError& e) {
    QFile::remove(partial);
    throw DemoDbError(e.description().toStdString());
  }
}

}  // namespace DemoDb
