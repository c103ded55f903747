// The controls of the report format dialog, tab by tab, and the wiring of their events to the handlers.
#include "romo2/forms/frmPOutType.h"

#include "Platform/Controls/Fonts.h"
#include "PageSetup/MarginPicture.h"
#include "PageSetup/PageSetupTabs.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/UpDown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

using PageSetup::MarginPicture;

namespace {

// Radio buttons of one option array in a group of their own, by index.
template <std::size_t N>
void optionArray(std::array<QRadioButton*, N>& buttons, const std::array<QString, N>& captions, QWidget* parent) {
  auto* group = new QButtonGroup(parent);
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i] = new QRadioButton(captions[i], parent);
    group->addButton(buttons[i], static_cast<int>(i));
  }
}

Controls::TextInput* textBox(QWidget* parent, int characters) {
  auto* box = new Controls::TextInput(parent);
  box->setMinimumWidth(QFontMetrics(parent->font()).horizontalAdvance(QLatin1Char('0')) * characters);
  return box;
}

}  // namespace

QWidget* frmPOutType::makeReportTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);

  auto* form = new QGroupBox(QStringLiteral("帳票形式"), tab);
  auto* formRow = new QHBoxLayout(form);
  auto* head = new QGroupBox(QStringLiteral("ヘッダ部指定"), form);
  auto* headGrid = new QGridLayout(head);
  optionArray(OptITMT, {QStringLiteral("無し"), QStringLiteral("有り")}, head);
  Combo2 = new QComboBox(head);
  Combo2->setMinimumContentsLength(20);
  Combo2->setEnabled(false);
  headGrid->addWidget(OptITMT[0], 0, 0);
  headGrid->addWidget(OptITMT[1], 0, 1);
  headGrid->addWidget(new QLabel(QStringLiteral("ヘッダ項目指定"), head), 1, 0, 1, 2);
  headGrid->addWidget(Combo2, 2, 0, 1, 2);
  formRow->addWidget(head);

  auto* output = new QGroupBox(QStringLiteral("出力項目"), form);
  auto* outputColumn = new QVBoxLayout(output);
  optionArray(OptMsi, {QStringLiteral("明細＆集計"), QStringLiteral("集計"), QStringLiteral("明細")}, output);
  for (QRadioButton* option : OptMsi) outputColumn->addWidget(option);
  formRow->addWidget(output);
  layout->addWidget(form);

  auto* page = new QGroupBox(QStringLiteral("改頁指定"), tab);
  auto* pageGrid = new QGridLayout(page);
  optionArray(OptNPAGE, {QStringLiteral("無し"), QStringLiteral("有り")}, page);
  Combo1 = new QComboBox(page);
  Combo1->setMinimumContentsLength(20);
  Combo1->setEnabled(false);
  pageGrid->addWidget(OptNPAGE[0], 0, 0);
  pageGrid->addWidget(OptNPAGE[1], 0, 1);
  pageGrid->addWidget(new QLabel(QStringLiteral("改頁項目指定"), page), 0, 2);
  pageGrid->addWidget(Combo1, 0, 3);
  pageGrid->setColumnStretch(3, 1);
  layout->addWidget(page);
  layout->addStretch();
  return tab;
}

QWidget* frmPOutType::makeHeaderFooterTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);

  auto* title = new QGroupBox(QStringLiteral("タイトル"), tab);
  auto* titleGrid = new QGridLayout(title);
  chkTitle = new QCheckBox(QStringLiteral("タイトル保存名称を使用"), title);
  ImTitle = textBox(title, 40);
  cboTitlePos = new QComboBox(title);
  cboTitleFontSize = new QComboBox(title);
  titleGrid->addWidget(chkTitle, 0, 0, 1, 4);
  titleGrid->addWidget(ImTitle, 1, 0, 1, 4);
  titleGrid->addWidget(new QLabel(QStringLiteral("印刷位置"), title), 2, 0);
  titleGrid->addWidget(cboTitlePos, 2, 1);
  titleGrid->addWidget(new QLabel(QStringLiteral("フォントサイズ"), title), 2, 2);
  titleGrid->addWidget(cboTitleFontSize, 2, 3);
  layout->addWidget(title);

  const std::array<QString, 3> sides{QStringLiteral("左側"), QStringLiteral("中央部"), QStringLiteral("右側")};
  const QString conditionCaption = QStringLiteral("検索条件の印刷");
  const auto sideFrame = [&](const QString& caption, std::array<Controls::TextInput*, 3>& boxes, QPushButton*& button,
                             const QString& buttonCaption) {
    auto* frame = new QGroupBox(caption, tab);
    auto* grid = new QGridLayout(frame);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      boxes[i] = textBox(frame, 40);
      // The texts are edited in the header and footer dialog, which stores them.
      boxes[i]->setReadOnly(true);
      grid->addWidget(new QLabel(sides[i], frame), static_cast<int>(i), 0);
      grid->addWidget(boxes[i], static_cast<int>(i), 1, 1, 2);
    }
    button = new QPushButton(buttonCaption, frame);
    grid->addWidget(button, 3, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    layout->addWidget(frame);
    return grid;
  };
  QGridLayout* headGrid = sideFrame(QStringLiteral("ヘッダ"), ImHeaderItem, cmdHeaderSet, QStringLiteral("ヘッダ設定"));
  cboCndPrint = new QComboBox(tab);
  headGrid->addWidget(new QLabel(conditionCaption, tab), 3, 0);
  headGrid->addWidget(cboCndPrint, 3, 1, Qt::AlignLeft);
  QGridLayout* footGrid = sideFrame(QStringLiteral("フッタ"), ImFooterItem, cmdFooterSet, QStringLiteral("フッタ設定"));
  // The footer's label column keeps the room of the header's widest label, in whatever font the dialog gets,
  // so that the footer boxes start where the header boxes do.
  auto* room = new QLabel(conditionCaption, tab);
  QSizePolicy keep = room->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  room->setSizePolicy(keep);
  room->hide();
  footGrid->addWidget(room, 3, 0);
  layout->addStretch();
  return tab;
}

QWidget* frmPOutType::makePageTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);

  auto* orientation = new QGroupBox(QStringLiteral("用紙方向"), tab);
  auto* orientationRow = new QHBoxLayout(orientation);
  optionArray(Opt, {QString(), QString()}, orientation);
  const std::array<MarginPicture::Shape, 2> shapes{MarginPicture::Shape::Portrait, MarginPicture::Shape::Landscape};
  for (std::size_t i = 0; i < Opt.size(); ++i) {
    orientationRow->addWidget(Opt[i]);
    orientationRow->addWidget(new MarginPicture(shapes[i], 40, false, orientation));
  }
  grid->addWidget(orientation, 0, 0);

  const auto listFrame = [&](const QString& caption, int row, int column) {
    auto* frame = new QGroupBox(caption, tab);
    auto* list = new QComboBox(frame);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    (new QVBoxLayout(frame))->addWidget(list);
    grid->addWidget(frame, row, column);
    return list;
  };
  cmbSIZE = listFrame(QStringLiteral("用紙サイズ"), 1, 0);
  cmbFSIZE = listFrame(QStringLiteral("フォントサイズ"), 0, 1);
  Combo_Zoom = listFrame(QStringLiteral("プレビューの拡大/縮小(%)"), 1, 1);

  auto* printer = new QGroupBox(QStringLiteral("プリンタ設定"), tab);
  auto* printerColumn = new QVBoxLayout(printer);
  chkDefPrinter = new QCheckBox(QStringLiteral("通常使うプリンタを使用"), printer);
  cmbPRINT = new QComboBox(printer);
  cmbPRINT->setMinimumContentsLength(28);
  printerColumn->addWidget(chkDefPrinter);
  printerColumn->addWidget(cmbPRINT);
  grid->addWidget(printer, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  return tab;
}

QWidget* frmPOutType::makeMarginTab() {
  // The boxes are corrected by their own rule when they are left (ImtxtMargin_Validate).
  return PageSetup::makeMarginTab({ImtxtMargin, UpDownMargin, ImFrmA4T, ImFrmA4Y}, ReportFormat::MarginRule.min,
                                  ReportFormat::MarginRule.max, ReportFormat::MarginStep, false);
}

QWidget* frmPOutType::makeLineTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  ChkRecLine = new QCheckBox(QStringLiteral("罫線を印刷"), tab);
  layout->addWidget(ChkRecLine);

  const auto lineType = [](QGroupBox* frame, QGridLayout* grid, int row, QComboBox*& list) {
    list = new QComboBox(frame);
    grid->addWidget(new QLabel(QStringLiteral("線種"), frame), row, 2);
    grid->addWidget(list, row, 3);
  };
  FrmOutSide = new QGroupBox(QStringLiteral("外枠"), tab);
  auto* outside = new QGridLayout(FrmOutSide);
  ChkOutLine = new QCheckBox(QStringLiteral("あり"), FrmOutSide);
  outside->addWidget(ChkOutLine, 0, 0);
  lineType(FrmOutSide, outside, 0, CboOutLineType);
  outside->setColumnStretch(1, 1);
  layout->addWidget(FrmOutSide);

  FrmInSide = new QGroupBox(QStringLiteral("内枠"), tab);
  auto* inside = new QGridLayout(FrmInSide);
  ChkHor = new QCheckBox(QStringLiteral("縦線"), FrmInSide);
  ChkVer = new QCheckBox(QStringLiteral("横線"), FrmInSide);
  ChkRec = new QCheckBox(QStringLiteral("レコード区切"), FrmInSide);
  inside->addWidget(ChkHor, 0, 0);
  lineType(FrmInSide, inside, 0, CboHorLineType);
  inside->addWidget(ChkVer, 1, 0);
  inside->addWidget(ChkRec, 1, 1);
  lineType(FrmInSide, inside, 1, CboVerLineType);
  inside->setColumnStretch(1, 1);
  layout->addWidget(FrmInSide);
  layout->addStretch();
  for (QWidget* control : std::initializer_list<QWidget*>{CboOutLineType, CboHorLineType, ChkRec, CboVerLineType}) {
    control->setEnabled(false);
  }
  return tab;
}

QWidget* frmPOutType::makePrintTab() {
  // The boxes are corrected by their own rules when they are left (txtStP_Validate and the others).
  return PageSetup::makePrintTab({OptPrt, txtStP, UpDownStP, txtEnP, UpDownEnP, txtBusu, UpDownBusu},
                                 ReportFormat::PageDigits, ReportFormat::StartPageRule.max, ReportFormat::CopiesDigits,
                                 ReportFormat::CopiesRule.max, false);
}

void frmPOutType::makeButtons() {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [index, caption] : {std::pair{SetButton, QStringLiteral("設　定")},
                                       std::pair{CancelButton, QStringLiteral("中　止")}}) {
    auto* button = new QPushButton(caption, this);
    CmdBtn[index] = button;
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, i = index] { CmdBtn_Click(i); });
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void frmPOutType::connectHandlers() {
  for (int i = 0; i < static_cast<int>(OptITMT.size()); ++i) {
    connect(OptITMT[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptITMT_Click(i);
    });
    connect(OptNPAGE[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptNPAGE_Click(i);
    });
    connect(Opt[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Opt_Click(i);
    });
  }
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
  connect(chkTitle, &QCheckBox::toggled, this, [this] { chkTitle_Click(); });
  connect(cmdHeaderSet, &QPushButton::clicked, this, [this] { cmdHeaderSet_Click(); });
  connect(cmdFooterSet, &QPushButton::clicked, this, [this] { cmdFooterSet_Click(); });
  connect(chkDefPrinter, &QCheckBox::toggled, this, [this] { chkDefPrinter_Click(); });
  connect(ChkRecLine, &QCheckBox::toggled, this, [this] { ChkRecLine_Click(); });
  connect(ChkOutLine, &QCheckBox::toggled, this, [this] { ChkOutLine_Click(); });
  connect(ChkHor, &QCheckBox::toggled, this, [this] { ChkHor_Click(); });
  connect(ChkVer, &QCheckBox::toggled, this, [this] { ChkVer_Click(); });
  for (int i = 0; i < static_cast<int>(ImtxtMargin.size()); ++i) {
    Controls::NumberInput* box = ImtxtMargin[static_cast<std::size_t>(i)];
    Controls::UpDown* spin = UpDownMargin[static_cast<std::size_t>(i)];
    connect(box, &Controls::NumberInput::GotFocus, this, [this, i] { ImtxtMargin_GotFocus(i); });
    connect(box, &Controls::NumberInput::LostFocus, this, [this, i] { ImtxtMargin_LostFocus(i); });
    connect(spin, &Controls::UpDown::GotFocus, this, [this, i] { UpDownMargin_GotFocus(i); });
    connect(spin, &Controls::UpDown::Change, this, [this, i] { UpDownMargin_Change(i); });
  }
  connect(txtStP, &Controls::NumberInput::Change, this, [this] { txtStP_Change(); });
  connect(txtEnP, &Controls::NumberInput::Change, this, [this] { txtEnP_Change(); });
  // A box is corrected by its own rule when it is left, an out-of-range number included (which the box would
  // otherwise put back).
  const auto validation = [this](Controls::NumberInput* box, const std::function<void()>& validate) {
    connect(box, &Controls::NumberInput::LostFocus, this, validate);
    connect(box, &Controls::NumberInput::InvalidRange, this, [validate](bool& handled) {
      handled = true;
      validate();
    });
  };
  validation(txtStP, [this] { txtStP_Validate(); });
  validation(txtEnP, [this] { txtEnP_Validate(); });
  validation(txtBusu, [this] { txtBusu_Validate(); });
  for (int i = 0; i < static_cast<int>(ImtxtMargin.size()); ++i) {
    validation(ImtxtMargin[static_cast<std::size_t>(i)], [this, i] { ImtxtMargin_Validate(i); });
  }
}
