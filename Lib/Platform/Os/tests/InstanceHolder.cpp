// A second copy of a program, for the tests of the running-copy mark: "<program> beside|alone". It prints READY,
// then at every line read takes its mark and prints "held" or "refused" (or "error" and the error's text), and at
// the next lets it go and prints "released", by turns, until its standard input closes.
#include "Platform/Os/InstanceLock.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString program = QString::fromLocal8Bit(argv[1]);
  const bool alone = std::strcmp(argv[2], "alone") == 0;
  std::puts("READY");
  std::fflush(stdout);
  std::unique_ptr<Os::InstanceLock> mark;
  bool taking = true;
  for (int c = std::getchar(); c != EOF; c = std::getchar()) {
    if (c != '\n') continue;
    if (taking) {
      try {
        mark = alone ? Os::InstanceLock::alone(program) : std::make_unique<Os::InstanceLock>(program);
        std::puts(mark ? "held" : "refused");
      } catch (const Vb::VbError& e) {
        std::printf("error %s\n", e.description().toUtf8().constData());
      }
    } else {
      mark.reset();
      std::puts("released");
    }
    std::fflush(stdout);
    taking = !taking;
  }
  return 0;
}
