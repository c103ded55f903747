#pragma once
// Files that are no plain files, for the tests of writers that must write into them as an ordinary open would,
// never put a file in their place: a character device, and a FIFO that a reader reads.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <ostream>
#include <thread>

// A device to write into with the numbers of the system's device (/dev/null, /dev/full): as root a node of its own
// in folder, so that a writer that wrongly replaces it replaces no file the host needs; for another user the
// system's device itself, which he cannot replace. Empty when root cannot make a node there.
QString deviceLike(const QString& systemDevice, const QString& folder);

// The mode, device numbers included, of the file at path: a test compares them before and after a write.
struct FileKind {
  mode_t mode = 0;
  dev_t device = 0;
  bool operator==(const FileKind&) const = default;
};
FileKind kindOf(const QString& path);
inline void PrintTo(const FileKind& kind, std::ostream* os) {
  *os << "mode " << std::oct << kind.mode << " device " << std::hex << kind.device << std::dec;
}

// A FIFO made at path, held open by a reader from the moment it is made, which reads all that the first writer
// writes until he closes it. A writer's open therefore always finds the reader, whenever it comes.
class FifoReader {
 public:
  explicit FifoReader(const QString& path);
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool made() const { return m_fd >= 0; }
  // What the writer wrote, once he closed the FIFO; what came until then when none closed it within a minute.
  QByteArray bytes();

 private:
  int m_fd = -1;
  QByteArray m_bytes;
  std::thread m_thread;
};
