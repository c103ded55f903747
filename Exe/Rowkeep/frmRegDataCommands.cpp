// The row form's commands: the key bar by mode, save with its check, insert and update, the master search,
// the previous and next row of view mode, clearing a field and going back.
#include "Hotrow2/uscHotrow2.h"
#include "ModFunc/modFunc.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Text/TooLong.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/MstRef.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/RowStore.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmRegData.h"
#include "Rowkeep/frmSchMst.h"

#include <QComboBox>
#include <QLabel>

namespace {

QString message(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

void frmRegData::lsSetFKeyCaption() {
  const bool view = m_values.RegMode == RowSql::ViewMode;
  uscHotrow->setKeyEnabled(3, view);
  uscHotrow->setKeyEnabled(4, view);
  uscHotrow->setKeyCaption(3, view ? FormLook::keyCaption(3, QStringLiteral("前ﾃﾞｰﾀ")) : QString());
  uscHotrow->setKeyCaption(4, view ? FormLook::keyCaption(4, QStringLiteral("次ﾃﾞｰﾀ")) : QString());
  uscHotrow->setKeyCaption(1, FormLook::keyCaption(1, QStringLiteral("登録")));
  uscHotrow->setKeyCaption(2, FormLook::keyCaption(2, QStringLiteral("検索")));
  for (int key = 5; key <= 10; ++key) uscHotrow->setKeyEnabled(key, false);
  uscHotrow->setKeyCaption(11, FormLook::keyCaption(11, QStringLiteral("項目ｸﾘｱ")));
  uscHotrow->setKeyCaption(12, FormLook::keyCaption(12, QStringLiteral("戻る")));
  FormLook::setKeyFont(*uscHotrow);
}

void frmRegData::lsSetFKeyByMode() {
  const bool view = m_values.RegMode == RowSql::ViewMode;
  uscHotrow->setKeyEnabled(1, !view);
  uscHotrow->setKeyEnabled(2, false);
  uscHotrow->setKeyEnabled(11, !view);
  if (view) {
    const int row = m_list.vaSpread->ActiveRow();
    uscHotrow->setKeyEnabled(3, row > 1);
    uscHotrow->setKeyEnabled(4, row < m_list.vaSpread->MaxRows());
  }
}

void frmRegData::lsRegister() {
  const qint16 mode = m_values.RegMode;
  if (!uscHotrow->keyEnabled(1) || (mode != RowSql::NewMode && mode != RowSql::ChangeMode)) return;
  if (!lfCheckInput()) return;
  if (m_values.askYes(message(RowkeepMessages::AskRegister)) != Ui::Yes) return;
  Controls::WaitCursor wait;
  if (mode == RowSql::NewMode) {
    if (lfInsertData()) lfInitField();
    return;
  }
  if (lfUpdateData() && m_list.RefreshList()) {
    mintCloseMode = 2;
    wait.release();
    close();
  }
}

void frmRegData::lsMasterSearch() {
  if (!uscHotrow->keyEnabled(2)) return;
  auto* search = new frmSchMst(m_values, m_masterHost);
  search->plngCol = plngIndex;
  if (search->ShowForm()) hide();
}

void frmRegData::lsPrevData() {
  if (!uscHotrow->keyEnabled(3) || m_values.RegMode != RowSql::ViewMode) return;
  const int row = m_list.vaSpread->ActiveRow();
  if (row < 2) return;
  modSprFunc::psSprActiveCell(*m_list.vaSpread, row - 1, 1);
  uscHotrow->setKeyEnabled(3, row - 1 > 1);
  uscHotrow->setKeyEnabled(4, true);
  lsDispFieldValue();
}

void frmRegData::lsNextData() {
  if (!uscHotrow->keyEnabled(4) || m_values.RegMode != RowSql::ViewMode) return;
  const int row = m_list.vaSpread->ActiveRow();
  if (row >= m_list.vaSpread->MaxRows()) return;
  modSprFunc::psSprActiveCell(*m_list.vaSpread, row + 1, 1);
  uscHotrow->setKeyEnabled(3, true);
  uscHotrow->setKeyEnabled(4, row + 1 < m_list.vaSpread->MaxRows());
  lsDispFieldValue();
}

void frmRegData::lsDispFieldValue() {
  try {
    QString where;
    lfMakeWhereSQL(where);
    const auto set = RowkeepDb::openReadOnly(m_values, pstrGetDataSQL + QStringLiteral(" where ") + where);
    if (set->Eof()) throw Vb::VbError(Vb::ErrNoCurrentRecord);
    for (int i = 2; i < mstrFieldValue.size(); ++i) {
      mstrFieldValue[i] = modFunc::pfNvlStr(set->Fields(i - 2).Value());
      const QString& type = m_values.FieldDefTbl[std::size_t(i)].K_TYPE;
      if (type == u"00" && imNumber[std::size_t(i)]) {
        imNumber[std::size_t(i)]->setValue(mstrFieldValue[i]);
        fitNumber(i);
      }
      if (FieldCatalogue::isTextType(type) && imText[std::size_t(i)])
        imText[std::size_t(i)]->setText(mstrFieldValue[i]);
      if (FieldCatalogue::isDateType(type) && imDate[std::size_t(i)]) {
        imDate[std::size_t(i)]->setValue(mstrFieldValue[i]);
        imTime[std::size_t(i)]->setValue(mstrFieldValue[i]);
      }
    }
    m_readValues = mstrFieldValue;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsDispFieldValue"), e);
  }
}

void frmRegData::lsClearItem() {
  if (!uscHotrow->keyEnabled(11) || m_values.RegMode == RowSql::ViewMode) return;
  const int i = mintLastField;
  if (i < 1) return;
  const QString& type = m_values.FieldDefTbl[std::size_t(i)].K_TYPE;
  Controls::InputBase* input = nullptr;
  if (type == u"00") {
    imNumber[std::size_t(i)]->Clear();
    input = imNumber[std::size_t(i)];
  } else if (FieldCatalogue::isTextType(type)) {
    imText[std::size_t(i)]->Clear();
    input = imText[std::size_t(i)];
  } else if (FieldCatalogue::isDateType(type)) {
    imDate[std::size_t(i)]->Clear();
    input = imDate[std::size_t(i)];
  } else {
    return;
  }
  input->setFocus();
}

void frmRegData::lsBack() { close(); }

bool frmRegData::lfInitField() {
  try {
    bool focused = false;
    for (int i = 2; i < int(m_values.FieldDefTbl.size()); ++i) {
      mstrFieldValue[i].clear();
      QWidget* control = nullptr;
      const FieldMntRec& mnt = m_values.FieldMntTbl[std::size_t(i)];
      const QString& type = m_values.FieldDefTbl[std::size_t(i)].K_TYPE;
      if (mnt.K_MREF != 0 && mnt.K_MREF != 2 && Combo[std::size_t(i)]) {
        const QSignalBlocker quiet(Combo[std::size_t(i)]);
        Combo[std::size_t(i)]->setCurrentIndex(-1);
        control = Combo[std::size_t(i)];
      } else if (type == u"00" && imNumber[std::size_t(i)]) {
        imNumber[std::size_t(i)]->setValue(QVariant());
        control = imNumber[std::size_t(i)];
      } else if (FieldCatalogue::isTextType(type) && imText[std::size_t(i)]) {
        imText[std::size_t(i)]->setText(QString());
        control = imText[std::size_t(i)];
      } else if (FieldCatalogue::isDateType(type) && imDate[std::size_t(i)]) {
        imDate[std::size_t(i)]->setValue(QVariant());
        imTime[std::size_t(i)]->setValue(QVariant());
        control = imDate[std::size_t(i)];
      }
      if (!focused && control != nullptr && control->isEnabled() && !control->isHidden()) {
        control->setFocus();
        focused = true;
      }
    }
    m_readValues = mstrFieldValue;
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfInitField"), e);
    return false;
  }
}

bool frmRegData::lfCheckInput() {
  try {
    const auto inMaster = [this](int k) {
      const auto& rows = m_values.FieldCtlTbl[std::size_t(k)];
      // A field laid out locked opened no master: what it holds was stored before and is not checked again.
      if (rows == nullptr) return true;
      const QString& type = m_values.FieldDefTbl[std::size_t(k)].K_TYPE;
      if (type == u"00") return rows->hasCode(modFunc::pfNvlStr(imNumber[std::size_t(k)]->Value()));
      if (FieldCatalogue::isTextType(type)) return rows->hasCode(imText[std::size_t(k)]->Text());
      return false;
    };
    const RowSql::CheckResult result = RowSql::checkInput(
        m_values.FieldDefTbl, m_values.FieldMntTbl, mstrFieldValue, m_values.RegMode,
        [this](int k) { return fieldShown(k); }, inMaster);
    if (result.fault == RowSql::CheckFault::None) return textsFit() && datesFit();
    const int i = result.field;
    const QString& type = m_values.FieldDefTbl[std::size_t(i)].K_TYPE;
    QWidget* target = nullptr;
    if (result.fault == RowSql::CheckFault::NotInMaster) {
      m_values.showExclamation(message(RowkeepMessages::NotInMaster));
      if (type == u"00") target = imNumber[std::size_t(i)];
      if (FieldCatalogue::isTextType(type)) target = imText[std::size_t(i)];
    } else {
      m_values.showExclamation(message(RowkeepMessages::RequiredField));
      target = focusTarget(i);
    }
    if (target != nullptr && !target->isHidden()) target->setFocus();
    return false;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfCheckInput"), e);
    return false;
  }
}

bool frmRegData::textsFit() {
  for (int i = 2; i < mstrFieldValue.size() && i < int(m_values.FieldDefTbl.size()); ++i) {
    const QString& value = mstrFieldValue[i];
    // A value kept as it was read is not written again, so an old one longer than its column does not stop the save.
    if (m_values.RegMode == RowSql::ChangeMode && value == m_readValues[i]) continue;
    const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
    const std::optional<Cp932::TooLong> tooLong = RowSql::textTooLong(def, value);
    if (!tooLong) continue;
    m_values.showExclamation(tooLong->message(message(RowkeepMessages::TextTooLongField).arg(def.K_NMME),
                                              message(RowkeepMessages::TextTooLongRemedy)));
    QWidget* target = focusTarget(i);
    if (target != nullptr && !target->isHidden() && target->isEnabled()) target->setFocus();
    return false;
  }
  return true;
}

bool frmRegData::columnTypesRead() {
  return !m_columnTypes.isEmpty() || RowStore::columnTypes(m_values, m_columnTypes);
}

bool frmRegData::datesFit() {
  for (int i = 2; i < mstrFieldValue.size() && i < int(m_values.FieldDefTbl.size()); ++i) {
    const QString& value = mstrFieldValue[i];
    const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
    // As for texts: a date kept as it was read is not written again.
    if (def.K_TYPE != u"21" || value.isEmpty()) continue;
    if (m_values.RegMode == RowSql::ChangeMode && value == m_readValues[i]) continue;
    if (!columnTypesRead()) return false;
    const std::optional<Db::DateSpan> span =
        RowSql::dateOutside(def, value, m_columnTypes.value(i), m_values.dialect());
    if (!span) continue;
    m_values.showExclamation(message(RowkeepMessages::DateOutsideColumn).arg(def.K_NMME, RowSql::spanText(*span)));
    focusRefused(i);
    return false;
  }
  return true;
}

void frmRegData::showRefusedDefault(int i, const CatalogueSql::DefaultRefusal& refusal) {
  const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
  const FieldMntRec& mnt = m_values.FieldMntTbl[std::size_t(i)];
  QWidget* target = focusTarget(i);
  const bool typed = target != nullptr && !target->isHidden() && target->isEnabled();
  const QString remedy = (typed ? message(RowkeepMessages::DefaultRefusedTypeValue) : QString()) +
                         message(RowkeepMessages::DefaultRefusedAskAdministrator);
  // A text too long is told by the column's limit and its size, as every text too long is.
  if (refusal.tooLong) {
    const char16_t* subject =
        mnt.K_DEFTYPE == 1 ? RowkeepMessages::DefaultTooLongSqlValue : RowkeepMessages::DefaultTooLong;
    const QString named = message(subject).arg(def.K_NMME, def.K_FIELD, mnt.K_DEFAULT);
    m_values.showExclamation(refusal.tooLong->message(named, remedy));
  } else {
    m_values.showExclamation(message(RowkeepMessages::DefaultRefused).arg(def.K_NMME, def.K_FIELD, mnt.K_DEFAULT) +
                             remedy);
  }
  if (typed) target->setFocus();
}

bool frmRegData::lfGetFieldValue(int i, QString& text) {
  text.clear();
  try {
    // A default is held to the column's own type, which may hold more than the catalogue's type says.
    if (!columnTypesRead()) return false;
    const RowSql::ValueContext context{m_values.dialect(), m_values.RegMode, m_values.OperatorValue};
    if (const auto refusal =
            RowSql::defaultRefused(m_values.FieldDefTbl[std::size_t(i)], m_values.FieldMntTbl[std::size_t(i)],
                                   mstrFieldValue[i], m_columnTypes.value(i), context)) {
      showRefusedDefault(i, *refusal);
      return false;
    }
    text = RowSql::fieldValue(m_values.FieldDefTbl[std::size_t(i)], m_values.FieldMntTbl[std::size_t(i)],
                              mstrFieldValue[i], m_columnTypes.value(i), context,
                              [this, i] { return lfMkSQLAutoNum(i); });
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lfGetFieldValue"), e);
    return false;
  }
}

QString frmRegData::lfMkSQLAutoNum(int i) { return RowStore::lfMkSQLAutoNum(m_values, i); }

bool frmRegData::lfInsertData() {
  const Db::Dialect dialect = m_values.dialect();
  QStringList columns;
  QStringList values;
  RowStore::NullFields nulls;
  for (int i = 2; i < int(m_values.FieldDefTbl.size()); ++i) {
    QString text;
    if (!lfGetFieldValue(i, text) || Vb::trim(text).isEmpty()) return false;
    columns.append(ListSql::column(m_values.FieldDefTbl[std::size_t(i)].K_FIELD, dialect));
    values.append(text);
    if (text == u"null") nulls.written.push_back(i);
  }
  const bool done = RowStore::lfInsertData(
      m_values, RowSql::insertSql(ListSql::tableName(m_values.FieldDefTbl[2].K_TBL, dialect), columns, values), nulls);
  if (nulls.refused != 0) focusRefused(nulls.refused);
  return done;
}

void frmRegData::focusRefused(int i) {
  QWidget* target = focusTarget(i);
  if (target != nullptr && !target->isHidden() && target->isEnabled()) target->setFocus();
}

bool frmRegData::lfUpdateData() {
  // After a failed update the lock is gone: the row is locked again before anything is written.
  if (!m_locked && !relock()) return false;
  const Db::Dialect dialect = m_values.dialect();
  const RowSql::ValueContext context{dialect, m_values.RegMode, m_values.OperatorValue};
  QStringList assignments;
  RowStore::NullFields nulls;
  for (int i = 2; i < int(m_values.FieldDefTbl.size()); ++i) {
    const FieldDefRec& def = m_values.FieldDefTbl[std::size_t(i)];
    // The key names the row by the condition it was read and locked with, to the second as read.
    if (def.K_KEY == 1) continue;
    if (!RowSql::updateWrites(def, m_values.FieldMntTbl[std::size_t(i)], mstrFieldValue[i], m_readValues[i],
                              fieldRight(i), context)) {
      continue;
    }
    QString text;
    if (!lfGetFieldValue(i, text) || Vb::trim(text).isEmpty()) return false;
    assignments.append(ListSql::column(def.K_FIELD, dialect) + QStringLiteral(" = ") + text);
    if (text == u"null") nulls.written.push_back(i);
  }
  // With nothing changed there is nothing to write: the save still ends the transaction and the row lock.
  const QString sql =
      assignments.isEmpty()
          ? QString()
          : RowSql::updateSql(ListSql::tableName(m_values.FieldDefTbl[2].K_TBL, dialect), assignments, m_lockedWhere);
  const bool done = RowStore::lfUpdateData(m_values, sql, nulls);
  // Committed or rolled back: either way this form holds no lock now.
  m_locked = false;
  if (nulls.refused != 0) focusRefused(nulls.refused);
  return done;
}

frmRegData::MasterHost::MasterHost(frmRegData& form) : m_form(form) {}

qint32 frmRegData::MasterHost::plngIndex() const { return m_form.plngIndex; }

QString frmRegData::MasterHost::fieldCaption(int index) const {
  const QLabel* label = m_form.Label[std::size_t(index)];
  return label != nullptr ? label->text() : QString();
}

QString frmRegData::MasterHost::fieldInputText(int index) const {
  if (const auto* number = m_form.imNumber[std::size_t(index)]) return modFunc::pfNvlStr(number->Value());
  if (const auto* text = m_form.imText[std::size_t(index)]) return text->Text();
  return QString();
}

void frmRegData::MasterHost::setFieldInput(int index, const QString& code) {
  // The field holds the code as its value at once: leaving it is not needed before a save reads it.
  if (auto* number = m_form.imNumber[std::size_t(index)]) {
    number->setValue(code);
    m_form.storeValue(index, modFunc::pfNvlStr(number->Value()));
    number->setFocus();
  } else if (auto* text = m_form.imText[std::size_t(index)]) {
    text->setText(code);
    m_form.storeValue(index, text->Text());
    text->setFocus();
  }
}

void frmRegData::MasterHost::showRowForm() { m_form.show(); }
