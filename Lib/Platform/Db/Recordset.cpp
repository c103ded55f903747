#include "Platform/Db/Recordset.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DbErrors.h"
#include "Platform/Vb/VbVariant.h"

#include <utility>

namespace Db {

namespace {

Vb::VbError recordError(int number) { return Vb::VbError(number, recordErrorText(number)); }

void stripTrailingBlanks(QVariant& value) {
  if (value.typeId() != QMetaType::QString) return;
  const QString& text = *static_cast<const QString*>(value.constData());
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == u' ') --end;
  if (end < text.size()) static_cast<QString*>(value.data())->truncate(end);
}

// A database null is VB's Null; a back end that gives Empty for it is corrected here. Every value read passes
// through this, so it works in place.
void toFieldValue(QVariant& value, bool strip) {
  if (!value.isValid()) {
    value = Vb::null();
  } else if (strip) {
    stripTrailingBlanks(value);
  }
}

}  // namespace

int FieldList::Count() const {
  m_set.requireOpen();
  return int(m_set.m_names.size());
}

Field FieldList::Item(int index) const { return m_set.Fields(index); }

Field FieldList::Item(const QString& name) const { return m_set.Fields(name); }

Recordset::Recordset(std::shared_ptr<DbLink> link, QString sql, bool stripTrailingBlanks)
    : m_link(std::move(link)), m_strip(stripTrailingBlanks) {
  DbLink* target = m_link.get();
  m_run = [target, sql = std::move(sql)] { return target->backend().query(sql); };
  run();
}

Recordset::Recordset(std::shared_ptr<DbLink> link, Runner run) : m_link(std::move(link)), m_run(std::move(run)) {
  this->run();
}

void Recordset::Open(const QString& source, AdoConnection& activeConnection, int /*cursorType*/, int /*lockType*/) {
  Close();
  m_link = activeConnection.link();
  DbLink* target = m_link.get();
  m_run = [target, source] { return target->backend().query(source); };
  m_strip = false;
  try {
    run();
  } catch (...) {
    Close();
    throw;
  }
}

void Recordset::Close() {
  m_cursor.reset();
  m_run = nullptr;
  m_link.reset();
  m_names.clear();
  m_types.clear();
  leaveRow();
  m_row.clear();
  m_loadedFor.clear();
  m_position = -1;
  m_total = -1;
  m_bof = m_eof = true;
  m_exhausted = false;
}

void Recordset::throwClosed() { throw recordError(ErrObjectClosed); }

void Recordset::run() {
  leaveRow();
  m_cursor.reset();
  try {
    m_cursor = m_run();
    m_names = m_cursor->columnNames();
    m_types.clear();
    for (int i = 0; i < m_names.size(); ++i) m_types << m_cursor->declaredType(i);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
  // Values kept from an earlier run keep their storage for this one.
  m_row.resize(std::size_t(m_names.size()));
  m_loadedFor.resize(std::size_t(m_names.size()));
  m_exhausted = false;
  m_position = -1;
  m_bof = true;
  m_eof = true;
  if (fetch()) {
    m_bof = false;
    m_eof = false;
  }
}

// Moves the cursor to the next row, which becomes the current one; false at the end, after which the cursor is
// never asked again (a finished statement may start over when stepped once more). The values of the row before
// are only those already read: the cursor no longer stands on it.
bool Recordset::fetch() {
  if (m_exhausted) return false;
  m_cursorOnRow = false;
  bool more = false;
  try {
    more = m_cursor->next();
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
  if (!more) {
    m_exhausted = true;
    m_total = m_position + 1;
    m_cursor.reset();
    return false;
  }
  ++m_position;
  ++m_rowStamp;
  m_cursorOnRow = true;
  return true;
}

// No value read so far belongs to the row the set moves to.
void Recordset::leaveRow() {
  ++m_rowStamp;
  m_cursorOnRow = false;
}

void Recordset::loadRow() const {
  for (int i = 0; i < m_names.size(); ++i) valueAt(i);
}

const QVariant& Recordset::load(int index) const {
  if (!m_cursorOnRow || std::size_t(index) >= m_row.size()) refuseRead(index);
  QVariant& value = m_row[std::size_t(index)];
  try {
    m_cursor->readValue(index, value);
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
  toFieldValue(value, m_strip);
  m_loadedFor[std::size_t(index)] = m_rowStamp;
  return value;
}

// Why a value cannot be read, in ADO's order: the set is closed, has no such field, or has no current row.
void Recordset::refuseRead(int index) const {
  requireOpen();
  if (index < 0 || index >= m_names.size()) throw recordError(ErrItemNotFound);
  throw recordError(ErrNoCurrentRecord);
}

const QString& Recordset::nameAt(int index) const {
  requireOpen();
  if (index < 0 || index >= m_names.size()) throw recordError(ErrItemNotFound);
  return m_names.at(index);
}

void Recordset::MoveFirst() {
  requireOpen();
  if (m_position == 0 && !m_eof) return;
  if (m_bof && m_eof) return;  // no rows: nothing to move to
  run();
}

void Recordset::MoveNext() {
  requireOpen();
  if (m_eof) throw recordError(ErrNoCurrentRecord);
  if (!fetch()) {
    m_eof = true;
    leaveRow();
  }
}

void Recordset::MoveLast() {
  requireOpen();
  if (m_bof && m_eof) return;
  if (m_eof) run();
  if (m_eof) return;  // the rows were gone when the statement ran again
  // The last row stays current when the end is reached, so each row is read whole before the cursor leaves it.
  do {
    loadRow();
  } while (fetch());
  m_eof = false;
}

qint64 Recordset::RecordCount() {
  requireOpen();
  if (m_total >= 0) return m_total;
  qint64 count = 0;
  try {
    const std::unique_ptr<Cursor> counter = m_run();
    while (counter->next()) ++count;
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
  return count;
}

int Recordset::columnOf(const QString& name) const {
  for (int i = 0; i < m_names.size(); ++i) {
    if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

Field Recordset::fieldAt(int index) const {
  requireOpen();
  if (index < 0 || index >= m_names.size()) throw recordError(ErrItemNotFound);
  return Field(*this, index);
}

QString Field::declaredType() const {
  if (!m_set) return QString();
  m_set->requireOpen();
  return m_set->m_types.value(m_index);
}

Field Recordset::Fields(const QString& name) const {
  requireOpen();
  return fieldAt(columnOf(name));
}

QStringList Recordset::fieldNames() const {
  requireOpen();
  return m_names;
}

}  // namespace Db
