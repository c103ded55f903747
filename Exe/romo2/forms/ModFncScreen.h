#pragma once
// The shared helpers of the main program that work on widgets.
#include "PreviewWork/PageLists.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace ModFnc {

// The list's tool tip becomes the text of its current item ("" without one).
void SetListToolTip(QListWidget& list);
void SetListToolTip(QComboBox& list);

// Appends the items of a fixed list, each with its code as the item's data.
void addListItems(QComboBox& list, std::span<const PageLists::ListItem> items);

// The command buttons of a dialog in a row on its right, in the given order; each goes into buttons under its
// index and calls click with it. Enter presses none of them by default.
QHBoxLayout* commandButtonRow(QWidget& owner, std::initializer_list<std::pair<int, QString>> captions,
                              std::map<int, QPushButton*>& buttons, const std::function<void(int)>& click);

}  // namespace ModFnc
