// The row form's shell: opening, caption and colours, the keys, scrolling and closing.
#include "Rowkeep/frmRegData.h"

#include "Hotrow2/uscHotrow2.h"
#include "Platform/Controls/InputBase.h"
#include "Platform/Controls/SettleTyping.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/FormLook.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/RowStore.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/frmDatList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>

frmRegData::frmRegData(RowkeepValues& values, frmDatList& list, QWidget* parent)
    : Controls::FormDialog(parent), m_values(values), m_list(list) {
  using FormLook::px;
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(15270), px(10575));
  setFont(FormLook::formFont());
  uscHotrow = new uscHotrow2(this);
  uscHotrow->setGeometry(0, px(10080), px(15270), px(510));
  pctBase = new QFrame(this);
  pctBase->setGeometry(px(1260), px(450), px(12210), px(9105));
  pctBase->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The area scrolls inside the frame's border, which stays drawn.
  m_viewport = new QWidget(pctBase);
  m_viewport->setGeometry(pctBase->contentsRect());
  pctArea = new QWidget(m_viewport);
  pctArea->setGeometry(px(45), 0, px(11985), m_viewport->height());
  VScroll = new QScrollBar(Qt::Vertical, this);
  VScroll->setGeometry(px(13500), px(450), px(300), px(9045));
  VScroll->hide();
  connect(uscHotrow, &FunctionKeyBar::KeyClick, this, &frmRegData::uscHotrow_KeyClick);
  // A click on F12 goes back as the key does, without leaving the field being typed in: leaving it would check what
  // it holds, and a text its check refuses would keep the form.
  uscHotrow->cmdBtn(12)->setFocusPolicy(Qt::TabFocus);
  connect(VScroll, &QScrollBar::valueChanged, this, &frmRegData::VScroll_Change);
  qApp->installEventFilter(this);
}

frmRegData::~frmRegData() {
  qApp->removeEventFilter(this);
  // The field with the focus loses it as the dialog goes: no handler may run on a form being destroyed.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  if (m_locked) RowStore::rollBack(m_values);
}

void frmRegData::reportError(const QString& procedure, const Vb::VbError& failure, int field) {
  m_values.reportError(failure, QStringLiteral("frmRegData ") + procedure,
                       field >= 2 ? m_values.fieldConcern(field) : m_values.tableConcern());
}

bool frmRegData::ShowForm() {
  Controls::WaitCursor wait;
  bool read = false;
  try {
    mblnLoading = true;
    mintCloseMode = 0;
    mintLastField = 0;
    move(0, 0);
    const QColor form = FormLook::colorOf(m_values.FormBGColor);
    FormLook::setBackColor(*this, form);
    uscHotrow->setFormBackColor(form);
    FormLook::setBackColor(*pctBase, form);
    FormLook::setBackColor(*pctArea, form);
    QString mode;
    if (m_values.RegMode == RowSql::NewMode) mode = QStringLiteral("新規");
    if (m_values.RegMode == RowSql::ChangeMode) mode = QStringLiteral("変更");
    if (m_values.RegMode == RowSql::ViewMode) mode = QStringLiteral("照会");
    setWindowTitle(m_values.CurTblInfo.F_NMME + u' ' + mode);
    lsSetFKeyCaption();
    lsSetFKeyByMode();
    if (!lfGetData()) {
      wait.release();
      close();
      return false;
    }
    read = true;
    if (!lfDispField()) {
      RowStore::rollBack(m_values);
      m_locked = false;
      wait.release();
      close();
      return false;
    }
    focusFirstField();
    show();
    mblnLoading = false;
    mintCloseMode = 1;
    return true;
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("ShowForm"), e);
    if (read) RowStore::rollBack(m_values);
    m_locked = false;
    mintCloseMode = 0;
    wait.release();
    close();
    return false;
  }
}

void frmRegData::focusFirstField() {
  // The inputs are made after the key bar and so stand behind it in the window's focus chain: left alone, the bar
  // would have the keyboard when the form shows. The fields take the first tab indexes, so the first one that
  // takes input has it; with every field locked it stays with the bar.
  for (int i = 2; i < int(m_values.FieldDefTbl.size()); ++i) {
    QWidget* target = focusTarget(i);
    if (target != nullptr && target->isEnabled() && !target->isHidden()) {
      target->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void frmRegData::Form_KeyDown(int& keyCode, int) {
  try {
    if (keyCode == Controls::VbKeyF11 || keyCode < Controls::VbKeyF1 || keyCode > Controls::VbKeyF12) return;
    const int key = keyCode - Controls::VbKeyF1 + 1;
    keyCode = 0;
    command(key);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Form_KeyDown"), e);
  }
}

void frmRegData::uscHotrow_KeyClick(int index) {
  try {
    command(index);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("uscHotrow_KeyClick"), e);
  }
}

void frmRegData::command(int index) {
  const bool known = (index >= 1 && index <= 4) || index == 11 || index == 12;
  if (!known || !uscHotrow->keyEnabled(index)) return;
  // The field being typed in holds what it shows before any command reads the form: a text its check refuses stops
  // the command with the check's message. F12 reads nothing of the form: it offers to leave without saving.
  if (index != 12 && !settleField()) return;
  switch (index) {
    case 1:
      lsRegister();
      break;
    case 2:
      lsMasterSearch();
      break;
    case 3:
      lsPrevData();
      break;
    case 4:
      lsNextData();
      break;
    case 11:
      lsClearItem();
      break;
    default:
      lsBack();
      break;
  }
}

bool frmRegData::settleField() {
  if (!Controls::settleTyping(*this)) return false;
  const int i = plngIndex;
  QWidget* focus = focusWidget();
  if (i < 2 || focus == nullptr) return true;
  const std::size_t k = std::size_t(i);
  for (QWidget* input : {static_cast<QWidget*>(typedInput(i)), static_cast<QWidget*>(imTime[k])}) {
    if (input != nullptr && (input == focus || input->isAncestorOf(focus))) {
      storeValue(i, typedValue(i));
      break;
    }
  }
  return true;
}

void frmRegData::VScroll_Change() { pctArea->move(pctArea->x(), -FormLook::px(10 * VScroll->value())); }
void frmRegData::VScroll_LostFocus() { mintLastField = 0; }
void frmRegData::pctBase_LostFocus() { mintLastField = 0; }
void frmRegData::pctArea_LostFocus() { mintLastField = 0; }

bool frmRegData::Form_QueryUnload() {
  try {
    if (mintCloseMode == 1) {
      const qint16 mode = m_values.RegMode;
      if (mode == RowSql::NewMode || mode == RowSql::ChangeMode) {
        // Every way out is F12's, and leaves without saving: what the field being typed in holds is not checked, so
        // that no value, not even an old one its check refuses, keeps the user from going back. On No the typing
        // stays as it was.
        if (m_values.askNo(QString::fromUtf16(RowkeepMessages::AskBack)) != Ui::Yes) return false;
        if (mode == RowSql::ChangeMode) RowStore::rollBack(m_values);
        m_locked = false;
        m_list.RefreshList();
      } else {
        m_list.show();
      }
    }
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("Form_QueryUnload"), e);
  }
  return true;
}

void frmRegData::closeEvent(QCloseEvent* event) {
  if (!m_closed && !Form_QueryUnload()) {
    event->ignore();
    return;
  }
  m_closed = true;
  // Whatever way the form goes, it never leaves its row locked.
  if (m_locked) RowStore::rollBack(m_values);
  m_locked = false;
  m_list.rowFormClosed();
  event->accept();
}

bool frmRegData::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this || !isVisible()) return false;
  if (event->type() == QEvent::FocusOut) {
    if (widget == VScroll) VScroll_LostFocus();
    if (widget == pctBase) pctBase_LostFocus();
    if (widget == pctArea) pctArea_LostFocus();
  }
  if (FormLook::previewKey(*this, watched, event, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); })) {
    return true;
  }
  const auto combo = std::find(Combo.begin(), Combo.end(), widget);
  if (combo == Combo.end() || *combo == nullptr) return false;
  const int i = int(combo - Combo.begin());
  switch (event->type()) {
    case QEvent::FocusIn:
      Combo_GotFocus(i);
      return false;
    case QEvent::FocusOut:
      Combo_LostFocus(i);
      return false;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) mblnShift = false;
      return false;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
      // Enter moves on like Tab and never reaches the list; with Shift, Ctrl or Alt it does nothing.
      if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
        QMetaObject::invokeMethod(
            this, [this] { Controls::sendTab(this); }, Qt::QueuedConnection);
      }
      return true;
    }
    default:
      return false;
  }
}
