#include "TestSupport/LockstepPrograms.h"

namespace {

constexpr int WaitMs = 30000;

QString nextLine(QProcess& program) {
  while (!program.canReadLine() && program.waitForReadyRead(WaitMs)) {
  }
  return QString::fromUtf8(program.readLine()).trimmed();
}

}  // namespace

bool LockstepPrograms::start(const QString& program, const std::vector<QStringList>& arguments) {
  std::vector<std::pair<QString, QStringList>> programs;
  for (const QStringList& list : arguments) programs.emplace_back(program, list);
  return start(programs);
}

bool LockstepPrograms::start(const std::vector<std::pair<QString, QStringList>>& programs) {
  for (const auto& [program, arguments] : programs) {
    m_programs.push_back(std::make_unique<QProcess>());
    m_programs.back()->start(program, arguments);
    if (!m_programs.back()->waitForStarted(WaitMs) || nextLine(*m_programs.back()) != u"READY") return false;
  }
  return true;
}

QStringList LockstepPrograms::step() {
  // Each line is written out before any answer is awaited: a line written only while awaiting the program before
  // would reach its own program after that one's step.
  for (const auto& program : m_programs) {
    program->write("\n");
    program->waitForBytesWritten(WaitMs);
  }
  QStringList lines;
  for (const auto& program : m_programs) lines << nextLine(*program);
  return lines;
}

bool LockstepPrograms::finish() {
  bool ended = true;
  for (const auto& program : m_programs) {
    program->closeWriteChannel();
    ended = program->waitForFinished(WaitMs) && ended;
  }
  return ended;
}
