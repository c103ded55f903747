#pragma once
// Limits on typed text shared by the grid's edit cells and the text input: length in characters and in code page
// bytes, allowed character kinds and case conversion.
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;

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

// The edit that turned before into text (what it put in lies between the parts the two share at their ends), with
// what it put in cut at its end to the whole characters that fit the limits: a paste longer than the box takes what
// fits, never half a double-byte character or a surrogate pair. end receives where what was kept ends. Nothing when
// the edit put nothing in, put in a character the rules do not allow, or none of it fits.
std::optional<QString> fitted(const TextRules& rules, const QString& text, const QString& before, qsizetype* end);

// Refuses an edit that breaks the rules, so that a keystroke that would is simply not taken; of a paste it takes
// what fits when it knows the text before the edit.
class TextRulesValidator : public QValidator {
  Q_OBJECT
 public:
  explicit TextRulesValidator(TextRules rules, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  const TextRules& rules() const { return m_rules; }
  void setRules(const TextRules& rules) { m_rules = rules; }
  // The text before the edit, for an edit that shortens an over-long one; none takes only what fits.
  void setBefore(std::function<QString()> before) { m_before = std::move(before); }
  // The text before each edit of the line edit is what it last held: the line edit's own text already holds the
  // edit while it is validated.
  void follow(QLineEdit* edit);
  // Code is about to set the followed line edit's text: it stands as it is, an older value longer than the rules
  // allow included, and is not cut as a paste would be.
  void settingText(const QString& text) { m_followed = text; }

 private:
  TextRules m_rules;
  std::function<QString()> m_before;
  QString m_followed;
};

}  // namespace Controls
