#pragma once
// The transfer menu: export, import, end.
#include <QWidget>

#include <array>

class CarryallValues;
class QPushButton;

class frmMenu : public QWidget {
  Q_OBJECT

 public:
  explicit frmMenu(CarryallValues& values, QWidget* parent = nullptr);

  // 0 opens the export screen, 1 the import screen, each modal; 9 closes the menu.
  void CmdBtn_Click(int index);

  // Buttons 0, 1 and 9; the others stay empty.
  std::array<QPushButton*, 10> CmdBtn{};

 private:
  CarryallValues& m_values;
};
