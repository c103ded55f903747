// The row form's fields: the row read, the layout of one labelled input per field, and the inputs' focus, key
// and value handling.
#include "Hotrow2/uscHotrow2.h"
#include "ModFunc/modFunc.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/MstRef.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/RowStore.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/SearchInputs.h"
#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmRegData.h"
#include "Rowkeep/modFuncMstMente.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace {

using FormLook::px;

constexpr int Margin = 135;  // twips
constexpr int Gap = 15;
constexpr int LabelWidth = 3075;
constexpr int LineHeight = 285;
constexpr int MultiLineHeight = 930;
constexpr int MultiLineWidth = 7560;
constexpr int DateWidth = 1500;
constexpr int TimeWidth = 1005;
constexpr int ComboWidth = 6405;
constexpr int ComboHeight = 315;
constexpr int VisibleArea = 8925;

bool isList(const FieldMntRec& mnt) { return mnt.K_MREF != 0 && mnt.K_MREF != 2; }

int roundHalfEven(double value) { return Vb::cLng(value); }

}  // namespace

qint16 frmRegData::fieldRight(int k) const {
  const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(k)];
  if (def.K_KEY == 1) return RowSql::ChangeRight;
  qint16 right = 0;
  modFuncMstMente::pfGetPermission(m_values, m_list.secPattern(), def.K_FFLAG, right);
  return right;
}

bool frmRegData::fieldShown(int k) const {
  return m_values.FieldMntTbl[std::size_t(k)].K_DSP != 0 && fieldRight(k) > 0;
}

Controls::InputBase* frmRegData::typedInput(int k) const {
  const QString& type = m_values.FieldDefTbl[std::size_t(k)].K_TYPE;
  if (type == u"00") return imNumber[std::size_t(k)];
  if (FieldCatalogue::isTextType(type)) return imText[std::size_t(k)];
  if (FieldCatalogue::isDateType(type)) return imDate[std::size_t(k)];
  return nullptr;
}

QWidget* frmRegData::focusTarget(int k) const {
  if (QComboBox* combo = Combo[std::size_t(k)]) return combo;
  return typedInput(k);
}

QString frmRegData::gridKeyCondition() const {
  const int row = m_list.vaSpread->ActiveRow();
  return ListSql::keyCondition(
      m_values.FieldDefTbl, [this, row](int k) { return modSprFunc::pfSprGetText(*m_list.vaSpread, row, k); },
      m_values.dialect());
}

bool frmRegData::lfMakeWhereSQL(QString& text) {
  text.clear();
  try {
    text = gridKeyCondition();
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfMakeWhereSQL"), e);
    return false;
  }
}

bool frmRegData::lfGetData() {
  const std::size_t count = m_values.FieldDefTbl.size();
  m_values.FieldCtlTbl.assign(count, nullptr);
  mstrFieldValue = QStringList(qsizetype(count), QString());
  m_readValues = mstrFieldValue;
  if (pstrGetDataSQL.isEmpty()) return true;
  lfMakeWhereSQL(m_lockedWhere);
  if (!RowStore::lfGetData(m_values, m_values.RegMode, pstrGetDataSQL, m_lockedWhere, mstrFieldValue)) return false;
  m_locked = m_values.RegMode == RowSql::ChangeMode;
  m_readValues = mstrFieldValue;
  return true;
}

bool frmRegData::relock() {
  // The values first read stay what the save compares with: another program may have changed the row while it was
  // free, and a field the user left as he read it keeps what that program stored; only what he changed is written.
  QStringList row(mstrFieldValue.size());
  m_locked = RowStore::lfGetData(m_values, RowSql::ChangeMode, pstrGetDataSQL, m_lockedWhere, row);
  return m_locked;
}

void frmRegData::createArrays() {
  const std::size_t count = m_values.FieldDefTbl.size();
  Label.assign(count, nullptr);
  imNumber.assign(count, nullptr);
  imText.assign(count, nullptr);
  imDate.assign(count, nullptr);
  imTime.assign(count, nullptr);
  Combo.assign(count, nullptr);
}

void frmRegData::sizeArea(int height) {
  pctArea->setGeometry(pctArea->x(), 0, pctArea->width(), px(height));
  const int maximum = roundHalfEven((height - VisibleArea) / 10.0);
  VScroll->setMinimum(0);
  VScroll->setMaximum(std::max(maximum, 0));
  VScroll->setSingleStep(roundHalfEven((LineHeight + Gap) / 10.0));
  VScroll->setPageStep(LineHeight + Gap);
  VScroll->setVisible(maximum > 0);
}

bool frmRegData::lfDispField() {
  try {
    createArrays();
    int top = Margin;
    int tab = 0;
    for (int i = 2; i < int(m_values.FieldDefTbl.size()); ++i) {
      const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
      const FieldMntRec& mnt = m_values.FieldMntTbl[std::size_t(i)];
      const QString& value = mstrFieldValue[i];
      const auto typed = [&](bool visible, bool enabled, int at) {
        if (def.K_TYPE == u"00") return lfSetCtlNumber(i, visible, enabled, value, tab, at);
        if (FieldCatalogue::isTextType(def.K_TYPE)) return lfSetCtlText(i, visible, enabled, value, tab, at);
        if (def.K_TYPE == u"21") return lfSetCtlDateTime(i, visible, enabled, value, tab, at);
        if (def.K_TYPE == u"20") return lfSetCtlDate(i, visible, enabled, value, tab, at);
        if (def.K_TYPE == u"22") return lfSetCtlMonth(i, visible, enabled, value, tab, at);
        return false;
      };
      if (!fieldShown(i)) {
        lfSetCtlLabel(i, false, def.K_NMME, 0);
        typed(false, false, 0);
        continue;
      }
      bool editable = m_values.RegMode == RowSql::NewMode ||
                      (m_values.RegMode == RowSql::ChangeMode && def.K_KEY != 1 && mnt.K_EDT_OK != 0);
      // A field the user may only read is never changed through the form.
      editable = editable && fieldRight(i) >= RowSql::ChangeRight;
      lfSetCtlLabel(i, true, def.K_NMME, top);
      if (editable && isList(mnt)) {
        lfSetCtlCombo(i, true, value, tab, top);
        top += ComboHeight + Gap;
        continue;
      }
      if (editable && mnt.K_MREF == 2) MstRef::openFieldCtl(m_values, mstrFieldValue, i);
      if (!typed(true, editable, top)) continue;
      const int height = FieldCatalogue::isTextType(def.K_TYPE) && mnt.K_MLTLINE == 1 ? MultiLineHeight : LineHeight;
      top += height + Gap;
    }
    sizeArea(top);
    QWidget* previous = nullptr;
    for (QWidget* next : pctArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (next->property("tabIndex").isValid()) {
        if (previous != nullptr) QWidget::setTabOrder(previous, next);
        previous = next;
      }
    }
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfDispField"), e);
    return false;
  }
}

bool frmRegData::lfSetCtlLabel(int i, bool visible, const QString& caption, int top) {
  const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
  auto* label = new QLabel(caption, pctArea);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setGeometry(px(Margin), px(top), px(LabelWidth), px(LineHeight));
  // The captions take the field area's font; the inputs keep the form's, for which their widths are made.
  QFont font = label->font();
  font.setPointSizeF(12);
  font.setBold(def.K_KEY == 1 || def.K_NULL == 1 || m_values.FieldMntTbl[std::size_t(i)].K_IDS == 1);
  label->setFont(font);
  FormLook::setBackColor(*label, FormLook::colorOf(m_values.LabelBGColor));
  label->setVisible(visible);
  Label[std::size_t(i)] = label;
  return true;
}

void frmRegData::fitNumber(int i) {
  Controls::NumberInput& input = *imNumber[std::size_t(i)];
  // A value stored before its column's digits were narrowed has more digits than the input is made for: it widens
  // to show the whole value rather than its last digits, within the area.
  const QFontMetrics metrics(input.editor()->font());
  const int needed = metrics.horizontalAdvance(input.Text() + QStringLiteral("00"));
  if (needed > input.width()) input.resize(std::min(needed, pctArea->width() - input.x()), input.height());
}

void frmRegData::connectTyped(int i, Controls::InputBase& control) {
  connect(&control, &Controls::InputBase::GotFocus, this, [this, i, &control] { field_GotFocus(i, control); });
  connect(&control, &Controls::InputBase::KeyUp, this,
          [this, i](int& keyCode, int shift) { field_KeyUp(i, keyCode, shift); });
}

namespace {

// Steps 2, 3, 5 and 6 that every typed input shares; the sizing and own properties come between.
void place(Controls::InputBase& control, int left, int top, int& tab) {
  control.move(px(left), px(top));
  control.setProperty("tabIndex", tab++);
}

void finish(Controls::InputBase& control, bool visible, bool enabled, const QColor& locked) {
  control.setVisible(visible);
  control.setEnabled(enabled);
  control.setBackColor(enabled ? FormLook::windowColor() : locked);
  // A locked value is there to be read: it keeps the text colour.
  QPalette palette = control.editor()->palette();
  palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
  control.editor()->setPalette(palette);
}

}  // namespace

bool frmRegData::lfSetCtlNumber(int i, bool visible, bool enabled, const QString& value, int& tab, int top) {
  auto* input = new Controls::NumberInput(pctArea);
  input->resize(px(2655), px(LineHeight));
  modFuncMstMente::pfSetPropNum_Keta(m_values, *input, m_values.FieldDefTbl[std::size_t(i)].K_KETA);
  place(*input, LabelWidth + Margin, top, tab);
  input->setEnterAsTab(true);
  input->setValue(value);
  finish(*input, visible, enabled, FormLook::colorOf(m_values.NoEditBGColor));
  imNumber[std::size_t(i)] = input;
  fitNumber(i);
  connectTyped(i, *input);
  connect(input, &Controls::InputBase::KeyPress, this, [this, i](int& keyAscii) { field_KeyPress(i, keyAscii); });
  connect(input, &Controls::NumberInput::InvalidRange, this,
          [this, i](bool& handled) { imNumber_InvalidRange(i, handled); });
  connect(input, &Controls::InputBase::LostFocus, this, [this, i] { imNumber_LostFocus(i); });
  return true;
}

bool frmRegData::lfSetCtlText(int i, bool visible, bool enabled, const QString& value, int& tab, int top) {
  auto* input = new Controls::TextInput(pctArea);
  input->resize(px(6345), px(MultiLineHeight));
  modFuncMstMente::pfSetPropTxt_Keta(m_values, *input, m_values.FieldDefTbl[std::size_t(i)].K_KETA);
  place(*input, LabelWidth + Margin, top, tab);
  if (m_values.FieldMntTbl[std::size_t(i)].K_MLTLINE == 1) {
    input->setMultiLine(true);
    input->resize(px(MultiLineWidth), px(MultiLineHeight));
  } else {
    input->resize(input->width(), px(LineHeight));
  }
  input->setText(value);
  finish(*input, visible, enabled, FormLook::colorOf(m_values.NoEditBGColor));
  imText[std::size_t(i)] = input;
  connectTyped(i, *input);
  connect(input, &Controls::InputBase::KeyDown, this,
          [this, i](int& keyCode, int shift) { imText_KeyDown(i, keyCode, shift); });
  connect(input, &Controls::InputBase::KeyPress, this, [this, i](int& keyAscii) { imText_KeyPress(i, keyAscii); });
  connect(input, &Controls::InputBase::LostFocus, this, [this, i] { imText_LostFocus(i); });
  return true;
}

namespace {

enum class TimeShown { Shown, Hidden };

// The date input of the three date kinds with its time partner, shown for date-and-time fields only.
void makeDatePair(frmRegData& form, RowkeepValues& values, int i, bool visible, bool enabled, const QString& value,
                  int& tab, int top, Controls::DateInput::DateFormat format, TimeShown time) {
  auto* date = new Controls::DateInput(form.pctArea);
  date->resize(px(DateWidth), px(LineHeight));
  place(*date, LabelWidth + Margin, top, tab);
  date->setFormat(format);
  date->setEnterAsTab(true);
  date->setValue(value);
  const QColor locked = FormLook::colorOf(values.NoEditBGColor);
  finish(*date, visible, enabled, locked);
  auto* clock = new Controls::TimeInput(form.pctArea);
  clock->resize(px(TimeWidth), px(LineHeight));
  place(*clock, LabelWidth + Margin + DateWidth, top, tab);
  clock->setEnterAsTab(true);
  clock->setValue(value);
  finish(*clock, visible && time == TimeShown::Shown, enabled, locked);
  form.imDate[std::size_t(i)] = date;
  form.imTime[std::size_t(i)] = clock;
}

}  // namespace

bool frmRegData::lfSetCtlDateTime(int i, bool visible, bool enabled, const QString& value, int& tab, int top) {
  makeDatePair(*this, m_values, i, visible, enabled, value, tab, top, Controls::DateInput::DateFormat::YearMonthDay,
               TimeShown::Shown);
  connectDatePair(i);
  return true;
}

bool frmRegData::lfSetCtlDate(int i, bool visible, bool enabled, const QString& value, int& tab, int top) {
  makeDatePair(*this, m_values, i, visible, enabled, value, tab, top, Controls::DateInput::DateFormat::YearMonthDay,
               TimeShown::Hidden);
  connectDatePair(i);
  return true;
}

bool frmRegData::lfSetCtlMonth(int i, bool visible, bool enabled, const QString& value, int& tab, int top) {
  makeDatePair(*this, m_values, i, visible, enabled, value, tab, top, Controls::DateInput::DateFormat::YearMonth,
               TimeShown::Hidden);
  connectDatePair(i);
  return true;
}

void frmRegData::connectDatePair(int i) {
  Controls::DateInput* date = imDate[std::size_t(i)];
  Controls::TimeInput* clock = imTime[std::size_t(i)];
  connectTyped(i, *date);
  connectTyped(i, *clock);
  for (Controls::InputBase* input :
       {static_cast<Controls::InputBase*>(date), static_cast<Controls::InputBase*>(clock)}) {
    connect(input, &Controls::InputBase::KeyPress, this, [this, i](int& keyAscii) { field_KeyPress(i, keyAscii); });
  }
  connect(date, &Controls::DateInput::InvalidRange, this,
          [this, i](bool& handled) { imDate_InvalidRange(i, handled); });
  connect(clock, &Controls::TimeInput::InvalidRange, this,
          [this, i](bool& handled) { imTime_InvalidRange(i, handled); });
  connect(date, &Controls::InputBase::LostFocus, this, [this, i] { imDate_LostFocus(i); });
  connect(clock, &Controls::InputBase::LostFocus, this, [this, i] { imTime_LostFocus(i); });
}

bool frmRegData::lfSetCtlCombo(int i, bool visible, const QString& value, int& tab, int top) {
  auto* combo = new QComboBox(pctArea);
  combo->setGeometry(px(LabelWidth + Margin), px(top), px(ComboWidth), px(ComboHeight));
  combo->setProperty("tabIndex", tab++);
  combo->setEditable(false);
  Combo[std::size_t(i)] = combo;
  const QStringList entries = MstRef::listEntries(m_values, mstrFieldValue, i);
  {
    const QSignalBlocker quiet(combo);
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
  }
  // Choosing the stored code runs the choice's handler, as a program's choice does.
  if (!value.isEmpty()) combo->setCurrentIndex(MstRef::entryOfCode(entries, value));
  combo->setVisible(visible);
  connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { Combo_Click(i); });
  return true;
}

void frmRegData::field_GotFocus(int i, Controls::InputBase& control) {
  try {
    plngIndex = i;
    control.setBackColor(FormLook::colorOf(m_values.TextBGColor));
    uscHotrow->setKeyEnabled(2, m_values.FieldMntTbl[std::size_t(i)].K_MREF == 2);
    lsScrollToField(control);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("field_GotFocus"), e, i);
  }
}

void frmRegData::Combo_GotFocus(int i) {
  QComboBox* combo = Combo[std::size_t(i)];
  FormLook::setBackColor(*combo, FormLook::colorOf(m_values.TextBGColor));
  plngIndex = i;
  uscHotrow->setKeyEnabled(2, false);
  lsScrollToField(*combo);
}

void frmRegData::lsScrollToField(QWidget& control) {
  const int frame = m_viewport->height();
  const int area = pctArea->y();
  const int margin = px(Gap);
  int newTop = 0;
  if (area + control.y() + control.height() + margin > frame) {
    newTop = frame - (control.y() + control.height() + margin);
  } else if (area + control.y() < 0) {
    newTop = -control.y();
  } else {
    return;
  }
  pctArea->move(pctArea->x(), newTop);
  // Pixels back to scroll units of 10 twips (15 twips a pixel).
  VScroll->setValue(roundHalfEven(-newTop * 15 / 10.0));
}

void frmRegData::field_KeyPress(int, int& keyAscii) {
  if (keyAscii == Controls::VbKeyReturn) keyAscii = 0;
}

void frmRegData::imText_KeyDown(int, int& keyCode, int) {
  if (keyCode == Controls::VbKeyShift) mblnShift = true;
}

void frmRegData::imText_KeyPress(int i, int& keyAscii) {
  if (keyAscii != Controls::VbKeyReturn) return;
  if (m_values.FieldMntTbl[std::size_t(i)].K_MLTLINE != 0 && mblnShift) return;
  if (!mblnShift)
    QMetaObject::invokeMethod(
        this, [this] { Controls::sendTab(this); }, Qt::QueuedConnection);
  keyAscii = 0;
}

void frmRegData::field_KeyUp(int, int& keyCode, int) {
  if (keyCode == Controls::VbKeyShift) mblnShift = false;
}

void frmRegData::imNumber_InvalidRange(int i, bool&) {
  m_values.showExclamation(modFuncMstMente::numberRangeMessage(*imNumber[std::size_t(i)]));
}

void frmRegData::imDate_InvalidRange(int i, bool& handled) {
  handled = true;
  m_values.showExclamation(QString::fromUtf16(RowkeepMessages::DateRange));
  imDate[std::size_t(i)]->setValue(QVariant());
}

void frmRegData::imTime_InvalidRange(int, bool&) {
  // The time input shows its last time again.
  m_values.showExclamation(QString::fromUtf16(RowkeepMessages::TimeRange));
}

void frmRegData::storeValue(int i, const QString& text) {
  const QString before = mstrFieldValue[i];
  mstrFieldValue[i] = text;
  MstRef::lfSetMstRefField(m_values, mstrFieldValue, i, mstrFieldValue[i] != before, mblnLoading,
                           [this](int index, const QStringList& entries) {
                             QComboBox* combo = Combo[std::size_t(index)];
                             if (combo == nullptr) return;
                             const QSignalBlocker quiet(combo);
                             combo->clear();
                             combo->addItems(entries);
                             combo->setCurrentIndex(-1);
                           });
}

namespace {

// The stored text of a date field from its pair: "yyyy/mm/dd", with " hh:nn:ss" for date-and-time fields that
// hold a time; empty, with the time emptied too, when the date input holds no date.
QString dateText(Controls::DateInput& date, Controls::TimeInput& clock, bool withTime) {
  const QVariant day = date.Value();
  if (day.isNull()) {
    clock.setValue(QVariant());
    return QString();
  }
  QString text = Vb::format(day.toDate(), QStringLiteral("yyyy/mm/dd"));
  const QVariant time = clock.Value();
  if (withTime && !time.isNull())
    text += u' ' + Vb::format(QDateTime(QDate(1899, 12, 30), time.toTime()), QStringLiteral("hh:nn:ss"));
  return Vb::trim(text);
}

}  // namespace

QString frmRegData::typedValue(int i) {
  const std::size_t k = std::size_t(i);
  const QString& type = m_values.FieldDefTbl[k].K_TYPE;
  if (type == u"00") return modFunc::pfNvlStr(imNumber[k]->Value());
  if (FieldCatalogue::isTextType(type)) return imText[k]->Text();
  // Only a date-and-time field shows its time input.
  return dateText(*imDate[k], *imTime[k], type == u"21");
}

void frmRegData::typed_LostFocus(int i, Controls::InputBase& control, const QString& handler) {
  try {
    mintLastField = qint16(i);
    control.setBackColor(FormLook::windowColor());
    storeValue(i, typedValue(i));
  } catch (const Vb::VbError& e) {
    reportError(handler, e, i);
  }
}

void frmRegData::imNumber_LostFocus(int i) {
  typed_LostFocus(i, *imNumber[std::size_t(i)], QStringLiteral("imNumber_LostFocus"));
}

void frmRegData::imText_LostFocus(int i) {
  typed_LostFocus(i, *imText[std::size_t(i)], QStringLiteral("imText_LostFocus"));
}

void frmRegData::imDate_LostFocus(int i) {
  typed_LostFocus(i, *imDate[std::size_t(i)], QStringLiteral("imDate_LostFocus"));
}

void frmRegData::imTime_LostFocus(int i) {
  typed_LostFocus(i, *imTime[std::size_t(i)], QStringLiteral("imTime_LostFocus"));
}

void frmRegData::Combo_LostFocus(int i) {
  FormLook::setBackColor(*Combo[std::size_t(i)], FormLook::windowColor());
  mintLastField = 0;
}

void frmRegData::Combo_Click(int i) {
  try {
    storeValue(i, MstRef::lfGetComboCode(Combo[std::size_t(i)]->currentText(), QStringLiteral(":")));
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Combo_Click"), e, i);
  }
}
