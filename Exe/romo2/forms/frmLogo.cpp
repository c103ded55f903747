/*
 * Shows a fixed-size frameless splash with the program title, a caption line and the version, and
 * closes it through unloadLogo. There are four ways to close it: the start routine's call, the
 * single-shot timer, a key, or a mouse release on the frame. showLogo is the way in: Form_Load
 * fills the version and starts the timer before the widget is centred and shown. Each way to close
 * stops the timer, closes the widget and emits unloaded; unloadLogo has no guard, so each call
 * emits unloaded again.
 */
#include "romo2/forms/frmLogo.h"

#include "Platform/Controls/WindowPlace.h"
#include "romo2/base/ProgramValues.h"
#include "romo2/base/ProgramVersion.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmLogo::frmLogo(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmLogo"));
  setFixedSize(480, 240);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Frame1 = new QFrame(this);
  Frame1->setFrameShape(QFrame::Box);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // The frame fills the whole widget with no margins, so the filter on it catches a click anywhere
  // on the logo.
  Frame1->installEventFilter(this);
  outer->addWidget(Frame1);

  auto* layout = new QVBoxLayout(Frame1);
  auto* title = new QLabel(kProgramTitle.toString(), Frame1);
  QFont big = title->font();
  big.setPointSize(28);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* maker = new QLabel(QStringLiteral("データベース検索・帳票システム"), Frame1);
  maker->setAlignment(Qt::AlignCenter);
  lblVersion = new QLabel(Frame1);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setAlignment(Qt::AlignRight);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(maker);
  layout->addStretch();
  layout->addWidget(lblVersion);

  Timer1 = new QTimer(this);
  // Fires once, TimerMilliseconds (3000) after Form_Load starts it.
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &frmLogo::Timer1_Timer);
}

void frmLogo::showLogo() {
  Form_Load();
  Controls::centreOnScreen(*this);
  show();
}

void frmLogo::unloadLogo() {
  // Stopping first keeps a pending timeout from calling unloadLogo a second time after another way
  // has already closed the logo.
  Timer1->stop();
  close();
  emit unloaded();
}

void frmLogo::Form_Load() {
  lblVersion->setText(QStringLiteral("Ver.") + ProgramVersion::text());
  Timer1->start(TimerMilliseconds);
}

void frmLogo::Timer1_Timer() { unloadLogo(); }

void frmLogo::Form_KeyPress() { unloadLogo(); }

void frmLogo::Frame1_Click() { unloadLogo(); }

void frmLogo::keyPressEvent(QKeyEvent* event) {
  // Accepted so the key goes no further; any key at all closes the logo.
  event->accept();
  Form_KeyPress();
}

bool frmLogo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
    Frame1_Click();
    // Returning true consumes the release, so the frame does not handle it further.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
