#include "Carryall/frmMenu.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/frmExp.h"
#include "Carryall/frmImp.h"
#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/WindowPlace.h"

#include <QPushButton>
#include <QVBoxLayout>

frmMenu::frmMenu(CarryallValues& values, QWidget* parent) : QWidget(parent), m_values(values) {
  setObjectName(QStringLiteral("frmMenu"));
  setWindowTitle(QStringLiteral("検索情報出力／取込メニュー"));
  auto* layout = new QVBoxLayout(this);
  const struct {
    int index;
    const char16_t* caption;
  } buttons[] = {{0, u"検索情報出力"}, {1, u"検索情報取込"}, {9, u"終了"}};
  for (const auto& button : buttons) {
    auto* command = new QPushButton(QString::fromUtf16(button.caption), this);
    command->setObjectName(QStringLiteral("CmdBtn%1").arg(button.index));
    command->setMinimumSize(200, 40);
    layout->addWidget(command);
    CmdBtn[std::size_t(button.index)] = command;
    connect(command, &QPushButton::clicked, this, [this, index = button.index] { CmdBtn_Click(index); });
  }
  setFixedSize(sizeHint());
  Controls::pressFocusedButtonOnEnter(*this);
  Controls::centreOnScreen(*this);
}

void frmMenu::CmdBtn_Click(int index) {
  if (index == 0) {
    frmExp screen(m_values, this);
    screen.exec();
  } else if (index == 1) {
    frmImp screen(m_values, this);
    screen.exec();
  } else if (index == 9) {
    close();
  }
}
