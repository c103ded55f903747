#include "Dumpwell/DumpwellValues.h"

const QString DumpwellValues::Title = QStringLiteral("設定情報出力");

DumpwellValues::DumpwellValues() { setBoxTitle(Title); }

StoreContext DumpwellValues::storeContext() const {
  StoreContext store;
  store.DbMode = DBMode;
  store.DbObject = DataBase;
  return store;
}
