#pragma once
// The system's message boxes: eight fixed combinations of buttons, icon and default button, each answering
// with the pressed button's code (1 OK, 2 Cancel, 6 Yes, 7 No).
#include <QString>

class QWidget;

namespace Common {

class cmfDispMessage {
 public:
  // Text of the next box; CR LF breaks lines.
  const QString& MessageString() const { return m_messageString; }
  void setMessageString(const QString& value) { m_messageString = value; }
  // Caption of the boxes; empty means the component's title.
  const QString& MsgTitle() const { return m_msgTitle; }
  void setMsgTitle(const QString& value) { m_msgTitle = value; }
  // The window the boxes are modal to; none by default.
  void setParentWidget(QWidget* parent) { m_parent = parent; }

  int DispMsgExclamationOk();   // OK Cancel, exclamation, OK
  int DispMsgExclamationCan();  // OK Cancel, exclamation, Cancel
  int DispMsgQuestionYes();     // Yes No, question, Yes
  int DispMsgQuestionNo();      // Yes No, question, No
  int DispMsgExclamation();     // OK, exclamation
  int DispMsgCritical();        // OK, critical
  int DispMsgQuestionYesCan();  // Yes No Cancel, question, Yes
  int DispMsgInformation();     // OK, information

 private:
  QString m_messageString;
  QString m_msgTitle;
  QWidget* m_parent = nullptr;
};

}  // namespace Common
