#pragma once
// The preview server's private copy of a client's work database, taken as the client's job call is answered: the
// client may end, and remove its file, before the job begins and while its windows still read it. The copy goes
// with this object.
#include "Platform/Os/TempName.h"

#include <QString>

#include <memory>

class WorkCopy {
 public:
  // Copies the database file; path() is empty when the file cannot be copied (the job then reads the client's
  // file). Throws Vb::VbError 75 when no private file can be made.
  explicit WorkCopy(const QString& database);
  ~WorkCopy();
  WorkCopy(const WorkCopy&) = delete;
  WorkCopy& operator=(const WorkCopy&) = delete;

  const QString& path() const { return m_path; }

  // The prefix of the server's private copies, and the copy that goes with a private file of that prefix.
  static QString prefix();
  static QString copyOf(const QString& tempFile);

 private:
  std::unique_ptr<Os::HeldTempFile> m_temp;
  QString m_path;
};
