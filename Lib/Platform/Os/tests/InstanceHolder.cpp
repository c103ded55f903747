// Holds the running-copy mark of the program named by its argument until its standard input closes.
#include "Platform/Os/InstanceLock.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  Os::InstanceLock lock(QString::fromLocal8Bit(argv[1]));
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
