#pragma once
// Opens, closes, copies and deletes files, waiting out files that another process holds.
//
// TextFileOpen returns a number of the process's file table (FileNumbers.h): the caller reads and writes
// through FileNumbers::file(number) and closes it with TextFileClose or FileNumbers::close.
#include <QString>

namespace Common {

class cmfFileOperation {
 public:
  // The file for TextFileOpen and KillFile (KillFile also takes "*" and "?" in the name).
  const QString& PathName() const { return m_pathName; }
  void setPathName(const QString& value) { m_pathName = value; }
  // "I" input, "O" output, "A" append, "B" byte access, "R" fixed-length records.
  const QString& IOMode() const { return m_ioMode; }
  void setIOMode(const QString& value) { m_ioMode = value; }
  // "R" read, "W" write, "RW" read and write.
  const QString& AccessMode() const { return m_accessMode; }
  void setAccessMode(const QString& value) { m_accessMode = value; }
  // The number TextFileClose closes.
  qint16 FileNumber() const { return m_fileNumber; }
  void setFileNumber(int value);

  // True when the source was copied over the destination; False when the source is missing (quietly) or
  // after a reported error.
  bool CopyFiles(const QString& strSourceFile, const QString& strDestinationFile);
  // The file number (1 to 255) of PathName opened as IOMode and AccessMode say, or 0: quietly for a missing
  // file, after a message for a mode pair that does not exist, after a report for other errors. Waits while
  // the file is held by another process.
  qint16 TextFileOpen();
  // Closes FileNumber. Throws Vb::VbError 52 for a number outside 1 to 511.
  void TextFileClose();
  // Deletes PathName (every match of a pattern); a missing file is no error.
  void KillFile();

 private:
  QString m_pathName;
  QString m_ioMode;
  QString m_accessMode;
  qint16 m_fileNumber = 0;
};

}  // namespace Common
