/*
 * Checks and trims typed text against TextRules. accepts tests a whole text. shortens lets through
 * an edit that makes an over-long text shorter. fitted finds what an edit inserted by comparing
 * the text with the text before, and keeps the leading whole characters of that insertion that
 * fit. TextRulesValidator applies the case rule first, then tries accepts, then shortens, then
 * fitted; it tries the last two only when it has the text before.
 */
#include "Platform/Controls/TextRules.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Text/TooLong.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace Controls {

int characterCount(const QString& text) {
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate followed by a low one counts once; an unpaired surrogate counts as a
    // character by itself.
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
      // Space through tilde: control characters and everything above 0x7E are refused.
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
  if (Cp932::tooLong(text, rules.maxBytes)) return false;
  if (rules.kinds == CharKinds::Any) return true;
  const auto codes = text.toUcs4();
  for (char32_t c : codes)
    if (!isAllowed(c, rules.kinds)) return false;
  return true;
}

bool shortens(const TextRules& rules, const QString& text, const QString& before) {
  // Kinds are checked with both limits lifted, so only length can make the text fail. With a byte
  // limit, both the character count and the byte count must drop.
  if (!accepts(TextRules{0, rules.kinds, rules.charCase, 0}, text)) return false;
  const bool fewerCharacters = characterCount(text) < characterCount(before);
  return rules.maxBytes > 0 ? fewerCharacters && Cp932::byteLength(text) < Cp932::byteLength(before)
                            : fewerCharacters;
}

std::optional<QString> fitted(const TextRules& rules, const QString& text, const QString& before, qsizetype* end) {
  const qsizetype shared = std::min(text.size(), before.size());
  qsizetype head = 0;
  while (head < shared && text[head] == before[head]) ++head;
  // The tail is bounded by shared - head, so the two ends never overlap: before "aa" and text
  // "aaa" give head 2, tail 0 and put "a".
  qsizetype tail = 0;
  while (tail < shared - head && text[text.size() - 1 - tail] == before[before.size() - 1 - tail]) ++tail;
  // The ends shared with the text before hold whole characters only.
  if (head > 0 && text[head - 1].isHighSurrogate()) --head;
  if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
  const QString kept = text.left(head) + text.right(tail);
  const QString put = text.mid(head, text.size() - head - tail);
  if (put.isEmpty() || !accepts(TextRules{0, rules.kinds, rules.charCase, 0}, put)) return std::nullopt;
  // Example: maxLength 4, before "abc", text "abXYZc": head 2, tail 1, kept "abc", put "XYZ" and
  // characters 1. Only X is taken, so the result is "abXc" and end is 3.
  int characters = rules.maxLength > 0 ? rules.maxLength - characterCount(kept) : std::numeric_limits<int>::max();
  int bytes = rules.maxBytes > 0 ? rules.maxBytes - Cp932::byteLength(kept) : std::numeric_limits<int>::max();
  qsizetype taken = 0;
  while (taken < put.size()) {
    const qsizetype width = put[taken].isHighSurrogate() && taken + 1 < put.size() ? 2 : 1;
    const int size = rules.maxBytes > 0 ? Cp932::byteLength(put.mid(taken, width)) : 0;
    // The loop stops at the first character that either budget cannot hold, so a double-byte
    // character is never split and nothing after it is taken.
    if (characters < 1 || bytes < size) break;
    --characters;
    bytes -= size;
    taken += width;
  }
  if (taken == 0) return std::nullopt;
  const QString result = text.left(head) + put.left(taken) + text.right(tail);
  if (!accepts(rules, result)) return std::nullopt;
  if (end != nullptr) *end = head + taken;
  return result;
}

TextRulesValidator::TextRulesValidator(TextRules rules, QObject* parent) : QValidator(parent), m_rules(rules) {}

void TextRulesValidator::follow(QLineEdit* edit) {
  m_followed = edit->text();
  // This runs only after a change is taken, so during the next validation m_followed still holds
  // the text before that edit.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_followed = text; });
  m_before = [this] { return m_followed; };
}

QValidator::State TextRulesValidator::validate(QString& input, int& pos) const {
  const QString cased = applyCase(input, m_rules.charCase);
  // Case is applied before the checks, so a lower-case letter typed into an upper-case box is
  // judged as its upper-case form.
  if (accepts(m_rules, cased) || (m_before && shortens(m_rules, cased, m_before()))) {
    input = cased;
    return Acceptable;
  }
  if (!m_before) return Invalid;
  qsizetype end = 0;
  const std::optional<QString> fit = fitted(m_rules, cased, m_before(), &end);
  if (!fit) return Invalid;
  input = *fit;
  // The caret goes to the end of the part of the insertion that was kept.
  pos = int(end);
  return Acceptable;
}

}  // namespace Controls
