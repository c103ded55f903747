#pragma once
// The logon of the parameter maintenance program through the selection component's dialog.
#include "Tunedesk/modMain.h"

#include <memory>

class DBSelLogon;

class SelectionLogon : public modMain::LogonDialog {
 public:
  SelectionLogon();
  ~SelectionLogon() override;
  bool DBGatepickShow(TunedeskValues& values) override;

 private:
  // Made on first use and kept for the process, as the component's other services are.
  std::unique_ptr<DBSelLogon> m_logon;
};
