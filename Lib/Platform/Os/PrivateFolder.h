#pragma once
// Folders that only the user can enter, for temporary files, running-copy marks and hand-over files.
#include <QString>

namespace Os {

// $TMPDIR/romo-<uid> (the system temp folder when TMPDIR is unset), made with mode 0700 when missing.
// Throws Vb::VbError 75 naming the folder and why when it cannot be made, is no folder of its own (a link,
// another owner) or cannot be made private.
QString privateTempFolder();

// The folder of the user's running-copy marks: /tmp/romo-<uid>, whatever TMPDIR and XDG_RUNTIME_DIR say, so that
// every start of one user meets every other, from his desktop or from cron alike. ROMO_MARK_FOLDER names another
// one for tests, which run side by side as one user. Made and checked as privateTempFolder is, and throws as it
// does: a folder that another user took is refused, never shared.
QString markFolder();

// The user's runtime folder: $XDG_RUNTIME_DIR/romo, made with mode 0700, when XDG_RUNTIME_DIR names a folder
// (no link) of this user that no one else may write to and romo can be his private folder there; else the
// private temp folder. A runtime folder of another user (as su leaves it) or one blocked by a file thus falls
// back to the one folder that every program of this user then agrees on. Throws as
// privateTempFolder does, naming both folders, when neither can be used.
QString runtimeFolder();

}  // namespace Os
