#pragma once
// File operations on the POSIX calls, failing with the VB run time's file error numbers.
#include <QString>

namespace Common::PosixFile {

// The VB error number of a failed file call: 53 not found, 76 path not found, 70 held by another process
// (a running program: ETXTBSY), 75 access refused, 61 disk full, 67 too many files, 57 other I/O errors.
// `creating` tells that a missing name means a missing folder.
int vbFileError(int errnoValue, bool creating);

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

// open(2) of a file (never a folder). Throws Vb::VbError with the mapped number.
int openFile(const QString& path, int flags);

// Copies a file over a possibly existing destination; copying a file onto itself changes nothing.
void copyFile(const QString& source, const QString& destination);

// Deletes a file, or every file that matches a name pattern with "*" and "?". Throws Vb::VbError 53 when
// nothing matches.
void killFiles(const QString& pathOrPattern);

}  // namespace Common::PosixFile
