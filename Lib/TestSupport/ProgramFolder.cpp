#include "TestSupport/ProgramFolder.h"

#include "Platform/Os/InstanceLock.h"
#include "Platform/Text/Cp932.h"
#include "demo/Fixture/DemoDb.h"
#include "demo/Fixture/SettingsFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Test programs stand in <build>/tests, the programs in <build>/bin.
QString builtFile(const QString& name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + name;
}

// Notes when a file is opened, by any process, from the moment the object is made.
class FileOpenWatch {
 public:
  explicit FileOpenWatch(const QString& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(m_fd, 0);
    EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN), 0) << path.toStdString();
  }
  ~FileOpenWatch() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileOpenWatch(const FileOpenWatch&) = delete;
  FileOpenWatch& operator=(const FileOpenWatch&) = delete;

  // True once the file was opened; false when the deadline passed first.
  bool waitForOpen(const QDeadlineTimer& deadline) const {
    pollfd watch{m_fd, POLLIN, 0};
    while (!deadline.hasExpired()) {
      if (::poll(&watch, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) > 0) return true;
    }
    return false;
  }

 private:
  int m_fd;
};

}  // namespace

ProgramFolder::ProgramFolder() {
  m_oraclePath = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  m_sqlServerPath = DemoDb::create(dir.path(), Db::Dialect::SqlServer);
  SettingsFiles::writeSettings(dir.path());
  SettingsFiles::writeConnections(dir.path(), m_oraclePath, m_sqlServerPath);
  EXPECT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2.DLL")), dir.file(QStringLiteral("romo2.DLL"))));
  QDir(temp.path()).mkpath(QStringLiteral("tmp"));
  // A runtime folder as a login makes one: the user's alone, whatever the umask.
  QDir(temp.path()).mkdir(QStringLiteral("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString ProgramFolder::databasePath(Db::Dialect dialect) const {
  return dialect == Db::Dialect::Oracle ? m_oraclePath : m_sqlServerPath;
}

void ProgramFolder::copyProgram() const {
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2")), programPath()));
  ASSERT_TRUE(QFile::copy(builtFile(ScreensModule), dir.file(ScreensModule)));
  ASSERT_TRUE(QFile::copy(builtFile(PrinterModule), dir.file(PrinterModule)));
}

QString ProgramFolder::writeBatch(const QString& name, const QStringList& lines) const {
  return dir.write(name, Cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QStringList ProgramFolder::salesBatch(const QString& output, const QString& csvPath) const {
  return {QStringLiteral("[Batch Information]"), QStringLiteral("DbName=DEMO_ORA"), QStringLiteral("UserID=admin"),
          QStringLiteral("Password=admin123"), QStringLiteral("PatternName=担当者別売上明細"),
          QStringLiteral("Output=") + output, QStringLiteral("CsvName=") + csvPath};
}

QProcessEnvironment ProgramFolder::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("TMPDIR"), temp.file(QStringLiteral("tmp")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp.file(QStringLiteral("run")));
  return env;
}

ProgramFolder::Outcome ProgramFolder::run(const QStringList& arguments) const { return run(arguments, environment()); }

ProgramFolder::Outcome ProgramFolder::run(const QStringList& arguments, const QProcessEnvironment& environment,
                                          const QString& workingFolder) const {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workingFolder.isEmpty() ? dir.path() : workingFolder);
  if (systemFiles) {
    process.start(systemFiles->program(), systemFiles->arguments(programPath(), arguments));
  } else {
    process.start(programPath(), arguments);
  }
  Outcome outcome;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "romo2 did not end";
    return outcome;
  }
  outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.standardError = QString::fromLocal8Bit(process.readAllStandardError());
  return outcome;
}

std::unique_ptr<QProcess> ProgramFolder::startAtLogon() const {
  // Past its logo, the program's selection dialog reads the connection file.
  const FileOpenWatch connections(dir.file(SettingsFiles::ConnectionFileName));
  auto program = std::make_unique<QProcess>();
  // Its work files stand apart from those of the runs beside it, which a test counts.
  QProcessEnvironment env = environment();
  QDir(temp.path()).mkpath(QStringLiteral("logon"));
  env.insert(QStringLiteral("TMPDIR"), temp.file(QStringLiteral("logon")));
  program->setProcessEnvironment(env);
  program->setWorkingDirectory(dir.path());
  program->start(programPath(), {});
  EXPECT_TRUE(program->waitForStarted());
  const QDeadlineTimer deadline(30000);
  while (Os::InstanceLock::alone(QStringLiteral("romo2")) && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_FALSE(deadline.hasExpired()) << "the interactive program did not mark itself a running copy";
  EXPECT_TRUE(connections.waitForOpen(QDeadlineTimer(30000))) << "the program did not come to its logon dialog";
  EXPECT_EQ(program->state(), QProcess::Running) << program->readAllStandardError().toStdString();
  return program;
}

QStringList ProgramFolder::logLines() const {
  QFile file(dir.file(QStringLiteral("romo2.log")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = Cp932::decode(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void ProgramFolder::exec(Db::Dialect dialect, const QString& sql) const {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databasePath(dialect).toUtf8().constData(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

QStringList ProgramFolder::tempFiles() const {
  QStringList files;
  QDirIterator it(temp.file(QStringLiteral("tmp")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QFileInfo(it.next()).fileName();
  return files;
}
