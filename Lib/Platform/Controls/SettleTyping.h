#pragma once
// What the user is typing in a window, taken as the value of its box for a command that reads the box while the
// focus stays in it (a function key, Enter): the command then reads what the box shows.
class QWidget;

namespace Controls {

// Settles the control of the window that holds the keyboard: an entered field runs its leave check
// (InputBase::settle), a grid hands the text of its open cell editor to the cell (SpreadGrid::settle). False when
// the field's check refused what was typed.
bool settleTyping(QWidget& window);

}  // namespace Controls
