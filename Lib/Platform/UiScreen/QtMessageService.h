#pragma once
// The message service that shows real Qt dialogs with the answers of the Windows message box.
#include "Platform/Ui/MessageService.h"

namespace Ui {

class QtMessageService final : public MessageService {
 public:
  int show(const MessageRequest& request, QWidget* parent) override;
  QString chooseFile(const FileDialogRequest& request, QWidget* parent) override;
};

// Makes the Qt service the one in force: programs call it once they know they have a screen.
void useScreenMessages();

}  // namespace Ui
