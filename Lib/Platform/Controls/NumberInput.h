#pragma once
// The number input of the screens: digits and decimals from a format pattern such as "###0.00", a range,
// an empty (null) value, an optional spin by the arrow keys, and the check made when the focus leaves.
#include <QVariant>

#include "Platform/Controls/InputBase.h"

class QLineEdit;

namespace Controls {

class NumberInput : public InputBase {
  Q_OBJECT

 public:
  explicit NumberInput(QWidget* parent = nullptr);

  // The pattern gives the integer digits and decimals that can be typed; the display pattern (its first
  // section, in VB Format's terms) gives the text shown while the focus is elsewhere.
  QString Format() const { return m_format; }
  void setFormat(const QString& pattern);
  QString DisplayFormat() const { return m_displayFormat; }
  void setDisplayFormat(const QString& pattern);
  double MinValue() const { return m_min; }
  void setMinValue(double value);
  double MaxValue() const { return m_max; }
  void setMaxValue(double value);
  // The number as a double, or a null QVariant when the input is empty.
  QVariant Value() const;
  // A number, a numeric text, or null / empty text for no value. Raises Change when the value changes.
  void setValue(const QVariant& value);
  void Clear() { setValue(QVariant()); }
  QString Text() const;
  int decimals() const { return m_decimals; }

  // Up and Down step the value by one within the range.
  bool Spin() const { return m_spin; }
  void setSpin(bool on) { m_spin = on; }
  // On leaving: above the maximum gives the maximum, below the minimum or not a number gives the minimum,
  // with no InvalidRange. Without it an out-of-range value raises InvalidRange.
  bool clampOnExit() const { return m_clamp; }
  void setClampOnExit(bool on) { m_clamp = on; }

 signals:
  // The typed value is outside the range. A handler that sets `handled` leaves the value as it has made it;
  // otherwise the input goes back to its last valid value.
  void InvalidRange(bool& handled);

 protected:
  void entering() override;
  bool takeTyped() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValue(bool editing);
  void applyShape();

  QLineEdit* m_line;
  QString m_format;
  QString m_displayFormat;
  double m_min = -99999999.0;
  double m_max = 99999999.0;
  int m_integerDigits = 8;
  int m_decimals = 0;
  QVariant m_value;
  bool m_spin = false;
  bool m_clamp = false;
};

}  // namespace Controls
