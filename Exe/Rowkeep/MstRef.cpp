#include "Rowkeep/MstRef.h"

#include "CatalogueSql/CatalogueSql.h"
#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"

#include <optional>

namespace MstRef {

namespace {

const QString Separator = QStringLiteral(":");

using FieldCatalogue::isDateType;
using FieldCatalogue::isTextType;

std::size_t fieldCount(const RowkeepValues& values) {
  return std::min(values.FieldDefTbl.size(), values.FieldMntTbl.size());
}

// The literal that a placeholder naming a field becomes; nothing when it names no field, or a field whose type
// has no literal while it holds a value.
std::optional<QString> placeholderLiteral(const RowkeepValues& values, const QStringList& fieldValues,
                                          const QString& name) {
  for (std::size_t i = 2; i < values.FieldDefTbl.size(); ++i) {
    const FieldDefRec& field = values.FieldDefTbl[i];
    if (field.K_FIELD != name) continue;
    const QString value = fieldValues.value(qsizetype(i));
    if (value.isEmpty()) return QStringLiteral("null");
    if (field.K_TYPE == u"00") return ListSql::numberLiteral(value);
    if (isTextType(field.K_TYPE) || isDateType(field.K_TYPE)) return modFunc::pfSqlString(value, values.dialect());
    return std::nullopt;
  }
  return std::nullopt;
}

// The code of one master row against one code bound, by the field's type: below 0, equal 0, above 1.
int compareCode(const QString& fieldType, const QVariant& code, const QString& bound) {
  if (fieldType == u"00") {
    const Vb::Currency number = modFunc::pfNvlCur(code, Vb::Currency());
    const Vb::Currency limit = modFunc::pfNvlCur(bound, Vb::Currency());
    return number < limit ? -1 : (number > limit ? 1 : 0);
  }
  const int order = modFunc::pfNvlStr(code).compare(bound, Qt::CaseSensitive);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

MasterRows::MasterRows(int columnCount, std::vector<Row> rows) : m_columnCount(columnCount), m_rows(std::move(rows)) {}

const QVariant& MasterRows::name(std::size_t row) const {
  if (m_columnCount < 2) throw Vb::VbError(Vb::ErrItemNotFound);
  return m_rows[row].name;
}

bool MasterRows::hasCode(const QString& text) const {
  for (const Row& row : m_rows) {
    if (modFunc::pfNvlStr(row.code) == text) return true;
  }
  return false;
}

bool lfGetFieldStr(const QString& query, qint32 start, QString& name, qint32& end) {
  const qsizetype open = query.indexOf(u'[', std::max<qsizetype>(start, 1) - 1);
  if (open < 0) return false;
  const qsizetype close = query.indexOf(u']', open + 1);
  if (close < 0) return false;
  name = query.mid(open + 1, close - open - 1);
  end = qint32(close + 1);
  return true;
}

QString lfMakeMstRefSQL(const RowkeepValues& values, const QStringList& fieldValues, const QString& query) {
  QString result;
  qint32 position = 1;
  QString name;
  qint32 end = 0;
  while (lfGetFieldStr(query, position, name, end)) {
    const qint32 open = end - qint32(name.size()) - 1;
    result += query.mid(position - 1, open - position);
    if (const std::optional<QString> literal = placeholderLiteral(values, fieldValues, name)) {
      result += *literal;
      position = end + 1;
    } else {
      // Not a placeholder: the "[" stays, and the text after it may still hold one.
      result += u'[';
      position = open + 1;
    }
  }
  return result + query.mid(position - 1);
}

bool lfChkSQLField(const QString& query, const QString& fieldName) {
  qint32 position = qint32(query.indexOf(u'[')) + 1;
  QString name;
  qint32 end = 0;
  while (position > 0) {
    if (!lfGetFieldStr(query, position, name, end)) return false;
    if (name == fieldName) return true;
    position = qint32(query.indexOf(u'[', end)) + 1;
  }
  return false;
}

QString lfGetComboCode(const QString& text, const QString& separator) {
  const qsizetype at = text.indexOf(separator);
  return at < 0 ? text : text.left(at);
}

bool mayStayEmpty(const RowkeepValues& values, int index) {
  const FieldDefRec& def = values.FieldDefTbl[std::size_t(index)];
  return def.K_KEY == 0 && def.K_NULL == 0 && values.FieldMntTbl[std::size_t(index)].K_IDS == 0;
}

QString masterConcern(const RowkeepValues& values, int index) {
  return QString::fromUtf16(RowkeepMessages::MasterQueryFailed).arg(values.FieldDefTbl[std::size_t(index)].K_NMME);
}

bool lfMakeListCombo(RowkeepValues& values, const QStringList& fieldValues, int index, const QString& query,
                     QStringList& entries) {
  const QString sql = lfMakeMstRefSQL(values, fieldValues, query);
  if (sql.isEmpty()) return true;
  try {
    if (!CatalogueSql::isMasterQuery(sql)) throw Vb::VbError(Vb::ErrInvalidCall);
    const std::unique_ptr<Db::Recordset> set = RowkeepDb::openReadOnly(values, sql);
    if (set->Eof() && set->Bof()) return false;
    for (; !set->Eof(); set->MoveNext()) {
      entries.append(modFunc::pfNvlStr(set->Fields(0).Value()) + Separator + modFunc::pfNvlStr(set->Fields(1).Value()));
    }
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("frmRegData lfMakeListCombo"), masterConcern(values, index));
    return false;
  }
}

QStringList listEntries(RowkeepValues& values, const QStringList& fieldValues, int index) {
  QStringList entries;
  if (mayStayEmpty(values, index)) entries.append(QString());
  lfMakeListCombo(values, fieldValues, index, values.FieldMntTbl[std::size_t(index)].K_MREF_SQL, entries);
  return entries;
}

int entryOfCode(const QStringList& entries, const QString& code) {
  if (code.isEmpty()) return -1;
  for (int i = 0; i < entries.size(); ++i) {
    if (lfGetComboCode(entries[i], Separator) == code) return i;
  }
  return -1;
}

std::shared_ptr<const MasterRows> openMasterRows(RowkeepValues& values, const QString& sql) {
  if (!CatalogueSql::isMasterQuery(sql)) throw Vb::VbError(Vb::ErrInvalidCall);
  const std::unique_ptr<Db::Recordset> set = RowkeepDb::openReadOnly(values, sql);
  const int columns = set->Fields().Count();
  std::vector<MasterRows::Row> rows;
  for (; !set->Eof(); set->MoveNext()) {
    rows.push_back({set->Fields(0).Value(), columns >= 2 ? set->Fields(1).Value() : QVariant()});
  }
  return std::make_shared<const MasterRows>(columns, std::move(rows));
}

void openFieldCtl(RowkeepValues& values, const QStringList& fieldValues, int index) {
  const QString sql = lfMakeMstRefSQL(values, fieldValues, values.FieldMntTbl[std::size_t(index)].K_MREF_SQL);
  std::shared_ptr<const MasterRows> rows;
  try {
    rows = openMasterRows(values, sql);
  } catch (const Vb::VbError& e) {
    throw values.concerning(e, masterConcern(values, index));
  }
  if (values.FieldCtlTbl.size() <= std::size_t(index)) {
    values.FieldCtlTbl.resize(std::max(values.FieldDefTbl.size(), std::size_t(index) + 1));
  }
  values.FieldCtlTbl[std::size_t(index)] = std::move(rows);
}

bool lfSetMstRefField(RowkeepValues& values, QStringList& fieldValues, int changed, bool valueChanged, bool loading,
                      const RefillList& refillList) {
  const std::size_t count = fieldCount(values);
  if (!loading && valueChanged) {
    // Every list that depends on the changed field, directly or through a list that loses its value, is found
    // first and emptied, so that each is rebuilt once with the values as they end up.
    std::vector<bool> rebuilt(count, false);
    std::vector<int> pending{changed};
    while (!pending.empty()) {
      const int source = pending.back();
      pending.pop_back();
      const QString& sourceField = values.FieldDefTbl[std::size_t(source)].K_FIELD;
      for (std::size_t i = 2; i < count; ++i) {
        if (int(i) == changed || rebuilt[i] || values.FieldMntTbl[i].K_MREF != 1) continue;
        if (!lfChkSQLField(values.FieldMntTbl[i].K_MREF_SQL, sourceField)) continue;
        rebuilt[i] = true;
        if (qsizetype(i) < fieldValues.size() && !fieldValues[qsizetype(i)].isEmpty()) {
          fieldValues[qsizetype(i)].clear();
          pending.push_back(int(i));
        }
      }
    }
    for (std::size_t i = 2; i < count; ++i) {
      if (rebuilt[i]) refillList(int(i), listEntries(values, fieldValues, int(i)));
    }
  }
  for (std::size_t i = 2; i < count; ++i) {
    // Only the masters that the layout opened, those of the fields the form offers for editing, are read again.
    if (values.FieldMntTbl[i].K_MREF != 2 || i >= values.FieldCtlTbl.size() || !values.FieldCtlTbl[i]) continue;
    try {
      openFieldCtl(values, fieldValues, int(i));
    } catch (const Vb::VbError& e) {
      values.reportError(e, QStringLiteral("frmRegData lfSetMstRefField"));
      return false;
    }
  }
  return true;
}

bool masterRowMatches(const QString& fieldType, const QVariant& code, const QVariant& name,
                      const SearchInputs& inputs) {
  if (fieldType == u"00" || isTextType(fieldType)) {
    const bool fromFilled = !Vb::trim(inputs.from).isEmpty();
    const bool toFilled = !Vb::trim(inputs.to).isEmpty();
    if (fromFilled && toFilled) {
      if (compareCode(fieldType, code, inputs.from) < 0 || compareCode(fieldType, code, inputs.to) > 0) return false;
    } else if (fromFilled || toFilled) {
      if (compareCode(fieldType, code, fromFilled ? inputs.from : inputs.to) != 0) return false;
    }
  }
  return inputs.name.isEmpty() || modFunc::pfNvlStr(name).contains(inputs.name, Qt::CaseSensitive);
}

}  // namespace MstRef
