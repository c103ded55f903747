#pragma once
// A desktop database file: the work database and the definition transfer file. Both ends of these files are
// ours, so statements are SQLite's own SQL with values bound to "?" in order.
#include "Platform/Db/Recordset.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace Db {

class DesktopDb {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // Opens an existing file; a missing file is never created. Throws Vb::VbError (3024 missing, 3051 not a
  // database or not openable).
  DesktopDb(const QString& path, Mode mode);
  ~DesktopDb();
  DesktopDb(const DesktopDb&) = delete;
  DesktopDb& operator=(const DesktopDb&) = delete;

  // Runs one statement; returns the rows changed. Throws Vb::VbError (3146) with SQLite's text.
  qint64 Execute(const QString& sql, const QVariantList& values = {});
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

}  // namespace Db
