#pragma once
// The statements of the row form, for the database kind in use: one field's value as an SQL expression (with
// its automatic number, operator value or default), the insert and update of a whole row, the automatic
// number's query and next value, and the check of the values before saving.
#include "CatalogueSql/CatalogueSql.h"
#include "Platform/Db/DateColumn.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Text/TooLong.h"
#include "Rowkeep/RowkeepValues.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace RowSql {

// Modes of the row form (RegMode).
inline constexpr qint16 NewMode = 1;
inline constexpr qint16 ChangeMode = 2;
inline constexpr qint16 ViewMode = 4;
// The permission level from which a user may add, change and delete rows.
inline constexpr qint16 ChangeRight = 2;

struct ValueContext {
  Db::Dialect dialect = Db::Dialect::Oracle;
  qint16 regMode = NewMode;
  // The operator value of the start (/i); empty when none was given.
  QString operatorValue;
};

// Whether the field's default is written into an empty field in the mode.
bool defaultApplies(const FieldMntRec& mnt, qint16 regMode);

// The SQL expression of a field's value text in an insert or update (lfGetFieldValue). autoNumber gives the
// field's next number, or "" when none could be made; it is asked only when the number is written. The result
// is "" only when numbering failed, or for a type that has no expression. Values and defaults reach the SQL
// only in the form their type allows: a number text that is no number, a date-time text that is no date, a
// fixed date-time default that is no eight-digit date and an SQL default that is not one of the server's own
// values all throw Vb::VbError 13. columnType is the declared type of the field's column: a date-and-time value on
// SQL Server is cast to it, and to datetime when it is empty or no date type.
QString fieldValue(const FieldDefRec& def, const FieldMntRec& mnt, const QString& value, const QString& columnType,
                   const ValueContext& context, const std::function<QString()>& autoNumber);

// Why the field's value, which would come from its default, cannot be saved: the default is not what its type
// allows (the cases in which fieldValue throws for a default), or its column refuses what it gives. The save names
// such a field instead of failing with error 13 or the server's refusal. Nothing when the default is not used or
// goes in. columnType is the declared type of the field's column, as for fieldValue.
std::optional<CatalogueSql::DefaultRefusal> defaultRefused(const FieldDefRec& def, const FieldMntRec& mnt,
                                                           const QString& value, const QString& columnType,
                                                           const ValueContext& context);

// "insert into T (c1, c2) values (v1, v2)".
QString insertSql(const QString& table, const QStringList& columns, const QStringList& values);
// "update T set a = 1, b = 2 where <key condition>".
QString updateSql(const QString& table, const QStringList& assignments, const QString& where);

// Whether change mode writes field k: fields the user may not read or change keep what is stored, a value left
// as it was read is not written again (an operator field's aside), an operator field keeps its stored code when
// the start gave no operator value, and a date-time value that was not changed keeps its fractions of a second.
bool updateWrites(const FieldDefRec& def, const FieldMntRec& mnt, const QString& value, const QString& readValue,
                  qint16 permission, const ValueContext& context);

// The largest value of a numbered column over the whole table, as MAX_VALUE.
QString autoNumberSql(const QString& table, const QString& column, Db::Dialect dialect);
// The next number after the largest value (a null or non-numeric one counts as 0): its decimal text, or
// nothing when it has more characters than the digit specification's integer digits allow.
std::optional<QString> nextNumber(const QVariant& largest, const QString& keta);

// The statement that reads no row, only the columns' declared types: "select c1, c2 from T where 1 = 0".
QString columnTypesSql(const QString& table, const QStringList& columns);

// The span of the column (declared as columnType) that a date-and-time field's value lies outside; nothing for a
// value the column holds, an empty one, a field of another type and a column of no date type.
std::optional<Db::DateSpan> dateOutside(const FieldDefRec& def, const QString& value, const QString& columnType,
                                        Db::Dialect dialect);
// The words that name the span: "1753/01/01 ～ 9999/12/31", the last moment's time added where it ends before
// 23:59:59.
QString spanText(const Db::DateSpan& span);

// A text field's value longer than its column (the first five digits of K_KETA give its bytes); nothing for a
// value that fits and for a field of another type.
std::optional<Cp932::TooLong> textTooLong(const FieldDefRec& def, const QString& value);

// Why a value fails the check before saving.
enum class CheckFault { None, NotInMaster, Required };
struct CheckResult {
  CheckFault fault = CheckFault::None;
  int field = 0;
};
// Checks fields 2 and up in order and gives the first that fails: a code not found in its master
// (inMaster(k) walks field k's master rows), or a required shown field left empty that the save would not fill
// (an automatic number of a new row, or a default that applies in this mode). shown(k) is whether field k is
// on the form at all.
CheckResult checkInput(const std::vector<FieldDefRec>& defs, const std::vector<FieldMntRec>& mnts,
                       const QStringList& values, qint16 regMode, const std::function<bool(int)>& shown,
                       const std::function<bool(int)>& inMaster);

}  // namespace RowSql
