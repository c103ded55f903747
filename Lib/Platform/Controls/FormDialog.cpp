#include "Platform/Controls/FormDialog.h"

#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/OwnedWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace Controls {

FormDialog::FormDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  pressFocusedButtonOnEnter(*this);
}

void FormDialog::setCancelButton(QAbstractButton* button) { m_cancel = button; }

void FormDialog::setCloseCommand(std::function<void()> command) { m_closeCommand = std::move(command); }

void FormDialog::setVisible(bool visible) {
  // Before the dialog shows: on showing, Qt makes the first button that is a default when focused the default.
  if (visible) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      if (!button->isDefault()) button->setAutoDefault(false);
    }
    if (!isVisible()) noteKeyboardOrigin(*this);
  } else {
    // A screen that closes right after its own box closed (an "are you sure" before the end) would leave no
    // window active otherwise: the user's keys would go nowhere until he clicks.
    giveKeyboardBack(*this);
  }
  QDialog::setVisible(visible);
}

int FormDialog::exec() { return execOwned(*this); }

void FormDialog::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Cancel)) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (m_cancel != nullptr && m_cancel->isEnabled()) m_cancel->click();
}

void FormDialog::closeEvent(QCloseEvent* event) {
  if (!m_closeCommand || m_inCloseCommand) {
    QDialog::closeEvent(event);
    return;
  }
  // The command runs after the close request, so that it may close the dialog its own way, close() included.
  event->ignore();
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_inCloseCommand = true;
        const QPointer<FormDialog> self(this);
        m_closeCommand();
        if (self != nullptr) m_inCloseCommand = false;
      },
      Qt::QueuedConnection);
}

}  // namespace Controls
