#pragma once
// The named input checks of the search screen over its grids, without widgets: each gives the message the
// screen shows when it refuses, and the cell the cursor goes to when the check names one.
#include "romo2/title/KensakGrid.h"
#include "TitleStore/PtnData.h"

#include <QString>
#include <QStringList>

namespace Kensak {

struct Grids;

struct CheckResult {
  bool passed = true;
  QString message;
  // The cell to make active after a refusal; 0 for none.
  int col = 0;
  int row = 0;

  static CheckResult refuse(const QString& text, int col = 0, int row = 0) { return {false, text, col, row}; }
};

// What the checks read besides the grids.
struct CheckContext {
  const Grids& grids;
  const PrnRec& prnSet;
  // The table number of the current item of the table list; -1 when the list has no current item.
  int currentTable = -1;
  // Whether the join source and target field lists have a current item.
  bool joinSourceChosen = false;
  bool joinTargetChosen = false;
};

// The checks F1, F6, F7 and F8 run, in order; F6 to F8 add "MAXDISPCHK".
QStringList outputChecks(int key);

// The check named by key; a key that names no check passes.
CheckResult IN_CHK(const QString& key, const CheckContext& context);
// The two checks of the join list and grid: "TBLSU" with the number of tables now selected in the join
// table list, "LCNT" with the join grid's rows.
CheckResult IN_CHK_JOIN(const QString& key, int selectedTables, const GridRows& join);
// The value check of one condition row by the field's type code. Both values and the order of a range are
// examined, wherever the cursor stands; a refusal names the row's first value cell, or the second when that
// holds the fault.
CheckResult Chk_JyokenType(const GridRows& jyoken, int row);

// Deletion guards: true when the active row must not be deleted.
bool Chk_KomokuDel(const Grids& grids);
bool Chk_JoinDel(const Grids& grids);
// True when a calculated item's text refers to the field of row (whole references only: "V1" is not in "V12").
bool Chk_YokoRef(const GridRows& komoku, int row);

}  // namespace Kensak
