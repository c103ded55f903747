#pragma once
// The one lock of a file that several programs, and threads, append to or rewrite (the program log, the connection
// file): an fcntl write lock on the whole file, which only a descriptor open for writing can take, so that a user
// who may only read the file cannot take it as he could take a flock. It belongs to the open file description:
// threads of one process exclude each other, and closing another descriptor of the file (a read, a probe) drops
// nothing, as it would drop a lock of the process. A reader may still hold a read lock that keeps it off, so the
// wait is bounded: no program waits without end on a file another user may read.
#include "Platform/Os/WholeFile.h"

#include <QString>

#include <chrono>

namespace Os {

// How long a writer waits for the lock: far longer than any append or rewrite of another writer holds it.
inline constexpr std::chrono::milliseconds SharedFileWait{5000};

class SharedFileLock {
 public:
  // What becomes of a file the lock made that is still empty when the lock goes: kept (a log made by a run that
  // wrote no record), or removed, so that a writer that failed or refused leaves nothing behind it.
  enum class MadeEmpty { Kept, Removed };

  // How a writer waits for the lock once a wait of this process for the file has run out: the whole bound again (a
  // user who acts on the refusal tries again later), or, for a file written record by record, not at all for a
  // reader's read lock until a lock of the file is taken again, so that a reader holding it through a run costs the
  // run one wait, not one per record. A later lock still takes the file at once when it is free, and waits for
  // another writer, which holds it for one write.
  enum class AfterTimeout { WaitAgain, NoWaitForReadersUntilTaken };

  // Opens the file a write of path replaces (writtenFile), for reading and appending, makes it when missing with the
  // mode WholeFile gives a new file, and locks it. A writer that rewrote the file while this one waited has put a
  // new file at the path: that one is then opened and locked. Throws Vb::VbError naming the file and why:
  // SystemError::fileError when it cannot be opened, made or locked; 70 when another program holds it as a
  // database (databaseRefusal), which is never opened, or held the lock the whole wait (or a reader holds it, after
  // a timeout, as afterTimeout asks: the message names the whole wait then too).
  SharedFileLock(const QString& path, NewFileMode newMode, MadeEmpty madeEmpty,
                 AfterTimeout afterTimeout = AfterTimeout::WaitAgain, std::chrono::milliseconds wait = SharedFileWait);
  // Lets the file go.
  ~SharedFileLock();
  SharedFileLock(const SharedFileLock&) = delete;
  SharedFileLock& operator=(const SharedFileLock&) = delete;

  // The locked file's path, to which a rewrite goes (WholeFile with HeldCheck::OwnOpenFile: the lock holds it open).
  const QString& path() const { return m_path; }
  // Its descriptor, open for reading and appending.
  int descriptor() const { return m_fd; }

 private:
  QString m_path;
  MadeEmpty m_madeEmpty;
  int m_fd = -1;
  bool m_made = false;
};

}  // namespace Os
