#include "TestSupport/ScreenBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <malloc.h>

namespace {

// Written over freed memory while the helper lives: a widget deleted in a box's event loop and used by a handler
// afterwards then fails at once, not by luck.
constexpr int FreedMemoryByte = 0xA5;

}  // namespace

ScreenBoxes::ScreenBoxes() : m_previous(&Ui::messageService()) {
  mallopt(M_PERTURB, FreedMemoryByte);
  Ui::setMessageService(&m_service);
  m_watch.setInterval(10);
  QObject::connect(&m_watch, &QTimer::timeout, [this] { answerOpenBox(); });
  m_watch.start();
}

ScreenBoxes::~ScreenBoxes() {
  Ui::setMessageService(m_previous);
  mallopt(M_PERTURB, 0);
}

void ScreenBoxes::answerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible() || box->defaultButton() == nullptr) return;
  m_texts.append(box->text());
  QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
}
