// The data list's search field: its controls, their layout for the field's type and mode, their focus and
// Enter rules, and the condition made from them.
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/SearchInputs.h"
#include "Rowkeep/frmDatList.h"

#include <QDate>
#include <QLabel>

namespace {

// Upper limit on a range text input's width, converted to pixels with FormLook::px; lsSetSrchForm
// shrinks wider text inputs to it.
constexpr int WidestRangeText = 5475;  // twips


}  // namespace

// Creates the search label, the tilde separator and the three from/to input pairs at their
// starting geometry in twips; lsSetSrchForm later moves and shows the ones in use. Each input's
// focus and key signals go to shared handlers tagged with its SearchControl. Only the number and
// date inputs connect a range signal.
void frmDatList::buildSearchRow() {
  using FormLook::px;
  lblSch = new QLabel(this);
  lblSch->setGeometry(px(840), px(105), px(2250), px(285));
  lblSch->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblChilda = new QLabel(QStringLiteral("～"), this);
  lblChilda->setGeometry(px(5250), px(210), px(330), px(285));
  lblChilda->setAlignment(Qt::AlignCenter);
  imNumFrom = new Controls::NumberInput(this);
  imNumFrom->setGeometry(px(3465), px(105), px(645), px(285));
  imNumTo = new Controls::NumberInput(this);
  imNumTo->setGeometry(px(5565), px(105), px(2115), px(285));
  imTxtFrom = new Controls::TextInput(this);
  imTxtFrom->setGeometry(px(3465), px(210), px(1800), px(285));
  imTxtTo = new Controls::TextInput(this);
  imTxtTo->setGeometry(px(5565), px(210), px(5475), px(285));
  imDateFrom = new Controls::DateInput(this);
  imDateFrom->setGeometry(px(3465), px(315), px(1590), px(285));
  imDateTo = new Controls::DateInput(this);
  imDateTo->setGeometry(px(5565), px(315), px(1590), px(285));
  // Each lambda captures its control, so the same handlers serve all six inputs and tell them
  // apart.
  for (SearchControl control : {NumFrom, NumTo, TxtFrom, TxtTo, DateFrom, DateTo}) {
    Controls::InputBase* input = &searchInput(control);
    connect(input, &Controls::InputBase::GotFocus, this, [this, control] { searchInput_GotFocus(control); });
    connect(input, &Controls::InputBase::KeyPress, this,
            [this, control](int& keyAscii) { searchInput_KeyPress(control, keyAscii); });
    connect(input, &Controls::InputBase::LostFocus, this, [this, control] { searchInput_LostFocus(control); });
  }
  for (SearchControl control : {NumFrom, NumTo}) {
    connect(static_cast<Controls::NumberInput*>(&searchInput(control)), &Controls::NumberInput::InvalidRange, this,
            [this, control](bool& handled) { searchInput_InvalidRange(control, handled); });
  }
  for (SearchControl control : {DateFrom, DateTo}) {
    connect(static_cast<Controls::DateInput*>(&searchInput(control)), &Controls::DateInput::InvalidRange, this,
            [this, control](bool& handled) { searchInput_InvalidRange(control, handled); });
  }
}

// DateTo and NoControl both fall through to imDateTo, so every value yields an input, never null.
Controls::InputBase& frmDatList::searchInput(SearchControl control) const {
  switch (control) {
    case NumFrom:
      return *imNumFrom;
    case NumTo:
      return *imNumTo;
    case TxtFrom:
      return *imTxtFrom;
    case TxtTo:
      return *imTxtTo;
    case DateFrom:
      return *imDateFrom;
    case DateTo:
    case NoControl:
      break;
  }
  return *imDateTo;
}

// Lays out the search row for the current search field. The field's name goes in lblSch, and the
// inputs start at lblSch's right edge on its top line. Mode 1 uses a single text input. Other
// modes use a from/tilde/to range whose inputs match the field's type, and every unused input is
// hidden.
void frmDatList::lsSetSrchForm() {
  try {
    lblSch->show();
    lblSch->setText(mstrSrchName);
    const int rowLeft = lblSch->x() + lblSch->width();
    const int rowTop = lblSch->y();
    if (mintSrchMode == 1) {
      lblChilda->hide();
      // A field that is not a text type gets no input in mode 1: the tilde is hidden and the
      // inputs are left as they were.
      if (!FieldCatalogue::isTextType(mstrSrchType)) return;
      imTxtFrom->show();
      imTxtTo->hide();
      imTxtFrom->setText(QString());
      imTxtFrom->move(rowLeft, rowTop);
      modFuncMstMente::pfSetPropTxt_Keta(m_values, *imTxtFrom, mstrSrchKeta);
      for (QWidget* other : {static_cast<QWidget*>(imNumFrom), static_cast<QWidget*>(imNumTo),
                             static_cast<QWidget*>(imDateFrom), static_cast<QWidget*>(imDateTo)}) {
        other->hide();
      }
      return;
    }
    lblChilda->show();
    Controls::InputBase* from = nullptr;
    Controls::InputBase* to = nullptr;
    if (mstrSrchType == u"00") {
      imNumFrom->Clear();
      imNumTo->Clear();
      from = imNumFrom;
      to = imNumTo;
    } else if (FieldCatalogue::isTextType(mstrSrchType)) {
      imTxtFrom->Clear();
      imTxtTo->Clear();
      from = imTxtFrom;
      to = imTxtTo;
    } else if (mstrSrchType == u"20" || mstrSrchType == u"21" || mstrSrchType == u"22") {
      const bool yearMonth = mstrSrchType == u"22";
      // A year-month pair starts at today's date; the other date types start empty.
      const QVariant start = yearMonth ? QVariant(QDate::currentDate()) : QVariant();
      imDateFrom->setValue(start);
      imDateTo->setValue(start);
      from = imDateFrom;
      to = imDateTo;
    } else {
      // Any other type returns with the tilde shown and the inputs untouched.
      return;
    }
    from->show();
    to->show();
    from->move(rowLeft, rowTop);
    // Sizes an input from the field's length: number and text inputs through the modFuncMstMente
    // helpers, with text capped at WidestRangeText. Date inputs keep their size.
    const auto size = [this](Controls::InputBase* control) {
      if (auto* number = qobject_cast<Controls::NumberInput*>(control)) {
        modFuncMstMente::pfSetPropNum_Keta(m_values, *number, mstrSrchKeta);
      } else if (auto* text = qobject_cast<Controls::TextInput*>(control)) {
        modFuncMstMente::pfSetPropTxt_Keta(m_values, *text, mstrSrchKeta);
        if (text->width() > FormLook::px(WidestRangeText)) text->resize(FormLook::px(WidestRangeText), text->height());
      }
    };
    size(from);
    // The from input is sized first, so the tilde and the to input line up after its final width.
    lblChilda->move(from->x() + from->width(), rowTop);
    to->move(lblChilda->x() + lblChilda->width(), rowTop);
    size(to);
    // Both date inputs get the same format: year-month for type 22, and year-month-day for the
    // other date types.
    if (auto* date = qobject_cast<Controls::DateInput*>(from)) {
      const auto format = mstrSrchType == u"22" ? Controls::DateInput::DateFormat::YearMonth
                                                 : Controls::DateInput::DateFormat::YearMonthDay;
      date->setFormat(format);
      imDateTo->setFormat(format);
    }
    for (SearchControl control : {NumFrom, NumTo, TxtFrom, TxtTo, DateFrom, DateTo}) {
      Controls::InputBase* input = &searchInput(control);
      if (input != from && input != to) input->hide();
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsSetSrchForm"), e);
  }
}

void frmDatList::lsSetFocusColor(Controls::InputBase& control) {
  // A focused search input takes the user's text background colour; lsResetFocusColor restores the
  // window colour when it loses focus.
  control.setBackColor(FormLook::colorOf(m_values.TextBGColor));
}

void frmDatList::lsResetFocusColor(Controls::InputBase& control) { control.setBackColor(FormLook::windowColor()); }

// FormLook::enterToTab turns Enter into a move to the next control; the handler ignores which
// input sent the key.
void frmDatList::lsEnterToTab(int& keyAscii) { FormLook::enterToTab(*this, keyAscii); }

void frmDatList::searchInput_GotFocus(SearchControl control) { lsSetFocusColor(searchInput(control)); }

void frmDatList::searchInput_KeyPress(SearchControl, int& keyAscii) { lsEnterToTab(keyAscii); }

void frmDatList::searchInput_LostFocus(SearchControl control) {
  // Records which search input was left last.
  mintLastSrchCtl = control;
  lsResetFocusColor(searchInput(control));
}

void frmDatList::searchInput_InvalidRange(SearchControl control, bool&) {
  // The input shows its last value again.
  if (auto* number = qobject_cast<Controls::NumberInput*>(&searchInput(control))) {
    // Only number and date inputs connect this signal, so the else branch always serves a date
    // input. A number input gets a message built from its own range.
    m_values.showExclamation(modFuncMstMente::numberRangeMessage(*number));
  } else {
    m_values.showExclamation(QString::fromUtf16(RowkeepMessages::DateRange));
  }
}

// Collects all six inputs' values, hidden ones included; ListSql::makeWhere picks the ones that
// fit the field's type and mode.
ListSql::SearchValues frmDatList::searchValues() const {
  ListSql::SearchValues values;
  values.numFrom = imNumFrom->Value();
  values.numTo = imNumTo->Value();
  values.txtFrom = imTxtFrom->Text();
  values.txtTo = imTxtTo->Text();
  values.dateFrom = imDateFrom->Value();
  values.dateTo = imDateTo->Value();
  return values;
}

// With no search field, or when makeWhere returns nothing, mstrWhere keeps its previous text.
// lfDispDataList applies that text only when its useCondition is 1.
void frmDatList::lfMakeWhere() {
  if (mstrSrchField.isEmpty()) return;
  const std::optional<QString> where =
      ListSql::makeWhere(mstrSrchField, mstrSrchType, mintSrchMode, searchValues(), m_values.dialect());
  if (where) mstrWhere = *where;
}
