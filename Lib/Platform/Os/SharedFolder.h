#pragma once
// Files made in a folder that the system's users share. A folder whose group may write is one that a group of
// users shares, as the folder of a shared installation is (its databases, the files beside them, the log): a
// file the system makes there is the group's to read and write, and has the folder's group, whoever made it
// first and whatever his umask. A file made in any other folder keeps the mode it was made with, private ones
// included.
#include <QString>

namespace Os {

// Gives the file just made at path, open as fd, read and write for its group and the group of its folder when
// that folder is shared; does nothing elsewhere. Nor does it when the maker is no member of the folder's group
// (he then writes there as one of the others, as in a folder that everyone may write): his own group does not
// share the folder. False, with errno set, when the group or the mode cannot be changed.
bool shareWithFolderGroup(int fd, const QString& path);

}  // namespace Os
