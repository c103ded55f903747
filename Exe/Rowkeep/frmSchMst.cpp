/*
 * Searches the in-memory master rows of one row-form field and hands the chosen code back to that
 * form. ShowForm sets the colours, function keys and search inputs for field plngCol. F2
 * (lsSearch) tests every master row against the From, To and Name inputs and lists the matches,
 * keeping each match's exact code in m_listedCodes by its running number. F1, a double click or
 * Enter on a row (lsDecide) shows the row form again, writes the code into its field and closes
 * this screen, which then deletes itself. mintLastSrchCtl records the search input that last lost
 * focus, so F11 clears that one.
 */
#include "Rowkeep/frmSchMst.h"

#include "Hotrow2/uscHotrow2.h"
#include "ModFunc/modFunc.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/MstRef.h"
#include "Rowkeep/RowkeepMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Column 1 holds a hidden running number that lsDecide maps back to m_listedCodes; columns 2 and 3
// show the code and the name.
constexpr int MstColNumber = 1;
constexpr int MstColCode = 2;
constexpr int MstColName = 3;

using FieldCatalogue::isDateType;
using FieldCatalogue::isTextType;

// Editable text cell with a limit of 60, any character kind and the case left as typed; used for
// every name column and for the code column of text and date fields.
Controls::SpreadCellType textCell() {
  return Controls::SpreadCellType::edit(60, Controls::CharKinds::Any, Controls::CharCase::Unchanged);
}

}  // namespace

frmSchMst::frmSchMst(RowkeepValues& values, SchMstHost& host, QWidget* parent)
    : Controls::FormDialog(parent), m_values(values), m_host(host) {
  using FormLook::px;
  // The screen deletes itself on close, so each search gets a fresh instance and the destructor
  // removes the application-wide event filter.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("マスタ検索"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(15270), px(10575));
  setFont(FormLook::formFont());

  lblCode = new QLabel(QStringLiteral("コード"), this);
  lblCode->setGeometry(px(2025), px(315), px(1365), px(285));
  lblCode->setFrameStyle(QFrame::Box | QFrame::Plain);
  imTxtFrom = new Controls::TextInput(this);
  imTxtFrom->setGeometry(px(3375), px(315), px(1710), px(285));
  lblChilda = new QLabel(QStringLiteral("～"), this);
  lblChilda->setGeometry(px(5130), px(360), px(510), px(330));
  lblChilda->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  imTxtTo = new Controls::TextInput(this);
  imTxtTo->setGeometry(px(5670), px(315), px(1725), px(285));
  lblName = new QLabel(QStringLiteral("名　　称"), this);
  lblName->setGeometry(px(2025), px(720), px(1365), px(285));
  lblName->setFrameStyle(QFrame::Box | QFrame::Plain);
  imTxtName = new Controls::TextInput(this);
  imTxtName->setGeometry(px(3375), px(720), px(5100), px(285));

  vaSpread = new Controls::SpreadGrid(this);
  vaSpread->setGeometry(px(1995), px(1050), px(11220), px(8940));
  vaSpread->setOperationMode(Controls::SpreadGrid::OperationMode::SingleSelect);
  vaSpread->setMaxCols(MstColName);
  vaSpread->setMaxRows(0);
  vaSpread->SetText(MstColNumber, 0, QStringLiteral("№"));
  vaSpread->SetText(MstColCode, 0, QStringLiteral("コ　ー　ド"));
  vaSpread->SetText(MstColName, 0, QStringLiteral("名　　　　　　　　　　称"));
  vaSpread->setColWidth(0, 6);
  // Hidden, but after a header sort has reordered the rows lsDecide still reads it to find the
  // row's code in m_listedCodes.
  vaSpread->setColHidden(MstColNumber, true);
  vaSpread->setColWidth(MstColCode, 15);
  vaSpread->setColWidth(MstColName, 70);
  vaSpread->setRowHeight(0, 11.9);
  vaSpread->setRowHeight(-1, 10.5);

  uscHotrow = new uscHotrow2(this);
  uscHotrow->setGeometry(0, px(10080), px(15270), px(510));

  // Each lambda captures its own SearchControl value, so the handlers know which input fired
  // without inspecting the sender.
  for (SearchControl control : {TxtFrom, TxtTo, TxtName}) {
    Controls::TextInput* input = &searchInput(control);
    connect(input, &Controls::InputBase::GotFocus, this, [this, control] { searchInput_GotFocus(control); });
    connect(input, &Controls::InputBase::KeyPress, this,
            [this, control](int& keyAscii) { searchInput_KeyPress(control, keyAscii); });
    connect(input, &Controls::InputBase::LostFocus, this, [this, control] { searchInput_LostFocus(control); });
  }
  connect(uscHotrow, &FunctionKeyBar::KeyClick, this, &frmSchMst::uscHotrow_KeyClick);
  connect(vaSpread, &Controls::SpreadGrid::DblClick, this, &frmSchMst::vaSpread_DblClick);
  connect(vaSpread, &Controls::SpreadGrid::KeyPress, this, &frmSchMst::vaSpread_KeyPress);
  connect(vaSpread, &Controls::SpreadGrid::LostFocus, this, &frmSchMst::vaSpread_LostFocus);
  // Installed on the whole application so that function keys reach Form_KeyDown whichever child
  // has the focus; the destructor removes it.
  qApp->installEventFilter(this);
}

frmSchMst::~frmSchMst() { qApp->removeEventFilter(this); }

void frmSchMst::reportError(const QString& procedure, const Vb::VbError& failure) {
  // Adds the searched field's concern text to the procedure name, so the report identifies the
  // field.
  m_values.reportError(failure, QStringLiteral("frmSchMst ") + procedure, m_values.fieldConcern(plngCol));
}

QString frmSchMst::typeOf(qint32 index) const {
  // A negative or too-large index gives an empty type, which never equals "00".
  if (index < 0 || std::size_t(index) >= m_values.FieldDefTbl.size()) return QString();
  return m_values.FieldDefTbl[std::size_t(index)].K_TYPE;
}

QString frmSchMst::fieldType() const { return typeOf(plngCol); }

const MstRef::MasterRows& frmSchMst::masterRows() const {
  // Callers catch these errors; lfGetListData reports once and lists nothing.
  if (plngCol < 0 || std::size_t(plngCol) >= m_values.FieldCtlTbl.size()) throw Vb::VbError(Vb::ErrSubscript);
  const std::shared_ptr<const MstRef::MasterRows>& rows = m_values.FieldCtlTbl[std::size_t(plngCol)];
  if (!rows) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *rows;
}

// TxtName and NoControl both fall through to the name input, so lsClearItem checks the range
// before it calls this.
Controls::TextInput& frmSchMst::searchInput(SearchControl control) const {
  switch (control) {
    case TxtFrom:
      return *imTxtFrom;
    case TxtTo:
      return *imTxtTo;
    case TxtName:
    case NoControl:
      break;
  }
  return *imTxtName;
}

bool frmSchMst::ShowForm() {
  // The wait cursor covers the setup and is released just before show, so it does not linger over
  // the visible screen.
  Controls::WaitCursor wait;
  try {
    vaSpread->setHeaderBackColor(FormLook::buttonFaceColor());
    // The header sort state and the input F11 would clear start fresh on each showing.
    mintSortOrder = 0;
    mlngSortCol = 0;
    mintLastSrchCtl = NoControl;
    move(0, 0);
    const QColor form = FormLook::colorOf(m_values.FormBGColor);
    FormLook::setBackColor(*this, form);
    uscHotrow->setFormBackColor(form);
    vaSpread->setGrayAreaBackColor(form);
    FormLook::setSelectionColor(*vaSpread, FormLook::colorOf(m_values.SelLineBGColor));
    const QColor label = FormLook::colorOf(m_values.LabelBGColor);
    FormLook::setBackColor(*lblCode, label);
    FormLook::setBackColor(*lblName, label);
    // The title is the field's caption followed by " 検索".
    setWindowTitle(m_host.fieldCaption(plngCol) + QStringLiteral(" 検索"));
    lsSetFKeyCaption();
    lsSetFKeyEnabled();
    lsSetSrchForm();
    wait.release();
    show();
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("ShowForm"), e);
  }
  // On failure the screen closes at once; through closeEvent this shows the row form again, and
  // the screen deletes itself.
  close();
  return false;
}

void frmSchMst::lsSetFKeyCaption() {
  FormLook::setKeyCaptions(*uscHotrow, {{1, "確定"}, {2, "検索"}, {11, "項目ｸﾘｱ"}, {12, "戻る"}});
  // Keys 3 to 10 are disabled; only keys 1, 2, 11 and 12 get captions.
  for (int key = 3; key <= 10; ++key) uscHotrow->setKeyEnabled(key, false);
  FormLook::setKeyFont(*uscHotrow);
}

void frmSchMst::lsSetFKeyEnabled() {
  // F1 stays off until a search lists at least one row; F2 is on from the start.
  uscHotrow->setKeyEnabled(1, false);
  uscHotrow->setKeyEnabled(2, true);
}

void frmSchMst::lsSetSrchForm() {
  vaSpread->setMaxRows(0);
  const QString type = fieldType();
  // Number fields ("00") and text fields shape the code inputs; for any other type the code inputs
  // keep their defaults and From is not prefilled.
  if (type == u"00" || isTextType(type)) {
    const bool number = type == u"00";
    for (Controls::TextInput* input : {imTxtFrom, imTxtTo}) {
      input->setAllowedKinds(number ? Controls::CharKinds::Digits : Controls::CharKinds::Any);
      // A number field gets digits only, up to 12; a text field gets any characters, up to 60.
      input->setMaxLength(number ? 12 : 60);
      // Codes of number fields read from the right, as numbers do everywhere else.
      if (auto* line = qobject_cast<QLineEdit*>(input->editor())) {
        line->setAlignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
    // From starts with the field's current input, so an immediate F2 searches from what the user
    // already typed.
    imTxtFrom->setText(m_host.fieldInputText(plngCol));
  }
  imTxtTo->setText(QString());
  imTxtName->setText(QString());
}

bool frmSchMst::lfDispDataOK(std::size_t row) {
  try {
    const MstRef::MasterRows& rows = masterRows();
    return MstRef::masterRowMatches(fieldType(), rows.code(row), rows.name(row),
                                    {imTxtFrom->Text(), imTxtTo->Text(), imTxtName->Text()});
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfDispDataOK"), e);
    // A failing row is reported and skipped, which is why lfGetListData checks the column count
    // once beforehand.
    return false;
  }
}

bool frmSchMst::lfGetListData() {
  bool result = false;
  try {
    // The grid is hidden while it fills and shown again on every path, including errors.
    vaSpread->setVisible(false);
    vaSpread->setMaxRows(0);
    // Rebuilt in step with the grid, so index n-1 always holds the code for running number n.
    m_listedCodes.clear();
    const MstRef::MasterRows& rows = masterRows();
    // Without a name column every row would fail on its own; the search says so once and lists nothing.
    if (rows.columnCount() < 2) throw Vb::VbError(Vb::ErrItemNotFound);
    int n = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (!lfDispDataOK(row)) continue;
      // n counts only matching rows; with MaxLine 100, the 101st match raises the warning and the
      // list keeps 100 rows.
      if (++n > m_values.MaxLine) {
        m_values.showExclamation(QString::fromUtf16(RowkeepMessages::TooManyRows));
        break;
      }
      vaSpread->setMaxRows(n);
      lfInsertNewRow(n);
      modSprFunc::psSprSetText(*vaSpread, n, MstColNumber, n);
      modSprFunc::psSprSetText(*vaSpread, n, MstColCode, rows.code(row));
      modSprFunc::psSprSetText(*vaSpread, n, MstColName, rows.name(row));
      // Stores the code as the master holds it, before the grid's cell type formats it.
      m_listedCodes.append(modFunc::pfNvlStr(rows.code(row)));
    }
    result = true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfGetListData"), e);
  }
  vaSpread->setVisible(true);
  // After an error the list stays empty and F1 keeps its previous state.
  if (!result) return false;
  if (vaSpread->MaxRows() == 0) {
    m_values.showExclamation(QString::fromUtf16(RowkeepMessages::NoData));
    uscHotrow->setKeyEnabled(1, false);
  } else {
    uscHotrow->setKeyEnabled(1, true);
  }
  return true;
}

bool frmSchMst::lfInsertNewRow(int row) {
  try {
    Controls::SpreadCellType number = Controls::SpreadCellType::integer(-999, 999);
    number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vaSpread->setCellType(MstColNumber, row, number);
    const QString type = fieldType();
    // A number field gets a right-aligned whole-number cell of up to 12 digits, so a listed code
    // shows rounded; text and date fields get a text cell; other types keep the grid default.
    if (type == u"00") {
      Controls::SpreadCellType code = Controls::SpreadCellType::number(-999999999999.0, 999999999999.0, 0, false);
      code.alignment = Qt::AlignRight | Qt::AlignVCenter;
      vaSpread->setCellType(MstColCode, row, code);
    } else if (isTextType(type) || isDateType(type)) {
      vaSpread->setCellType(MstColCode, row, textCell());
    }
    vaSpread->setCellType(MstColName, row, textCell());
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfInsertNewRow"), e);
    return false;
  }
}

void frmSchMst::lsDecide() {
  const int row = vaSpread->ActiveRow();
  // Does nothing when F1 is disabled or the active row is the header or lies beyond the list.
  if (!uscHotrow->keyEnabled(1) || row <= 0 || row > vaSpread->MaxRows()) return;
  try {
    // The row form is shown before the code is written, because setFieldInput gives focus to that
    // form's input.
    m_host.showRowForm();
    // The code as the master holds it, not as the list shows it.
    const QString code = m_listedCodes.value(vaSpread->GetText(MstColNumber, row).toInt() - 1);
    // The target is the field that last had focus on the row form, and that field's type decides
    // whether anything is written; plngCol plays no part here.
    const qint32 index = m_host.plngIndex();
    const QString type = typeOf(index);
    if (type == u"00" || isTextType(type)) m_host.setFieldInput(index, code);
  } catch (const Vb::VbError& e) {
    // The row form refused the code; the screen closes all the same, as the row form is shown again.
    reportError(QStringLiteral("lsDecide"), e);
  }
  // The screen closes whether or not the write succeeded.
  close();
}

void frmSchMst::lsSearch() {
  if (uscHotrow->keyEnabled(2)) lfGetListData();
}

void frmSchMst::lsClearItem() {
  // Only a search input that last lost focus is cleared; once focus has left the grid or the key
  // bar, nothing is cleared.
  if (mintLastSrchCtl < TxtFrom || mintLastSrchCtl > TxtName) return;
  Controls::TextInput& input = searchInput(SearchControl(mintLastSrchCtl));
  input.Clear();
  input.setFocus();
}

void frmSchMst::lsBack() { close(); }

void frmSchMst::Form_KeyDown(int& keyCode, int) {
  // F11 and keys outside F1 to F12 pass on untouched; the other function keys are swallowed, and
  // F3 to F10 do nothing.
  if (keyCode == Controls::VbKeyF11 || keyCode < Controls::VbKeyF1 || keyCode > Controls::VbKeyF12) return;
  const int key = keyCode;
  keyCode = 0;
  if (key == Controls::VbKeyF1) {
    lsDecide();
  } else if (key == Controls::VbKeyF2) {
    lsSearch();
  } else if (key == Controls::VbKeyF12) {
    lsBack();
  }
}

void frmSchMst::Form_QueryUnload() {
  // Several close paths can reach this; the flag shows the row form only on the first call.
  if (m_closing) return;
  m_closing = true;
  m_host.showRowForm();
}

void frmSchMst::searchInput_GotFocus(SearchControl control) {
  searchInput(control).setBackColor(FormLook::colorOf(m_values.TextBGColor));
}

void frmSchMst::searchInput_KeyPress(SearchControl, int& keyAscii) { FormLook::enterToTab(*this, keyAscii); }

void frmSchMst::searchInput_LostFocus(SearchControl control) {
  searchInput(control).setBackColor(FormLook::windowColor());
  // Set on LostFocus, so clicking a key bar button after typing still knows which input F11 should
  // clear.
  mintLastSrchCtl = control;
}

void frmSchMst::uscHotrow_KeyClick(int index) {
  switch (index) {
    case 1:
      lsDecide();
      break;
    case 2:
      lsSearch();
      break;
    case 11:
      lsClearItem();
      break;
    case 12:
      lsBack();
      break;
    default:
      break;
  }
}

// Focus leaving the key bar or the grid forgets the input, so F11 then clears nothing.
void frmSchMst::uscHotrow_LostFocus() { mintLastSrchCtl = NoControl; }
void frmSchMst::vaSpread_LostFocus() { mintLastSrchCtl = NoControl; }

void frmSchMst::vaSpread_DblClick(int col, int row) {
  if (row > 0) {
    lsDecide();
    return;
  }
  // A double click on the header row sorts by that column, using the stored sort column and order.
  FormLook::sortByHeader(*vaSpread, col, mlngSortCol, mintSortOrder);
}

void frmSchMst::vaSpread_KeyPress(int& keyAscii) {
  // Enter on a data row decides, just as F1 does.
  if (keyAscii == Controls::VbKeyReturn && vaSpread->ActiveRow() > 0) lsDecide();
}

void frmSchMst::closeEvent(QCloseEvent* event) {
  // Every close, whether by F12, the title bar button or lsDecide, shows the row form through
  // Form_QueryUnload and is always accepted.
  Form_QueryUnload();
  event->accept();
}

bool frmSchMst::eventFilter(QObject* watched, QEvent* event) {
  // Key events go to Form_KeyDown and key-bar focus loss to uscHotrow_LostFocus; the helper's
  // return value decides whether the event stops here.
  return FormLook::filterScreenEvent(
      *this, *uscHotrow, watched, event, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); },
      [this] { uscHotrow_LostFocus(); });
}
