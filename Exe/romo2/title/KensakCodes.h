#pragma once
// The coded cells of the search screen's grids and the rules round them, without widgets: drop-down lists,
// operator and connective texts, the connectives of the condition rows, the value cells an operator opens,
// row colours, the function keys per mode and group, and the small conversions of new rows.
#include "romo2/title/KensakGrid.h"

#include <QString>

#include <array>

namespace Kensak {

// Screen modes (ScreenMode).
inline constexpr qint16 SearchMode = 1;
inline constexpr qint16 ReportPrintMode = 2;

// The drop-down lists, items separated by tabs; the position of an item is its code.
inline constexpr QStringView DspFlgList = u"非表示\t表示";
inline constexpr QStringView SrtOrdList = u"\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10";
inline constexpr QStringView SrtDescList = u"\t昇順\t降順";
inline constexpr QStringView StmList = u"＝\t≠\t＜\t＞\t≦\t≧\t～\t含む\tnull\t非null";
inline constexpr QStringView AndOrList = u"\tAND\tOR ";
inline constexpr QStringView JoinFlgList = u"=\t=(+)\t(+)=";

// Operator code -> text; any other code gives the empty text.
QString Get_StmNm(int code);
// Operator text -> code; any other text gives 0.
qint16 Get_StmNo(const QString& text);
// Connective code -> text ("", "AND", "OR "); any other code gives the empty text.
QString Get_AndOrNm(int code);
// Connective text -> code: 1 "AND", 2 "OR ", 0 for anything else.
qint16 Get_AndOrNo(const QString& text);

// How many value cells an operator needs: 1 for codes 0 to 5 and 7, 2 for the range 6, 0 for any other.
int valuesNeeded(int stm);
// Opens or empties the value cells of condition row `row` for its operator (the locks follow valuesNeeded).
void Set_JyokenLock(GridRows& jyoken, int row, int stm);
// True when the cell of the condition row may not be typed into: a value cell its operator does not use, and
// in report-print mode the brackets, operator, connective and print mark of a condition on a table field.
bool jyokenLocked(const GridRows& jyoken, int col, int row, qint16 screenMode);

// Connective upkeep after a condition row was added as the active row.
void Set_AndOr(GridRows& jyoken);
// Connective repair after a row move ("U"/"D") or, with "U", after a deletion with row r the new active row.
void Set_AndOrLast(GridRows& jyoken, QChar direction, int r);

// The colour name of a field row: "GRN" for a calculated item (column 38 = 1), else "BLUE", the grid's own.
QString rowColorName(const GridRows& komoku, int row);

// The character repeated count times (count below 1 gives the empty text).
QString Str_Fill(int count, QChar character);
// 1 when the type code is not "00", else 0: the alignment of a new field (numbers right, the rest left).
qint16 Chk_00(const QString& typeCode);
// The display digits of a new field: decimals above 5 are cut to "05".
QString limitKeta(const QString& keta);

// The function keys F1 to F12 (index 0 to 11).
using KeyFlags = std::array<bool, 12>;
using KeyCaptions = std::array<QString, 12>;
KeyCaptions keyCaptions(qint16 screenMode);
// The keys that are on: full set (flag true) or the reduced set while a preview runs (flag false); with the
// full set group "0" loses F7 and F11 in search mode.
KeyFlags keyEnabled(qint16 screenMode, const QString& userLevel, bool full);

}  // namespace Kensak
