#include "Platform/Os/ProcessStart.h"

#include "Platform/Os/StartReport.h"
#include "Platform/Vb/VbError.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace Os {

namespace {

// The programs started in the background stay children of this process. Those that have ended are collected at
// the next start, so that at most one ended program is left for this process's own end to collect.
std::vector<pid_t>& backgroundChildren() {
  static std::vector<pid_t> children;
  return children;
}

void collectEndedChildren() {
  std::erase_if(backgroundChildren(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void prepare(QProcess& process, const QString& program, const QStringList& arguments,
             const QString& workingFolder, const QProcessEnvironment& extraEnvironment) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(extraEnvironment);
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingFolder);
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
}

}  // namespace

QStringList splitCommandLine(const QString& commandLine) { return QProcess::splitCommand(commandLine); }

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                   const QProcessEnvironment& extraEnvironment) {
  QProcess process;
  prepare(process, program, arguments, workingFolder, extraEnvironment);
  return process.startDetached();
}

bool startInBackground(const QString& program, const QStringList& arguments, std::unique_ptr<StartReport>* report) {
  collectEndedChildren();
  std::vector<QByteArray> texts{QFile::encodeName(program)};
  for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  // The variable that says where its standard error goes is the program's only when it reports its start.
  QByteArray reporting = QByteArray(StartReportVariable) + "=1";
  const std::size_t nameLength = std::strlen(StartReportVariable) + 1;
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, reporting.constData(), nameLength) != 0) environment.push_back(*variable);
  }
  int reportEnds[2] = {-1, -1};
  if (report != nullptr) {
    if (::pipe2(reportEnds, O_CLOEXEC) != 0) return false;
    ::fcntl(reportEnds[0], F_SETFL, O_NONBLOCK);
    environment.push_back(reporting.data());
  }
  environment.push_back(nullptr);
  // Spawned, not forked: this process's memory is neither copied nor marked for copying, which a large program
  // would pay for while it waits and again as it goes on writing its memory.
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (report != nullptr) {
    posix_spawn_file_actions_adddup2(&streams, reportEnds[1], STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // A session of its own, no blocked signals, and broken pipes ending it as they end any program.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t brokenPipe;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &streams, &attributes, argv.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&streams);
  if (report != nullptr) {
    // The program holds the writing end alone: the report ends with its start, or with it.
    ::close(reportEnds[1]);
    if (failed == 0) {
      *report = std::make_unique<StartReport>(reportEnds[0]);
    } else {
      ::close(reportEnds[0]);
    }
  }
  if (failed != 0) return false;
  backgroundChildren().push_back(pid);
  return true;
}

int runAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const QProcessEnvironment& extraEnvironment, QString* errorOutput) {
  QProcess process;
  prepare(process, program, arguments, workingFolder, extraEnvironment);
  process.setProcessChannelMode(errorOutput ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
  process.start();
  if (!process.waitForStarted(-1)) throw Vb::VbError(Vb::ErrFileNotFound);
  process.waitForFinished(-1);
  if (errorOutput) *errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace Os
