#pragma once
// The values the totals dialog exchanges with the search screen.
#include <QString>

struct HWSetValues {
  qint16 HWSetTab = 0;   // 0 vertical total, 1 calculated item
  qint16 HWSetBtn = 0;   // out: 0 nothing changed, 1 set, 2 the total was deleted
  qint16 HWSetEdit = 0;  // 1 an existing entry, 0 a new one; on the calculated-item tab "新規"/"変更" set it
  // Vertical total: index in the title's totals of the edited one; VSumCnt + 1 for a new one, which "設　定"
  // appends (with number 0, for the screen to number) at the level of the active total column.
  qint16 VSumIdx = 0;
  // Calculated item.
  QString YokoDspNm;
  QString YokoFldType;  // out "1"
  QString YokoSeq;      // for the screen's own use
  QString YokoCndFlg;   // in: empty when the item is not among the conditions; out "1" add to them, "0" not
  QString YokoDspPos;   // "0" right, "1" left
  QString YokoKetaI;    // display digits: in five characters, out as the box holds them
  QString YokoKetaD;    // decimals
  QString YokoTrcFlg;   // "3" round half up, "2" round up, "1" truncate, out "0" none
  QString YokoEditPtn;  // pattern index 0..3
  QString YokoCalStr;   // calculation text
};
