#pragma once
// The time input of the screens: "hh:nn:ss" in 24 hours, and an empty (null) value. A time is typed with colons
// ("9:30", "09:30:15") or as its digits alone ("0930", "093015").
#include <QTime>
#include <QVariant>

#include <optional>

#include "Platform/Controls/InputBase.h"

class QLineEdit;

namespace Controls {

class TimeInput : public InputBase {
  Q_OBJECT

 public:
  explicit TimeInput(QWidget* parent = nullptr);

  // The time, or a null QVariant when the input is empty.
  QVariant Value() const;
  // A QTime or QDateTime, a text such as "07:08:09", "7:08" or "2024-03-05 07:08:09", or null / empty text.
  // A text that is no time clears the input.
  void setValue(const QVariant& value);
  void Clear() { setValue(QVariant()); }
  QString Text() const;

  // The time a typed text stands for: hours and minutes with or without seconds, separated by colons, or as four
  // or six digits; none for any other text or a time that does not exist.
  static std::optional<QTime> parse(const QString& text);

 signals:
  // The typed text is no time. A handler that sets `handled` leaves the value as it has made it; otherwise the
  // input goes back to its last valid value.
  void InvalidRange(bool& handled);

 protected:
  bool takeTyped() override;

 private:
  void show();

  QLineEdit* m_line;
  QTime m_value;
};

}  // namespace Controls
