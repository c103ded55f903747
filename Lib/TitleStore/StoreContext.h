#pragma once
// What the title store works on: the dialect, the open database object and the SQL execution components; and
// the reporter through which its procedures hand their errors to the program that called them.
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/SqlText.h"

#include <QString>

#include <memory>

class ExecSQL;
class AdoExecSQL;

namespace Vb {
class VbError;
}

struct StoreContext {
  // The database kind as the connection entry gives it: 0 Oracle, 1 SQL Server.
  qint16 DbMode = 0;
  // The dialect of DbMode; none for another kind, which opens no database.
  std::optional<Db::Dialect> dialect() const { return Db::dialectOf(DbMode); }
  // The database object (OraDatabase or AdoConnection) that the components and the definition store work on.
  Db::DatabaseObject DbObject;
  // The SQL execution components, one of each for the context, made on first use.
  std::shared_ptr<ExecSQL> ExecSQLObject;
  std::shared_ptr<AdoExecSQL> AdoExecSQLObject;
};

// Receives the run-time errors that a store procedure handles itself; the program decides whether a box shows
// them and where they are logged, so a run without a screen never waits on one.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  // name: the procedure's name text, as the error records of the program carry it.
  virtual void reportError(const QString& name, const Vb::VbError& error) const = 0;
};
