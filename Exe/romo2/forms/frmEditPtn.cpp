#include "romo2/forms/frmEditPtn.h"

#include "romo2/title/EditPtnRules.h"
#include "romo2/forms/EditPtnRulesScreen.h"
#include "romo2/base/ModFnc.h"
#include "romo2/forms/ModFncScreen.h"
#include "romo2/base/ProgramValues.h"
#include "Common/cmfDispMessage.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "(" + the number formatted "#,##0" and right-aligned in width characters + ")".
QString catalogueLabel(const QString& digits, int width) {
  return u'(' + Vb::format(Vb::val(digits), QStringLiteral("#,##0")).rightJustified(width, u' ') + u')';
}

bool isEnter(int keyAscii) { return keyAscii == 13; }

}  // namespace

frmEditPtn::frmEditPtn(EditPtnValues& values, QWidget* owner) : Controls::FormDialog(owner), m_values(values) {
  setWindowTitle(QStringLiteral("編集パターン画面"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(11.25));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* outer = new QGroupBox(QStringLiteral("編集パターン設定"), this);
  auto* outerLayout = new QVBoxLayout(outer);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("項  目　名"), outer));
  ImKOMOKU = new Controls::TextInput(outer);
  ImKOMOKU->setMinimumWidth(360);
  nameRow->addWidget(ImKOMOKU, 1);
  outerLayout->addLayout(nameRow);

  auto* position = new QGroupBox(QStringLiteral("表示位置"), outer);
  QHBoxLayout* positionRow = EditPtnRules::optionRow(position, EditPtnRules::AlignmentCaptions, OptHYOJI, m_alignment);
  positionRow->addStretch();
  position->setLayout(positionRow);
  outerLayout->addWidget(position);

  auto* content = new QGroupBox(QStringLiteral("編集内容"), outer);
  auto* grid = new QGridLayout(content);
  grid->addWidget(new QLabel(QStringLiteral("型"), content), 0, 0);
  LblKATA = new QLabel(content);
  grid->addWidget(LblKATA, 0, 1);
  lblDspKeta = new QLabel(QStringLiteral("表示桁数"), content);
  grid->addWidget(lblDspKeta, 1, 0);
  imDSPKETA = EditPtnRules::makeDigitsBox(content);
  grid->addWidget(imDSPKETA, 1, 1);
  lblNsu = new QLabel(QStringLiteral("小数点以下"), content);
  grid->addWidget(lblNsu, 2, 0);
  ImNSU = EditPtnRules::makeDecimalsBox(content);
  grid->addWidget(ImNSU, 2, 1);
  grid->addLayout(EditPtnRules::decimalsArrows(content, CmdUD, [this](int index) { CmdUD_Click(index); }), 2, 2);
  for (std::size_t i = 0; i < LblDefSu.size(); ++i) {
    LblDefSu[i] = new QLabel(content);
    grid->addWidget(LblDefSu[i], static_cast<int>(i) + 1, 3);
  }
  grid->addLayout(EditPtnRules::optionRow(content, EditPtnRules::RoundingCaptions, OptEdit, m_rounding), 3, 0, 1, 4);
  LstPTN = new QListWidget(content);
  LstPTN->setMinimumWidth(200);
  grid->addWidget(LstPTN, 0, 4, 5, 1);
  grid->setRowStretch(4, 1);
  outerLayout->addWidget(content);
  layout->addWidget(outer);

  connect(LstPTN, &QListWidget::currentRowChanged, this, [this] { LstPTN_Click(); });
  connect(ImKOMOKU, &Controls::TextInput::KeyPress, this, &frmEditPtn::ImKOMOKU_KeyPress);
  connect(imDSPKETA, &Controls::NumberInput::KeyPress, this, &frmEditPtn::imDSPKETA_KeyPress);
  connect(ImNSU, &Controls::NumberInput::KeyPress, this, &frmEditPtn::ImNSU_KeyPress);

  layout->addLayout(
      ModFnc::commandButtonRow(*this, {{SetButton, QStringLiteral("設　定")}, {CancelButton, QStringLiteral("中　止")}},
                               CmdBtn, [this](int index) { CmdBtn_Click(index); }));

  Form_Load();
  adjustSize();
  Controls::centreOnScreen(*this);
}

void frmEditPtn::Form_Load() { initForm(); }

void frmEditPtn::initForm() {
  ImKOMOKU->Clear();
  SetKata();
  SetPtnList();
  DispData();
}

void frmEditPtn::SetKata() {
  const qint16 type = Vb::cInt(Vb::val(m_values.EditPtnKType));
  LblKATA->setText(ModFnc::GetTypeName(type));
  if (type == 20 || type == 21) EnableKeta(false);
}

void frmEditPtn::SetPtnList() {
  LstPTN->clear();
  LstPTN->addItems(EditPtnRules::patternCaptions());
  LstPTN->setCurrentRow(Vb::cInt(Vb::val(m_values.EditPtnNo)));
}

void frmEditPtn::DispData() {
  ImKOMOKU->setText(m_values.EditPtnDspNm.isEmpty() ? m_values.EditPtnKNmme : m_values.EditPtnDspNm);
  // A new text field once came with "-1"; every field that is not right-aligned is left-aligned.
  EditPtnRules::setOption(*m_alignment, m_values.EditPtnDspPos == u"0" ? 0 : 1);
  const double digits = Vb::val(m_values.EditPtnKetaI);
  if (digits != 0) imDSPKETA->setValue(digits);
  m_decimals = Vb::cInt(Vb::val(m_values.EditPtnKetaD));
  ImNSU->setValue(m_decimals);
  LblDefSu[0]->setText(catalogueLabel(m_values.EditPtnKKetaI, 6));
  LblDefSu[1]->setText(catalogueLabel(m_values.EditPtnKKetaD, 2));
  const qint16 rounding = Vb::cInt(Vb::val(m_values.EditPtnTrcFlg));
  EditPtnRules::setOption(*m_rounding, rounding == 0 ? 0 : EditPtnRules::roundingOption(rounding));
}

void frmEditPtn::EnableKeta(bool flag) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{lblDspKeta, imDSPKETA, LblDefSu[0], LblDefSu[1], lblNsu, ImNSU, CmdUD[0],
                                       CmdUD[1], OptEdit[0], OptEdit[1], OptEdit[2]}) {
    control->setEnabled(flag);
  }
}

bool frmEditPtn::chkDecimal() {
  if (Vb::val(ImNSU->Text()) <= EditPtnRules::MaxDecimals) return true;
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setParentWidget(this);
  message.setMessageString(QStringLiteral("小数部の範囲が正しくありません。"));
  message.DispMsgExclamation();
  return false;
}

void frmEditPtn::LstPTN_Click() {
  const EditPtnRules::DigitControls controls =
      EditPtnRules::digitControls(LstPTN->currentRow(), Vb::trim(m_values.EditPtnKType));
  if (!controls.forcedDigits.isEmpty()) imDSPKETA->setValue(controls.forcedDigits);
  EnableKeta(controls.enabled);
}

void frmEditPtn::CmdBtn_Click(int index) {
  if (index != SetButton) {
    reject();
    return;
  }
  m_values.EditPtnDspNm =
      EditPtnRules::displayNameAfterSet(ImKOMOKU->Text(), m_values.EditPtnKNmme, m_values.EditPtnDspNm);
  const EditPtnRules::Keta keta =
      EditPtnRules::ketaOf(LstPTN->currentRow(), Vb::trim(m_values.EditPtnKType), EditPtnRules::valueText(*imDSPKETA),
                           EditPtnRules::valueText(*ImNSU));
  m_values.EditPtnKetaI = keta.integer;
  m_values.EditPtnKetaD = keta.decimals;
  m_values.EditPtnDspPos = OptHYOJI[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
  m_values.EditPtnNo = QString::number(LstPTN->currentRow());
  if (m_rounding->checkedId() >= 0) m_values.EditPtnTrcFlg = EditPtnRules::roundingCode(m_rounding->checkedId());
  accept();
}

void frmEditPtn::CmdUD_Click(int index) { m_decimals = EditPtnRules::stepDecimals(*ImNSU, m_decimals, index == 0); }

void frmEditPtn::ImKOMOKU_KeyPress(int& keyAscii) {
  if (!isEnter(keyAscii)) return;
  keyAscii = 0;
  CmdBtn[SetButton]->setFocus();
}

void frmEditPtn::imDSPKETA_KeyPress(int& keyAscii) {
  if (!isEnter(keyAscii)) return;
  keyAscii = 0;
  ImNSU->setFocus();
}

void frmEditPtn::ImNSU_KeyPress(int& keyAscii) {
  if (!isEnter(keyAscii)) return;
  keyAscii = 0;
  if (chkDecimal()) CmdBtn[SetButton]->setFocus();
}
