#include "Common/cmfFileOperation.h"

#include "Common/FileNumbers.h"
#include "Common/PosixFile.h"
#include "Platform/Vb/VbError.h"
#include "Common/modMain.h"

#include <QThread>

#include <fcntl.h>

#include <optional>

namespace Common {

namespace {

// The pause before trying again a file that another process holds.
constexpr unsigned long HeldFileWaitMs = 500;
// Fixed-length records without a length of their own take VB's default.
constexpr int DefaultRecordLength = 128;

struct OpenKind {
  int flags;
  QIODevice::OpenMode mode;
  int recordLength;
};

std::optional<OpenKind> openKind(const QString& ioMode, const QString& accessMode) {
  const bool read = accessMode == QLatin1String("R");
  const bool write = accessMode == QLatin1String("W");
  const bool readWrite = accessMode == QLatin1String("RW");
  const int createWrite = O_WRONLY | O_CREAT;
  const int createReadWrite = O_RDWR | O_CREAT;
  if (ioMode == QLatin1String("I") && read) return OpenKind{O_RDONLY, QIODevice::ReadOnly, 0};
  if (ioMode == QLatin1String("O") && write) return OpenKind{createWrite | O_TRUNC, QIODevice::WriteOnly, 0};
  if (ioMode == QLatin1String("A") && write)
    return OpenKind{createWrite | O_APPEND, QIODevice::WriteOnly | QIODevice::Append, 0};
  if (ioMode == QLatin1String("A") && readWrite)
    return OpenKind{createReadWrite | O_APPEND, QIODevice::ReadWrite | QIODevice::Append, 0};
  const bool byteAccess = ioMode == QLatin1String("B");
  const bool records = ioMode == QLatin1String("R");
  if (byteAccess || records) {
    const int recordLength = records ? DefaultRecordLength : 0;
    if (read) return OpenKind{O_RDONLY, QIODevice::ReadOnly, recordLength};
    if (write) return OpenKind{createWrite, QIODevice::WriteOnly, recordLength};
    if (readWrite) return OpenKind{createReadWrite, QIODevice::ReadWrite, recordLength};
  }
  return std::nullopt;
}

int openNumbered(const QString& path, const OpenKind& kind) {
  const int number = FileNumbers::freeFile();
  PosixFile::Descriptor fd(PosixFile::openFile(path, kind.flags));
  auto file = std::make_unique<QFile>(path);
  if (!file->open(fd.get(), kind.mode, QFileDevice::AutoCloseHandle)) throw Vb::VbError(Vb::ErrPathAccess);
  fd.release();
  FileNumbers::attach(number, std::move(file), kind.recordLength);
  return number;
}

}  // namespace

void cmfFileOperation::setFileNumber(int value) { m_fileNumber = modMain::toInteger(value); }

bool cmfFileOperation::CopyFiles(const QString& strSourceFile, const QString& strDestinationFile) {
  try {
    PosixFile::copyFile(strSourceFile, strDestinationFile);
    return true;
  } catch (const Vb::VbError& error) {
    if (error.number() != Vb::ErrFileNotFound)
      modMain::errorReport(QStringLiteral("cmfFileOperation CopyFiles"), error);
    return false;
  }
}

qint16 cmfFileOperation::TextFileOpen() {
  const std::optional<OpenKind> kind = openKind(m_ioMode, m_accessMode);
  if (!kind) {
    modMain::showCritical(QStringLiteral("ＤＬＬプロパティ設定エラー。"), modMain::appTitle());
    return 0;
  }
  for (;;) {
    try {
      return static_cast<qint16>(openNumbered(m_pathName, *kind));
    } catch (const Vb::VbError& error) {
      if (error.number() == Vb::ErrFileNotFound) return 0;
      if (error.number() == Vb::ErrPermissionDenied) {
        QThread::msleep(HeldFileWaitMs);
        continue;
      }
      modMain::errorReport(QStringLiteral("cmfFileOperation TextFileOpen"), error);
      return 0;
    }
  }
}

void cmfFileOperation::TextFileClose() { FileNumbers::close(m_fileNumber); }

void cmfFileOperation::KillFile() {
  for (;;) {
    try {
      PosixFile::killFiles(m_pathName);
      return;
    } catch (const Vb::VbError& error) {
      if (error.number() == Vb::ErrFileNotFound) return;
      if (error.number() == Vb::ErrPermissionDenied) {
        QThread::msleep(HeldFileWaitMs);
        continue;
      }
      modMain::errorReport(QStringLiteral("cmfFileOperation KillFile"), error);
      return;
    }
  }
}

}  // namespace Common
