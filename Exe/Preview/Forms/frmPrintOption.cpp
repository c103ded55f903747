#include "Preview/Forms/frmPrintOption.h"

#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Controls/UpDown.h"
#include "Preview/Forms/frmViewZoom.h"
#include "ReportEngine/Printing.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_Pindle_Sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Indexes into OptPrt.
enum Range { AllPages = 0, CurrentPage = 1, PageRange = 2 };
// Indexes into Command1, which has ten slots; only 0 and 9 hold buttons.
enum Button { PrintButton = 0, CancelButton = 9 };

Controls::NumberInput* numberBox(QWidget* parent, const QString& pattern, int value) {
  auto* box = new Controls::NumberInput(parent);
  box->setFormat(pattern);
  box->setValue(value);
  box->setFixedWidth(56);
  return box;
}

// The spinner of a number box, stepping it by one within min to max; leaving the box holds it to the same range.
Controls::UpDown* spinnerOf(Controls::NumberInput* box, int min, int max) {
  box->setSpin(true);
  box->setClampOnExit(true);
  auto* spin = new Controls::UpDown(box->parentWidget());
  spin->setMin(min);
  spin->setMax(max);
  spin->setBuddy(box);
  // The spinner takes the box's height so that the two line up in one row.
  spin->setFixedHeight(box->sizeHint().height());
  return spin;
}

// A number box with its spinner on its right.
QHBoxLayout* withSpinner(Controls::NumberInput* box, Controls::UpDown* spinner) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(box);
  row->addWidget(spinner);
  return row;
}

}  // namespace

frmPrintOption::frmPrintOption(PreviewValues& pv, frmViewZoom* view, QWidget* parent)
    : Controls::FormDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      printRoutine(mod_PageSetFncSub::Print_Proc),
      m_pv(pv),
      m_view(view) {
  // Every close destroys the dialog, so each print from the page view builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("印刷設定"));
  setFont(Fonts::gothic(9));

  ImContainer = new Controls::Frame3D(this);
  FramePrtRang = new QGroupBox(QStringLiteral("印刷範囲"), ImContainer);
  OptPrt[AllPages] = new QRadioButton(QStringLiteral("全ページ印刷"), FramePrtRang);
  OptPrt[CurrentPage] = new QRadioButton(QStringLiteral("現在のページのみ印刷"), FramePrtRang);
  OptPrt[PageRange] = new QRadioButton(QStringLiteral("ページを指定し印刷"), FramePrtRang);
  OptPrt[AllPages]->setChecked(true);
  txtStP = numberBox(FramePrtRang, QStringLiteral("###0"), 0);
  // The range 0 to 0 is temporary; Form_Load raises the maximum to glngPageCnt.
  UpDownStP = spinnerOf(txtStP, 0, 0);
  txtEnP = numberBox(FramePrtRang, QStringLiteral("###0"), 0);
  UpDownEnP = spinnerOf(txtEnP, 0, 0);
  auto* range = new QGridLayout(FramePrtRang);
  range->addWidget(OptPrt[AllPages], 0, 0, 1, 4);
  range->addWidget(OptPrt[CurrentPage], 1, 0, 1, 4);
  range->addWidget(OptPrt[PageRange], 2, 0, 1, 4);
  range->addLayout(withSpinner(txtStP, UpDownStP), 3, 1);
  range->addWidget(new QLabel(QStringLiteral("～"), FramePrtRang), 3, 2);
  range->addLayout(withSpinner(txtEnP, UpDownEnP), 3, 3);
  range->setColumnMinimumWidth(0, 20);
  range->setColumnStretch(4, 1);

  FramePrtBusu = new QGroupBox(ImContainer);
  lblBusu = new QLabel(QStringLiteral("印刷部数"), FramePrtBusu);
  txtBusu = numberBox(FramePrtBusu, QStringLiteral("#0"), 1);
  // Copies range from 1 to 99 and start at 1.
  UpDownBusu = spinnerOf(txtBusu, 1, 99);
  auto* copies = new QHBoxLayout(FramePrtBusu);
  copies->addWidget(lblBusu);
  copies->addLayout(withSpinner(txtBusu, UpDownBusu));
  copies->addStretch();

  Command1[PrintButton] = new QPushButton(QStringLiteral("印　刷"), ImContainer);
  Command1[CancelButton] = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), ImContainer);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1[PrintButton]);
  buttons->addWidget(Command1[CancelButton]);

  auto* inside = new QVBoxLayout(ImContainer);
  inside->addWidget(FramePrtRang);
  inside->addWidget(FramePrtBusu);
  inside->addLayout(buttons);
  auto* outside = new QVBoxLayout(this);
  outside->setContentsMargins(0, 0, 0, 0);
  outside->addWidget(ImContainer);
  setFixedSize(sizeHint());

  for (Controls::NumberInput* page : {txtStP, txtEnP}) {
    // Editing either page box selects "ページを指定し印刷", so typed pages count without a click on that
    // option.
    connect(page, &Controls::NumberInput::Change, this, [this] { OptPrt[PageRange]->setChecked(true); });
  }
  connect(Command1[PrintButton], &QPushButton::clicked, this, [this] { Command1_Click(PrintButton); });
  connect(Command1[CancelButton], &QPushButton::clicked, this, [this] { Command1_Click(CancelButton); });
}

void frmPrintOption::Form_Load() {
  UpDownStP->setMax(m_pv.glngPageCnt);
  UpDownEnP->setMax(m_pv.glngPageCnt);
}

void frmPrintOption::Command1_Click(int index) {
  if (index != PrintButton) {
    closeDialog();
    return;
  }
  try {
    // Typed text outside the spinner's range is clamped before it is read: "150" becomes 99 and
    // "0" becomes 1.
    if (Vb::val(txtBusu->Text()) > UpDownBusu->Max()) txtBusu->setValue(UpDownBusu->Max());
    if (Vb::val(txtBusu->Text()) < UpDownBusu->Min()) txtBusu->setValue(UpDownBusu->Min());
    const qint16 copies = Vb::cInt(Vb::val(txtBusu->Text()));
    // With gintPrnFlg at 1 the printer name is read afresh from the current printer instead of the
    // stored one.
    if (m_pv.gintPrnFlg == 1) m_pv.gstrPrinterName = mod_Pindle_Sub::currentPrinterName();

    if (OptPrt[AllPages]->isChecked()) {
      printPages(1, m_pv.glngPageCnt, copies);
    } else if (OptPrt[CurrentPage]->isChecked()) {
      printPages(m_pv.glngCurPage, m_pv.glngCurPage, copies);
    } else {
      qint32 first = Vb::cLng(Vb::val(txtStP->Text()));
      qint32 last = Vb::cLng(Vb::val(txtEnP->Text()));
      // Worked cases: 3 and 7 print 3 to 7; 0 and 5 print 1 to 5; 5 and 3 print page 3 only; 4 and
      // 4 print page 4; 5 and 0 print 5 to the last page; 0 and 0 print nothing.
      if (first < last) {
        if (first == 0) first = 1;
        printPages(first, last, copies);
      } else if (last != 0) {
        printPages(last, last, copies);
      } else if (first != 0) {
        printPages(first, m_pv.glngPageCnt, copies);
      }
    }
    // The dialog closes even when the range chose no pages.
    closeDialog();
  } catch (const Vb::VbError& error) {
    serverError(m_pv, error, QStringLiteral("frmPrintOption Command1_Click"));
  }
}

// The routine takes first and last by reference, but they are this function's own copies, so any
// change it makes to them does not reach Command1_Click.
void frmPrintOption::printPages(qint32 first, qint32 last, qint16 copies) {
  // The print ends the job (its caller hears it) while the preview stays open: the preview reads its job's own
  // copy of the work database, which a later job never rewrites.
  printRoutine(m_pv, first, last, copies);
}

void frmPrintOption::closeDialog() {
  // m_view is a QPointer and is null once the page view is gone; then only the dialog closes.
  if (m_view) m_view->setViewEnabled(true);
  close();
}
