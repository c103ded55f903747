#pragma once
// Real message boxes for the screen tests: the Qt service is in force for the helper's lifetime, and every box
// that opens is answered by a timer clicking its default button, so the box runs its own event loop as it does
// for a user.
#include "Platform/UiScreen/QtMessageService.h"

#include <QStringList>
#include <QTimer>

class ScreenBoxes {
 public:
  ScreenBoxes();
  ~ScreenBoxes();
  ScreenBoxes(const ScreenBoxes&) = delete;
  ScreenBoxes& operator=(const ScreenBoxes&) = delete;

  // The texts of the boxes answered, in order.
  const QStringList& texts() const { return m_texts; }
  void clear() { m_texts.clear(); }

 private:
  void answerOpenBox();

  Ui::MessageService* m_previous;
  Ui::QtMessageService m_service;
  QTimer m_watch;
  QStringList m_texts;
};
