#pragma once
// The one way a file the system writes whole takes its place: the bytes go into a work file in its folder
// (unnamed while it is written, so a run killed on the way leaves nothing), which is synced, given the owner, mode
// and group the file must have and renamed over it. A reader never sees half a file, a failure leaves the earlier
// file's bytes and mode as they were, and the new file keeps the earlier one's mode and group whatever the
// writer's umask, never with a set-ID or sticky bit, a private file never wider than 0600. Another user's file
// stays his where the writer may give it away (root) and it is no plant in a sticky folder everyone may write,
// else it becomes the writer's and no wider than a new one; a file made new follows the folder's rule
// (Os::shareWithFolderGroup). The folder is synced after the rename, so the file is there after a power cut. A
// path that names a device or a FIFO is written into as an ordinary open writes it, never replaced: the bytes go
// straight into it, so a reader of a FIFO has what came before a failure.
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace Os {

// The file a write of path replaces, as an ordinary open would take it: a link is followed to the end of its chain
// and the file there is written, every link kept, with the work file in that file's folder (a dangling link leads
// to the name it holds). A link in a folder that others may write and that has the sticky bit (as /tmp) is
// followed only when it is the user's own or the folder owner's, at every link of the chain and of its folders:
// else another user could lead the write to any file the user may write. A refused link throws Vb::VbError 75
// naming it and why. A path whose own name is no link is given back as it stands, unless a ".." follows a link on
// the way: that leads up from where the link leads, as the kernel takes it, and the path so reached is given back.
QString writtenFile(const QString& path);

// A work file for path, made in its folder and open for reading and writing with the open(2) flags given besides
// (close-on-exec), mode 0600 under the umask: unnamed (name empty), or on a file system without unnamed files under
// a hidden name of its own beside path. Throws Vb::VbError as SystemError::fileError gives it for path as a file made.
struct WorkFile {
  int fd = -1;
  QString name;
};
WorkFile makeWorkFile(const QString& path, int flags = 0);

// Opens path with the open(2) flags for writing in place (a statement that writes part of a file, or appends):
// reached as writtenFile takes it, the file at the end opened without following a link, so that one planted there
// since the chain was checked is refused, not followed; a file it makes gets newMode under the umask (by default
// an ordinary new file's). The descriptor (close-on-exec), or -1 with errno set; a refused link throws as
// writtenFile does.
int openWrittenFile(const QString& path, int flags, mode_t newMode = 0666);

// The mode of a file made where none stood before.
enum class NewFileMode {
  Ordinary,       // what the user's umask gives any new file
  GroupReadable,  // 0640: read by the programs of the owner's group, never by others
  Private         // 0600: the user's alone, in a shared folder too, and no wider over an earlier file
};

// Gives the file just made at path, open as fd, the mode of a new file of that kind whatever mode it was made with,
// and in a folder its group shares the group's (Os::shareWithFolderGroup), a private one excepted. Throws
// Vb::VbError as SystemError::fileError gives it for path.
void giveNewFileMode(int fd, const QString& path, NewFileMode newMode);

// The file being written. Every failure throws Vb::VbError as SystemError::fileError gives it for the target (its
// folder when the work file cannot be made there), and the work file goes; so does a file dropped uncommitted. A
// FIFO that no program reads is refused at once (75, naming it and why), and one whose reader goes away on the way
// fails the write with why; neither waits without end nor ends the program.
class WholeFile {
 public:
  // Whether the target is checked with Os::refuseReplacing, at the start and again at the rename: never for the
  // writer's own open file (its log).
  enum class HeldCheck { Refuse, OwnOpenFile };

  explicit WholeFile(const QString& path, NewFileMode newMode = NewFileMode::Ordinary,
                     HeldCheck check = HeldCheck::Refuse);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  void write(QByteArrayView bytes);
  // Puts the written file at the path.
  void commit();

 private:
  // The path the file takes: writtenFile of the path given.
  QString m_path;
  // The work file's name; empty while it is unnamed.
  QString m_work;
  NewFileMode m_newMode;
  HeldCheck m_check;
  int m_fd = -1;
  // Whether m_fd is the device or FIFO at the path itself.
  bool m_inPlace = false;
};

// Writes bytes as the whole file at path.
void writeWholeFile(const QString& path, QByteArrayView bytes, NewFileMode newMode = NewFileMode::Ordinary);

// Puts a finished work file at path as WholeFile::commit does: one made private (0600) beside writtenFile(path) and
// filled by other means (a database written through SQLite), open in no program. It is removed when that fails,
// and once its bytes are written into a device or FIFO at path.
void placeWorkFile(const QString& work, const QString& path, NewFileMode newMode = NewFileMode::Ordinary);

// Gives the finished file work, open in no program, the name path in its own folder only where no entry of that
// name stands, by a rename that never replaces and never copies: a link there, one that leads nowhere included,
// holds its name and is never followed. The folder is synced after. False, work as it was, when the name is held;
// other failures throw Vb::VbError as SystemError::fileError gives it for path.
bool placeAsNewFile(const QString& work, const QString& path);

// A test's seam: called with the file openWrittenFile reached just before it opens it, so that a test can plant a
// link there between the check of the chain and the open. None (nullptr) by default.
void setBeforeOpen(void (*seam)(const QString& path));

// A test's seam: called with the target just before a written file is renamed into its place, so that a test can
// let a second program work between this one's read of the file and its rename. None (nullptr) by default.
void setBeforeRename(void (*seam)(const QString& path));

}  // namespace Os
