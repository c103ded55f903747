#pragma once
// The formula editor's rows without the grid: each row an operand with the brackets around it and the operator
// after it, turned into the calculation text that titles store and into the check text the grammar judges.
#include "romo2/base/ModSub.h"

#include <QList>
#include <QString>

// The five cells of one row of the formula grid.
struct ShikiRow {
  QString open;     // column 1: the "(" before the operand
  QString caption;  // column 2: the operand as shown
  QString close;    // column 3: the ")" after the operand
  QString ope;      // column 4: the operator as shown, "＋", "－", "×" or "÷"
  QString code;     // column 5 (hidden): "V" + sequence, or the constant

  friend bool operator==(const ShikiRow&, const ShikiRow&) = default;
};

namespace CalShiki {

// The operator as the grid shows it ("+" gives "＋", "*" "×", "/" "÷"); "" for anything else.
QString shownOperator(const QString& stored);
// The operator as a calculation text holds it; "" for anything else.
QString storedOperator(const QString& shown);

// The rows of a token table, up to the first token without brackets, operand and operator.
QList<ShikiRow> rowsOf(const CalTokTbl& tokens);

// The calculation text: per row its "(", its operand code when it shows an operand, its ")" and its operator.
QString GetCalExp(const QList<ShikiRow>& rows);
// The same with every field operand written as the letter "V" alone.
QString GetCalExpSyntax(const QList<ShikiRow>& rows);
// True when the check text is a formula; a text of blanks only is the empty formula.
bool ChkCalExpSyntax(const QString& checkText);
// True when the rows may be stored: their check text passes and their calculation text is a formula too (a
// code that is no field reference or constant would not be).
bool acceptsRows(const QList<ShikiRow>& rows);

}  // namespace CalShiki
