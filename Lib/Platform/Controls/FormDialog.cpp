#include "Platform/Controls/FormDialog.h"

#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/OwnedWindow.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace Controls {

FormDialog::FormDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  pressFocusedButtonOnEnter(*this);
}

void FormDialog::setCancelButton(QAbstractButton* button) { m_cancel = button; }

void FormDialog::setVisible(bool visible) {
  // Before the dialog shows: on showing, Qt makes the first button that is a default when focused the default.
  if (visible) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      if (!button->isDefault()) button->setAutoDefault(false);
    }
  } else {
    // A screen that closes right after its own box closed (an "are you sure" before the end) would leave no
    // window active otherwise: the user's keys would go nowhere until he clicks.
    giveKeyboardBack(*this);
  }
  QDialog::setVisible(visible);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Cancel)) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (m_cancel != nullptr && m_cancel->isEnabled()) m_cancel->click();
}

}  // namespace Controls
