#include "Platform/Controls/UpDown.h"

#include <QLineEdit>

#include <algorithm>

#include "Platform/Controls/NumberInput.h"

namespace Controls {

UpDown::UpDown(QWidget* parent) : QSpinBox(parent) {
  lineEdit()->hide();
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setFixedWidth(18);
  setRange(0, 100);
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
  double base = value();
  if (m_buddy != nullptr && !m_buddy->Value().isNull()) base = m_buddy->Value().toDouble();
  const int next = std::clamp(static_cast<int>(base) + steps * singleStep(), minimum(), maximum());
  setValue(next);
  if (m_buddy != nullptr) m_buddy->setValue(next);
  emit Change();
}

QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void UpDown::focusInEvent(QFocusEvent* event) {
  QSpinBox::focusInEvent(event);
  emit GotFocus();
}

}  // namespace Controls
