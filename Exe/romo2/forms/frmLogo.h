#pragma once
// The logo screen of the interactive start: the program's name, its maker and version, closed by the start
// routine after the settings were read, or by itself after three seconds, a key or a click.
#include "romo2/start/ModMain.h"

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class frmLogo : public QWidget, public ModMain::LogoScreen {
  Q_OBJECT

 public:
  static constexpr int TimerMilliseconds = 3000;

  explicit frmLogo(QWidget* parent = nullptr);

  void showLogo() override;
  void unloadLogo() override;

  void Form_Load();
  void Timer1_Timer();
  void Form_KeyPress();
  void Frame1_Click();

  QFrame* Frame1 = nullptr;
  QLabel* lblVersion = nullptr;
  QTimer* Timer1 = nullptr;

 signals:
  // The logo was closed, by the start, its timer, a key or a click.
  void unloaded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
