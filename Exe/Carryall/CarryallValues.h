#pragma once
// The program-wide values of Carryall: the transfer programs' start-up values, the program's folder (where the
// template lies), the title selection of the last run and the transfer file of the run.
#include "Platform/Vb/VbCurrency.h"
#include "TitlePick/TransferValues.h"

#include <QString>

#include <optional>
#include <vector>

// One title of a selection, in grid order.
struct PtnSelRec {
  // Import: 1 when the row is ticked.
  qint16 check = 0;
  // The owner as the database or the file holds it (the user's name).
  QString USER_ID;
  // Import: 0 skip, 1 overwrite, for a title whose name the target user owns.
  qint16 mode = 0;
  // Import: none when the file's text is no title number (the run shows the row's error).
  std::optional<Vb::Currency> PTN_NO;
  QString PTN_NM;
};

class CarryallValues : public TransferValues {
 public:
  QString programFolder;
  // Elements 1 to n of the selection are PtnSelTbl[0] to PtnSelTbl[n - 1].
  std::vector<PtnSelRec> PtnSelTbl;
  // The output file of the export run, put in place only by a run that succeeded; the file the import reads.
  QString outputFile;
  QString transferFile;
};
