#pragma once
// Limits on typed text shared by the grid's edit cells and the text input: length in characters and in code page
// bytes, allowed character kinds and case conversion.
#include <QString>
#include <QValidator>

#include <functional>

namespace Controls {

enum class CharKinds {
  Any,           // every character, any width
  Ascii,         // half-width printable ASCII
  Alpha,         // half-width letters
  Alphanumeric,  // half-width letters and digits
  Digits         // half-width digits
};

enum class CharCase { Unchanged, Upper, Lower };

struct TextRules {
  int maxLength = 0;  // characters (code points); 0 = no limit
  CharKinds kinds = CharKinds::Any;
  CharCase charCase = CharCase::Unchanged;
  // Bytes of code page 932 (a full-width character two), as a server's text column counts; 0 = no limit.
  int maxBytes = 0;
  bool operator==(const TextRules&) const = default;
};

// Number of characters as a person counts them (a surrogate pair is one).
int characterCount(const QString& text);
bool isAllowed(char32_t c, CharKinds kinds);
// The text with the case rule applied; the length and kinds are not touched.
QString applyCase(const QString& text, CharCase charCase);
// True when every character of text is allowed and it is not longer than the limits.
bool accepts(const TextRules& rules, const QString& text);
// True when text breaks the limits only by its length and is shorter than before: an edit that shortens a text
// set longer than its box holds (a value stored before the limit) is taken, so that the user can mend it.
bool shortens(const TextRules& rules, const QString& text, const QString& before);

// Refuses an edit that breaks the rules, so that a keystroke or a paste that would is simply not taken.
class TextRulesValidator : public QValidator {
  Q_OBJECT
 public:
  explicit TextRulesValidator(TextRules rules, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  const TextRules& rules() const { return m_rules; }
  void setRules(const TextRules& rules) { m_rules = rules; }
  // The text before the edit, for an edit that shortens an over-long one; none takes only what fits.
  void setBefore(std::function<QString()> before) { m_before = std::move(before); }

 private:
  TextRules m_rules;
  std::function<QString()> m_before;
};

}  // namespace Controls
