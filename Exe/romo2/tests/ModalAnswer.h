#pragma once
// Answers the modal dialogs of one class that open while the object lives: once such a dialog is the active
// modal widget, the steps run on it. A dialog that the steps leave open fails the test and is closed.
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

template <class Dialog>
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(Dialog&)> steps) : m_steps(std::move(steps)) {
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
    m_poll.start();
  }
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

  // The dialogs answered so far.
  int count() const { return m_count; }

 private:
  void answer() {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || m_answering) return;
    m_answering = true;
    ++m_count;
    m_steps(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->close();
    }
    m_answering = false;
  }

  std::function<void(Dialog&)> m_steps;
  QTimer m_poll;
  int m_count = 0;
  bool m_answering = false;
};
