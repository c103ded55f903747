/*
 * Puts a recorder in place of the global message service for the object's lifetime, and takes it
 * out again afterwards. Each box or file dialog is recorded and then answered from the scripted
 * queues, in order. Once a queue is empty, a box gets its default answer and a file dialog gets an
 * empty path. Any scripted entry left over fails the test at destruction.
 */
#include "TestSupport/ScriptedMessageService.h"

#include <gtest/gtest.h>

ScriptedMessageService::ScriptedMessageService() : m_previous(&Ui::messageService()) { Ui::setMessageService(this); }

ScriptedMessageService::~ScriptedMessageService() {
  // The previous service is restored before the checks, so the global service never points at this
  // object once it is gone.
  Ui::setMessageService(m_previous);
  EXPECT_TRUE(m_answers.isEmpty()) << m_answers.size() << " scripted answers were never asked for";
  EXPECT_TRUE(m_files.isEmpty()) << m_files.size() << " scripted file choices were never asked for";
}

void ScriptedMessageService::queueAnswer(int answer) { m_answers.enqueue(answer); }

void ScriptedMessageService::queueFile(const QString& path) { m_files.enqueue(path); }

Ui::MessageRequest ScriptedMessageService::lastMessage() const {
  if (m_messages.isEmpty()) {
    ADD_FAILURE() << "no message box was shown";
    return {};
  }
  return m_messages.last();
}

QStringList ScriptedMessageService::texts() const {
  QStringList result;
  for (const Ui::MessageRequest& request : m_messages) result.append(request.text);
  return result;
}

void ScriptedMessageService::clear() {
  m_messages.clear();
  // Only the records are cleared; queued answers and files stay, and still count at destruction.
  m_fileDialogs.clear();
}

int ScriptedMessageService::show(const Ui::MessageRequest& request, QWidget*) {
  m_messages.append(request);
  if (m_answers.isEmpty()) return Ui::defaultAnswer(request);
  const int answer = m_answers.dequeue();
  // The answer is returned even when it is not one of the box's buttons; the test has then already
  // failed.
  if (!Ui::answersOf(request.buttons).contains(answer))
    ADD_FAILURE() << "scripted answer " << answer << " is not a button of the box \"" << request.text.toStdString()
                  << "\"";
  return answer;
}

QString ScriptedMessageService::chooseFile(const Ui::FileDialogRequest& request, QWidget*) {
  m_fileDialogs.append(request);
  return m_files.isEmpty() ? QString() : m_files.dequeue();
}
