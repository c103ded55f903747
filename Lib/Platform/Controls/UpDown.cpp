/*
 * A spin box used only for its arrows. Each step reads the number the buddy shows, clamps it to
 * the spinner's range and writes the result to both. The range setters copy the range to the
 * buddy.
 */
#include "Platform/Controls/UpDown.h"

#include <QLineEdit>

#include <algorithm>

#include "Platform/Controls/NumberInput.h"
#include "Platform/Vb/VbConvert.h"

namespace Controls {

UpDown::UpDown(QWidget* parent) : QSpinBox(parent) {
  // Only the arrows show; the buddy displays the number.
  lineEdit()->hide();
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setFixedWidth(18);
  setRange(0, 100);
}

UpDown* UpDown::attachedTo(NumberInput* box, int min, int max, int step) {
  auto* spin = new UpDown(box->parentWidget());
  spin->setMin(min);
  spin->setMax(max);
  spin->setIncrement(step);
  spin->setBuddy(box);
  spin->setFixedHeight(box->sizeHint().height());
  return spin;
}

void UpDown::setBuddy(NumberInput* buddy) {
  m_buddy = buddy;
  syncBuddyRange();
}

void UpDown::setMin(int value) {
  setMinimum(value);
  syncBuddyRange();
}

void UpDown::setMax(int value) {
  setMaximum(value);
  syncBuddyRange();
}

void UpDown::syncBuddyRange() {
  if (m_buddy == nullptr) return;
  m_buddy->setMinValue(minimum());
  m_buddy->setMaxValue(maximum());
}

void UpDown::stepBy(int steps) {
  // The arrows step from what the box shows, typed but not yet left included.
  double base = value();
  if (m_buddy != nullptr && Vb::isNumeric(m_buddy->Text())) base = Vb::val(m_buddy->Text());
  // The base is truncated before stepping. With base 7.9, increment 5, one step up and range
  // 0..10: 7 + 5 = 12 is clamped to 10.
  const int next = std::clamp(static_cast<int>(base) + steps * singleStep(), minimum(), maximum());
  setValue(next);
  if (m_buddy != nullptr) m_buddy->setValue(next);
  emit Change();
}

// Both arrows stay enabled even at a bound; the clamp keeps the value in range.
QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void UpDown::focusInEvent(QFocusEvent* event) {
  QSpinBox::focusInEvent(event);
  emit GotFocus();
}

}  // namespace Controls
