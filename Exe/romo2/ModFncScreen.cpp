#include "romo2/ModFncScreen.h"

#include <QListWidget>

namespace ModFnc {

void SetListToolTip(QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  list.setToolTip(item ? item->text() : QString());
}

}  // namespace ModFnc
