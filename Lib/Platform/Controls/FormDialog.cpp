#include "Platform/Controls/FormDialog.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace Controls {

FormDialog::FormDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void FormDialog::setCancelButton(QAbstractButton* button) { m_cancel = button; }

void FormDialog::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Cancel)) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  if (m_cancel != nullptr && m_cancel->isEnabled()) m_cancel->click();
}

}  // namespace Controls
