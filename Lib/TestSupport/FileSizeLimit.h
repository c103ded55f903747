#pragma once
// Lets files grow to a number of bytes while the object lives: a larger write fails as on a full disk (with
// "File too large"), which tests of the error paths of file writers need.
#include <sys/resource.h>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_signal)(int);
};
