#pragma once
// A program folder of its own for the main program: a copy of romo2 with its template, settings file,
// connection file and both demo databases, and private temporary and runtime folders, so that a test runs the
// real program as a child process and sees every file it leaves behind.
#include "TestSupport/PrivateSystemFiles.h"
#include "TestSupport/TempDir.h"

#include "Platform/Db/DbBackend.h"

#include <QLatin1StringView>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class ProgramFolder {
 public:
  ProgramFolder();

  struct Outcome {
    int exitCode = -1;
    QString standardError;
  };

  // The program file (it exists only after copyProgram) and its folder.
  QString programPath() const { return dir.file(QStringLiteral("romo2")); }
  QString databasePath(Db::Dialect dialect) const;
  // Copies the built romo2 and its screens and printer modules into the folder.
  void copyProgram() const;
  static constexpr QLatin1StringView ScreensModule{"romo2screens.so"};
  static constexpr QLatin1StringView PrinterModule{"romo2printer.so"};

  // Writes a batch information file of these lines (code page 932, CR LF) and returns its path.
  QString writeBatch(const QString& name, const QStringList& lines) const;
  // The lines of a CT/C batch file for the demo title with two break levels and totals.
  QStringList salesBatch(const QString& output, const QString& csvPath) const;
  // Runs the copied program with the arguments and waits for its end, at most a minute; started in the program's
  // folder unless another working folder is given.
  Outcome run(const QStringList& arguments) const;
  Outcome run(const QStringList& arguments, const QProcessEnvironment& environment,
              const QString& workingFolder = QString()) const;
  // Starts the copied program for interactive use. Since no one answers its logon dialog it stays there, a running
  // copy of the program; returns once it has marked itself one and is past its logo (a failure is reported). Its
  // work files are in a temporary folder of their own.
  std::unique_ptr<QProcess> startAtLogon() const;
  // The program log's lines.
  QStringList logLines() const;
  // Runs SQLite statements on the physical tables of the demo database of the dialect.
  void exec(Db::Dialect dialect, const QString& sql) const;
  // The files left in the private temporary folder.
  QStringList tempFiles() const;
  // The environment of the child: private TMPDIR and XDG_RUNTIME_DIR.
  QProcessEnvironment environment() const;

  TempDir dir;
  TempDir temp;
  // The system settings and home folders that run() gives the program in place of the host's; none: the host's.
  const PrivateSystemFiles* systemFiles = nullptr;

 private:
  QString m_oraclePath;
  QString m_sqlServerPath;
};
