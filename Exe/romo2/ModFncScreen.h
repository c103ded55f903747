#pragma once
// The shared helpers of the main program that work on widgets.
class QListWidget;

namespace ModFnc {

// The list's tool tip becomes the text of its current item ("" without one).
void SetListToolTip(QListWidget& list);

}  // namespace ModFnc
