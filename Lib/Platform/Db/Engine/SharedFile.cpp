#include "Platform/Db/Engine/SharedFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>

namespace Db::Engine {

namespace {

// A journal that grew past this is trimmed back when a checkpoint restarts it.
constexpr int kJournalSizeLimit = 4 * 1024 * 1024;

QString removed(const QString& path) {
  return QStringLiteral("%1 は他のプログラムに削除されました。プログラムを終了し、起動し直してください。").arg(path);
}

QString replaced(const QString& path) {
  return QStringLiteral("%1 は他のプログラムに置き換えられました。プログラムを終了し、起動し直してください。").arg(path);
}

}  // namespace

void SharedFile::keepJournals(sqlite3* db) {
  int persist = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  // With a limit set, the last connection to close trims the kept journal to nothing instead of leaving it whole.
  const QByteArray pragma = "PRAGMA journal_size_limit=" + QByteArray::number(kJournalSizeLimit);
  sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
}

SharedFile::SharedFile(sqlite3* db, const QString& path) {
  const char* filename = sqlite3_db_filename(db, "main");
  const QString opened = filename && *filename ? QString::fromUtf8(filename) : path;
  const char* suffixes[] = {"", "-wal", "-shm"};
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    HeldFile& file = m_files[i];
    file.path = opened + QLatin1String(suffixes[i]);
    // A file outside WAL mode has no journals held open between transactions.
    struct stat st {};
    if (::stat(QFile::encodeName(file.path).constData(), &st) != 0) continue;
    file.held = true;
    file.device = st.st_dev;
    file.inode = st.st_ino;
  }
}

QString SharedFile::lostFile() const {
  for (const HeldFile& file : m_files) {
    if (!file.held) continue;
    struct stat st {};
    if (::stat(QFile::encodeName(file.path).constData(), &st) != 0) return removed(file.path);
    if (st.st_dev != file.device || st.st_ino != file.inode) return replaced(file.path);
  }
  return {};
}

QString SharedFile::movedFile(sqlite3* db) {
  const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) != 0 ? removed(path) : replaced(path);
}

}  // namespace Db::Engine
