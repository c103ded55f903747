#pragma once
// The message service of a process without a screen: every box becomes an event-log entry and takes its
// default answer at once, so a run without a screen can never wait on a box no one sees.
#include "Platform/Ui/MessageService.h"

namespace Ui {

class HeadlessMessageService final : public MessageService {
 public:
  // Logs "<title>: <text>" with the event type of the icon and returns the default button's answer.
  int show(const MessageRequest& request, QWidget* parent) override;
  // No one can choose: the dialog counts as cancelled.
  QString chooseFile(const FileDialogRequest& request, QWidget* parent) override;
};

}  // namespace Ui
