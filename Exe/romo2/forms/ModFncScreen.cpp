#include "romo2/forms/ModFncScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace ModFnc {

void SetListToolTip(QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  list.setToolTip(item ? item->text() : QString());
}

void SetListToolTip(QComboBox& list) { list.setToolTip(list.currentIndex() >= 0 ? list.currentText() : QString()); }

void addListItems(QComboBox& list, std::span<const PageLists::ListItem> items) {
  for (const PageLists::ListItem& item : items) list.addItem(item.text.toString(), item.value);
}

QHBoxLayout* commandButtonRow(QWidget& owner, std::initializer_list<std::pair<int, QString>> captions,
                              std::map<int, QPushButton*>& buttons, const std::function<void(int)>& click) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [index, caption] : captions) {
    auto* button = new QPushButton(caption, &owner);
    buttons[index] = button;
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &owner, [click, i = index] { click(i); });
  }
  return row;
}

}  // namespace ModFnc
