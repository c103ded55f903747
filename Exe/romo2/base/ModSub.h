#pragma once
// Shared procedures of the main program: the program log, the reporter of handled errors, clearing the vertical
// totals, and splitting a calculation text into the formula editor's tokens.
#include "romo2/base/ModFnc.h"
#include "romo2/base/ProgramValues.h"
#include "ProgramLog/ProgramLogFile.h"
#include "TitleStore/PtnData.h"

#include <QList>
#include <QString>

namespace Vb {
class VbError;
}

// The error an ERR record describes; all empty and 0 when no error is current.
struct ErrInfo {
  qint32 Number = 0;
  QString Description;
  QString Source;
  qint32 Erl = 0;

  // A run-time error of the program itself; its source is the program's name.
  static ErrInfo fromVbError(const Vb::VbError& error);
};

// How the program reports an error a procedure handles: a critical box with the program's caption, the
// procedure's name and the error's text in interactive use, else a line of them on standard error for whoever
// started the run (Rowkeep shows it), and the ERR record in every run mode; each with the cause, when told one.
class ProgramErrorReporter final : public ErrorReporter {
 public:
  explicit ProgramErrorReporter(const ProgramValues& values) : m_values(values) {}
  void reportError(const QString& name, const Vb::VbError& error) const override;
  // detail: the cause as the part that failed told it, kept in the log beside the text.
  void report(const QString& name, qint32 number, const QString& text, const QString& detail = QString()) const;

 private:
  const ProgramValues& m_values;
};

// One operand of a calculation text with the brackets around it and the operator after it.
struct CalTokRec {
  QString strStPrt;   // the "(" before the operand
  QString strDspNm;   // the operand as shown: the field's caption, or the constant
  QString strEnPrt;   // the ")" after the operand
  QString strOpe;     // "+", "-", "*" or "/" after the operand; empty for the last
  QString strCalVal;  // the operand as stored: "V" + sequence number, or the constant

  friend bool operator==(const CalTokRec&, const CalTokRec&) = default;
};

using CalTokTbl = FixedArray<CalTokRec, 500>;

namespace ModSub {

// The size at which the log drops its oldest record.
inline constexpr qint64 LogLimitBytes = ProgramLog::LogLimitBytes;

// Appends a record to the program log IniLogFile: kind "MSG" (any case) one line with text, "ERR" six lines
// describing error; any other kind writes nothing but still creates the file and checks its size. With
// IniLog exactly "OFF" only ERR records are written. Once the file holds 500000 bytes or more its oldest
// record is dropped. False when the log could not be written or rewritten; the caller goes on regardless.
bool LogWrite(const ProgramValues& values, const QString& text, const QString& kind, const ErrInfo& error = ErrInfo());

// A refusal or failure of the run, written to the log as LogWrite writes it (text after LogPrefix); a run without
// a screen says it on standard error as well, whatever Log says, since that is where the program that handed the
// run over (Rowkeep's print, preview and CSV output) reads why: "text: number description" for an error with a
// number, else text followed by the description.
void LogRefusal(const ProgramValues& values, const QString& text, const QString& kind, const ErrInfo& error = ErrInfo());

// Empties the vertical totals.
void ClearVsumTbl(RecTable<VSumRec>& vsum);

// The tokens of a calculation text; field operands take the display name of the first grid row of a table
// field with that sequence number. More than 500 tokens throws VbError 9; a "V" without digits VbError 13.
CalTokTbl SplitCalExp(const QString& text, const QList<KomokuRow>& rows);

}  // namespace ModSub
