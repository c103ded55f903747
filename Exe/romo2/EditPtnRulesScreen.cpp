/*
 * Builds and drives the number boxes and option groups of the format dialogs. The two factories
 * take their limits from MaxDigits and MaxDecimals. stepDecimals works on a counter that the
 * caller passes in and must store back from its result.
 */
#include "romo2/EditPtnRulesScreen.h"

#include "romo2/EditPtnRules.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Vb/VbConvert.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSizePolicy>

namespace EditPtnRules {

Controls::NumberInput* makeDigitsBox(QWidget* parent) {
  auto* box = new Controls::NumberInput(parent);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  box->setFormat(QStringLiteral("####0"));
  box->setMinValue(0);
  box->setMaxValue(MaxDigits);
  box->setClampOnExit(true);
  return box;
}

Controls::NumberInput* makeDecimalsBox(QWidget* parent) {
  auto* box = new Controls::NumberInput(parent);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  box->setFormat(QStringLiteral("0"));
  box->setMinValue(0);
  box->setMaxValue(MaxDecimals);
  box->setClampOnExit(true);
  return box;
}

QString valueText(const Controls::NumberInput& box) {
  const QVariant value = box.Value();
  // A box with no value gives an empty text rather than "0".
  return value.isNull() ? QString() : Vb::cStr(value.toDouble());
}

int stepDecimals(Controls::NumberInput& box, int counter, bool up) {
  // A typed value above the maximum is cleared first; the box then takes the counter, so the
  // arrows step from the counter and not from the text.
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
  // Exclusivity is turned off while the buttons change, because an exclusive group keeps one
  // button checked; with index -1 no id matches, so every button ends off.
  group.setExclusive(false);
  const QList<QAbstractButton*> buttons = group.buttons();
  for (QAbstractButton* button : buttons) button->setChecked(group.id(button) == index);
  group.setExclusive(true);
}

}  // namespace EditPtnRules
