#pragma once
// The start and end of the main program: settings, the private work database, and then either the logon of
// interactive use or the batch run, with the process's exit code.
#include "romo2/base/ProgramValues.h"

#include <QString>

#include <functional>
#include <memory>

namespace Os {
class HeldTempFile;
}

namespace ModMain {

// The logo screen as the start routine drives it; the screens library supplies it.
class LogoScreen {
 public:
  virtual ~LogoScreen() = default;
  // Shows the logo without waiting.
  virtual void showLogo() = 0;
  virtual void unloadLogo() = 0;
};

// The logon of interactive use as the start routine drives it: the selection component's dialog, which the
// screens library supplies.
class LogonScreen {
 public:
  virtual ~LogonScreen() = default;
  // Shows the selection with the settings' connection file and log. False when no database was opened; else
  // values hold the connection and the user the dialog accepted (user and password empty when it was left).
  virtual bool selectConnection(ProgramValues& values) = 0;
};

// The main menu as the start routine shows it: without waiting, once a user has logged on. The menu then owns
// the work database and the temporary file, whose hold it is handed, and removes both when it closes.
class MenuScreen {
 public:
  virtual ~MenuScreen() = default;
  virtual void showMenu(ProgramValues& values, std::unique_ptr<Os::HeldTempFile> workTemp) = 0;
};

struct StartEnvironment {
  // The command line after the program's name: empty for interactive use, else a batch information file.
  QString commandLine;
  // The program's own file: its folder and name give the settings file and the work database template.
  QString programPath;
  // Reads the default printer's device name for a batch preview run; only the program's screen side reaches the
  // printers.
  std::function<QString()> printerName;
  // Interactive use only.
  LogoScreen* logo = nullptr;
  LogonScreen* logon = nullptr;
  // None: the start ends after the logon.
  MenuScreen* menu = nullptr;
};

inline constexpr char16_t StartedText[] = u" を起動しました。";
inline constexpr char16_t ConnectFailed[] = u"データベースの接続に失敗しました。";

// Runs the start, the logon or the batch run, and the end sequence; returns the exit code: 0 after a
// successful batch run or logon, 1 otherwise. The work files that killed runs left are removed at the start.
// This run's work database and temporary file are gone on return, unless the main menu was shown: the menu
// then keeps them, with the open database, until it closes.
int Main(ProgramValues& values, const StartEnvironment& environment);

// Main with interactive use marked a running copy, beside any others, before the logo shows; a mark that cannot
// be made ends the start as its other failures do. The mark stays until whileMarked, handed Main's exit code,
// returns the process's exit code: interactive use runs the main menu there, so that no batch preview run
// starts beside it. A batch run marks itself once it has read its file (ModBatch::exeBatch).
int MainWithInstanceMark(ProgramValues& values, const StartEnvironment& environment,
                         const std::function<int(int)>& whileMarked = {});

// Deletes the work database, with the files the engine keeps beside it, and then the temporary file; a file
// that cannot be deleted is skipped.
void removeWorkFiles(const ProgramValues& values);

// The settings file and the work database template of a program file: "<folder>/<name>.INI" and ".DLL", each
// matched without case in that folder.
QString settingsPath(const QString& programPath);
QString templatePath(const QString& programPath);

// The work database name that a temporary file lends: its last four characters replaced by ".MDB".
QString workDbPathOf(const QString& tempFile);

}  // namespace ModMain
