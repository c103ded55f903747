#include "Common/cmfDispMessage.h"

#include "Platform/Ui/MessageService.h"
#include "Common/modMain.h"

namespace Common {

namespace {

int show(const QString& title, const QString& text, Ui::Icon icon, Ui::Buttons buttons, Ui::DefaultButton defaultButton,
         QWidget* parent) {
  return Ui::showMessage({title.isEmpty() ? modMain::appTitle() : title, text, icon, buttons, defaultButton}, parent);
}

}  // namespace

int cmfDispMessage::DispMsgExclamationOk() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Exclamation, Ui::Buttons::OkCancel, Ui::DefaultButton::First,
              m_parent);
}

int cmfDispMessage::DispMsgExclamationCan() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Exclamation, Ui::Buttons::OkCancel, Ui::DefaultButton::Second,
              m_parent);
}

int cmfDispMessage::DispMsgQuestionYes() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Question, Ui::Buttons::YesNo, Ui::DefaultButton::First, m_parent);
}

int cmfDispMessage::DispMsgQuestionNo() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Question, Ui::Buttons::YesNo, Ui::DefaultButton::Second, m_parent);
}

int cmfDispMessage::DispMsgExclamation() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Exclamation, Ui::Buttons::Ok, Ui::DefaultButton::First, m_parent);
}

int cmfDispMessage::DispMsgCritical() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Critical, Ui::Buttons::Ok, Ui::DefaultButton::First, m_parent);
}

int cmfDispMessage::DispMsgQuestionYesCan() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Question, Ui::Buttons::YesNoCancel, Ui::DefaultButton::First,
              m_parent);
}

int cmfDispMessage::DispMsgInformation() {
  return show(m_msgTitle, m_messageString, Ui::Icon::Information, Ui::Buttons::Ok, Ui::DefaultButton::First, m_parent);
}

}  // namespace Common
