#pragma once
// The entry list of the connection file, the opening of the entry's database, and the component's error log.
#include <QDateTime>
#include <QString>

#include "Gatepick/ConnectState.h"
#include "Gatepick/ErrInfo.h"
#include "ProgramLog/ProgramLogFile.h"

class QComboBox;

namespace Gatepick::ModFuc {

// The log drops its oldest record once it holds this many bytes.
inline constexpr qint64 LogLimitBytes = ProgramLog::LogLimitBytes;

// Fills the list with the entry names of the connection file, in the file's order. An error is logged and
// shown in a plain critical box; the list keeps what was filled so far.
void GetDBiniInfo(const ConnectState& state, QComboBox& list);

// Opens the database that the state's entry describes: an Oracle session and database for kind 0, an ADO
// connection for kind 1, nothing for any other numeric kind. False, after the error record and the open
// failure message, with the file and why beneath it, when it cannot.
bool Rconnect(ConnectState& state);

// Appends the ERR record of the error to the log file of the state, unless the log is switched off or kind
// is not "ERR"; a program that keeps no log file (none named) has it in the event log. False when the record
// could not be written or the full log not rewritten; the caller goes on regardless.
bool ErrLogWrite(const ConnectState& state, const QString& text, const QString& kind, const ErrInfo& error);

// The six lines of an ERR record, each ended by CR LF.
QString errRecord(const QString& text, const QDateTime& when, const ErrInfo& error);

// The read failure's text for a connection file that cannot be read: the bare text for a missing file, and
// beneath it the file named and why where the readers refuse one that is there (a folder, a file too large, one
// the user may not read). Empty when the file can be read.
QString fileReadFailure(const QString& file);

// Shows a message in a plain critical box under the component's own title.
void showPlainCritical(const QString& text);

}  // namespace Gatepick::ModFuc
