#pragma once
// The display format controls that the display format dialog and the totals dialog share: the digits and
// decimals boxes held to what the format stores, the decimals arrows, and option groups that may have none on.
#include <QString>

#include <array>
#include <functional>
#include <span>

class QButtonGroup;
class QHBoxLayout;
class QRadioButton;
class QToolButton;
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

// A row of options, option i with caption i and id i in a new group of the parent.
QHBoxLayout* optionRow(QWidget* parent, std::span<const QString> captions, std::span<QRadioButton*> options,
                       QButtonGroup*& group);
// The rounding options "四捨五入", "切上げ", "切捨て" and the alignment options "右詰め", "左詰め".
inline const std::array<QString, 3> RoundingCaptions{QStringLiteral("四捨五入"), QStringLiteral("切上げ"),
                                                     QStringLiteral("切捨て")};
inline const std::array<QString, 2> AlignmentCaptions{QStringLiteral("右詰め"), QStringLiteral("左詰め")};
// The up (0) and down (1) arrows beside the decimals box; a press calls click with its index.
QHBoxLayout* decimalsArrows(QWidget* parent, std::array<QToolButton*, 2>& arrows,
                            const std::function<void(int)>& click);

// Turns option index of the group on; -1 turns every option off.
void setOption(QButtonGroup& group, int index);

}  // namespace EditPtnRules
