#include "Platform/Os/SharedFileLock.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Os::SharedFileLock;

std::optional<Vb::VbError> refusalOf(const QString& path, std::chrono::milliseconds wait) {
  try {
    const SharedFileLock lock(path, Os::NewFileMode::GroupReadable, SharedFileLock::MadeEmpty::Kept, wait);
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

}  // namespace
