#pragma once
// Work done as another real user of the host, for the tests of what one user can do to another's runs: a folder
// or file he plants, a lock he holds, or a run of the user's own while the test process is root. Only root can
// become another user; a test skips, saying so, when this process cannot.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// The users the tests run as beside the one that runs them: nobody, and the first ordinary user of the host.
constexpr uid_t kNobody = 65534;
constexpr uid_t kOrdinaryUser = 1000;

// No group beside the user's primary group.
inline constexpr gid_t kNoOtherGroup = static_cast<gid_t>(-1);

// A child process that runs body as the user uid (his primary group from the password database, and the group
// alsoIn, as a member of a shared folder's group, when one is given) and then stays, keeping whatever body left
// open or locked, until the object ends. Only the process's own calls belong in body: it runs in a copy of the test
// process made by fork.
class ProcessAsUser {
 public:
  ProcessAsUser(uid_t uid, const std::function<QByteArray()>& body, gid_t alsoIn = kNoOtherGroup);
  ~ProcessAsUser();
  ProcessAsUser(const ProcessAsUser&) = delete;
  ProcessAsUser& operator=(const ProcessAsUser&) = delete;

  // What body returned; none when the child could not become the user (this process is not root, or the host
  // has no such user).
  const std::optional<QByteArray>& answer() const { return m_answer; }

 private:
  pid_t m_pid = -1;
  int m_keep = -1;
  std::optional<QByteArray> m_answer;
};

// What body returns, run as the user uid in a child process that then ends; none as above.
std::optional<QByteArray> runAsUser(uid_t uid, const std::function<QByteArray()>& body,
                                    gid_t alsoIn = kNoOtherGroup);

// What becomes of body run as the user uid (and a member of alsoIn) in a child process that is killed (SIGKILL) as
// the file at path is about to take its name (Os::setBeforePlacing), as a program is killed at any point:
// "killed", or "not killed" when body ended first; none as above.
std::optional<QByteArray> killedAsUserBeforePlacing(uid_t uid, gid_t alsoIn, const QString& path,
                                                    const std::function<void()>& body);

// How one who may only read a file can lock it: a flock, an fcntl read lock of the whole file, or a read lock of
// the first byte SQLite locks in a database (its pending byte, at 1 GiB), as a lock of the process or of the open
// file description.
enum class ReaderLock { Flock, WholeFile, SqliteByte, SqliteByteOfOpenFile };

inline constexpr ReaderLock ReaderLocks[] = {ReaderLock::Flock, ReaderLock::WholeFile, ReaderLock::SqliteByte,
                                             ReaderLock::SqliteByteOfOpenFile};

// The kind's name, for a test's trace.
const char* nameOf(ReaderLock how);

// The body of a ProcessAsUser that opens the file at path for reading alone and locks it so; it answers "held", or
// "failed" when the file could not be opened or locked.
std::function<QByteArray()> lockAsReader(const QString& path, ReaderLock how);

// The body of a ProcessAsUser that makes lockFile, open to everyone (0666), and holds it locked as the running-copy
// marks are locked; it answers "held", or "failed" when the file could not be made or locked.
std::function<QByteArray()> plantHeldLockFile(const QString& lockFile);

// Makes the folder path as the user uid's own, with his primary group, that others may only read (0755), as the
// folder of his installation is; its parent must let him in. False when it cannot (only root gives a folder away).
bool makeFolderOf(uid_t uid, const QString& path);
