#pragma once
// Folders that only the user can enter, for temporary files, locks and hand-over files.
#include <QString>

namespace Os {

// $TMPDIR/romo-<uid> (the system temp folder when TMPDIR is unset), made with mode 0700 when missing.
// Throws Vb::VbError 75 when it cannot be made, is no folder of its own (a link, another owner) or cannot
// be made private.
QString privateTempFolder();

// The user's runtime folder: $XDG_RUNTIME_DIR/romo when XDG_RUNTIME_DIR names a folder, else the private
// temp folder. Made with mode 0700; throws as privateTempFolder does.
QString runtimeFolder();

}  // namespace Os
