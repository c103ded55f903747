#pragma once
// File operations on the POSIX calls, failing with the VB run time's file error numbers.
#include <QString>

namespace Common::PosixFile {

// An open descriptor, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // Hands the descriptor over; the object no longer closes it.
  int release();

 private:
  int m_fd;
};

// open(2) of a file (never a folder); one opened to be written is reached as Os::writtenFile takes it. Throws
// Vb::VbError with the mapped number.
int openFile(const QString& path, int flags);

// Copies a file over a possibly existing destination, put in place whole (Os::WholeFile); copying a file onto
// itself changes nothing.
void copyFile(const QString& source, const QString& destination);

// Deletes a file, or every file that matches a name pattern with "*" and "?". Throws Vb::VbError 53 when
// nothing matches.
void killFiles(const QString& pathOrPattern);

}  // namespace Common::PosixFile
