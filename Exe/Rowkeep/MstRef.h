#pragma once
// The reference masters of the row form, without its widgets: the master query with the row's values put in, the
// entries of a drop-down list, the master rows a search field keeps, the refresh after a field changed, and the
// filter of the master search screen.
#include "Rowkeep/RowkeepValues.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace MstRef {

// The rows of a search field's master (K_MREF 2), read whole when the query is opened, so that the save check and
// the master search screen may read them from the first row as often as they like. Column 1 is the code, column
// 2 the name; further columns are not kept.
class MasterRows {
 public:
  struct Row {
    QVariant code;
    QVariant name;  // invalid when the query gives a single column
  };

  MasterRows(int columnCount, std::vector<Row> rows);

  // The columns of the query's result; a master needs two.
  int columnCount() const { return m_columnCount; }
  std::size_t size() const { return m_rows.size(); }
  const QVariant& code(std::size_t row) const { return m_rows[row].code; }
  // Throws Vb::VbError 3265 when the query gives no second column.
  const QVariant& name(std::size_t row) const;
  // Whether a row's code, as text (modFunc::pfNvlStr, nothing trimmed), equals text exactly.
  bool hasCode(const QString& text) const;

 private:
  int m_columnCount;
  std::vector<Row> m_rows;
};

// lfMakeMstRefSQL: the master query with each placeholder "[" + K_FIELD + "]" of a field of the row form (index 2
// on, names compared exactly) replaced by the literal of that field's value in fieldValues (mstrFieldValue):
// an empty value is null; type "00" the number as a plain number literal (a text that is no number is null);
// "10"-"12" and "20"-"22" the text in apostrophes, inner apostrophes doubled. A field of another type keeps its
// placeholder, and bracketed text that names no field stays as written, inside literals and names too.
// The stored text is read once from left to right and an inserted value is never scanned again, so a typed value
// that holds a placeholder, an apostrophe or SQL stays inside its literal.
QString lfMakeMstRefSQL(const RowkeepValues& values, const QStringList& fieldValues, const QString& query);

// lfGetFieldStr: the text between the first "[" at or after start (positions count from 1) and the first "]"
// after it, with end = the position of that "]". False, name and end untouched, when either bracket is missing.
bool lfGetFieldStr(const QString& query, qint32 start, QString& name, qint32& end);
// lfChkSQLField: whether the query holds the placeholder "[" + fieldName + "]". A "[" without a "]" after it ends
// the scan: no complete placeholder can follow.
bool lfChkSQLField(const QString& query, const QString& fieldName);
// lfGetComboCode: the text before the first separator; the whole text when it holds none.
QString lfGetComboCode(const QString& text, const QString& separator);

// Whether field index may stay empty (K_KEY, K_NULL and K_IDS all 0); its drop-down list then begins with an
// empty entry.
bool mayStayEmpty(const RowkeepValues& values, int index);

// What a failure of field index's master query concerns: the field, by its caption.
QString masterConcern(const RowkeepValues& values, int index);

// lfMakeListCombo: appends one entry per master row of field index's query, code + ":" + name (a NULL as the empty
// text), in the order the query returns them. False after an error report under "frmRegData lfMakeListCombo" that
// names the field and says why (a query that is not one SELECT, or that the database refuses or fails to read), the
// entries read before the failure kept; false without a report when the master has no row; true, adding nothing,
// when the replaced query is empty.
bool lfMakeListCombo(RowkeepValues& values, const QStringList& fieldValues, int index, const QString& query,
                     QStringList& entries);
// The entries of drop-down field index as the layout and the refresh build them: the empty entry when the field
// may stay empty, then the master rows (lfMakeListCombo, whose failure is reported there and not looked at).
QStringList listEntries(RowkeepValues& values, const QStringList& fieldValues, int index);
// The entry that shows a stored code: the first whose code part (lfGetComboCode with ":") equals it exactly; -1
// for an empty code or when none does.
int entryOfCode(const QStringList& entries, const QString& code);

// The master rows of a query whose placeholders are replaced. Throws Vb::VbError 5 when the text is not one
// SELECT statement (CatalogueSql::isMasterQuery), and the database's error when it refuses or fails to read it.
std::shared_ptr<const MasterRows> openMasterRows(RowkeepValues& values, const QString& sql);
// Opens the master of search field index with the row's values into values.FieldCtlTbl[index] (the layout and the
// refresh). Throws as openMasterRows, with a text that names the field and says why; FieldCtlTbl then keeps what it
// held.
void openFieldCtl(RowkeepValues& values, const QStringList& fieldValues, int index);

// Called for a drop-down field whose list is rebuilt: its new entries, none of which is to be selected.
using RefillList = std::function<void(int index, const QStringList& entries)>;

// lfSetMstRefField: what depends on field changed after its value was stored in fieldValues.
// - Drop-down fields (K_MREF 1) other than changed whose query refers to it are rebuilt through refillList, and
//   their value in fieldValues is emptied: a code chosen under the previous value of the field they depend on
//   no longer holds. A rebuilt field that had a value changes in turn, so the lists that depend on it are rebuilt
//   too (each list once, the changed field never). Nothing of this happens while the form is laid out (loading)
//   or when the value stayed as it was (valueChanged false): the lists would come back the same.
// - Every search field (K_MREF 2) whose master is open in FieldCtlTbl has it opened again with the current values
//   (openFieldCtl), also while loading. A locked field, whose master the layout never opened, stays without one: it
//   holds what was stored before, which the user cannot change and the save does not check. The first that fails
//   is reported under "frmRegData lfSetMstRefField", keeps its previous rows, the later ones are left as they were,
//   and the result is false.
bool lfSetMstRefField(RowkeepValues& values, QStringList& fieldValues, int changed, bool valueChanged, bool loading,
                      const RefillList& refillList);

// What the master search screen's inputs hold.
struct SearchInputs {
  QString from;  // lower code bound, or the single code
  QString to;    // upper code bound
  QString name;  // part of the name
};

// Whether a master row passes the master search's filter for a field of type fieldType. Code, by type: "00" as
// fixed-point numbers (modFunc::pfNvlCur, an empty or non-numeric value as 0), "10"-"12" as exact, case-sensitive
// texts (the inputs untrimmed); both bounds filled (trimmed, not blank) is an inclusive range, one filled is
// equality with it, none no test; other types no code test. Name: an empty name input passes every row, otherwise
// the name must contain it exactly. Throws Vb::VbError when a value cannot be converted (6 for an overflow).
bool masterRowMatches(const QString& fieldType, const QVariant& code, const QVariant& name, const SearchInputs& inputs);

}  // namespace MstRef
