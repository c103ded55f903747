#pragma once
// The result set of the database objects: an Oracle dynaset or an ADO recordset, read row by row.
//
// Rows are streamed from the back end and only the current row is held, so a long run reads any number of
// rows in constant memory. MoveFirst after the first row runs the statement again, as ADO does for a
// forward cursor. EOF is a macro of the C library, so the two end tests are spelt Bof() and Eof().
#include "DbLink.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace Db {

class AdoConnection;

// One field of the current row.
class Field {
 public:
  Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}
  const QString& Name() const { return m_name; }
  // Null is a valid QVariant whose isNull() is true.
  const QVariant& Value() const { return m_value; }

 private:
  QString m_name;
  QVariant m_value;
};

class Recordset;

// The Fields collection of a result set.
class FieldList {
 public:
  explicit FieldList(const Recordset& set) : m_set(set) {}
  int Count() const;
  Field Item(int index) const;
  Field Item(const QString& name) const;

 private:
  const Recordset& m_set;
};

// ADO cursor and lock types that the programs pass to Open.
enum CursorType : int { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : int { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

// Oracle dynaset options: 2 keeps trailing blanks of texts, which are otherwise stripped; read-only (4),
// no cache (8) and Oracle mode (16) change nothing here, as every result set streams and is read only.
enum DynasetOption : int { ORADYN_NO_BLANKSTRIP = 2, ORADYN_READONLY = 4, ORADYN_NOCACHE = 8, ORADYN_ORAMODE = 16 };

class Recordset {
 public:
  // A closed recordset, as a new "ADODB.Recordset" is before Open.
  Recordset() = default;
  // Runs sql on the link and stands on the first row. Throws Vb::VbError when the server refuses it.
  Recordset(std::shared_ptr<DbLink> link, QString sql, bool stripTrailingBlanks);
  // The same over any way of running the statement (values bound, for instance); run is called again to
  // read from the first row once more.
  using Runner = std::function<std::unique_ptr<Cursor>()>;
  Recordset(std::shared_ptr<DbLink> link, Runner run);
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // ADO: opens source on the active connection; cursor and lock types are accepted as given.
  void Open(const QString& source, AdoConnection& activeConnection, int cursorType = adOpenForwardOnly,
            int lockType = adLockReadOnly);
  void Close();
  bool isOpen() const { return m_link != nullptr; }

  bool Bof() const;
  bool Eof() const;
  void MoveFirst();
  void MoveNext();
  void MoveLast();
  // The number of rows; counted on a second run of the statement when the rows were not all read yet.
  qint64 RecordCount();

  FieldList Fields() const { return FieldList(*this); }
  Field Fields(int index) const;
  Field Fields(const QString& name) const;
  QStringList fieldNames() const;

 private:
  friend class FieldList;
  void requireOpen() const;
  void run();
  bool fetch();
  int columnOf(const QString& name) const;
  Field fieldAt(int index) const;

  std::shared_ptr<DbLink> m_link;
  Runner m_run;
  bool m_strip = false;
  std::unique_ptr<Cursor> m_cursor;
  QStringList m_names;
  QVector<QVariant> m_row;
  qint64 m_position = -1;  // index of the current row; -1 before the first
  qint64 m_total = -1;     // number of rows once known
  bool m_bof = true;
  bool m_eof = true;
  bool m_exhausted = false;
};

// Oracle Objects for OLE calls the same object a dynaset.
using OraDynaset = Recordset;

}  // namespace Db
