#pragma once
// The program-wide values of the definition output program: those of the transfer programs (the login, the
// open database, the service objects), the definition of the title being written out and the titles chosen
// for the run.
#include "Dumpwell/DsinStores.h"
#include "TitlePick/TransferValues.h"
#include "TitleStore/StoreContext.h"

#include <QString>

#include <vector>

class DumpwellValues : public TransferValues {
 public:
  // "設定情報出力": the program's window title and the caption of its message and error boxes.
  static const QString Title;

  DumpwellValues();

  // The dialect and the open database as the title store's readers take them.
  StoreContext storeContext() const;

  DsinStores stores;
  // The titles of the current run, in the screen's order from top to bottom.
  std::vector<DsinSelRec> DsinSelTbl;
};
