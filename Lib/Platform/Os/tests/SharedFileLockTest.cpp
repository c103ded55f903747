#include "Platform/Os/SharedFileLock.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Os::SharedFileLock;

using AfterTimeout = SharedFileLock::AfterTimeout;

std::optional<Vb::VbError> refusalOf(const QString& path, std::chrono::milliseconds wait,
                                     AfterTimeout afterTimeout = AfterTimeout::WaitAgain) {
  try {
    const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept, afterTimeout,
                              wait);
  } catch (const Vb::VbError& e) {
    return e;
  }
  return std::nullopt;
}

// The lock belongs to the open file description: a second lock of the same process (another thread's writer) waits
// for it, and a descriptor of the file that some other code of the process opens and closes drops nothing, as it
// would drop a lock of the process. A wait that runs out names the file and why.
TEST(SharedFileLock, HeldByItsDescriptorAgainstTheProcessItselfAndWaitedForOnlySoLong) {
  TempDir dir;
  const QString path = dir.write("shared.log", "earlier\n");
  const SharedFileLock held(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept);
  const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ::close(other);
  const std::optional<Vb::VbError> refused = refusalOf(path, 300ms);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->number(), Vb::ErrPermissionDenied);
  EXPECT_EQ(refused->description(),
            QStringLiteral("書き込みできません。 (") + path +
                QStringLiteral(" は、他のプログラムがロックしているため、0.3 秒待っても書き込めません。)"));
}

// A file the lock made is the new file a write would make; left empty, it stays or goes as the writer asks.
TEST(SharedFileLock, AFileItMadeAndLeftEmptyStaysOrGoesAsAsked) {
  TempDir dir;
  for (const auto madeEmpty : {SharedFileLock::MadeEmpty::Kept, SharedFileLock::MadeEmpty::Removed}) {
    const QString path = dir.file(madeEmpty == SharedFileLock::MadeEmpty::Kept ? "kept" : "removed");
    { const SharedFileLock lock(path, Os::NewFileMode::Private, madeEmpty); }
    EXPECT_EQ(QFile::exists(path), madeEmpty == SharedFileLock::MadeEmpty::Kept) << path.toStdString();
    if (madeEmpty == SharedFileLock::MadeEmpty::Kept) {
      EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
  }
}

// A lock of the file taken on a descriptor of its own: a reader's read lock, or another writer's write lock. It is
// let go when asked, or by itself after a time that only a wait for it would see out.
class HeldElsewhere {
 public:
  HeldElsewhere(const QString& path, short type, std::chrono::milliseconds lettingGoAfter = 2s)
      : m_fd(::open(QFile::encodeName(path).constData(), (type == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC)) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    m_held = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    m_letGo = std::thread([this, lettingGoAfter] {
      std::unique_lock guard(m_mutex);
      m_asked.wait_for(guard, lettingGoAfter, [this] { return m_now; });
      ::close(m_fd);
    });
  }
  ~HeldElsewhere() {
    {
      const std::lock_guard guard(m_mutex);
      m_now = true;
    }
    m_asked.notify_all();
    m_letGo.join();
  }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;
  bool held() const { return m_held; }

 private:
  int m_fd;
  bool m_held = false;
  std::mutex m_mutex;
  std::condition_variable m_asked;
  bool m_now = false;
  std::thread m_letGo;
};

// A file written record by record (the log): once a wait of the process has run out, a reader's read lock refuses
// the next lock at once instead of costing it the wait again, while another writer's lock, held for one write, is
// still waited for; a lock taken again makes the next wait for a reader whole. Each refusal names the whole wait.
// Every lock here may wait far longer than the one that lets go: a refusal tells that it did not wait.
TEST(SharedFileLock, AfterAWaitRanOutAReadersLockRefusesAtOnceUntilTheFileIsTakenAgain) {
  TempDir dir;
  const QString path = dir.write("shared.log", "earlier\n");
  constexpr auto NoWait = AfterTimeout::NoWaitForReadersUntilTaken;
  const QString refusal = QStringLiteral("書き込みできません。 (") + path +
                          QStringLiteral(" は、他のプログラムがロックしているため、30 秒待っても書き込めません。)");
  {
    const HeldElsewhere reader(path, F_RDLCK, 30s);
    ASSERT_TRUE(reader.held());
    ASSERT_TRUE(refusalOf(path, 200ms, NoWait).has_value());
  }
  {
    const HeldElsewhere reader(path, F_RDLCK);
    ASSERT_TRUE(reader.held());
    const std::optional<Vb::VbError> refused = refusalOf(path, 30s, NoWait);
    ASSERT_TRUE(refused.has_value()) << "the reader was waited for";
    EXPECT_EQ(refused->description(), refusal);
  }
  {
    const HeldElsewhere writer(path, F_WRLCK, 200ms);
    ASSERT_TRUE(writer.held());
    EXPECT_FALSE(refusalOf(path, 30s, NoWait).has_value()) << "the writer was not waited for";
  }
  {
    const HeldElsewhere reader(path, F_RDLCK, 200ms);
    ASSERT_TRUE(reader.held());
    EXPECT_FALSE(refusalOf(path, 30s, NoWait).has_value()) << "the reader was not waited for once the file was taken";
  }
  // A writer that tries again after a refusal the user read waits for the reader again.
  {
    const HeldElsewhere reader(path, F_RDLCK, 30s);
    ASSERT_TRUE(refusalOf(path, 200ms).has_value());
  }
  const HeldElsewhere reader(path, F_RDLCK, 200ms);
  EXPECT_FALSE(refusalOf(path, 30s).has_value()) << "the reader was not waited for";
}

}  // namespace
