#pragma once
// The display format controls that the display format dialog and the totals dialog share: the digits and
// decimals boxes held to what the format stores, the decimals arrows, and option groups that may have none on.
#include <QString>

class QButtonGroup;
class QWidget;

namespace Controls {
class NumberInput;
}

namespace EditPtnRules {

// The display digits box: at most five digits, nothing else can be typed.
Controls::NumberInput* makeDigitsBox(QWidget* parent);
// The decimals box: one digit; leaving it holds the value within 0..MaxDecimals.
Controls::NumberInput* makeDecimalsBox(QWidget* parent);

// The box's value as text; "" when it holds none.
QString valueText(const Controls::NumberInput& box);

// An arrow beside the decimals box (up or down) on the counter: a box above the maximum first becomes 0; the
// counter steps within 0..MaxDecimals; the box takes the counter and the focus. Typing leaves the counter.
int stepDecimals(Controls::NumberInput& box, int counter, bool up);

// Turns option index of the group on; -1 turns every option off.
void setOption(QButtonGroup& group, int index);

}  // namespace EditPtnRules
