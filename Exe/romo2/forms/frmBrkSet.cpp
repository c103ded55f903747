#include "romo2/forms/frmBrkSet.h"

#include "romo2/forms/ModFncScreen.h"
#include "romo2/base/ProgramValues.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbString.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int KeyRow = 1;
constexpr int BlankRow = 2;

}  // namespace

frmBrkSet::frmBrkSet(PtnData& ptn, QList<KomokuRow> rows, QWidget* owner)
    : Controls::FormDialog(owner), m_ptn(ptn), m_levels(std::move(rows)) {
  setWindowTitle(QStringLiteral("集計キー設定画面"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(11.25));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Frame1 = new QGroupBox(QStringLiteral("集計キー設定"), this);
  auto* frameLayout = new QVBoxLayout(Frame1);
  varKOMOKU = new Controls::SpreadGrid(Frame1);
  varKOMOKU->setMaxCols(BrkLevels::LevelCount);
  varKOMOKU->setMaxRows(2);
  varKOMOKU->SetText(0, KeyRow, QStringLiteral("集計キー"));
  varKOMOKU->SetText(0, BlankRow, QStringLiteral("空白行"));
  for (int level = 1; level <= BrkLevels::LevelCount; ++level) {
    varKOMOKU->SetText(level, 0, Vb::strConvWide(QStringLiteral("縦計") + QString::number(level)));
    varKOMOKU->setColWidth(level, 22);
    varKOMOKU->setCellType(level, BlankRow, Controls::SpreadCellType::checkBox());
  }
  varKOMOKU->setColWidth(0, 9);
  varKOMOKU->setMinimumWidth(1200);
  varKOMOKU->setFixedHeight(120);
  frameLayout->addWidget(varKOMOKU);
  layout->addWidget(Frame1);
  connect(varKOMOKU, &Controls::SpreadGrid::ButtonClicked, this, &frmBrkSet::varKOMOKU_ButtonClicked);
  connect(varKOMOKU, &Controls::SpreadGrid::ComboSelChange, this, &frmBrkSet::varKOMOKU_ComboSelChange);

  layout->addLayout(
      ModFnc::commandButtonRow(*this, {{SetButton, QStringLiteral("設　定")}, {CancelButton, QStringLiteral("中　止")}},
                               CmdBtn, [this](int index) { CmdBtn_Click(index); }));

  Form_Load();
  adjustSize();
  Controls::centreOnScreen(*this);
}

void frmBrkSet::Form_Load() {
  m_levels.load(m_ptn.BrkFldNo, m_ptn.BrkSpcLine);
  showLevels();
}

int frmBrkSet::SetBrkList(int level, qint32 brkFldNo) {
  const int chosen = m_levels.SetBrkList(level, brkFldNo);
  showLevels();
  return chosen;
}

void frmBrkSet::RefreshBrkList(int level) {
  m_levels.RefreshBrkList(level);
  showLevels();
}

bool frmBrkSet::SaveBrkSet() {
  if (const qint16 missing = m_levels.missingTotalLevel(m_ptn.VSumTbl); missing != 0) {
    Common::cmfDispMessage message;
    message.setMsgTitle(kProgramTitle.toString());
    message.setParentWidget(this);
    message.setMessageString(QString::number(missing) +
                             QStringLiteral("番目まで縦集計が設定されています。\r\nブレイク項目を設定して下さい。"));
    message.DispMsgExclamation();
    return false;
  }
  return m_levels.SaveBrkSet(m_ptn);
}

void frmBrkSet::CmdBtn_Click(int index) {
  if (index != SetButton) {
    reject();
    return;
  }
  if (SaveBrkSet()) accept();
}

void frmBrkSet::varKOMOKU_ButtonClicked(int col, int row, int state) {
  if (m_showing || row != BlankRow) return;
  if (!m_levels.tickBlankLine(col, state != 0)) showLevels();
}

void frmBrkSet::varKOMOKU_ComboSelChange(int col, int row) {
  if (m_showing || row != KeyRow) return;
  m_levels.choose(col, varKOMOKU->GetValue(col, KeyRow).toInt());
  showLevels();
}

void frmBrkSet::showLevels() {
  m_showing = true;
  for (int level = 1; level <= BrkLevels::LevelCount; ++level) {
    const BrkLevels::Level& shown = m_levels.level(level);
    varKOMOKU->setCellType(level, KeyRow, Controls::SpreadCellType::comboBox(shown.items.join(u'\t')));
    // A level that offers nothing cannot be chosen from.
    varKOMOKU->setLock(level, KeyRow, shown.items.isEmpty());
    varKOMOKU->SetValue(level, KeyRow, QString::number(shown.index));
    varKOMOKU->SetValue(level, BlankRow, shown.blankLine ? QStringLiteral("1") : QStringLiteral("0"));
  }
  m_showing = false;
}
