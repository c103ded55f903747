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

// A child process that runs body as the user uid (his primary group from the password database, no others) and
// then stays, keeping whatever body left open or locked, until the object ends. Only the process's own calls
// belong in body: it runs in a copy of the test process made by fork.
class ProcessAsUser {
 public:
  ProcessAsUser(uid_t uid, const std::function<QByteArray()>& body);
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
std::optional<QByteArray> runAsUser(uid_t uid, const std::function<QByteArray()>& body);

// The body of a ProcessAsUser that makes lockFile, open to everyone (0666), and holds it locked as the running-copy
// marks are locked; it answers "held", or "failed" when the file could not be made or locked.
std::function<QByteArray()> plantHeldLockFile(const QString& lockFile);

// Makes the folder path as the user uid's own, with his primary group, that others may only read (0755), as the
// folder of his installation is; its parent must let him in. False when it cannot (only root gives a folder away).
bool makeFolderOf(uid_t uid, const QString& path);
