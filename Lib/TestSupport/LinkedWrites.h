#pragma once
// Writes through links, as every writer of a whole file must take them: as an ordinary open would, the file at
// the end of a chain of links is written and each link kept, and a link another user planted in a folder that
// everyone may write (as /tmp) is not followed.
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

#include <sys/types.h>

// The user that plants a link as another user: 65534 (nobody).
inline constexpr uid_t OtherUser = 65534;

// Makes the link at link, holding target, as OtherUser, from a child process that enters the link's folder and
// becomes that user; false when this process cannot (it is not root) or the link cannot be made.
bool plantLinkAsOtherUser(const QString& target, const QString& link);

// Runs write(path) for a file of that name reached through links, under base: through a chain of two links in the
// user's own folder, the file at the end (of mode 0600) must take the write in place of earlier, keep its mode,
// and both links must stand with no work file left beside them; through a link that OtherUser planted in a folder
// of mode 01777, leading to the user's file in his own folder, the write must fail and leave the file and the
// link as they were (this case only where plantLinkAsOtherUser can plant). A writer that locks the file through a
// lock file (Os::SharedFileLock) names its ending (".lock"): that file stands beside the file at the end. write may
// throw. Each failure says the case and how the files stand.
::testing::AssertionResult writesThroughLinksAsAnOpenWould(const QString& base, const QString& name,
                                                           const QByteArray& earlier,
                                                           const std::function<void(const QString& path)>& write,
                                                           const QString& lockFileEnding = QString());
