#include "TestSupport/WriteFailure.h"

#include "TestSupport/FileSizeLimit.h"
#include "Platform/Vb/VbError.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

const QByteArray WriteFailureScene::EarlierBytes("earlier,file\r\n");

std::string writeFailureName(const ::testing::TestParamInfo<WriteFailure>& info) {
  switch (info.param) {
    case WriteFailure::FullDisk:
      return "FullDisk";
    case WriteFailure::UnwritableFolder:
      return "UnwritableFolder";
    case WriteFailure::FolderAsTarget:
      return "FolderAsTarget";
    case WriteFailure::OpenHere:
      return "OwnOpenFile";
    case WriteFailure::ReadOnlyFile:
      return "ReadOnlyFile";
  }
  return "Unknown";
}

namespace {

void setMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

mode_t modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

WriteFailureScene::WriteFailureScene(WriteFailure failure, const QString& folder, const QString& name)
    : m_failure(failure), m_folder(QDir(folder).absolutePath()), m_target(QDir(m_folder).filePath(name)) {
  if (failure == WriteFailure::FolderAsTarget) {
    QDir().mkpath(m_target);
  } else {
    QFile earlier(m_target);
    if (earlier.open(QIODevice::WriteOnly | QIODevice::Truncate)) earlier.write(EarlierBytes);
    setMode(m_target, failure == WriteFailure::ReadOnlyFile ? 0444 : 0640);
  }
  m_mode = modeOf(m_target);
  if (failure == WriteFailure::OpenHere) {
    m_open.setFileName(m_target);
    (void)m_open.open(QIODevice::ReadOnly);
  }
  if (failure == WriteFailure::UnwritableFolder) setMode(m_folder, 0555);
}

WriteFailureScene::~WriteFailureScene() {
  m_limit.reset();
  if (m_failure == WriteFailure::UnwritableFolder) setMode(m_folder, 0755);
  if (m_failure == WriteFailure::ReadOnlyFile) setMode(m_target, 0640);
}

bool WriteFailureScene::skippedAsRoot() const {
  return ::geteuid() == 0 &&
         (m_failure == WriteFailure::UnwritableFolder || m_failure == WriteFailure::ReadOnlyFile);
}

void WriteFailureScene::diskFull(rlim_t bytes) {
  if (m_failure == WriteFailure::FullDisk) m_limit = std::make_unique<FileSizeLimit>(bytes);
}

void WriteFailureScene::diskFreed() { m_limit.reset(); }

int WriteFailureScene::number() const { return m_failure == WriteFailure::FullDisk ? 61 : 75; }

QString WriteFailureScene::namedWithReason() const {
  switch (m_failure) {
    case WriteFailure::FullDisk:
      return m_target + QStringLiteral(" は、ファイルの大きさの上限を超えるため書き込めません。");
    case WriteFailure::UnwritableFolder:
      return m_folder + QStringLiteral(" は、書き込む権限がありません。");
    case WriteFailure::FolderAsTarget:
      return m_target + QStringLiteral(" は、フォルダです。");
    case WriteFailure::OpenHere:
      return m_target + QStringLiteral(" は、このプログラムが使用中です。");
    case WriteFailure::ReadOnlyFile:
      return m_target + QStringLiteral(" は、読み取り専用のため置き換えられません。");
  }
  return {};
}

::testing::AssertionResult WriteFailureScene::refuses(const std::function<void()>& write) {
  try {
    write();
  } catch (const Vb::VbError& error) {
    diskFreed();
    if (error.number() != number())
      return ::testing::AssertionFailure() << "error " << error.number() << ", not " << number() << ": " << error.what();
    if (!error.description().contains(namedWithReason()))
      return ::testing::AssertionFailure() << "the message does not name the path with the reason: " << error.what();
    return ::testing::AssertionSuccess();
  }
  diskFreed();
  return ::testing::AssertionFailure() << "the file was written";
}

::testing::AssertionResult WriteFailureScene::unchanged() const {
  const QStringList left = QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  if (left != QStringList{QFileInfo(m_target).fileName()}) {
    return ::testing::AssertionFailure() << "the folder holds " << left.join(u' ').toStdString();
  }
  if (modeOf(m_target) != m_mode) {
    return ::testing::AssertionFailure() << "mode " << std::oct << (modeOf(m_target) & 07777) << " instead of "
                                         << (m_mode & 07777);
  }
  if (m_failure == WriteFailure::FolderAsTarget) {
    if (!QDir(m_target).isEmpty()) return ::testing::AssertionFailure() << "something was written into the folder";
    return ::testing::AssertionSuccess();
  }
  QFile earlier(m_target);
  if (!earlier.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "the earlier file cannot be read";
  const QByteArray bytes = earlier.readAll();
  if (bytes != EarlierBytes) return ::testing::AssertionFailure() << "the file holds " << bytes.toStdString();
  return ::testing::AssertionSuccess();
}
