#pragma once
// The program-wide values of the definition output program: what the start-up opened, the service objects
// every part shares (one per class, made on first use), the definition of the title being written out and the
// titles chosen for the run.
#include "Dumpwell/DsinStores.h"
#include "Platform/Db/OraDatabase.h"
#include "TitleStore/StoreContext.h"

#include <QString>

#include <memory>
#include <vector>

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
}  // namespace Common

class DumpwellValues {
 public:
  DumpwellValues();
  ~DumpwellValues();
  DumpwellValues(const DumpwellValues&) = delete;
  DumpwellValues& operator=(const DumpwellValues&) = delete;

  // "設定情報出力": the caption of every message and error box.
  static const QString Title;

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();
  // Reports a run-time error through ErrDisp with the number as ErrorCode (a number too wide for it, a
  // provider's, in the form that holds it).
  void reportError(qint64 number, const QString& moduleName);

  QString UID;
  QString PWD;
  // The service name (Oracle) or the database name (SQL Server, after the server was split off).
  QString DBN;
  QString serverName;
  QString UserName;
  std::shared_ptr<Db::OraSession> session;
  // DBMode and the open database (DataBase) that every statement goes through.
  StoreContext store;

  DsinStores stores;
  // The titles of the current run, in the screen's order from top to bottom.
  std::vector<DsinSelRec> DsinSelTbl;

 private:
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
};
