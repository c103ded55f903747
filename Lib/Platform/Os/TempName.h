#pragma once
// Unique temporary file names in the manner of GetTempFileName, made where no one else can interfere, and the
// cleaning of those that runs killed on the way left behind; the same for the hidden files that an output is
// written into before it takes its name.
#include <QString>
#include <QStringList>

#include <functional>

namespace Os {

// A new empty file "<prefix><six random letters or digits>.TMP" (mode 0600) in the private temp folder, held
// under a kernel lock while the object lives, so that the start of another run can tell it from the leftovers
// of a run that was killed. Only the first three characters of the prefix are used, as on Windows. The file
// stays when the object ends: its owner removes it, and whatever it derived from it, before.
class HeldTempFile {
 public:
  // Throws as privateTempFolder does, and with the folder named and why (61 when it is full, 75 when it may not
  // be written) when no file can be made in it. Where its file system cannot lock the file (SystemError::lockError,
  // 75), the new file is removed and no other name is tried.
  explicit HeldTempFile(const QString& prefix);
  // The same in a folder of the caller's, named "<prefix><six random letters or digits><suffix>" with the whole
  // prefix; throws Vb::VbError as SystemError::fileError gives it for the folder when no file can be made there,
  // and as SystemError::lockError gives it when the file cannot be locked there.
  HeldTempFile(const QString& folder, const QString& prefix, const QString& suffix);
  ~HeldTempFile();
  HeldTempFile(const HeldTempFile&) = delete;
  HeldTempFile& operator=(const HeldTempFile&) = delete;

  const QString& path() const { return m_path; }

  // Why the file cannot grow, for a writer that lost bytes writing it through a descriptor of its own and was not
  // told the reason (a print engine): the system's errno for a write at the file's end now, or 0 when the write is
  // taken. The file keeps its length.
  int growthRefusal() const;

 private:
  QString m_path;
  int m_fd = -1;
};

// Removes from the private temp folder every temporary file of the prefix that no live owner holds, after the
// files that leftovers(path) names for it; of those, only the ones in that folder whose names begin with the
// temporary file's name without ".TMP" are touched. Throws as privateTempFolder does.
void removeStaleTempFiles(const QString& prefix, const std::function<QStringList(const QString&)>& leftovers);

// Removes from the folder every file named as a HeldTempFile of that prefix and suffix makes them that no live
// owner holds.
void removeStaleHeldFiles(const QString& folder, const QString& prefix, const QString& suffix);

}  // namespace Os
