#pragma once
// Second programs that take their steps at the same moment, for the tests of programs working on one file at once.
// Each program prints "READY" when it is set up; then, for every line it reads on standard input, it takes one
// step and prints one line about it.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class LockstepPrograms {
 public:
  // Starts program once per argument list and waits until each is ready. False when one is not.
  bool start(const QString& program, const std::vector<QStringList>& arguments);
  // The same for programs of different kinds: each a program with its arguments.
  bool start(const std::vector<std::pair<QString, QStringList>>& programs);
  // Lets every program take one step at the same moment; the line each printed, in the order they were started
  // (empty for a program that printed none).
  QStringList step();
  // Waits until every program has ended; false when one has not.
  bool finish();

 private:
  std::vector<std::unique_ptr<QProcess>> m_programs;
};
