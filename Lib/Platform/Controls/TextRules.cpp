#include "Platform/Controls/TextRules.h"

#include "Platform/Text/Cp932.h"

namespace Controls {

int characterCount(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    ++n;
  }
  return n;
}

bool isAllowed(char32_t c, CharKinds kinds) {
  const bool digit = c >= U'0' && c <= U'9';
  const bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  switch (kinds) {
    case CharKinds::Any:
      return true;
    case CharKinds::Ascii:
      return c >= 0x20 && c <= 0x7E;
    case CharKinds::Alpha:
      return letter;
    case CharKinds::Alphanumeric:
      return letter || digit;
    case CharKinds::Digits:
      return digit;
  }
  return false;
}

QString applyCase(const QString& text, CharCase charCase) {
  switch (charCase) {
    case CharCase::Upper:
      return text.toUpper();
    case CharCase::Lower:
      return text.toLower();
    case CharCase::Unchanged:
      break;
  }
  return text;
}

bool accepts(const TextRules& rules, const QString& text) {
  if (rules.maxLength > 0 && characterCount(text) > rules.maxLength) return false;
  if (rules.maxBytes > 0 && text.size() * 2 > rules.maxBytes && Cp932::byteLength(text) > rules.maxBytes) return false;
  if (rules.kinds == CharKinds::Any) return true;
  const auto codes = text.toUcs4();
  for (char32_t c : codes)
    if (!isAllowed(c, rules.kinds)) return false;
  return true;
}

bool shortens(const TextRules& rules, const QString& text, const QString& before) {
  if (!accepts(TextRules{0, rules.kinds, rules.charCase, 0}, text)) return false;
  const bool fewerCharacters = characterCount(text) < characterCount(before);
  return rules.maxBytes > 0 ? fewerCharacters && Cp932::byteLength(text) < Cp932::byteLength(before)
                            : fewerCharacters;
}

TextRulesValidator::TextRulesValidator(TextRules rules, QObject* parent) : QValidator(parent), m_rules(rules) {}

QValidator::State TextRulesValidator::validate(QString& input, int& pos) const {
  Q_UNUSED(pos);
  const QString cased = applyCase(input, m_rules.charCase);
  if (!accepts(m_rules, cased) && !(m_before && shortens(m_rules, cased, m_before()))) return Invalid;
  input = cased;
  return Acceptable;
}

}  // namespace Controls
