#pragma once
// Folders that only the user can enter, for temporary files, running-copy marks and hand-over files.
#include <QString>

namespace Os {

// $TMPDIR/romo-<uid>, made with mode 0700 when missing; the system temp folder /tmp stands for TMPDIR when it is
// unset or names no folder by an absolute path, so that the folder never depends on where a program was started,
// and when it names a folder that does not serve as a home does (pathInHome), but that a sticky folder that all may
// write to serves: another user's folder or link would let him swap the private folder.
// Where something that is no folder of the user's stands in its place (another user's folder, a link, a file: in
// a folder all may write to, anyone can put it there ahead of him and he cannot take it away), a folder of his own
// beside it, "romo-<uid>-" and six random characters: the one he made before, else a new one. Throws
// Vb::VbError 75 naming the folder and why when it cannot be made or made private.
QString privateTempFolder();

// The path inHome (relative) in the user's home folder as the password database gives it, whatever HOME and
// XDG_CONFIG_HOME say, so that every start of one user finds what he keeps there, from his desktop, from cron or
// through su alike. The home serves only when no other user can swap what stands in it: a folder of his own or
// root's that neither its group nor others may write to, or a link of his own or root's to such a folder. Throws
// Vb::VbError 75 naming the path, the home folder (or the link or folder on its way that does not serve) and why
// when it does not serve, or that the password database gives him no home folder.
QString pathInHome(const QString& inHome);

// The folder of the user's running-copy marks: .romo/<host> in his home folder (pathInHome), so that every start
// of one user on this host meets every other and no other user can make or fill it. ROMO_MARK_FOLDER names
// another one for tests, which run side by side as one user. Each folder is made with mode 0700 and taken only
// when it is a folder of the user's own (no link); throws Vb::VbError 75 naming the folder and why when it is
// not or cannot be made (a home folder that is missing, that others may write or that he may not write).
QString markFolder();

// The user's runtime folder: $XDG_RUNTIME_DIR/romo, made with mode 0700, when XDG_RUNTIME_DIR names a folder
// (no link) of this user that no one else may write to and romo can be his private folder there; else the
// private temp folder. A runtime folder of another user (as su leaves it) or one blocked by a file thus falls
// back to the one folder that every program of this user then agrees on. Throws as
// privateTempFolder does, naming both folders, when neither can be used.
QString runtimeFolder();

}  // namespace Os
