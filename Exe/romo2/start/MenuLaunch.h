#pragma once
// The programs that the main menu starts, where their files are, and the command lines it starts them with.
#include "romo2/base/ProgramValues.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace MenuLaunch {

struct LaunchProgram {
  int place;
  QStringView windowsName;  // the file name as the menu names it, "Intake.exe"
  // One of the system's own programs: it takes the database password from the environment.
  bool ownProgram;
  // Six arguments, with the user's group; else five.
  bool withGroup;
};

// The program of a menu place; nullptr for a place that starts none.
const LaunchProgram* programOf(int place);

// The file of a program named for Windows, in folder. Programs on Linux carry no ".exe": the name without it is
// looked for first, then the name as given, each matched without case. When neither exists, the name without
// ".exe", for the missing-file message.
QString programFile(const QString& folder, QStringView windowsName);

struct LaunchLine {
  QString program;
  QStringList arguments;
  // Added to this process's environment for the started process only.
  QProcessEnvironment environment;
};

// The line of program, found in folder: the database user, the password, the service name, the user name, the
// group (six-argument form only) and DbMode ("0" or "1"). Each value is one argument as it stands, blanks and
// all, and no shell reads them. An outside program gets the password itself; the system's own programs get "*"
// and the password in their environment.
LaunchLine launchLine(const ProgramValues& values, const LaunchProgram& program, const QString& folder);

}  // namespace MenuLaunch
