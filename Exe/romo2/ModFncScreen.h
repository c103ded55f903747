#pragma once
// The shared helpers of the main program that work on widgets.
#include "PreviewWork/PageLists.h"

#include <span>

class QComboBox;
class QListWidget;

namespace ModFnc {

// The list's tool tip becomes the text of its current item ("" without one).
void SetListToolTip(QListWidget& list);
void SetListToolTip(QComboBox& list);

// Appends the items of a fixed list, each with its code as the item's data.
void addListItems(QComboBox& list, std::span<const PageLists::ListItem> items);

}  // namespace ModFnc
