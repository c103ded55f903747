// A run that makes one held temporary file, for the tests of a file system without locks: "<prefix>" in the private
// temp folder, or "<folder> <prefix> <suffix>". It prints "made" and the file's path, or "error" and the error's
// text.
#include "Platform/Os/TempName.h"
#include "Platform/Vb/VbError.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() != 1 && arguments.size() != 3) return 2;
  try {
    const auto file = arguments.size() == 1
                          ? std::make_unique<Os::HeldTempFile>(arguments[0])
                          : std::make_unique<Os::HeldTempFile>(arguments[0], arguments[1], arguments[2]);
    std::printf("made %s\n", file->path().toUtf8().constData());
  } catch (const Vb::VbError& e) {
    std::printf("error %s\n", e.description().toUtf8().constData());
  }
  return 0;
}
