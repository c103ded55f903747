#pragma once
// The one way a file the system writes whole takes its place: the bytes go into a work file in its folder
// (unnamed while it is written, so a run killed on the way leaves nothing), which is synced, given the mode and
// group the file must have and renamed over it. A reader never sees half a file, a failure leaves the earlier
// file's bytes and mode as they were, and the new file keeps the earlier one's mode and group whatever the
// writer's umask; a file made new follows the folder's rule (Os::shareWithFolderGroup).
#include <QByteArrayView>
#include <QString>

namespace Os {

// The mode of a file made where none stood before.
enum class NewFileMode {
  Ordinary,       // what the user's umask gives any new file
  GroupReadable,  // 0640: read by the programs of the owner's group, never by others
  Private         // 0600: the user's alone, in a shared folder too
};

// The file being written. Every failure throws Vb::VbError as SystemError::fileError gives it for the target (its
// folder when the work file cannot be made there), and the work file goes; so does a file dropped uncommitted.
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
  // The path the file takes: a link's target, when the path is a link.
  QString m_path;
  // The work file's name; empty while it is unnamed.
  QString m_work;
  NewFileMode m_newMode;
  HeldCheck m_check;
  int m_fd = -1;
};

// Writes bytes as the whole file at path.
void writeWholeFile(const QString& path, QByteArrayView bytes, NewFileMode newMode = NewFileMode::Ordinary);

// Puts a finished work file at path as WholeFile::commit does: one made private (0600) beside path and filled by
// other means (a database written through SQLite), open in no program. It is removed when that fails.
void placeWorkFile(const QString& work, const QString& path, NewFileMode newMode = NewFileMode::Ordinary);

}  // namespace Os
