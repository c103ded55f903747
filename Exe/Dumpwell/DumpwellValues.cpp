#include "Dumpwell/DumpwellValues.h"

#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"

const QString DumpwellValues::Title = QStringLiteral("設定情報出力");

DumpwellValues::DumpwellValues() {
  message().setMsgTitle(Title);
  errorProcess().setMsgTitle(Title);
}

StoreContext DumpwellValues::storeContext() const {
  StoreContext store;
  store.DbMode = DBMode;
  store.DbObject = DataBase;
  return store;
}
