#pragma once
// The application event log: syslog under the program's name, or one line per entry in the file named by
// the environment variable ROMO_EVENTLOG.
//
// Syslog: facility LOG_USER; type 1 is LOG_ERR, 2 LOG_WARNING, 4 LOG_INFO, any other LOG_NOTICE.
// File form, UTF-8, appended with one write so that entries of several processes never mix:
//   <type in decimal> TAB <text> LF
// where in the text a backslash becomes "\\", CR "\r", LF "\n" and TAB "\t", so one entry is one line.
// The same escaped text goes to syslog.
#include <QString>

namespace EventLog {

enum Type : int { Error = 1, Warning = 2, Information = 4 };

// Writes one entry. Throws Vb::VbError when the entry cannot be written (70 when access is refused,
// 75 for any other failure of the log file), its description ending with the system's reason.
void write(const QString& text, int eventType);

// Writes one entry, for callers that must go on when the log cannot take it (every report of a failure): then
// standard error receives the log's failure and the entry itself. False in that case.
bool report(const QString& text, int eventType);

// The text as it stands in one line of the log: the inverse of unescape.
QString escape(const QString& text);
QString unescape(const QString& line);

}  // namespace EventLog
