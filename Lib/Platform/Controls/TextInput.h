#pragma once
// The text input of the screens: a maximum length in characters and in code page bytes, the kinds of characters
// allowed, an optional password echo, single or multiple lines.
#include "Platform/Controls/InputBase.h"
#include "Platform/Controls/TextRules.h"

class QLineEdit;
class QPlainTextEdit;

namespace Controls {

class TextInput : public InputBase {
  Q_OBJECT

 public:
  explicit TextInput(QWidget* parent = nullptr);

  QString Text() const;
  // Text set by code is taken as it is, even when it breaks the limits.
  void setText(const QString& text);
  void Clear() { setText(QString()); }
  int MaxLength() const { return m_rules.maxLength; }
  void setMaxLength(int characters);
  // The most code page bytes typing may make the text (a server column's width); 0 = none.
  void setMaxBytes(int bytes);
  CharKinds allowedKinds() const { return m_rules.kinds; }
  void setAllowedKinds(CharKinds kinds);
  void setCharCase(CharCase charCase);
  bool MultiLine() const { return m_multi != nullptr; }
  void setMultiLine(bool on);
  // A password character shows every typed character as that one; a null character shows the text.
  void setPasswordChar(QChar c);
  void setReadOnly(bool on);
  // Replaces the selected text, or inserts at the caret, under the limits of the box as typing would. A box that
  // was left keeps the selection it had then, as a Windows text box does.
  void setSelText(const QString& text);

 protected:
  void leaving() override;

 private:
  void applyRules();
  void multiEdited();

  TextRules m_rules;
  QLineEdit* m_line = nullptr;
  QPlainTextEdit* m_multi = nullptr;
  QString m_accepted;
  QChar m_passwordChar;
  bool m_readOnly = false;
  int m_keptSelStart = -1;
  int m_keptSelLength = 0;
};

}  // namespace Controls
