/*
 * One static table maps each file number to its open QFile and record length: attach fills an
 * entry, file and recordLength read it, close drops it, and freeFile finds the lowest number not
 * in it.
 */
#include "Common/FileNumbers.h"

#include "Platform/Vb/VbError.h"

#include <map>

namespace Common::FileNumbers {

namespace {

// freeFile gives only 1 to 255, while attach and close take up to 511 for numbers a caller names
// itself.
constexpr int LastFreeFile = 255;
constexpr int LastFileNumber = 511;

struct OpenFile {
  std::unique_ptr<QFile> file;
  int recordLength = 0;
};

std::map<int, OpenFile>& table() {
  static std::map<int, OpenFile> files;
  return files;
}

OpenFile& entry(int number) {
  const auto it = table().find(number);
  if (it == table().end()) throw Vb::VbError(Vb::ErrBadFileNumber);
  return it->second;
}

}  // namespace

int freeFile() {
  for (int number = 1; number <= LastFreeFile; ++number)
    if (!isOpen(number)) return number;
  throw Vb::VbError(Vb::ErrTooManyFiles);
}

void attach(int number, std::unique_ptr<QFile> file, int recordLength) {
  if (number < 1 || number > LastFileNumber) throw Vb::VbError(Vb::ErrBadFileNumber);
  if (isOpen(number)) throw Vb::VbError(Vb::ErrAlreadyOpen);
  table()[number] = OpenFile{std::move(file), recordLength};
}

bool isOpen(int number) { return table().contains(number); }

QFile& file(int number) { return *entry(number).file; }

int recordLength(int number) { return entry(number).recordLength; }

void close(int number) {
  if (number < 1 || number > LastFileNumber) throw Vb::VbError(Vb::ErrBadFileNumber);
  // Erasing destroys the owning unique_ptr, and the QFile closes as it is destroyed.
  table().erase(number);
}

}  // namespace Common::FileNumbers
