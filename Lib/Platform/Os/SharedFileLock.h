#pragma once
// The one lock of a file that several programs, and threads, append to or rewrite (the program log, the connection
// file). It is taken on a lock file beside the file, named after it with ".lock", that only the file's writers can
// open: read and write for each class of users that may write the file, nothing for the others, with the file's
// group. A user who may only read the file cannot open the lock file, so no lock of his holds up its writers, as a
// read lock or a flock of the file itself would; nor does one of his in SQLite's bytes make it a database
// (Os::holdElsewhere). The lock is an fcntl write lock of the open file description:
// threads of one process exclude each other, and closing another descriptor of either file drops nothing, as it
// would drop a lock of the process. Another writer may still hold it as long as he likes (a program stopped while it
// writes), so the wait is bounded. A file that is no plain file (a device such as /dev/null, a FIFO) is not locked:
// no one rewrites it, and no lock file is made beside it. Each file the lock makes, the file and its lock file, has
// its mode and group before it has its name (Os::UnplacedFile): no writer ever meets one narrower than it is meant
// to be, whoever made it and wherever he was stopped.
#include "Platform/Os/WholeFile.h"

#include <QString>

#include <chrono>

namespace Os {

// How long a writer waits for the lock: far longer than any append or rewrite of another writer holds it.
inline constexpr std::chrono::milliseconds SharedFileWait{5000};

class SharedFileLock {
 public:
  // What becomes of a file the lock made that is still empty when the lock goes: kept (a log made by a run that
  // wrote no record), or removed, with the lock file the lock made, so that a writer that failed or refused after
  // the lock leaves nothing behind it.
  enum class MadeEmpty { Kept, Removed };

  // How a writer waits for the lock once a wait of this process for the file has run out: the whole bound again (a
  // user who acts on the refusal tries again later), or, for a file written record by record, not at all until a
  // lock of the file is taken again, so that a writer holding it through a run costs the run one wait, not one per
  // record. A later lock still takes the file when it is free.
  enum class AfterTimeout { WaitAgain, NoWaitUntilTaken };

  // Opens the file a write of path replaces (writtenFile), for reading and appending, makes it when missing with the
  // mode WholeFile gives a new file, and locks it through its lock file, which the first writer makes. A file it
  // makes takes its name once the lock is held, so a lock refused or failed leaves no file, and no lock file it
  // made where none can be locked. A writer that rewrote the file while this one waited has put a new file at the
  // path: that one is then opened. Throws Vb::VbError naming the file and why: SystemError::fileError when it or its
  // lock file cannot be opened, made or locked; 75 for a name that leaves no room for the lock file's ending, and
  // for a lock file that is a link (never followed), no plain file, or one that others than the file's writers may
  // open; 70 when another program holds the file as a database (databaseRefusal), which is never opened, or held
  // the lock the whole wait, or at once after a timeout as afterTimeout asks (the message says which).
  SharedFileLock(const QString& path, NewFileMode newMode, MadeEmpty madeEmpty,
                 AfterTimeout afterTimeout = AfterTimeout::WaitAgain, std::chrono::milliseconds wait = SharedFileWait);
  // Lets the file go.
  ~SharedFileLock();
  // What the name of a file's lock file adds to the file's.
  static constexpr QLatin1String LockFileEnding{".lock"};
  SharedFileLock(const SharedFileLock&) = delete;
  SharedFileLock& operator=(const SharedFileLock&) = delete;

  // The locked file's path, to which a rewrite goes (WholeFile with HeldCheck::OwnOpenFile: the lock holds it open).
  const QString& path() const { return m_path; }
  // Its descriptor, open for reading and appending.
  int descriptor() const { return m_fd; }

 private:
  void closeFiles();

  QString m_path;
  QString m_lockPath;
  MadeEmpty m_madeEmpty;
  int m_fd = -1;
  int m_lockFd = -1;
  bool m_made = false;
  bool m_lockMade = false;
};

}  // namespace Os
