#pragma once
// A desktop database file: the work database and the definition transfer file. Both ends of these files are
// ours, so statements are SQLite's own SQL with values bound to "?" in order.
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbError.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <span>

namespace Db {

class DesktopDb;

// A statement compiled once and run many times with fresh values: the lines of a long write. It holds its
// database file open, so it is let go of before the file is handed to anyone else.
class DesktopStatement {
 public:
  ~DesktopStatement();
  DesktopStatement(const DesktopStatement&) = delete;
  DesktopStatement& operator=(const DesktopStatement&) = delete;

  // Runs the statement with first bound to its first "?" and the texts, each as a text, to the others in order;
  // returns the rows changed. Throws Vb::VbError (3146) with SQLite's text.
  qint64 Execute(qint64 first, const QStringList& texts);
  // The same for a statement of several rows: row r's number, then its texts, after those of the rows before.
  qint64 Execute(std::span<const qint64> firsts, std::span<const QStringList> texts);

 private:
  friend class DesktopDb;
  class Compiled;
  DesktopStatement(std::shared_ptr<DbLink> link, std::unique_ptr<Compiled> compiled);

  std::shared_ptr<DbLink> m_link;
  std::unique_ptr<Compiled> m_compiled;
};

class DesktopDb {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // Opens an existing file; a missing file is never created. Throws Vb::VbError (3024 missing, 3051 not a
  // database, as NotADatabase, or not openable).
  // The object and what it makes are used by one thread at a time.
  DesktopDb(const QString& path, Mode mode);
  ~DesktopDb();
  DesktopDb(const DesktopDb&) = delete;
  DesktopDb& operator=(const DesktopDb&) = delete;

  // Runs one statement; returns the rows changed. Throws Vb::VbError (3146) with SQLite's text.
  qint64 Execute(const QString& sql, const QVariantList& values = {});
  // One statement compiled for many runs. Throws Vb::VbError (3146) when SQLite refuses it.
  std::unique_ptr<DesktopStatement> Prepare(const QString& sql);
  // A private file that nobody needs after a crash: nothing is synced to disk and the rollback journal is kept
  // in memory.
  void UseAsScratch();
  // A result set of one SELECT, on its first row.
  std::unique_ptr<Recordset> OpenRecordset(const QString& sql, const QVariantList& values = {});
  // Forward-only rows of one SELECT, for readers that take a cursor. Throws Vb::VbError on a bad statement;
  // its next() throws ServerError.
  std::unique_ptr<Cursor> query(const QString& sql, const QVariantList& values = {});

  // The most bytes of a text, blob or row that a statement may read or make; a larger one fails the statement
  // ("string or blob too big") before it takes the memory. For files from outside.
  void limitValueBytes(int bytes);

  void BeginTrans();
  void CommitTrans();
  // Rolling back when no transaction is open does nothing.
  void Rollback();
  bool inTransaction() const;

  const QString& path() const { return m_path; }

 private:
  class File;
  File& file() const;

  QString m_path;
  std::shared_ptr<DbLink> m_link;
};

// A file that SQLite reads as no database at all (error 3051 as any file that cannot be opened).
class NotADatabase : public Vb::VbError {
 public:
  using Vb::VbError::VbError;
};

// Copies the database file source into destination, which is made anew with the permissions given (less the
// umask): an existing file or link of that name is never written through. The copy is taken under a read
// transaction of the source: a file in rollback-journal mode is copied as its bytes, read through SQLite's own
// handle of it (a second descriptor, once closed, would drop the locks this process holds on the source); one
// with a write-ahead log through SQLite's backup, which brings along what only the log holds. The copy is not
// flushed to disk: it is a private file thrown away with its job, or one its caller goes on writing through
// SQLite, whose commits flush it. False when destination exists or the copy fails (a source that is no database
// among others); a partly written destination is removed. systemError (if given) receives the errno of a
// destination that could not be made or written (a full disk), 0 when the source was at fault.
bool copyDatabaseFile(const QString& source, const QString& destination, QFileDevice::Permissions permissions,
                      int* systemError = nullptr);

}  // namespace Db
