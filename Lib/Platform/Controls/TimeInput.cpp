#include "Platform/Controls/TimeInput.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <optional>

namespace Controls {

TimeInput::TimeInput(QWidget* parent) : InputBase(parent), m_line(new QLineEdit(this)) {
  m_line->setFrame(false);
  m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:]{0,8}")), m_line));
  setEditor(m_line);
  connect(m_line, &QLineEdit::textEdited, this, &TimeInput::Change);
}

QVariant TimeInput::Value() const { return m_value.isValid() ? QVariant(m_value) : QVariant(); }

QString TimeInput::Text() const { return m_line->text(); }

std::optional<QTime> TimeInput::parse(const QString& text) {
  static const QRegularExpression shape(QStringLiteral(R"((?:^|\s)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)"));
  const auto m = shape.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  if (!time.isValid()) return std::nullopt;
  return time;
}

void TimeInput::setValue(const QVariant& value) {
  QTime next;
  if (value.typeId() == QMetaType::QTime) {
    next = value.toTime();
  } else if (value.typeId() == QMetaType::QDateTime) {
    next = value.toDateTime().time();
  } else if (!value.isNull()) {
    next = parse(value.toString()).value_or(QTime());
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
  // A typed text that is no time leaves the last valid time.
  const auto time = parse(typed);
  if (time) setValue(*time);
  show();
  return time.has_value();
}

}  // namespace Controls
