#include "Platform/Controls/SettleTyping.h"

#include <QWidget>

#include "Platform/Controls/InputBase.h"
#include "Platform/Controls/SpreadGrid.h"

namespace Controls {

bool settleTyping(QWidget& window) {
  // The window's focus stays where the user left it while a box or another program has the keyboard.
  for (QWidget* widget = window.focusWidget(); widget != nullptr && widget != &window;
       widget = widget->parentWidget()) {
    if (auto* input = qobject_cast<InputBase*>(widget)) return input->settle();
    if (auto* grid = qobject_cast<SpreadGrid*>(widget)) {
      grid->settle();
      return true;
    }
  }
  return true;
}

}  // namespace Controls
