#pragma once
// A message service for tests: installs itself for its lifetime, records every box and file dialog, and
// answers from scripted queues (the default button, or a cancelled dialog, once a queue is empty).
#include "Platform/Ui/MessageService.h"

#include <QList>
#include <QQueue>
#include <QString>

class ScriptedMessageService final : public Ui::MessageService {
 public:
  ScriptedMessageService();
  ~ScriptedMessageService() override;
  ScriptedMessageService(const ScriptedMessageService&) = delete;
  ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

  // The answer of the next box; a test fails when the box has no button with that answer.
  void queueAnswer(int answer);
  // The choice of the next file dialog; an empty text cancels it.
  void queueFile(const QString& path);

  const QList<Ui::MessageRequest>& messages() const { return m_messages; }
  const QList<Ui::FileDialogRequest>& fileDialogs() const { return m_fileDialogs; }
  // The last box shown; a test fails when none was.
  Ui::MessageRequest lastMessage() const;
  // The texts of the boxes shown, in order.
  QStringList texts() const;
  void clear();

  int show(const Ui::MessageRequest& request, QWidget* parent) override;
  QString chooseFile(const Ui::FileDialogRequest& request, QWidget* parent) override;

 private:
  Ui::MessageService* m_previous;
  QList<Ui::MessageRequest> m_messages;
  QList<Ui::FileDialogRequest> m_fileDialogs;
  QQueue<int> m_answers;
  QQueue<QString> m_files;
};
