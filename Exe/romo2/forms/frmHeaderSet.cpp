#include "romo2/forms/frmHeaderSet.h"

#include "romo2/forms/ModFncScreen.h"
#include "romo2/title/ReportFormat.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isHeader(qint16 mode) { return mode == 1; }

}  // namespace

frmHeaderSet::frmHeaderSet(PrnRec& prnSet, qint16 headerMode, QWidget* owner)
    : Controls::FormDialog(owner), intHeaderMode(headerMode), m_prn(prnSet) {
  setWindowTitle(QStringLiteral("ヘッダ/フッタ設定画面"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(9.75));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  lblKbn = new QLabel(this);
  QFont bold = Fonts::gothic(12);
  bold.setBold(true);
  lblKbn->setFont(bold);
  layout->addWidget(lblKbn);

  auto* fixed = new QGroupBox(QStringLiteral("定型項目"), this);
  auto* fixedRow = new QHBoxLayout(fixed);
  const std::array<QString, 4> fixedCaptions{QStringLiteral("ページ番号"), QStringLiteral("総ページ数"),
                                             QStringLiteral("日付"), QStringLiteral("時刻")};
  for (std::size_t i = 0; i < cmdTeikei.size(); ++i) {
    cmdTeikei[i] = new QPushButton(fixedCaptions[i], fixed);
    fixedRow->addWidget(cmdTeikei[i]);
    connect(cmdTeikei[i], &QPushButton::clicked, this, [this, i] { cmdTeikei_Click(static_cast<int>(i)); });
  }
  layout->addWidget(fixed);

  auto* texts = new QGridLayout;
  auto* positions = new QButtonGroup(this);
  const std::array<QString, 3> sides{QStringLiteral("左側"), QStringLiteral("中央部"), QStringLiteral("右側")};
  for (std::size_t i = 0; i < optHaderPos.size(); ++i) {
    const int index = static_cast<int>(i);
    optHaderPos[i] = new QPushButton(sides[i], this);
    optHaderPos[i]->setCheckable(true);
    // The chosen side stays pressed in, plainly apart from the other two.
    optHaderPos[i]->setStyleSheet(QStringLiteral(
        "QPushButton:checked { background-color: palette(dark); color: palette(bright-text); "
        "border: 2px inset palette(shadow); padding: 3px 8px; }"));
    optHaderPos[i]->installEventFilter(this);
    positions->addButton(optHaderPos[i], index);
    ImHeaderItem[i] = new Controls::TextInput(this);
    ImHeaderItem[i]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')) * 50);
    texts->addWidget(optHaderPos[i], index, 0);
    texts->addWidget(ImHeaderItem[i], index, 1);
    connect(ImHeaderItem[i], &Controls::TextInput::GotFocus, this, [this, index] { ImHeaderItem_GotFocus(index); });
    connect(ImHeaderItem[i], &Controls::TextInput::KeyPress, this,
            [this, index](int& keyAscii) { ImHeaderItem_KeyPress(index, keyAscii); });
  }
  layout->addLayout(texts);

  auto* formats = new QGroupBox(QStringLiteral("日付・時刻書式"), this);
  auto* formatGrid = new QGridLayout(formats);
  cboDateFormat = new QComboBox(formats);
  cboTimeFormat = new QComboBox(formats);
  formatGrid->addWidget(new QLabel(QStringLiteral("日付書式"), formats), 0, 0);
  formatGrid->addWidget(cboDateFormat, 0, 1);
  formatGrid->addWidget(new QLabel(QStringLiteral("時刻書式"), formats), 0, 2);
  formatGrid->addWidget(cboTimeFormat, 0, 3);
  formatGrid->setColumnStretch(4, 1);
  layout->addWidget(formats);

  layout->addLayout(
      ModFnc::commandButtonRow(*this, {{SetButton, QStringLiteral("設　定")}, {CancelButton, QStringLiteral("中　止")}},
                               CmdBtn, [this](int index) { CmdBtn_Click(index); }));

  Form_Load();
  adjustSize();
  Controls::centreOnScreen(*this);
}

void frmHeaderSet::Form_Load() { InitHeader(); }

void frmHeaderSet::InitHeader() {
  const bool header = isHeader(intHeaderMode);
  lblKbn->setText(header ? QStringLiteral("ヘッダ設定") : QStringLiteral("フッタ設定"));
  ModFnc::addListItems(*cboDateFormat, ReportFormat::DateFormatItems);
  ModFnc::addListItems(*cboTimeFormat, ReportFormat::TimeFormatItems);
  const std::array<QString, 3> texts = header ? std::array<QString, 3>{m_prn.strHeadL, m_prn.strHeadC, m_prn.strHeadR}
                                              : std::array<QString, 3>{m_prn.strFootL, m_prn.strFootC, m_prn.strFootR};
  for (std::size_t i = 0; i < texts.size(); ++i) ImHeaderItem[i]->setText(texts[i]);
  cboDateFormat->setCurrentIndex(ReportFormat::positionOf(ReportFormat::DateFormatItems, m_prn.intDtFormat, 0));
  cboTimeFormat->setCurrentIndex(ReportFormat::positionOf(ReportFormat::TimeFormatItems, m_prn.intTmFormat, 0));
}

bool frmHeaderSet::SaveHeader() {
  QString* left = &m_prn.strFootL;
  QString* centre = &m_prn.strFootC;
  QString* right = &m_prn.strFootR;
  if (isHeader(intHeaderMode)) {
    left = &m_prn.strHeadL;
    centre = &m_prn.strHeadC;
    right = &m_prn.strHeadR;
  }
  *left = ImHeaderItem[0]->Text();
  *centre = ImHeaderItem[1]->Text();
  *right = ImHeaderItem[2]->Text();
  m_prn.intDtFormat = static_cast<qint16>(cboDateFormat->currentData().toInt());
  m_prn.intTmFormat = static_cast<qint16>(cboTimeFormat->currentData().toInt());
  return true;
}

void frmHeaderSet::CmdBtn_Click(int index) {
  if (index == SetButton) {
    SaveHeader();
    accept();
    return;
  }
  reject();
}

void frmHeaderSet::cmdTeikei_Click(int index) {
  for (std::size_t i = 0; i < optHaderPos.size(); ++i) {
    if (!optHaderPos[i]->isChecked()) continue;
    ImHeaderItem[i]->setSelText(ReportFormat::FixedItemTokens[static_cast<std::size_t>(index)].toString());
    return;
  }
}

void frmHeaderSet::ImHeaderItem_GotFocus(int index) { optHaderPos[static_cast<std::size_t>(index)]->setChecked(true); }

void frmHeaderSet::ImHeaderItem_KeyPress(int index, int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  if (index < 2) {
    ImHeaderItem[static_cast<std::size_t>(index + 1)]->setFocus();
  } else {
    CmdBtn[SetButton]->setFocus();
  }
}

void frmHeaderSet::optHaderPos_GotFocus(int index) { ImHeaderItem[static_cast<std::size_t>(index)]->setFocus(); }

bool frmHeaderSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (std::size_t i = 0; i < optHaderPos.size(); ++i) {
      if (watched == optHaderPos[i]) optHaderPos_GotFocus(static_cast<int>(i));
    }
  }
  return QDialog::eventFilter(watched, event);
}
