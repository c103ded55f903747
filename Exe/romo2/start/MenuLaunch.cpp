#include "romo2/start/MenuLaunch.h"

#include "DbCon/PasswordHandOver.h"
#include "Platform/Os/FileLookup.h"

#include <QFileInfo>

#include <array>

namespace MenuLaunch {

namespace {

constexpr std::array<LaunchProgram, 6> kPrograms{{
    {6, u"Intake.exe", false, true},
    {7, u"Broadfix.exe", false, true},
    {8, u"Schemer.exe", false, true},
    {9, u"Staffdesk.exe", true, true},
    {11, u"Dumpwell.exe", true, false},
    {12, u"Carryall.exe", true, false},
}};

QString existingFile(const QString& path) {
  const QString found = Os::findFileNoCase(path);
  return QFileInfo(found).isFile() ? found : QString();
}

}  // namespace

const LaunchProgram* programOf(int place) {
  for (const LaunchProgram& program : kPrograms) {
    if (program.place == place) return &program;
  }
  return nullptr;
}

QString programFile(const QString& folder, QStringView windowsName) {
  const QString windowsPath = folder + u'/' + windowsName.toString();
  const QString linuxPath =
      windowsName.endsWith(u".exe", Qt::CaseInsensitive) ? windowsPath.chopped(4) : windowsPath;
  QString found = existingFile(linuxPath);
  if (found.isEmpty()) found = existingFile(windowsPath);
  return found.isEmpty() ? linuxPath : found;
}

LaunchLine launchLine(const ProgramValues& values, const LaunchProgram& program, const QString& folder) {
  LaunchLine line;
  line.program = programFile(folder, program.windowsName);
  QString password = values.DbPassword;
  if (program.ownProgram) {
    line.environment.insert(QString::fromLatin1(PasswordHandOver::Variable), password);
    password = QString::fromUtf16(PasswordHandOver::Placeholder);
  }
  line.arguments = QStringList{values.DbUserId, password, values.DbService, values.LogonUser};
  if (program.withGroup) line.arguments << values.UserLevel;
  line.arguments << QString::number(values.DbMode);
  return line;
}

}  // namespace MenuLaunch
