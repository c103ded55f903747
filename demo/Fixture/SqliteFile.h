#pragma once
// A SQLite file opened for writing the demo database: statements with bound values, errors as exceptions.
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

class SqliteFile {
 public:
  // Opens or creates the file, never through a link (SQLite refuses a path with one anywhere on it). Throws
  // DemoDb::DemoDbError, naming the file as shownAs (the file it is written for, when path is a work file) or else
  // path: a write the disk or the system refused with the system's reason.
  explicit SqliteFile(const QString& path, const QString& shownAs = {});
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  void exec(const QString& sql);

  // One prepared INSERT run for many rows.
  class Insert {
   public:
    Insert(SqliteFile& file, const QString& table, const QStringList& columns);
    ~Insert();
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;
    // Binds the values in column order (null QVariant = NULL) and runs the statement.
    void row(const QVariantList& values);

   private:
    SqliteFile& m_file;
    sqlite3_stmt* m_statement = nullptr;
    int m_columns = 0;
  };

  void close();

 private:
  [[noreturn]] void fail(const QString& what) const;

  QString m_shownAs;
  sqlite3* m_db = nullptr;
};
