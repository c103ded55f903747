#pragma once
// The logon of a start without switches, through the selection component's dialog.
#include "Rowkeep/modMain.h"

#include <memory>

class DBSelLogon;

class SelectionLogon : public modMain::LogonDialog {
 public:
  SelectionLogon();
  ~SelectionLogon() override;
  bool DBGatepickShow(RowkeepValues& values) override;

 private:
  // Made on first use and kept for the process; it keeps the connection it opened for its own check.
  std::unique_ptr<DBSelLogon> m_logon;
};
