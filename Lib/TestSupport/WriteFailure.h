#pragma once
// The ways a write fails that every writer must report by the file (or its folder) and the reason, leaving the
// user's earlier file as it was: a full disk, a folder the user may not write, a folder where the file should
// be, a file this program has open (its own database), a read-only file.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

class FileSizeLimit;

enum class WriteFailure { FullDisk, UnwritableFolder, FolderAsTarget, OpenHere, ReadOnlyFile };

inline constexpr WriteFailure EveryWriteFailure[] = {WriteFailure::FullDisk, WriteFailure::UnwritableFolder,
                                                     WriteFailure::FolderAsTarget, WriteFailure::OpenHere,
                                                     WriteFailure::ReadOnlyFile};

// The case's name, for a parameterised test.
std::string writeFailureName(const ::testing::TestParamInfo<WriteFailure>& info);

class WriteFailureScene {
 public:
  // Sets the case up in folder for a file of that name: an earlier file of known bytes and mode 0640 at the
  // target (an empty folder of that name for FolderAsTarget), held open here for OpenHere, read-only (0444) for
  // ReadOnlyFile; the folder read-only (0555) for UnwritableFolder.
  WriteFailureScene(WriteFailure failure, const QString& folder, const QString& name);
  ~WriteFailureScene();
  WriteFailureScene(const WriteFailureScene&) = delete;
  WriteFailureScene& operator=(const WriteFailureScene&) = delete;

  const QString& target() const { return m_target; }
  // Root writes whatever a mode says: such a case proves nothing when run as root.
  bool skippedAsRoot() const;
  // For FullDisk, files may grow to bytes from now until diskFreed(); the other cases ignore it.
  void diskFull(rlim_t bytes);
  void diskFreed();

  // The error number the writer must give.
  int number() const;
  // What its message must hold: the path it names (the target, or its folder when the folder is at fault) and
  // the reason.
  QString namedWithReason() const;
  // That write throws the error this case must give, naming the path with the reason; the disk is freed before
  // anything is looked at.
  ::testing::AssertionResult refuses(const std::function<void()>& write);
  // The earlier file (or folder) with its bytes and mode as they were, and nothing else left in the folder.
  ::testing::AssertionResult unchanged() const;

  static const QByteArray EarlierBytes;

 private:
  WriteFailure m_failure;
  QString m_folder;
  QString m_target;
  mode_t m_mode = 0;
  QFile m_open;
  std::unique_ptr<FileSizeLimit> m_limit;
};
