#pragma once
// The result set of the database objects: an Oracle dynaset or an ADO recordset, read row by row.
//
// Rows are streamed from the back end and only the current row is held, so a long run reads any number of
// rows in constant memory. A value is read from the back end when it is first asked for on its row, into storage
// kept for its column, so walking many rows allocates nothing for numbers. MoveFirst after the first row runs
// the statement again, as ADO does for a forward cursor. EOF is a macro of the C library, so the two end tests
// are spelt Bof() and Eof().
#include "Platform/Db/DbLink.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace Db {

class AdoConnection;

class Recordset;

// One field. A field taken from a result set is, as ADO's Field object is, a view of the set's current row: it
// lives no longer than its set, and the value it gives is the set's own (valid while the set stays on the row). As
// in ADO, a set without a current row (empty, or at either end) still gives its fields: their names and types are
// the statement's, only a value needs a row.
class Field {
 public:
  // A field standing alone, with a value of its own.
  Field(QString name, QVariant value) : m_own(std::make_shared<const Own>(Own{std::move(name), std::move(value)})) {}
  const QString& Name() const;
  // Null is a valid QVariant whose isNull() is true. Throws Vb::VbError when its set is closed (3704) or has no
  // current row whose values can still be read (3021: at the end, or after a move that failed).
  const QVariant& Value() const;
  // The type its column was declared with in the database, as ADO's Field.Type tells a column's type (Cursor::
  // declaredType): empty for an expression and for a field standing alone. Throws Vb::VbError 3704 when its set is
  // closed.
  QString declaredType() const;

 private:
  friend class Recordset;
  struct Own {
    QString name;
    QVariant value;
  };
  Field(const Recordset& set, int index) : m_set(&set), m_index(index) {}

  const Recordset* m_set = nullptr;
  int m_index = 0;
  std::shared_ptr<const Own> m_own;
};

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
  friend class Field;
  friend class FieldList;
  // Throws Vb::VbError 3704 when the set is closed.
  void requireOpen() const {
    if (!m_link) throwClosed();
  }
  [[noreturn]] static void throwClosed();
  void run();
  bool fetch();
  void leaveRow();
  void loadRow() const;
  const QVariant& valueAt(int index) const;
  const QVariant& load(int index) const;
  [[noreturn]] void refuseRead(int index) const;
  const QString& nameAt(int index) const;
  int columnOf(const QString& name) const;
  Field fieldAt(int index) const;

  std::shared_ptr<DbLink> m_link;
  Runner m_run;
  bool m_strip = false;
  std::unique_ptr<Cursor> m_cursor;
  QStringList m_names;
  QStringList m_types;
  // The current row: a column's value in m_row is the row's when its entry in m_loadedFor is m_rowStamp, which
  // changes whenever the set moves.
  mutable std::vector<QVariant> m_row;
  mutable std::vector<quint64> m_loadedFor;
  quint64 m_rowStamp = 1;
  // The back end's cursor stands on the current row, so its values can be read: the set is open and neither at
  // BOF nor at EOF, which is all load asks.
  bool m_cursorOnRow = false;
  qint64 m_position = -1;  // index of the current row; -1 before the first
  qint64 m_total = -1;     // number of rows once known
  bool m_bof = true;
  bool m_eof = true;
  bool m_exhausted = false;
};

// The end tests are asked before every value of a long read, so they are inline.
inline bool Recordset::Bof() const {
  requireOpen();
  return m_bof;
}

inline bool Recordset::Eof() const {
  requireOpen();
  return m_eof;
}

inline const QVariant& Recordset::valueAt(int index) const {
  if (std::size_t(index) < m_loadedFor.size() && m_loadedFor[std::size_t(index)] == m_rowStamp) {
    return m_row[std::size_t(index)];
  }
  return load(index);
}

// Every value of a long read comes through here: fieldAt checks again, and raises, only when a test fails.
inline Field Recordset::Fields(int index) const {
  if (m_link && index >= 0 && index < m_names.size()) return Field(*this, index);
  return fieldAt(index);
}

inline const QString& Field::Name() const { return m_set ? m_set->nameAt(m_index) : m_own->name; }

inline const QVariant& Field::Value() const { return m_set ? m_set->valueAt(m_index) : m_own->value; }

// Oracle Objects for OLE calls the same object a dynaset.
using OraDynaset = Recordset;

}  // namespace Db
