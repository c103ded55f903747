#pragma once
// The main program's log file, which the selection component writes into too: records are appended in one
// write each, and a log that has reached its limit is rewritten without its oldest record.
#include <QByteArray>
#include <QString>

namespace ProgramLog {

inline constexpr qint64 LogLimitBytes = 500000;

// Appends the record (CP932 bytes ending in CR LF); when the file then holds LogLimitBytes or more, drops
// the oldest record. False when the file cannot be written.
bool appendRecord(const QString& path, const QByteArray& record);

// Rewrites the log without its first record (one line, or the six lines of an ERR record) through a work file
// named like the log with "org" for its last three characters; one rename puts it in the log's place.
bool dropOldestRecord(const QString& path);

}  // namespace ProgramLog
