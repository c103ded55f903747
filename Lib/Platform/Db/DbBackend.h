#pragma once
// One engine interface under the database objects: the embedded engine (a SQLite file) or ODBC pass-through.
#include "Platform/Db/SqlText.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <memory>
#include <string>

namespace Db {

// A statement the server refused, with the server's own error number (Oracle ORA-n as n, SQL Server native
// error number) and text.
class ServerError : public std::exception {
 public:
  ServerError(int number, QString text) : m_number(number), m_text(std::move(text)), m_what(m_text.toStdString()) {}
  int number() const noexcept { return m_number; }
  const QString& text() const noexcept { return m_text; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  int m_number;
  QString m_text;
  std::string m_what;
};

// Forward-only rows of one SELECT. SQL NULL is VB's Null: a valid QVariant whose isNull() is true (VbVariant.h).
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual QStringList columnNames() const = 0;
  // The type the column was declared with, as the back end names it ("DATE", "VARCHAR2(20)", SQL Server's
  // "datetime"), when the result column is a column of a table; empty for an expression.
  virtual QString declaredType(int column) const = 0;
  // Moves to the next row; false after the last one. Throws ServerError.
  virtual bool next() = 0;
  virtual QVariant value(int column) const = 0;
  // Puts a value of the current row into value, reusing the storage it already holds where the back end can:
  // a reader that keeps one QVariant per column then makes no allocation for numbers, nor for a text whose
  // earlier value nobody else holds.
  virtual void readValue(int column, QVariant& value) const { value = this->value(column); }
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Dialect dialect() const = 0;
  // Runs a statement that returns rows. Throws ServerError.
  virtual std::unique_ptr<Cursor> query(const QString& sql) = 0;
  // Runs any statement; the rows processed (0 for a SELECT), or UnknownRowCount (RowCount.h). Throws ServerError.
  virtual qint64 execute(const QString& sql) = 0;
  virtual void beginTransaction() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;
};

}  // namespace Db
