/*
 * A spinner of two arrow buttons tied to a NumberInput. Each click reads the box's text, adds or
 * subtracts one, and writes the result back kept within m_min to m_max. setRange gives the box the
 * same range.
 */
#include "Preview/Forms/UpDown.h"

#include "Platform/Controls/NumberInput.h"
#include "Platform/Vb/VbConvert.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(Controls::NumberInput* buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  auto* arrows = new QVBoxLayout(this);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  for (QToolButton* arrow : {m_up, m_down}) {
    arrow->setFixedSize(16, 11);
    // The arrows take no focus, so clicking them leaves the focus in the box.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrows->addWidget(arrow);
  }
  connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
  connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
  m_buddy->setSpin(true);
  m_buddy->setClampOnExit(true);
}

void UpDown::setRange(int min, int max) {
  m_min = min;
  m_max = max;
  m_buddy->setMinValue(min);
  m_buddy->setMaxValue(max);
}

void UpDown::step(int direction) {
  const double value = Vb::val(m_buddy->Text());
  // The cast drops the fraction, so 12.7 steps up to 13; with a range of 10 to 50, 50 stays 50.
  // std::clamp needs m_min no greater than m_max.
  m_buddy->setValue(std::clamp(static_cast<int>(value) + direction, m_min, m_max));
}
