#include "Recordset.h"

#include "AdoConnection.h"
#include "DbErrors.h"
#include "VbVariant.h"

#include <utility>

namespace Db {

namespace {

Vb::VbError recordError(int number) { return Vb::VbError(number, recordErrorText(number)); }

void stripTrailingBlanks(QVariant& value) {
  if (value.typeId() != QMetaType::QString) return;
  const QString text = value.toString();
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == u' ') --end;
  if (end < text.size()) value = text.left(end);
}

// A database null is VB's Null; a back end that gives Empty for it is corrected here. Every value of every row
// passes through this, so it works in place.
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
  m_row.clear();
  m_position = -1;
  m_total = -1;
  m_bof = m_eof = true;
  m_exhausted = false;
}

void Recordset::requireOpen() const {
  if (!m_link) throw recordError(ErrObjectClosed);
}

void Recordset::run() {
  m_cursor.reset();
  try {
    m_cursor = m_run();
    m_names = m_cursor->columnNames();
  } catch (const ServerError& e) {
    throw m_link->fail(e);
  }
  m_exhausted = false;
  m_position = -1;
  m_bof = true;
  m_eof = true;
  if (fetch()) {
    m_bof = false;
    m_eof = false;
  }
}

// Reads the next row into the current row; false at the end, after which the cursor is never asked again
// (a finished statement may start over when stepped once more).
bool Recordset::fetch() {
  if (m_exhausted) return false;
  bool more = false;
  try {
    more = m_cursor->next();
    if (more) {
      m_row.resize(m_names.size());
      for (int i = 0; i < m_names.size(); ++i) {
        QVariant& value = m_row[i];
        value = m_cursor->value(i);
        toFieldValue(value, m_strip);
      }
    }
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
  return true;
}

bool Recordset::Bof() const {
  requireOpen();
  return m_bof;
}

bool Recordset::Eof() const {
  requireOpen();
  return m_eof;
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
    m_row.clear();
  }
}

void Recordset::MoveLast() {
  requireOpen();
  if (m_bof && m_eof) return;
  if (m_eof) run();
  // fetch() keeps the row it read, so the last row stays current when the end is reached.
  while (fetch()) {
  }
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
  if (m_bof || m_eof) throw recordError(ErrNoCurrentRecord);
  return Field(m_names.at(index), m_row.at(index));
}

Field Recordset::Fields(int index) const { return fieldAt(index); }

Field Recordset::Fields(const QString& name) const {
  requireOpen();
  return fieldAt(columnOf(name));
}

QStringList Recordset::fieldNames() const {
  requireOpen();
  return m_names;
}

}  // namespace Db
