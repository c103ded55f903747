#include "Platform/Os/StartReport.h"

#include <QStringList>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace Os {

namespace {

// A program that writes on and on as it starts is not the starter's to keep: what the report says stands at its
// beginning.
constexpr qsizetype KeptBytes = 4096;

// How broken pipes were taken before the start began, for the rest of the program once it is over.
std::optional<struct sigaction>& brokenPipeBeforeStart() {
  static std::optional<struct sigaction> before;
  return before;
}

}  // namespace

StartReport::StartReport(int descriptor) : m_descriptor(descriptor) {}

StartReport::~StartReport() { ::close(m_descriptor); }

bool StartReport::ended() {
  char buffer[1024];
  while (!m_ended) {
    const ssize_t got = ::read(m_descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    if (got == 0) m_ended = true;
    if (m_text.size() < KeptBytes) m_text.append(buffer, qMin<qsizetype>(got, KeptBytes - m_text.size()));
  }
  return m_ended;
}

QString StartReport::text() const {
  QStringList lines;
  for (const QByteArray& line : m_text.split('\n')) {
    if (!line.trimmed().isEmpty()) lines.append(QString::fromLocal8Bit(line.trimmed()));
  }
  return lines.join(u' ');
}

void startBegins() {
  if (!qEnvironmentVariableIsSet(StartReportVariable) || brokenPipeBeforeStart()) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  if (::sigaction(SIGPIPE, &ignore, &before) == 0) brokenPipeBeforeStart() = before;
}

void startIsOver() {
  if (!qEnvironmentVariableIsSet(StartReportVariable)) return;
  // What this program starts from now on does not report to its starter.
  qunsetenv(StartReportVariable);
  const int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (none < 0) return;
  ::dup2(none, STDERR_FILENO);
  ::close(none);
  // Its standard error is no pipe now: broken pipes go back to how the program took them.
  if (std::optional<struct sigaction>& before = brokenPipeBeforeStart()) {
    ::sigaction(SIGPIPE, &*before, nullptr);
    before.reset();
  }
}

}  // namespace Os
