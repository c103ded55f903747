/*
 * Small widget helpers: each tool tip repeats the text of the current entry and is emptied when
 * none is current, and addListItems fills a combo box from a fixed item table.
 */
#include "romo2/ModFncScreen.h"

#include <QComboBox>
#include <QListWidget>

namespace ModFnc {

void SetListToolTip(QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  list.setToolTip(item ? item->text() : QString());
}

void SetListToolTip(QComboBox& list) { list.setToolTip(list.currentIndex() >= 0 ? list.currentText() : QString()); }

void addListItems(QComboBox& list, std::span<const PageLists::ListItem> items) {
  for (const PageLists::ListItem& item : items) list.addItem(item.text.toString(), item.value);
}

}  // namespace ModFnc
