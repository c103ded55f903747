#pragma once
// The part of the start that needs widgets: the logon of interactive use through the selection component.
#include "romo2/ModMain.h"

namespace ModMain {

class SelectionLogon : public LogonScreen {
 public:
  bool selectConnection(ProgramValues& values) override;
};

}  // namespace ModMain
