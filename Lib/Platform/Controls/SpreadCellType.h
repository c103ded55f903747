#pragma once
// The kind of a grid cell and its settings, as the grid's cell-type properties describe it.
#include <QStringList>
#include <Qt>

#include "Platform/Controls/TextRules.h"

namespace Controls {

struct SpreadCellType {
  enum class Kind { Edit, Integer, Float, ComboBox, CheckBox, Button, StaticText };

  Kind kind = Kind::Edit;
  // Edit: at most this many characters may be typed (the grid's default of 60), kinds and case, and for a cell
  // whose text goes into a server's text column, at most its bytes.
  TextRules text{60, CharKinds::Any, CharCase::Unchanged};
  // Integer and Float.
  double minimum = -99999999.0;
  double maximum = 99999999.0;
  int decimals = 2;  // Float only
  bool separators = false;
  // ComboBox: the items, chosen from the list only.
  QStringList items;
  // Button: the caption when the cell itself holds no text.
  QString caption;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

  static SpreadCellType edit(int maxLength = 60, CharKinds kinds = CharKinds::Any,
                             CharCase charCase = CharCase::Unchanged, int maxBytes = 0);
  static SpreadCellType integer(double minimum, double maximum);
  static SpreadCellType number(double minimum, double maximum, int decimals, bool separators = false);
  // The list is one text with the items separated by tab characters, as the grid's list property takes it.
  static SpreadCellType comboBox(const QString& tabSeparatedItems);
  static SpreadCellType checkBox();
  static SpreadCellType button(const QString& caption = {});
  static SpreadCellType staticText();

  bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
  int shownDecimals() const { return kind == Kind::Float ? decimals : 0; }
  bool operator==(const SpreadCellType&) const = default;
};

// The stored value of a cell of this kind for a text written by code or typed: numbers are parsed and
// rounded to the cell's decimals (a text that is no number leaves the cell empty), combo texts become the
// index of the matching item (no choice when none matches), check boxes
// become "1" for a non-zero number and "0" otherwise.
QString storedFromText(const SpreadCellType& type, const QString& text);
// The stored value for a value written by code: a combo takes an item index (out of range = no choice);
// the other kinds take the value as they take a text.
QString storedFromValue(const SpreadCellType& type, const QString& value);
// What the grid's Text gives for a stored value: the shown number, the combo item's text, "1"/"0".
QString textOf(const SpreadCellType& type, const QString& stored);
// What the grid's Value gives: the plain number, the combo index ("-1" when nothing is chosen), "1"/"0".
QString valueOf(const SpreadCellType& type, const QString& stored);
// The chosen item of a combo cell, -1 when none.
int comboIndexOf(const SpreadCellType& type, const QString& stored);

}  // namespace Controls
