/*
 * A text field holding either a single-line QLineEdit or a QPlainTextEdit; setMultiLine replaces
 * one with the other and carries the text across. The character rules in m_rules are enforced on
 * the line edit by a TextRulesValidator, rebuilt on every rule change. The multi-line editor has
 * no validator: multiEdited checks each edit afterwards and takes it back or trims it. m_accepted
 * is the last text that passed, the "before" text for both checks.
 */
#include "Platform/Controls/TextInput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace Controls {

// editor() is still null here, so setMultiLine(false) builds the line edit.
TextInput::TextInput(QWidget* parent) : InputBase(parent) { setMultiLine(false); }

QString TextInput::Text() const { return m_multi ? m_multi->toPlainText() : m_line->text(); }

void TextInput::setText(const QString& text) {
  // The same text changes nothing and raises no Change.
  if (text == Text()) return;
  m_accepted = text;
  // Blocked so that multiEdited neither checks the text nor raises Change; the Change below is
  // raised once for either editor.
  if (m_multi) {
    const QSignalBlocker block(m_multi);
    m_multi->setPlainText(text);
  } else {
    m_line->setText(text);
  }
  emit Change();
}

void TextInput::setMaxLength(int characters) {
  // A negative limit is stored as 0.
  m_rules.maxLength = std::max(0, characters);
  applyRules();
}

void TextInput::setMaxBytes(int bytes) {
  m_rules.maxBytes = std::max(0, bytes);
  applyRules();
}

void TextInput::setAllowedKinds(CharKinds kinds) {
  m_rules.kinds = kinds;
  applyRules();
}

void TextInput::setCharCase(CharCase charCase) {
  m_rules.charCase = charCase;
  applyRules();
}

void TextInput::setMultiLine(bool on) {
  // The editor() check lets the first call build an editor even when the mode already matches.
  if (on == MultiLine() && editor() != nullptr) return;
  const QString text = editor() ? Text() : QString();
  m_line = nullptr;
  m_multi = nullptr;
  if (on) {
    m_multi = new QPlainTextEdit(this);
    m_multi->setTabChangesFocus(true);
    m_multi->setFrameShape(QFrame::NoFrame);
    m_multi->setPlainText(text);
    m_multi->setReadOnly(m_readOnly);
    connect(m_multi, &QPlainTextEdit::textChanged, this, &TextInput::multiEdited);
    setEditor(m_multi);
  } else {
    m_line = new QLineEdit(this);
    m_line->setFrame(false);
    m_line->setText(text);
    m_line->setReadOnly(m_readOnly);
    // textChanged follows every change that reached the line edit, so m_accepted tracks it;
    // textEdited, raised for the user's edits, becomes Change.
    connect(m_line, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
    connect(m_line, &QLineEdit::textEdited, this, &TextInput::Change);
    setEditor(m_line);
  }
  m_accepted = text;
  applyRules();
  // For a multi-line editor the character is only stored, since m_line is null.
  setPasswordChar(m_passwordChar);
}

void TextInput::setPasswordChar(QChar c) {
  m_passwordChar = c;
  if (m_line == nullptr) return;
  m_line->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
  m_line->setStyleSheet(c.isNull() ? QString()
                                   : QStringLiteral("lineedit-password-character: %1").arg(c.unicode()));
}

void TextInput::setReadOnly(bool on) {
  m_readOnly = on;
  if (m_line) m_line->setReadOnly(on);
  if (m_multi) m_multi->setReadOnly(on);
}

void TextInput::leaving() {
  // The line edit drops its selection once the focus has gone; keep it for setSelText.
  m_keptSelStart = m_line && m_line->hasSelectedText() ? m_line->selectionStart() : -1;
  m_keptSelLength = m_line && m_line->hasSelectedText() ? static_cast<int>(m_line->selectedText().size()) : 0;
}

void TextInput::setSelText(const QString& text) {
  // The kept selection is put back once, and only while entered() is false; it is cleared
  // afterwards in any case.
  if (!m_multi && !entered() && m_keptSelStart >= 0) m_line->setSelection(m_keptSelStart, m_keptSelLength);
  m_keptSelStart = -1;
  // What code puts in (a token of a header) goes in whole or not at all: a paste's remainder that fits would be half
  // a token.
  const QString before = Text();
  QString after = before;
  if (m_multi) {
    const QTextCursor cursor = m_multi->textCursor();
    after.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), text);
  } else if (m_line->hasSelectedText()) {
    after.replace(m_line->selectionStart(), m_line->selectedText().size(), text);
  } else {
    after.insert(m_line->cursorPosition(), text);
  }
  const QString cased = applyCase(after, m_rules.charCase);
  // When rejected, the editor is left untouched and no Change is raised.
  if (!accepts(m_rules, cased) && !shortens(m_rules, cased, before)) return;
  // The editor validates the result and reports it as an edit, which raises Change.
  if (m_multi) {
    m_multi->insertPlainText(text);
  } else {
    m_line->insert(text);
  }
}

void TextInput::applyRules() {
  if (m_line == nullptr) return;
  // A new validator is parented to the line edit and its before-text is read from m_accepted when
  // validating. The old one is deleted only after the replacement, so the line edit never points
  // at a freed validator.
  auto* validator = new TextRulesValidator(m_rules, m_line);
  validator->setBefore([this] { return m_accepted; });
  const QValidator* old = m_line->validator();
  m_line->setValidator(validator);
  delete old;
}

// A multi-line editor has no validator: an edit that breaks the rules is taken back.
void TextInput::multiEdited() {
  const QString text = m_multi->toPlainText();
  const QString cased = applyCase(text, m_rules.charCase);
  qsizetype end = m_multi->textCursor().position();
  std::optional<QString> taken = cased;
  // Of a paste that breaks the limits, what fits is taken.
  if (!accepts(m_rules, cased) && !shortens(m_rules, cased, m_accepted)) taken = fitted(m_rules, cased, m_accepted, &end);
  // Nothing fits: the last accepted text is restored with signals blocked, the cursor goes to the
  // end, and no Change is raised.
  if (!taken) {
    const QSignalBlocker block(m_multi);
    m_multi->setPlainText(m_accepted);
    m_multi->moveCursor(QTextCursor::End);
    return;
  }
  // When casing or fitting altered the text, it is written back without re-entering this slot. The
  // cursor is clamped to the new length, as end may lie past it.
  if (*taken != text) {
    const QSignalBlocker block(m_multi);
    m_multi->setPlainText(*taken);
    QTextCursor cursor = m_multi->textCursor();
    cursor.setPosition(int(std::min(end, taken->size())));
    m_multi->setTextCursor(cursor);
  }
  m_accepted = *taken;
  emit Change();
}

}  // namespace Controls
