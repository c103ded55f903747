/*
 * Base of the page setting dialogs. It builds the page and margin tabs, lets subclasses add
 * command buttons below them, fills the controls from PreviewValues and writes them back. Only one
 * of the two margin pictures shows at a time: ImFrmA4T for orientation option 0 and ImFrmA4Y
 * otherwise. subLine_Set colours the line of the margin being edited red and the others grey,
 * driven by focus on the margin boxes, the spinners and the command buttons. Opening calls
 * fillPageTab and then fillMarginTab; writePageSettings is the way back into the state.
 */
#include "Preview/Forms/PageSettingForm.h"

#include "PageSetup/MarginPicture.h"
#include "PageSetup/PageSetupTabs.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/UpDown.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/ColumnLayout.h"
#include "Preview/Forms/mod_PageSetting.h"
#include "Preview/PreviewWindows.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/mod_Pindle_Sub.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using PageSetup::MarginPicture;

// The defaults call the server directly: pageFits passes 0 as the second argument and showPreview
// asks to take the keyboard.
PageSettingActions::PageSettingActions()
    : pageFits([](PreviewValues& pv) { return mod_Func_Sub::fncPageFitChk(pv, 0); }),
      printPages(mod_PageSetFncSub::Print_Proc),
      showPreview([](PreviewValues& pv) { PreviewWindows::showPreview(pv, PreviewWindows::Keyboard::Take); }),
      showPageView(PreviewWindows::showPageView),
      setPageNavigationEnabled(PreviewWindows::setPageNavigationEnabled) {}

PageSettingForm::PageSettingForm(PreviewValues& pv, QWidget* parent) : Controls::FormDialog(parent), m_pv(pv) {
  setWindowTitle(QStringLiteral("ページ設定"));
  setFont(Fonts::gothic(9.75));
  TabPage = new QTabWidget(this);
  TabPage->addTab(makePageTab(), QStringLiteral("ページ"));
  TabPage->addTab(makeMarginTab(), QStringLiteral("余白(mm)"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabPage);
  // A fixed size constraint makes the dialog follow the size of its contents, so the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* PageSettingForm::makePageTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);

  auto* frame1 = new QGroupBox(QStringLiteral("用紙方向"), tab);
  auto* orientation = new QGridLayout(frame1);
  // The button ids 0 and 1 match the Opt indices; 0 is portrait and 1 is landscape.
  auto* group = new QButtonGroup(frame1);
  const std::array<MarginPicture::Shape, 2> shapes{MarginPicture::Shape::Portrait, MarginPicture::Shape::Landscape};
  for (int i = 0; i < 2; ++i) {
    Opt.at(static_cast<std::size_t>(i)) = new QRadioButton(frame1);
    group->addButton(Opt.at(static_cast<std::size_t>(i)), i);
    orientation->addWidget(Opt.at(static_cast<std::size_t>(i)), 0, i * 2);
    // Each radio button is followed by a picture of its shape, so they take columns 0–1 and 2–3.
    orientation->addWidget(new MarginPicture(shapes.at(static_cast<std::size_t>(i)), 40, false, frame1), 0, i * 2 + 1);
    // Only the button turning on reports, so Opt_Click runs once for each change and not again for
    // the button turned off.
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
  // The printer frame spans both columns of row 2.
  grid->addWidget(printerFrame, 2, 0, 1, 2);
  for (QComboBox* list : {cmbSIZE, cmbFSIZE, Combo_Zoom, cmbPRINT}) list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // toggled fires for the setChecked in fillPageTab too, so the printer list follows the stored
  // flag when it changes the box.
  connect(chkDefPrinter, &QCheckBox::toggled, this, [this] { chkDefPrinter_Click(); });
  return tab;
}

QWidget* PageSettingForm::makeMarginTab() {
  // The margin boxes, spinners and both pictures exist once the helper returns, because the loop
  // below connects to them.
  QWidget* tab = PageSetup::makeMarginTab({ImtxtMargin, UpDownMargin, ImFrmA4T, ImFrmA4Y}, 10, 50, 5, true);
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Box indices run top, left, bottom, right, as fillMarginTab fills them. Focus in a box turns
    // its line red, and leaving the box turns every line grey.
    connect(ImtxtMargin.at(at), &Controls::NumberInput::GotFocus, this, [this, i] { ImtxtMargin_GotFocus(i); });
    connect(ImtxtMargin.at(at), &Controls::NumberInput::LostFocus, this,
            [this] { subLine_Set(QStringLiteral("LINE_LOST")); });
    // A spinner marks its line both when it gains focus and on each change.
    connect(UpDownMargin.at(at), &Controls::UpDown::GotFocus, this, [this, i] { subLine_Set(QStringLiteral("LINE"), i); });
    connect(UpDownMargin.at(at), &Controls::UpDown::Change, this, [this, i] { subLine_Set(QStringLiteral("LINE"), i); });
  }
  return tab;
}

void PageSettingForm::addCommands(const std::vector<std::pair<int, QString>>& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [index, caption] : buttons) {
    auto* button = new QPushButton(caption, this);
    // The filter lets focus moving onto a command button grey out the margin lines.
    button->installEventFilter(this);
    // Buttons are keyed by the index given, not by position, so a repeated index replaces the
    // earlier pointer in the map while both buttons stay on the row.
    Command1[index] = button;
    row->addWidget(button);
  }
  // Takes the dialog's layout to be the QVBoxLayout made in the constructor, so the row goes below
  // the tabs.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

bool PageSettingForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (const auto& [index, button] : Command1) {
      if (watched == button) subLine_Set(QStringLiteral("LINE_LOST"));
    }
  }
  // The event is never consumed here; it is only watched.
  return QDialog::eventFilter(watched, event);
}

void PageSettingForm::showCentred() {
  adjustSize();
  Controls::centreOnScreen(*this);
  show();
}

void PageSettingForm::chkDefPrinter_Click() {
  if (chkDefPrinter->isChecked()) {
    // When the default printer name is not in the list, the current choice stays, but the list is
    // still disabled.
    const int position = mod_PageSetting::findTrimmed(*cmbPRINT, mstrDefPrinter);
    if (position >= 0) cmbPRINT->setCurrentIndex(position);
    cmbPRINT->setEnabled(false);
  } else {
    cmbPRINT->setEnabled(true);
  }
}

void PageSettingForm::Opt_Click(int index) {
  // Both pictures go grey before the switch, so no red line is left on the one being hidden.
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, MarginPicture::LineGrey);
    ImFrmA4Y->setLineColor(i, MarginPicture::LineGrey);
  }
  // Index 0 shows the portrait picture; any other index shows the landscape one.
  ImFrmA4T->setHidden(index != 0);
  ImFrmA4Y->setHidden(index == 0);
  subLine_Set(QStringLiteral("LINE_LOST"));
}

void PageSettingForm::subLine_Set(const QString& mode, int index) {
  // Works on whichever picture is visible and does nothing while both are hidden.
  MarginPicture* picture = !ImFrmA4T->isHidden() ? ImFrmA4T : !ImFrmA4Y->isHidden() ? ImFrmA4Y : nullptr;
  if (picture == nullptr) return;
  // "LINE" turns only the line at index red, "LINE_LOST" greys every line, and any other mode
  // leaves the colours unchanged.
  if (mode == QLatin1String("LINE")) {
    for (int i = 0; i < 4; ++i) picture->setLineColor(i, MarginPicture::LineGrey);
    picture->setLineColor(index, MarginPicture::LineRed);
  } else if (mode == QLatin1String("LINE_LOST")) {
    for (int i = 0; i < 4; ++i) picture->setLineColor(i, MarginPicture::LineGrey);
  }
}

void PageSettingForm::ImtxtMargin_GotFocus(int index) { subLine_Set(QStringLiteral("LINE"), index); }

void PageSettingForm::fillPageTab() {
  mod_PageSetting::PageSetting_Init(m_pv, *cmbSIZE, *cmbFSIZE, *cmbPRINT, *Combo_Zoom);
  mod_PageSetting::PageSetting_DataSet(m_pv, *cmbSIZE, *cmbFSIZE, *Combo_Zoom);
  // The default printer name must be read before setChecked, since a change of the box runs
  // chkDefPrinter_Click, which looks the name up.
  mstrDefPrinter = mod_Pindle_Sub::currentPrinterName();
  chkDefPrinter->setChecked(m_pv.gintPrnFlg != 0);
}

void PageSettingForm::fillMarginTab() {
  for (int i = 0; i < 4; ++i) {
    ImFrmA4T->setLineColor(i, MarginPicture::LineGrey);
    ImFrmA4Y->setLineColor(i, MarginPicture::LineGrey);
  }
  // This order, top, left, bottom, right, matches box indices 0 to 3.
  const std::array<qint16, 4> margins{m_pv.gintTopMargin, m_pv.gintLeftMargin, m_pv.gintBottomMargin,
                                      m_pv.gintRightMargin};
  for (std::size_t i = 0; i < margins.size(); ++i) ImtxtMargin.at(i)->setValue(margins.at(i));
  TabPage->setCurrentIndex(0);
  // 1 checks portrait and 2 checks landscape; any other value leaves both buttons unchanged.
  // Checking a button runs Opt_Click, which shows the matching picture.
  if (m_pv.gintOrientation == 1) Opt.at(0)->setChecked(true);
  if (m_pv.gintOrientation == 2) Opt.at(1)->setChecked(true);
}

qint16 PageSettingForm::marginValue(int index, qint16 current) {
  Controls::NumberInput* box = ImtxtMargin.at(static_cast<std::size_t>(index));
  // Text that does not parse is replaced by the stored margin first, so a bad entry keeps the old
  // value.
  if (!Vb::parseNumber(box->Text())) box->setValue(current);
  // Example: 8 and 11 both become 10, while 12 stays 12; text still unparsable gives 0 and so 10.
  const qint16 margin = Vb::cInt(Vb::parseNumber(box->Text()).value_or(0));
  // A margin of 11 mm or less is taken as the least one, 10 mm.
  return margin <= 11 ? qint16{10} : margin;
}

void PageSettingForm::writePageSettings() {
  // Orientation, paper, font, zoom and margins are all written before Get_Papar_Format runs on
  // them.
  mod_PageSetting::Orientatoin_Set(m_pv, Opt.at(0)->isChecked());
  mod_PageSetting::PaparSize_Set(m_pv, *cmbSIZE);
  mod_PageSetting::FontSize_Set(m_pv, *cmbFSIZE);
  m_pv.gintZoom = Vb::cInt(Vb::val(Combo_Zoom->currentText()));
  m_pv.gintTopMargin = marginValue(0, m_pv.gintTopMargin);
  m_pv.gintLeftMargin = marginValue(1, m_pv.gintLeftMargin);
  m_pv.gintBottomMargin = marginValue(2, m_pv.gintBottomMargin);
  m_pv.gintRightMargin = marginValue(3, m_pv.gintRightMargin);
  mod_Pindle_Sub::Get_Papar_Format(m_pv);
  // The checkbox is stored as 1 or 0.
  m_pv.gintPrnFlg = chkDefPrinter->isChecked() ? 1 : 0;
  m_pv.gstrPrinterName = Vb::trim(cmbPRINT->currentText());
}
