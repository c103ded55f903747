#pragma once
// The main program's log file, which the selection component writes into too: records are appended in one
// write each, and a log that has reached its limit is rewritten without its oldest record.
//
// Several processes and threads share the file: the append, the size check and the rewrite hold the lock of a
// shared file on the log (Os::SharedFileLock), so no record is lost or torn between them; a user who may only read
// the log cannot hold up a run, and another writer for no more than one bounded wait of the lock. A new log is
// readable by its owner and group, and writable by the group too in a folder the group may write; never by others.
#include <QByteArray>
#include <QString>

namespace ProgramLog {

inline constexpr qint64 LogLimitBytes = 500000;

// Appends the record (CP932 bytes ending in CR LF); when the file then holds LogLimitBytes or more, drops
// the oldest record: one line, or the six lines of an ERR record. The log is rewritten whole (Os::WholeFile: a
// work file in its folder that one rename puts in the log's place). False when the file cannot be written, or when another program held the lock for the whole
// bounded wait (or at once, when it holds it after such a wait of this process, until it takes the lock again);
// the reason then goes to the event log with the record, or when that cannot take it either, the record
// goes to standard error.
bool appendRecord(const QString& path, const QByteArray& record);

}  // namespace ProgramLog
