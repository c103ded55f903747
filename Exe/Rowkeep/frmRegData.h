#pragma once
// The row form: one row of the maintained table, one labelled input per catalogue field, in new, change or view
// mode. Change mode holds the row locked from the read until the update's commit or the rollback on closing.
#include "CatalogueSql/CatalogueSql.h"
#include "Rowkeep/RowkeepValues.h"
#include "Rowkeep/frmSchMst.h"

#include "Platform/Controls/FormDialog.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QScrollBar;
class frmDatList;
class uscHotrow2;

namespace Controls {
class DateInput;
class InputBase;
class NumberInput;
class TextInput;
class TimeInput;
}  // namespace Controls

class frmRegData : public Controls::FormDialog {
  Q_OBJECT

 public:
  // list is the data list that opened the form; its grid's active row is the row shown.
  frmRegData(RowkeepValues& values, frmDatList& list, QWidget* parent = nullptr);
  ~frmRegData() override;

  // Prepares and shows the form for RegMode; false when it could not (it has then closed itself).
  bool ShowForm();

  // Shell.
  void Form_KeyDown(int& keyCode, int shift);
  // Whether closing goes on; in new and change mode a shown form asks first.
  bool Form_QueryUnload();
  void uscHotrow_KeyClick(int index);
  void VScroll_Change();
  void VScroll_LostFocus();
  void pctBase_LostFocus();
  void pctArea_LostFocus();

  // Row read and layout.
  bool lfGetData();
  bool lfDispField();
  bool lfSetCtlLabel(int i, bool visible, const QString& caption, int top);
  bool lfSetCtlNumber(int i, bool visible, bool enabled, const QString& value, int& tab, int top);
  bool lfSetCtlText(int i, bool visible, bool enabled, const QString& value, int& tab, int top);
  bool lfSetCtlDateTime(int i, bool visible, bool enabled, const QString& value, int& tab, int top);
  bool lfSetCtlDate(int i, bool visible, bool enabled, const QString& value, int& tab, int top);
  bool lfSetCtlMonth(int i, bool visible, bool enabled, const QString& value, int& tab, int top);
  bool lfSetCtlCombo(int i, bool visible, const QString& value, int& tab, int top);

  // Inputs.
  void field_GotFocus(int i, Controls::InputBase& control);
  void Combo_GotFocus(int i);
  void field_KeyPress(int i, int& keyAscii);
  void imText_KeyDown(int i, int& keyCode, int shift);
  void imText_KeyPress(int i, int& keyAscii);
  void field_KeyUp(int i, int& keyCode, int shift);
  void imNumber_InvalidRange(int i, bool& handled);
  void imDate_InvalidRange(int i, bool& handled);
  void imTime_InvalidRange(int i, bool& handled);
  void imNumber_LostFocus(int i);
  void imText_LostFocus(int i);
  void imDate_LostFocus(int i);
  void imTime_LostFocus(int i);
  void Combo_LostFocus(int i);
  void Combo_Click(int i);
  void lsScrollToField(QWidget& control);

  // Commands.
  void lsSetFKeyCaption();
  void lsSetFKeyByMode();
  void lsRegister();
  void lsMasterSearch();
  void lsPrevData();
  void lsNextData();
  void lsClearItem();
  void lsBack();
  void lsDispFieldValue();
  bool lfInitField();
  bool lfCheckInput();
  bool lfGetFieldValue(int i, QString& text);
  bool lfMakeWhereSQL(QString& text);
  bool lfInsertData();
  bool lfUpdateData();
  QString lfMkSQLAutoNum(int i);

  // Written by the data list before ShowForm: the select text of view and change mode, empty for new.
  QString pstrGetDataSQL;
  // The field whose input last got the focus.
  qint32 plngIndex = 0;

  uscHotrow2* uscHotrow = nullptr;
  QFrame* pctBase = nullptr;
  QWidget* pctArea = nullptr;
  QScrollBar* VScroll = nullptr;
  // Element i belongs to field i; a field without that kind of control has none.
  std::vector<QLabel*> Label;
  std::vector<Controls::NumberInput*> imNumber;
  std::vector<Controls::TextInput*> imText;
  std::vector<Controls::DateInput*> imDate;
  std::vector<Controls::TimeInput*> imTime;
  std::vector<QComboBox*> Combo;

  QStringList mstrFieldValue;
  bool mblnLoading = false;
  qint16 mintCloseMode = 0;
  qint16 mintLastField = 0;
  bool mblnShift = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Reports under "frmRegData procedure", naming field (2 and up) or else the table, with the failure's reason.
  void reportError(const QString& procedure, const Vb::VbError& failure, int field = 0);
  // The command of key bar key index, whatever starts it (its key, its button, Enter on the button, closing).
  void command(int index);
  // Settles what is typed in the field that has the form's focus and stores it as the field's value, as leaving the
  // field would; false when the field's check refused it.
  bool settleField();
  // The text field i's typed input stores as its value.
  QString typedValue(int i);
  // What leaving field i's typed input does, whichever input of the field it is; an error is reported under handler.
  void typed_LostFocus(int i, Controls::InputBase& control, const QString& handler);
  // The key conditions of the row in the data list's active row.
  QString gridKeyCondition() const;
  // The user's right on field k: 0 none (the field is not shown), 1 read (never editable), 2 change.
  qint16 fieldRight(int k) const;
  bool fieldShown(int k) const;
  // The typed input of field k, or none.
  Controls::InputBase* typedInput(int k) const;
  QWidget* focusTarget(int k) const;
  // Whether every text the save writes fits its column's bytes; else names the first field that does not.
  bool textsFit();
  // Whether every date the save writes lies in its column's span; else names the first field whose date does not.
  bool datesFit();
  // The declared types of the table's columns, read once for the form (m_columnTypes); false after a failed read,
  // reported.
  bool columnTypesRead();
  // Widens number field i's input to its whole value when that has more digits than the input was made for.
  void fitNumber(int i);
  // Gives field i the keyboard, if it takes input, after the database refused what the save wrote into it.
  void focusRefused(int i);
  // Names field i whose default the database does not take, why, and what to do, with the keyboard in it if it
  // takes input.
  void showRefusedDefault(int i, const CatalogueSql::DefaultRefusal& refusal);
  // Gives the first field that takes input the keyboard, for when the form shows.
  void focusFirstField();
  // Creates the control arrays' elements for every field, all empty.
  void createArrays();
  void clearArea();
  // Connects the handlers of a date field's pair once both inputs exist.
  void connectDatePair(int i);
  // Takes the row lock again for an update after a failed one gave it up.
  bool relock();
  // The lines of the area and the scroll bar.
  void sizeArea(int height);
  void connectTyped(int i, Controls::InputBase& control);
  // Stores text as field i's value and refreshes the master references that depend on the field.
  void storeValue(int i, const QString& text);

  // What the master search reads of this form and hands back to it.
  class MasterHost : public SchMstHost {
   public:
    explicit MasterHost(frmRegData& form);
    qint32 plngIndex() const override;
    QString fieldCaption(int index) const override;
    QString fieldInputText(int index) const override;
    void setFieldInput(int index, const QString& code) override;
    void showRowForm() override;

   private:
    frmRegData& m_form;
  };

  RowkeepValues& m_values;
  frmDatList& m_list;
  // The visible inside of pctBase, in which pctArea moves.
  QWidget* m_viewport = nullptr;
  MasterHost m_masterHost{*this};
  // The values as the row read gave them, and the key condition the row was read and locked with.
  QStringList m_readValues;
  QString m_lockedWhere;
  // The declared types of the fields' columns, read at the first save that needs them.
  QStringList m_columnTypes;
  // Whether this form's transaction and row lock are open (change mode).
  bool m_locked = false;
  bool m_closed = false;
};
