#include "Platform/Controls/DateInput.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <optional>

namespace Controls {

DateInput::DateInput(QWidget* parent) : InputBase(parent), m_line(new QLineEdit(this)) {
  m_line->setFrame(false);
  m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), m_line));
  setEditor(m_line);
  connect(m_line, &QLineEdit::textEdited, this, &DateInput::Change);
}

void DateInput::setFormat(DateFormat format) {
  m_format = format;
  show();
}

QVariant DateInput::Value() const { return m_value.isValid() ? QVariant(m_value) : QVariant(); }

QString DateInput::Text() const { return m_line->text(); }

QString DateInput::textOf(const QDate& date, DateFormat format) {
  if (!date.isValid()) return {};
  QString text = QStringLiteral("%1/%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
  if (format == DateFormat::YearMonthDay) text += QStringLiteral("/%1").arg(date.day(), 2, 10, QLatin1Char('0'));
  return text;
}

std::optional<QDate> DateInput::parse(const QString& text, DateFormat format) {
  static const QRegularExpression separated(QStringLiteral(R"(^\s*(\d{1,4})[/-](\d{1,2})(?:[/-](\d{1,2}))?)"));
  static const QRegularExpression packed(QStringLiteral(R"(^\s*(\d{4})(\d{2})(\d{2})?\s*$)"));
  auto m = separated.match(text);
  if (!m.hasMatch()) m = packed.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const bool hasDay = !m.captured(3).isEmpty();
  if (format == DateFormat::YearMonthDay && !hasDay) return std::nullopt;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), hasDay ? m.captured(3).toInt() : 1);
  if (!date.isValid()) return std::nullopt;
  return date;
}

void DateInput::setValue(const QVariant& value) {
  QDate next;
  if (value.typeId() == QMetaType::QDate) {
    next = value.toDate();
  } else if (value.typeId() == QMetaType::QDateTime) {
    next = value.toDateTime().date();
  } else if (!value.isNull()) {
    // A stored text carries a day even where the input shows only year and month.
    next = parse(value.toString(), DateFormat::YearMonth).value_or(QDate());
  }
  const bool changed = next != m_value;
  m_value = next;
  show();
  if (changed) emit Change();
}

void DateInput::show() { m_line->setText(textOf(m_value, m_format)); }

bool DateInput::takeTyped() {
  const QString typed = m_line->text().trimmed();
  if (typed == textOf(m_value, m_format)) return true;
  if (typed.isEmpty()) {
    setValue(QVariant());
    return true;
  }
  const auto date = parse(typed, m_format);
  if (date && *date >= m_min && *date <= m_max) {
    setValue(*date);
    return true;
  }
  bool handled = false;
  emit InvalidRange(handled);
  show();
  return false;
}

}  // namespace Controls
