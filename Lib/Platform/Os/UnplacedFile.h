#pragma once
// A new file that the programs of several users make at one name (a shared file, its lock file), made whole before
// anyone can open it: it has no name while its maker gives it its mode and group, so no one ever meets it narrower
// than it is meant to be, and a maker killed on the way leaves nothing (on a file system without unnamed files, its
// hidden work name, as a whole-file writer's). A link then gives it its name, never over an entry that another
// maker put there first.
#include <QByteArray>
#include <QString>

namespace Os {

class UnplacedFile {
 public:
  // Makes the file for path as Os::makeWorkFile does; its hidden name, if it has one, goes when the file is not
  // placed.
  UnplacedFile(const QString& path, int flags);
  // Drops the file unless it was placed.
  ~UnplacedFile();
  UnplacedFile(const UnplacedFile&) = delete;
  UnplacedFile& operator=(const UnplacedFile&) = delete;

  int descriptor() const { return m_fd; }

  // Gives the file its name and its descriptor to the caller, who closes it. -1, the file still unplaced, where an
  // entry of that name stands (a link that leads nowhere included, never followed). Other failures throw as the
  // constructor does.
  int place();

 private:
  QByteArray m_path;
  QByteArray m_work;  // its own hidden name; empty while it is unnamed
  int m_fd = -1;
};

// A test's seam: called with the path of a file just before it is placed there, so that a test can end its maker at
// that point. None (nullptr) by default.
void setBeforePlacing(void (*seam)(const QString& path));

}  // namespace Os
