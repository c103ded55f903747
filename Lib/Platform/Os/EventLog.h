#pragma once
// The application event log: syslog under the program's name, or one line per entry in the file named by
// the environment variable ROMO_EVENTLOG.
#include <QString>

namespace EventLog {

enum Type : int { Error = 1, Warning = 2, Information = 4 };

// Writes one entry. Throws Vb::VbError when the entry cannot be written.
void write(const QString& text, int eventType);

}  // namespace EventLog
