#pragma once
// What the error display reads from the caller's database object: the last server error of an Oracle
// database, or the error collection of an ADO connection.
//
// A database class overrides the members of its own kind; the others fail with VbError 438, as a late-bound
// call on the wrong kind of object fails.
#include <QString>

namespace Common {

class DbErrorSource {
 public:
  virtual ~DbErrorSource() = default;

  // Oracle: LastServerErr, LastServerErrText, LastServerErrReset.
  virtual int lastServerErr() const;
  virtual QString lastServerErrText() const;
  virtual void lastServerErrReset();

  // ADO: Errors.Count, Errors(i).Description (i from 0), Errors.Clear.
  virtual int errorCount() const;
  virtual QString errorDescription(int index) const;
  virtual void clearErrors();
};

}  // namespace Common
