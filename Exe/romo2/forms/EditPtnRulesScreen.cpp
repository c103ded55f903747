#include "romo2/forms/EditPtnRulesScreen.h"

#include "romo2/title/EditPtnRules.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Vb/VbConvert.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QSizePolicy>

namespace EditPtnRules {

namespace {

Controls::NumberInput* makeBox(QWidget* parent, const QString& format, int maximum) {
  auto* box = new Controls::NumberInput(parent);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  box->setFormat(format);
  box->setMinValue(0);
  box->setMaxValue(maximum);
  box->setClampOnExit(true);
  return box;
}

}  // namespace

Controls::NumberInput* makeDigitsBox(QWidget* parent) { return makeBox(parent, QStringLiteral("####0"), MaxDigits); }

Controls::NumberInput* makeDecimalsBox(QWidget* parent) { return makeBox(parent, QStringLiteral("0"), MaxDecimals); }

QHBoxLayout* optionRow(QWidget* parent, std::span<const QString> captions, std::span<QRadioButton*> options,
                       QButtonGroup*& group) {
  group = new QButtonGroup(parent);
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i] = new QRadioButton(captions[i], parent);
    group->addButton(options[i], static_cast<int>(i));
    row->addWidget(options[i]);
  }
  return row;
}

QHBoxLayout* decimalsArrows(QWidget* parent, std::array<QToolButton*, 2>& arrows,
                            const std::function<void(int)>& click) {
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    arrows[i] = new QToolButton(parent);
    arrows[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
    row->addWidget(arrows[i]);
    QObject::connect(arrows[i], &QToolButton::clicked, parent, [click, i] { click(static_cast<int>(i)); });
  }
  return row;
}

QString valueText(const Controls::NumberInput& box) {
  const QVariant value = box.Value();
  return value.isNull() ? QString() : Vb::cStr(value.toDouble());
}

int stepDecimals(Controls::NumberInput& box, int counter, bool up) {
  if (Vb::val(box.Text()) > MaxDecimals) box.setValue(0);
  if (up) {
    if (counter < MaxDecimals) ++counter;
  } else if (counter > 0) {
    --counter;
  }
  box.setValue(counter);
  box.setFocus();
  return counter;
}

void setOption(QButtonGroup& group, int index) {
  group.setExclusive(false);
  const QList<QAbstractButton*> buttons = group.buttons();
  for (QAbstractButton* button : buttons) button->setChecked(group.id(button) == index);
  group.setExclusive(true);
}

}  // namespace EditPtnRules
