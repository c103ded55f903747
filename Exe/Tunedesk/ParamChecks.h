#pragma once
// The input checks of the parameter screen on its values: type codes and the allowed type changes, security
// strings, the digits a type change brings, and the checks of one field row in their fixed order.
#include "CatalogueSql/CatalogueSql.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Text/TooLong.h"
#include "Tunedesk/ParamRecords.h"

#include <QString>

#include <array>
#include <optional>

namespace ParamChecks {

inline constexpr char16_t InputError[] = u"入力エラーです。";
inline constexpr char16_t TypeChangeRefused[] = u"元のデータ型と異なるタイプには変更できません。";
inline constexpr char16_t MasterSqlMissing[] = u"「マスタ参照ＳＱＬ」を入力してください。";
inline constexpr char16_t DefaultMissing[] = u"「既定値」を入力してください。";
inline constexpr char16_t DefaultApplyMissing[] = u"「既定値適用区分」を選択してください。";
inline constexpr char16_t SearchModeRefused[] = u"検索モードは設定できません。";
inline constexpr char16_t AutoNumberRefused[] = u"自動発番項目にはできません。";
// The table maintenance program runs these under every user's login: only one SELECT, and only a server value.
inline constexpr char16_t MasterSqlNotSelect[] = u"「マスタ参照ＳＱＬ」にはSELECT文を１つだけ入力してください。";
// The refusal of a row's SQL default names its field (name and physical name) and says what a default may be, so
// that one stored before the rule can be found and mended.
QString defaultSqlRefused(const FieldRow& row);
// The refusal of an SQL default whose value its field's column does not take, with the reason.
QString defaultTypeRefused(const FieldRow& row, const CatalogueSql::DefaultRefusal& refusal);
// The bytes of code page 932 that the catalogue's K_DEFAULT holds.
inline constexpr int DefaultBytes = 500;
// A text of the row longer than its column: the field, the item's caption, the limit, the size and what to do.
QString textTooLong(const FieldRow& row, const QString& caption, const Cp932::TooLong& tooLong);
// The bytes of code page 932 that the catalogue's names of a table and of a field (F_NMME, K_NMME) hold.
inline constexpr int NameBytes = 40;
// Why the name of the table (tableKind "00") or view is too long for its column; nothing when it fits.
std::optional<QString> tableNameRefused(const QString& name, const QString& tableKind);

// The type index of a code: "00" 0, "10" 1, "11" 2, "12" 3, "21" 4, "20" 5, "22" 6, any other text -1.
qint16 lfTypeIndex(const QString& code);
// True for one of the seven type codes, compared exactly.
bool isTypeCode(const QString& code);

// The allowed type changes, indexed by the type index as read and as entered.
using TypeMatrix = std::array<std::array<bool, 7>, 7>;
TypeMatrix lsInitTypeMatrix();
// True when a field read with type loaded may be given type entered.
bool lfChkType(const TypeMatrix& matrix, const QString& loaded, const QString& entered);

// A security string: exactly four characters, each 0, 1 or 2 (nothing around them).
bool isSecurityString(const QString& text);
// The text with blanks at both ends removed is not empty.
bool isFilled(const QString& text);

// The digits a type change from a date text to text gives a field whose digits are zero or blank: "0000800"
// from "20", "0000600" from "22". True when the row's digits changed.
bool lsSetDefaultKeta(FieldRow& row);

// What the security dialog opens on from the header field: the trimmed text, "0" when it is blank or no number,
// filled with zeros to four characters and cut there, each digit above 2 made 0.
QString headerSecurityForPicker(const QString& text);
// The same from a grid cell: each of the first four characters above 2 made 0, a shorter text left short.
QString gridSecurityForPicker(const QString& text);
// What the type dialog opens on: the code, or "00" for any text that is none of the seven.
QString typeForPicker(const QString& text);

// A failed check of a field row: the message, the grid column of the cell to go to, and whether the focus
// stays where it is.
struct RowFault {
  QString message;
  int column = 0;
  bool focusStays = false;
};

// The checks of one field row in their order; the first that fails, or nothing. dialect decides which server
// values an SQL default may name; a default is held to columnType, the declared type of the field's column as the
// database gives it, or where that is empty to the type the row's type code and digits stand for.
std::optional<RowFault> checkRow(const TypeMatrix& matrix, const FieldRow& row, const QString& columnType,
                                 Db::Dialect dialect);

}  // namespace ParamChecks
