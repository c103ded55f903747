#pragma once
// Where the program's core procedures send the messages and errors they would show: the start hands them a
// reporter for its run mode, so a batch run only logs and can never wait on a box.
#include "Platform/Db/SqlText.h"
#include "Platform/Ui/HeadlessMessageService.h"
#include "Platform/Vb/VbError.h"

#include <QString>

struct ProgramValues;

class Reporter {
 public:
  virtual ~Reporter() = default;
  // A critical message under the program's title.
  virtual void critical(const QString& text) = 0;
  // A message under the program's title about something done as asked, with what the user should know of it.
  virtual void information(const QString& text) = 0;
  // A run-time error as the error component reports it: its number (the 16-bit ErrorCode on Oracle, the
  // provider's ErrorCodeS on SQL Server) with its text under the module name. The text says what failed where it
  // says more than the number's own (a file named and why it was refused).
  virtual void runtimeError(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) = 0;
};

// Shows the boxes of the message and error components through the message service in force.
class MessageReporter final : public Reporter {
 public:
  void critical(const QString& text) override;
  void information(const QString& text) override;
  void runtimeError(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) override;
};

// Shows nothing: the event-log entries of the boxes and errors, and one line each on standard error for the
// operator who started the run.
class LogReporter final : public Reporter {
 public:
  void critical(const QString& text) override;
  void information(const QString& text) override;
  void runtimeError(const QString& moduleName, const Vb::VbError& error, Db::Dialect dialect) override;

 private:
  Ui::HeadlessMessageService m_log;
};

// One line on standard error for the operator, or the program, that started a run without a screen.
void standardErrorLine(const QString& text);

// The reporter the start installed in the program-wide values; the message reporter when there is none.
Reporter& reporterOf(const ProgramValues& values);
