#include "Platform/Controls/TimeInput.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <optional>

namespace Controls {

TimeInput::TimeInput(QWidget* parent) : InputBase(parent), m_line(new QLineEdit(this)) {
  m_line->setFrame(false);
  // The digits of a time alone, or hours, minutes and seconds with colons between.
  const QRegularExpression typed(QStringLiteral(R"(\d{0,6}|\d{1,2}:\d{0,2}(?::\d{0,2})?)"));
  m_line->setValidator(new QRegularExpressionValidator(typed, m_line));
  setEditor(m_line);
  connect(m_line, &QLineEdit::textEdited, this, &TimeInput::Change);
}

QVariant TimeInput::Value() const { return m_value.isValid() ? QVariant(m_value) : QVariant(); }

QString TimeInput::Text() const { return m_line->text(); }

namespace {

// Hours, minutes and seconds separated by colons at the end of a text, as typed or as a stored date and time.
const QRegularExpression& separatedTime() {
  static const QRegularExpression shape(QStringLiteral(R"((?:^|\s)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
  return shape;
}

std::optional<QTime> timeOf(const QRegularExpressionMatch& m) {
  if (!m.hasMatch()) return std::nullopt;
  const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  if (!time.isValid()) return std::nullopt;
  return time;
}

}  // namespace

std::optional<QTime> TimeInput::parse(const QString& text) {
  static const QRegularExpression packed(QStringLiteral(R"(^\s*(\d{2})(\d{2})(\d{2})?\s*$)"));
  const auto m = separatedTime().match(text);
  return timeOf(m.hasMatch() ? m : packed.match(text));
}

void TimeInput::setValue(const QVariant& value) {
  QTime next;
  if (value.typeId() == QMetaType::QTime) {
    next = value.toTime();
  } else if (value.typeId() == QMetaType::QDateTime) {
    next = value.toDateTime().time();
  } else if (!value.isNull()) {
    // A stored text carries its time with colons: its digits alone may be a date.
    next = timeOf(separatedTime().match(value.toString())).value_or(QTime());
  }
  const bool changed = next != m_value;
  m_value = next;
  show();
  if (changed) emit Change();
}

void TimeInput::show() { m_line->setText(m_value.isValid() ? m_value.toString(QStringLiteral("HH:mm:ss")) : QString()); }

bool TimeInput::takeTyped() {
  const QString typed = m_line->text().trimmed();
  if (typed.isEmpty()) {
    setValue(QVariant());
    return true;
  }
  if (const auto time = parse(typed)) {
    setValue(*time);
    return true;
  }
  bool handled = false;
  emit InvalidRange(handled);
  show();
  return false;
}

}  // namespace Controls
