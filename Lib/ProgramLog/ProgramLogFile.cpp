#include "ProgramLog/ProgramLogFile.h"

#include "Platform/Os/EventLog.h"
#include "Platform/Os/SharedFileLock.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Text/Cp932.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace ProgramLog {

namespace {

// A failed call: the errno it left, kept before later calls overwrite it.
struct Failure {
  int error;
};

void check(bool ok) {
  if (!ok) throw Failure{errno};
}

void writeAll(int fd, QByteArrayView bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    check(n > 0);
    done += n;
  }
}

QByteArray readAll(int fd) {
  struct stat status {};
  check(::fstat(fd, &status) == 0);
  QByteArray bytes(status.st_size, Qt::Uninitialized);
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
    if (n < 0 && errno == EINTR) continue;
    check(n >= 0);
    if (n == 0) break;
    done += n;
  }
  bytes.truncate(done);
  return bytes;
}

// Where the log goes on without its oldest record: after its first line, or after the six lines of an ERR
// record.
qsizetype restStart(const QByteArray& log) {
  static const QByteArray errHead = Cp932::encode(QStringLiteral("ﾌｫｰﾑ"));
  const int dropped = log.startsWith(errHead) ? 6 : 1;
  qsizetype start = 0;
  for (int i = 0; i < dropped && start < log.size(); ++i) {
    const qsizetype lf = log.indexOf('\n', start);
    start = lf < 0 ? log.size() : lf + 1;
  }
  return start;
}

// Rewrites the locked log without its oldest record, whole (Os::WholeFile): it keeps the log's group and mode,
// so a log of a shared folder stays the group's whoever rewrites it, and one rename puts it in the log's place, so
// no moment is without a log. The log is this program's own open file.
void dropOldestRecord(const QString& path, int logFd) {
  const QByteArray log = readAll(logFd);
  Os::WholeFile rewrite(path, Os::NewFileMode::Ordinary, Os::WholeFile::HeldCheck::OwnOpenFile);
  rewrite.write(QByteArrayView(log).sliced(restStart(log)));
  rewrite.commit();
}

// Appends the record whole or not at all: a write cut short (a full disk) is cut back off, so the log still ends
// with its last whole record and the next one does not run on from half of this one.
void appendWhole(int fd, const QByteArray& record) {
  struct stat before {};
  check(::fstat(fd, &before) == 0);
  try {
    writeAll(fd, record);
  } catch (const Failure&) {
    while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
    }
    throw;
  }
}

// The record the log could not take goes to the event log with why; with the event log gone too, standard error
// is the one place left for it.
void reportLost(const QString& why, const QByteArray& record) {
  const QString text = Cp932::decode(record).trimmed();
  if (!EventLog::report(why + QStringLiteral("\n") + text, EventLog::Error)) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
}

// Every user of an installation writes its one log: a new log is the group's, and in a shared folder the group
// writes it too (Os::SharedFolder). Others never read a log, since its records name users and databases. A run
// whose wait for the log has once run out waits no more until it takes the log again: its next records go to the
// event log at once while another program still holds it.
void append(const QString& path, const QByteArray& record) {
  const Os::SharedFileLock log(path, Os::NewFileMode::GroupReadable, Os::SharedFileLock::MadeEmpty::Kept,
                               Os::SharedFileLock::AfterTimeout::NoWaitUntilTaken);
  const int fd = log.descriptor();
  appendWhole(fd, record);
  struct stat status {};
  check(::fstat(fd, &status) == 0);
  if (status.st_size >= LogLimitBytes) dropOldestRecord(log.path(), fd);
}

}  // namespace

bool appendRecord(const QString& path, const QByteArray& record) {
  if (path.isEmpty()) return false;
  try {
    append(path, record);
    return true;
  } catch (const Failure& failure) {
    reportLost(path + SystemError::fileReason(failure.error), record);
    return false;
  } catch (const Vb::VbError& e) {
    reportLost(e.description(), record);
    return false;
  }
}

}  // namespace ProgramLog
