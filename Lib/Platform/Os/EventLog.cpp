#include "Platform/Os/EventLog.h"

#include "Platform/Os/SystemError.h"
#include "Platform/Vb/VbError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <mutex>

namespace EventLog {

namespace {

int syslogPriority(int eventType) {
  switch (eventType) {
    case Error: return LOG_ERR;
    case Warning: return LOG_WARNING;
    case Information: return LOG_INFO;
    default: return LOG_NOTICE;
  }
}

void writeSyslog(const QString& line, int eventType) {
  // openlog keeps the pointer; the C library's copy of the program name lives as long as the process.
  static std::once_flag opened;
  std::call_once(opened, [] { openlog(program_invocation_short_name, LOG_PID, LOG_USER); });
  syslog(LOG_USER | syslogPriority(eventType), "%s", line.toUtf8().constData());
}

[[noreturn]] void fail(int error) {
  throw SystemError::vbError(
      error == EACCES || error == EPERM || error == EROFS ? Vb::ErrPermissionDenied : Vb::ErrPathAccess, error);
}

void appendToFile(const QString& path, const QByteArray& entry) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) fail(errno);
  // One write keeps the entry whole. A short one (a full disk, a file size limit) sets no errno; writing the
  // rest gives the system's reason, or ends the entry after all.
  qsizetype done = 0;
  int error = 0;
  while (done < entry.size() && error == 0) {
    const ssize_t written = ::write(fd, entry.constData() + done, static_cast<size_t>(entry.size() - done));
    if (written > 0)
      done += written;
    else if (written == 0 || errno != EINTR)
      error = written == 0 ? ENOSPC : errno;
  }
  ::close(fd);
  if (error != 0) fail(error);
}

}  // namespace

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += u"\\\\"; break;
      case '\r': out += u"\\r"; break;
      case '\n': out += u"\\n"; break;
      case '\t': out += u"\\t"; break;
      default: out += c;
    }
  }
  return out;
}

QString unescape(const QString& line) {
  QString out;
  out.reserve(line.size());
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] != u'\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    switch (line[++i].unicode()) {
      case 'r': out += u'\r'; break;
      case 'n': out += u'\n'; break;
      case 't': out += u'\t'; break;
      default: out += line[i];
    }
  }
  return out;
}

void write(const QString& text, int eventType) {
  const QString line = escape(text);
  const QString file = qEnvironmentVariable("ROMO_EVENTLOG");
  if (file.isEmpty()) {
    writeSyslog(line, eventType);
    return;
  }
  appendToFile(file, (QString::number(eventType) + u'\t' + line + u'\n').toUtf8());
}

bool report(const QString& text, int eventType) {
  try {
    write(text, eventType);
    return true;
  } catch (const Vb::VbError& error) {
    std::fprintf(stderr, "%s: %s\n%s\n", program_invocation_short_name,
                 qPrintable(QStringLiteral("イベントログに書き込めません: ") + error.description()),
                 qPrintable(escape(text)));
    return false;
  }
}

}  // namespace EventLog
