#pragma once
// The date input of the screens: "yyyy/mm/dd" or "yyyy/mm", a range (100/01/01 to 9999/12/31 unless set),
// and an empty (null) value.
#include <QDate>
#include <QVariant>

#include <optional>

#include "Platform/Controls/InputBase.h"

class QLineEdit;

namespace Controls {

class DateInput : public InputBase {
  Q_OBJECT

 public:
  enum class DateFormat { YearMonthDay, YearMonth };

  explicit DateInput(QWidget* parent = nullptr);

  DateFormat format() const { return m_format; }
  void setFormat(DateFormat format);
  QDate MinDate() const { return m_min; }
  void setMinDate(const QDate& date) { m_min = date; }
  QDate MaxDate() const { return m_max; }
  void setMaxDate(const QDate& date) { m_max = date; }
  // The date, or a null QVariant when the input is empty. A year-month input keeps the day it was given.
  QVariant Value() const;
  // A QDate or QDateTime, a text such as "2024/03/05", "2024/03", "20240305" or "2024-03-05 07:08:09",
  // or null / empty text for no date. A text that is no date clears the input.
  void setValue(const QVariant& value);
  void Clear() { setValue(QVariant()); }
  QString Text() const;

  // The text of a date in an input format, and the date a typed text stands for.
  static QString textOf(const QDate& date, DateFormat format);
  static std::optional<QDate> parse(const QString& text, DateFormat format);

 signals:
  // The typed date is not a date or lies outside the range. A handler that sets `handled` leaves the value
  // as it has made it; otherwise the input goes back to its last valid value.
  void InvalidRange(bool& handled);

 protected:
  bool takeTyped() override;

 private:
  void show();

  QLineEdit* m_line;
  DateFormat m_format = DateFormat::YearMonthDay;
  QDate m_min{100, 1, 1};
  QDate m_max{9999, 12, 31};
  QDate m_value;
};

}  // namespace Controls
