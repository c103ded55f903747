#include "Preview/Forms/PageSettingForm.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"
#include "Preview/ColumnLayout.h"
#include "Preview/Forms/mod_PageSetting.h"
#include "Preview/PreviewWindows.h"
#include "Preview/Printing.h"
#include "Preview/mod_Pindle_Sub.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

MarginPicture::MarginPicture(Shape shape, int longSide, bool marginLines, QWidget* parent)
    : QWidget(parent), m_marginLines(marginLines) {
  const int shortSide = longSide * 210 / 297;
  setFixedSize(shape == Shape::Portrait ? QSize(shortSide, longSide) : QSize(longSide, shortSide));
  m_lineColors.fill(PageSettingForm::LineGrey);
}

void MarginPicture::setLineColor(int index, const QColor& color) {
  m_lineColors.at(static_cast<std::size_t>(index)) = color;
  update();
}

void MarginPicture::setSideLines(bool on) {
  m_sideLines = on;
  update();
}

void MarginPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect page = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(page);
  if (!m_marginLines) {
    // A few lines of text, so that the page shows which way it stands.
    painter.setPen(Qt::gray);
    for (int y = page.top() + 5; y < page.bottom() - 3; y += 4) painter.drawLine(page.left() + 4, y, page.right() - 4, y);
    return;
  }
  const int inset = std::min(width(), height()) / 8;
  const int top = page.top() + inset;
  const int left = page.left() + inset;
  const int bottom = page.bottom() - inset;
  const int right = page.right() - inset;
  if (m_sideLines) {
    painter.setPen(PageSettingForm::LineGrey);
    painter.drawLine(page.left() + inset / 2, page.top(), page.left() + inset / 2, page.bottom());
    painter.drawLine(page.right() - inset / 2, page.top(), page.right() - inset / 2, page.bottom());
  }
  const std::array<QLine, 4> lines{QLine(page.left(), top, page.right(), top), QLine(left, page.top(), left, page.bottom()),
                                   QLine(page.left(), bottom, page.right(), bottom),
                                   QLine(right, page.top(), right, page.bottom())};
  // The grey lines first, so that a red one stays whole where they cross.
  for (bool red : {false, true}) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if ((m_lineColors.at(i) != PageSettingForm::LineGrey) != red) continue;
      painter.setPen(QPen(m_lineColors.at(i), red ? 2 : 1));
      painter.drawLine(lines.at(i));
    }
  }
}

PageSettingActions::PageSettingActions()
    : pageFits([](PreviewValues& pv) { return mod_Func_Sub::fncPageFitChk(pv, 0); }),
      printPages(mod_PageSetFncSub::Print_Proc),
      showPreview(PreviewWindows::showPreview),
      showPageView(PreviewWindows::showPageView),
      setPageNavigationEnabled(PreviewWindows::setPageNavigationEnabled) {}

const QColor PageSettingForm::LineGrey(0xE0, 0xE0, 0xE0);
const QColor PageSettingForm::LineRed(0xFF, 0x00, 0x00);

PageSettingForm::PageSettingForm(PreviewValues& pv, QWidget* parent) : QDialog(parent), m_pv(pv) {
  setWindowTitle(QStringLiteral("ページ設定"));
  setFont(Fonts::gothic(9.75));
  TabPage = new QTabWidget(this);
  TabPage->addTab(makePageTab(), QStringLiteral("ページ"));
  TabPage->addTab(makeMarginTab(), QStringLiteral("余白(mm)"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabPage);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* PageSettingForm::makePageTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);

  auto* frame1 = new QGroupBox(QStringLiteral("用紙方向"), tab);
  auto* orientation = new QGridLayout(frame1);
  auto* group = new QButtonGroup(frame1);
  const std::array<MarginPicture::Shape, 2> shapes{MarginPicture::Shape::Portrait, MarginPicture::Shape::Landscape};
  for (int i = 0; i < 2; ++i) {
    Opt.at(static_cast<std::size_t>(i)) = new QRadioButton(frame1);
    group->addButton(Opt.at(static_cast<std::size_t>(i)), i);
    orientation->addWidget(Opt.at(static_cast<std::size_t>(i)), 0, i * 2);
    orientation->addWidget(new MarginPicture(shapes.at(static_cast<std::size_t>(i)), 40, false, frame1), 0, i * 2 + 1);
    connect(Opt.at(static_cast<std::size_t>(i)), &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Opt_Click(i);
    });
  }
  grid->addWidget(frame1, 0, 0);

  auto* frame2 = new QGroupBox(QStringLiteral("用紙サイズ"), tab);
  cmbSIZE = new QComboBox(frame2);
  (new QVBoxLayout(frame2))->addWidget(cmbSIZE);
  grid->addWidget(frame2, 1, 0);

  auto* frame4 = new QGroupBox(QStringLiteral("フォントサイズ"), tab);
  cmbFSIZE = new QComboBox(frame4);
  (new QVBoxLayout(frame4))->addWidget(cmbFSIZE);
  grid->addWidget(frame4, 0, 1);

  auto* frame3 = new QGroupBox(QStringLiteral("プレビューの拡大/縮小(%)"), tab);
  Combo_Zoom = new QComboBox(frame3);
  (new QVBoxLayout(frame3))->addWidget(Combo_Zoom);
  grid->addWidget(frame3, 1, 1);

  auto* printerFrame = new QGroupBox(QStringLiteral("プリンタ設定"), tab);
  auto* printer = new QVBoxLayout(printerFrame);
  chkDefPrinter = new QCheckBox(QStringLiteral("通常使うプリンタを使用"), printerFrame);
  cmbPRINT = new QComboBox(printerFrame);
  cmbPRINT->setMinimumContentsLength(28);
  printer->addWidget(chkDefPrinter);
  printer->addWidget(cmbPRINT);
  grid->addWidget(printerFrame, 2, 0, 1, 2);
  for (QComboBox* list : {cmbSIZE, cmbFSIZE, Combo_Zoom, cmbPRINT}) list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(chkDefPrinter, &QCheckBox::toggled, this, [this] { chkDefPrinter_Click(); });
  return tab;
}

QWidget* PageSettingForm::makeMarginTab() {
  auto* tab = new QWidget;
  auto* layout = new QHBoxLayout(tab);
  auto* boxes = new QGridLayout;
  const std::array<QString, 4> captions{QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("下"),
                                        QStringLiteral("右")};
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::size_t>(i);
    auto* box = numberBox(tab, 2, QStringLiteral("10"));
    auto* spin = spinner(box, 10, 50, 5);
    ImtxtMargin.at(at) = box;
    UpDownMargin.at(at) = spin;
    boxes->addWidget(new QLabel(captions.at(at), tab), i, 0);
    boxes->addWidget(box, i, 1);
    boxes->addWidget(spin, i, 2);
    connect(box, &Controls::NumberInput::GotFocus, this, [this, i] { ImtxtMargin_GotFocus(i); });
    connect(box, &Controls::NumberInput::LostFocus, this, [this] { subLine_Set(QStringLiteral("LINE_LOST")); });
    connect(spin, &Controls::UpDown::GotFocus, this, [this, i] { subLine_Set(QStringLiteral("LINE"), i); });
    connect(spin, &Controls::UpDown::Change, this, [this, i] { subLine_Set(QStringLiteral("LINE"), i); });
  }
  boxes->setRowStretch(4, 1);
  layout->addLayout(boxes);
  ImFrmA4T = new MarginPicture(MarginPicture::Shape::Portrait, 150, true, tab);
  ImFrmA4Y = new MarginPicture(MarginPicture::Shape::Landscape, 150, true, tab);
  auto* pictures = new QGridLayout;
  pictures->addWidget(ImFrmA4T, 0, 0, Qt::AlignCenter);
  pictures->addWidget(ImFrmA4Y, 0, 0, Qt::AlignCenter);
  pictures->setRowMinimumHeight(0, 150);
  pictures->setColumnMinimumWidth(0, 150);
  layout->addLayout(pictures);
  ImFrmA4Y->hide();
  return tab;
}

Controls::NumberInput* PageSettingForm::numberBox(QWidget* parent, int maxDigits, const QString& initial) {
  auto* box = new Controls::NumberInput(parent);
  box->setFormat(QString(maxDigits - 1, QLatin1Char('#')) + QLatin1Char('0'));
  box->setClampOnExit(true);
  box->setSpin(true);
  box->setValue(initial);
  box->setFixedWidth(QFontMetrics(parent->font()).horizontalAdvance(QLatin1Char('0')) * (maxDigits + 2) + 8);
  return box;
}

Controls::UpDown* PageSettingForm::spinner(Controls::NumberInput* box, int min, int max, int step) {
  auto* spin = new Controls::UpDown(box->parentWidget());
  spin->setMin(min);
  spin->setMax(max);
  spin->setIncrement(step);
  spin->setBuddy(box);
  spin->setFixedHeight(box->sizeHint().height());
  return spin;
}

void PageSettingForm::addCommands(const std::vector<std::pair<int, QString>>& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [index, caption] : buttons) {
    auto* button = new QPushButton(caption, this);
    button->installEventFilter(this);
    Command1[index] = button;
    row->addWidget(button);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

bool PageSettingForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (const auto& [index, button] : Command1) {
      if (watched == button) subLine_Set(QStringLiteral("LINE_LOST"));
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PageSettingForm::showCentred() {
  adjustSize();
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  show();
}

void PageSettingForm::chkDefPrinter_Click() {
  if (chkDefPrinter->isChecked()) {
    const int position = mod_PageSetting::findTrimmed(*cmbPRINT, mstrDefPrinter);
    if (position >= 0) cmbPRINT->setCurrentIndex(position);
    cmbPRINT->setEnabled(false);
  } else {
    cmbPRINT->setEnabled(true);
  }
}

void PageSettingForm::Opt_Click(int index) {
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, LineGrey);
    ImFrmA4Y->setLineColor(i, LineGrey);
  }
  ImFrmA4T->setHidden(index != 0);
  ImFrmA4Y->setHidden(index == 0);
  subLine_Set(QStringLiteral("LINE_LOST"));
}

void PageSettingForm::subLine_Set(const QString& mode, int index) {
  MarginPicture* picture = !ImFrmA4T->isHidden() ? ImFrmA4T : !ImFrmA4Y->isHidden() ? ImFrmA4Y : nullptr;
  if (picture == nullptr) return;
  if (mode == QLatin1String("LINE")) {
    for (int i = 0; i < 4; ++i) picture->setLineColor(i, LineGrey);
    picture->setLineColor(index, LineRed);
  } else if (mode == QLatin1String("LINE_LOST")) {
    for (int i = 0; i < 4; ++i) picture->setLineColor(i, LineGrey);
  }
}

void PageSettingForm::ImtxtMargin_GotFocus(int index) { subLine_Set(QStringLiteral("LINE"), index); }

void PageSettingForm::fillPageTab() {
  mod_PageSetting::PageSetting_Init(m_pv, *cmbSIZE, *cmbFSIZE, *cmbPRINT, *Combo_Zoom);
  mod_PageSetting::PageSetting_DataSet(m_pv, *cmbSIZE, *cmbFSIZE, *Combo_Zoom);
  mstrDefPrinter = mod_Pindle_Sub::currentPrinterName();
  chkDefPrinter->setChecked(m_pv.gintPrnFlg != 0);
}

void PageSettingForm::fillMarginTab() {
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, LineGrey);
    ImFrmA4Y->setLineColor(i, LineGrey);
  }
  const std::array<qint16, 4> margins{m_pv.gintTopMargin, m_pv.gintLeftMargin, m_pv.gintBottomMargin,
                                      m_pv.gintRightMargin};
  for (std::size_t i = 0; i < margins.size(); ++i) ImtxtMargin.at(i)->setValue(margins.at(i));
  TabPage->setCurrentIndex(0);
  if (m_pv.gintOrientation == 1) Opt.at(0)->setChecked(true);
  if (m_pv.gintOrientation == 2) Opt.at(1)->setChecked(true);
}

qint16 PageSettingForm::marginValue(int index, qint16 current) {
  Controls::NumberInput* box = ImtxtMargin.at(static_cast<std::size_t>(index));
  if (!Vb::parseNumber(box->Text())) box->setValue(current);
  const qint16 margin = Vb::cInt(Vb::parseNumber(box->Text()).value_or(0));
  // A margin of 11 mm or less is taken as the least one, 10 mm.
  return margin <= 11 ? qint16{10} : margin;
}

void PageSettingForm::writePageSettings() {
  mod_PageSetting::Orientatoin_Set(m_pv, Opt.at(0)->isChecked());
  mod_PageSetting::PaparSize_Set(m_pv, *cmbSIZE);
  mod_PageSetting::FontSize_Set(m_pv, *cmbFSIZE);
  m_pv.gintZoom = Vb::cInt(Vb::val(Combo_Zoom->currentText()));
  m_pv.gintTopMargin = marginValue(0, m_pv.gintTopMargin);
  m_pv.gintLeftMargin = marginValue(1, m_pv.gintLeftMargin);
  m_pv.gintBottomMargin = marginValue(2, m_pv.gintBottomMargin);
  m_pv.gintRightMargin = marginValue(3, m_pv.gintRightMargin);
  mod_Pindle_Sub::Get_Papar_Format(m_pv);
  m_pv.gintPrnFlg = chkDefPrinter->isChecked() ? 1 : 0;
  m_pv.gstrPrinterName = Vb::trim(cmbPRINT->currentText());
}
