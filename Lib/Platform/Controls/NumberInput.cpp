/*
 * Builds a number field on a borderless, right-aligned QLineEdit. The format pattern sets how many
 * integer digits and decimals a validator allows to be typed, and the value is kept apart from the
 * text, as a double or null. showValue writes the value back as plain digits while the field is
 * entered, and through the display pattern otherwise. takeTyped, which InputBase runs on leaving
 * or settling, parses the text and then clamps it, empties it, or raises InvalidRange for it.
 */
#include "Platform/Controls/NumberInput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "Platform/Controls/NumberRules.h"
#include "Platform/Vb/VbFormat.h"

namespace Controls {

NumberInput::NumberInput(QWidget* parent) : InputBase(parent), m_line(new QLineEdit(this)) {
  m_line->setFrame(false);
  m_line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setEditor(m_line);
  connect(m_line, &QLineEdit::textEdited, this, &NumberInput::Change);
  applyShape();
}

void NumberInput::setFormat(const QString& pattern) {
  m_format = pattern;
  const PatternShape shape = patternShape(pattern);
  // A pattern with no integer places, such as ".00", still allows one integer digit.
  m_integerDigits = std::max(1, shape.integerDigits);
  m_decimals = shape.decimals;
  applyShape();
  showValue(entered());
}

void NumberInput::setDisplayFormat(const QString& pattern) {
  m_displayFormat = pattern;
  showValue(entered());
}

void NumberInput::setMinValue(double value) {
  m_min = value;
  applyShape();
}

void NumberInput::setMaxValue(double value) {
  m_max = value;
  applyShape();
}

QVariant NumberInput::Value() const { return m_value; }

QString NumberInput::Text() const { return m_line->text(); }

void NumberInput::setValue(const QVariant& value) {
  QVariant next;
  if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
    const auto n = value.typeId() == QMetaType::QString ? parseNumber(value.toString())
                                                        : std::optional<double>(value.toDouble());
    // The value is kept rounded to the field's decimals, so 3.14159 with 2 decimals becomes 3.14;
    // text that does not parse leaves the value null.
    if (n) next = plainNumber(*n, m_decimals).toDouble();
  }
  const bool changed = next != m_value;
  m_value = next;
  showValue(entered());
  if (changed) emit Change();
}

void NumberInput::applyShape() {
  // Example: a minimum of -10, 3 integer digits and 2 decimals give -?\d{0,3}(\.\d{0,2})?; with a
  // minimum of 0 or more, no minus sign can be typed.
  QString shape = m_min < 0 ? QStringLiteral("-?") : QString();
  shape += QStringLiteral("\\d{0,%1}").arg(m_integerDigits);
  if (m_decimals > 0) shape += QStringLiteral("(\\.\\d{0,%1})?").arg(m_decimals);
  const QValidator* old = m_line->validator();
  m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(shape), m_line));
  delete old;
}

void NumberInput::showValue(bool editing) {
  if (m_value.isNull()) {
    m_line->setText(QString());
    return;
  }
  const double v = m_value.toDouble();
  const QString display = m_displayFormat.section(QLatin1Char(';'), 0, 0);
  m_line->setText(editing || display.isEmpty() ? plainNumber(v, m_decimals) : Vb::format(v, display));
}

void NumberInput::entering() { showValue(true); }

bool NumberInput::takeTyped() {
  const QString typed = m_line->text();
  const auto n = parseNumber(typed);
  bool taken = true;
  if (m_clamp) {
    setValue(!n ? m_min : std::clamp(*n, m_min, m_max));
  } else if (!n) {
    setValue(QVariant());
  } else if (*n < m_min || *n > m_max) {
    const QVariant before = m_value;
    bool handled = false;
    emit InvalidRange(handled);
    // The old value is put back only when no handler claimed the event; taken is false either way,
    // so settle reports the refusal.
    if (!handled) setValue(before);
    taken = false;
  } else {
    setValue(*n);
  }
  showValue(entered());
  return taken;
}

bool NumberInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_line && m_spin && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      const auto n = parseNumber(m_line->text());
      const double base = n ? *n : (m_min > 0 ? m_min : 0.0);
      setValue(std::clamp(base + (key == Qt::Key_Up ? 1.0 : -1.0), m_min, m_max));
      showValue(true);
      return true;
    }
  }
  return InputBase::eventFilter(watched, event);
}

}  // namespace Controls
