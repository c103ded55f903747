#include "Platform/Controls/SpreadCellType.h"

#include "Platform/Controls/NumberRules.h"

namespace Controls {

SpreadCellType SpreadCellType::edit(int maxLength, CharKinds kinds, CharCase charCase, int maxBytes) {
  SpreadCellType t;
  t.text = TextRules{maxLength, kinds, charCase, maxBytes};
  return t;
}

SpreadCellType SpreadCellType::integer(double minimum, double maximum) {
  SpreadCellType t;
  t.kind = Kind::Integer;
  t.minimum = minimum;
  t.maximum = maximum;
  t.decimals = 0;
  t.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return t;
}

SpreadCellType SpreadCellType::number(double minimum, double maximum, int decimals, bool separators) {
  SpreadCellType t;
  t.kind = Kind::Float;
  t.minimum = minimum;
  t.maximum = maximum;
  t.decimals = decimals;
  t.separators = separators;
  t.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return t;
}

SpreadCellType SpreadCellType::comboBox(const QString& tabSeparatedItems) {
  SpreadCellType t;
  t.kind = Kind::ComboBox;
  t.items = tabSeparatedItems.split(QLatin1Char('\t'));
  return t;
}

SpreadCellType SpreadCellType::checkBox() {
  SpreadCellType t;
  t.kind = Kind::CheckBox;
  t.alignment = Qt::AlignCenter;
  return t;
}

SpreadCellType SpreadCellType::button(const QString& caption) {
  SpreadCellType t;
  t.kind = Kind::Button;
  t.caption = caption;
  t.alignment = Qt::AlignCenter;
  return t;
}

SpreadCellType SpreadCellType::staticText() {
  SpreadCellType t;
  t.kind = Kind::StaticText;
  return t;
}

namespace {

QString checkFromText(const QString& text) {
  const auto n = parseNumber(text);
  return n && *n != 0.0 ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString storedFromText(const SpreadCellType& type, const QString& text) {
  switch (type.kind) {
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float: {
      const auto n = parseNumber(text);
      return n ? plainNumber(*n, type.shownDecimals()) : QString();
    }
    case SpreadCellType::Kind::ComboBox: {
      const qsizetype i = type.items.indexOf(text);
      return i >= 0 ? QString::number(i) : QString();
    }
    case SpreadCellType::Kind::CheckBox:
      return checkFromText(text);
    case SpreadCellType::Kind::Edit:
    case SpreadCellType::Kind::Button:
    case SpreadCellType::Kind::StaticText:
      break;
  }
  return text;
}

QString storedFromValue(const SpreadCellType& type, const QString& value) {
  if (type.kind != SpreadCellType::Kind::ComboBox) return storedFromText(type, value);
  const auto n = parseNumber(value);
  if (!n || *n < 0 || *n >= type.items.size() || *n != static_cast<int>(*n)) return QString();
  return QString::number(static_cast<int>(*n));
}

int comboIndexOf(const SpreadCellType& type, const QString& stored) {
  bool ok = false;
  const int i = stored.toInt(&ok);
  return ok && i >= 0 && i < type.items.size() ? i : -1;
}

QString textOf(const SpreadCellType& type, const QString& stored) {
  switch (type.kind) {
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float: {
      const auto n = parseNumber(stored);
      return n ? shownNumber(*n, type.shownDecimals(), type.separators) : QString();
    }
    case SpreadCellType::Kind::ComboBox: {
      const int i = comboIndexOf(type, stored);
      return i >= 0 ? type.items.at(i) : QString();
    }
    case SpreadCellType::Kind::CheckBox:
      return stored == QLatin1String("1") ? stored : QStringLiteral("0");
    case SpreadCellType::Kind::Edit:
    case SpreadCellType::Kind::Button:
    case SpreadCellType::Kind::StaticText:
      break;
  }
  return stored;
}

QString valueOf(const SpreadCellType& type, const QString& stored) {
  switch (type.kind) {
    case SpreadCellType::Kind::Integer:
    case SpreadCellType::Kind::Float:
      return stored;
    case SpreadCellType::Kind::ComboBox:
      return QString::number(comboIndexOf(type, stored));
    case SpreadCellType::Kind::CheckBox:
      return textOf(type, stored);
    case SpreadCellType::Kind::Edit:
    case SpreadCellType::Kind::Button:
    case SpreadCellType::Kind::StaticText:
      break;
  }
  return stored;
}

}  // namespace Controls
