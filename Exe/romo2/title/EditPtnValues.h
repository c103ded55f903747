#pragma once
// The values the display format dialog exchanges with the search screen, filled from the field row before the
// dialog opens and written back into it after it closed, whichever button closed it.
#include <QString>

struct EditPtnValues {
  QString EditPtnKNmme;   // catalogue field name
  QString EditPtnDspNm;   // display name; empty = the catalogue name
  QString EditPtnDspPos;  // "0" right, "1" left
  QString EditPtnKType;   // type code K_TYPE
  QString EditPtnKetaI;   // display digits, five characters
  QString EditPtnKetaD;   // display decimals, two characters
  QString EditPtnKKetaI;  // catalogue digits
  QString EditPtnKKetaD;  // catalogue decimals
  QString EditPtnTrcFlg;  // rounding code "3", "2", "1"
  QString EditPtnNo;      // edit pattern index 0..8
};
