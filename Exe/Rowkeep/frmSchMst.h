#pragma once
// "マスタ検索": the rows of a search field's master (FieldCtlTbl), narrowed on the client by a code range or a single
// code and by part of the name; the chosen code goes back into the row form's field. Runs no SQL of its own.
#include "Rowkeep/RowkeepValues.h"

#include "Platform/Controls/FormDialog.h"

#include <QStringList>

class QLabel;
class uscHotrow2;

namespace MstRef {
class MasterRows;
}

namespace Controls {
class SpreadGrid;
class TextInput;
}  // namespace Controls

// What the master search needs of the row form that opens it. The row form outlives the screen it opens.
class SchMstHost {
 public:
  virtual ~SchMstHost() = default;
  // plngIndex: the field whose control last got the focus.
  virtual qint32 plngIndex() const = 0;
  // The caption of the field's label, Label(index).
  virtual QString fieldCaption(int index) const = 0;
  // The current value of the field's input as text: the number input's value (empty when it holds none) for
  // type "00", the text input's text for "10" to "12".
  virtual QString fieldInputText(int index) const = 0;
  // Puts a chosen code into the field's number input ("00") or text input ("10" to "12"), stores it as the
  // field's value and gives that input the focus.
  virtual void setFieldInput(int index, const QString& code) = 0;
  // Shows the row form again; it is hidden while the master search is shown.
  virtual void showRowForm() = 0;
};

class frmSchMst : public Controls::FormDialog {
  Q_OBJECT

 public:
  // The search inputs by the numbers that mintLastSrchCtl holds.
  enum SearchControl { NoControl = 0, TxtFrom = 1, TxtTo = 2, TxtName = 3 };

  // Each opening makes a new screen; it deletes itself when it closes.
  frmSchMst(RowkeepValues& values, SchMstHost& host, QWidget* parent = nullptr);
  ~frmSchMst() override;

  // Prepares the screen for field plngCol and shows it without waiting; false after an error report, the screen
  // then closed.
  bool ShowForm();

  // Set up.
  void lsSetFKeyCaption();
  void lsSetFKeyEnabled();
  void lsSetSrchForm();

  // The search: the master rows from the first, each tested, at most MaxLine listed.
  bool lfGetListData();
  // Whether master row `row` of FieldCtlTbl(plngCol) passes the inputs; false after an error report too.
  bool lfDispDataOK(std::size_t row);
  bool lfInsertNewRow(int row);

  // Commands.
  void lsDecide();
  void lsSearch();
  void lsClearItem();
  void lsBack();

  // Events.
  void Form_KeyDown(int& keyCode, int shift);
  void Form_QueryUnload();
  void searchInput_GotFocus(SearchControl control);
  void searchInput_KeyPress(SearchControl control, int& keyAscii);
  void searchInput_LostFocus(SearchControl control);
  void uscHotrow_KeyClick(int index);
  void uscHotrow_LostFocus();
  void vaSpread_DblClick(int col, int row);
  void vaSpread_KeyPress(int& keyAscii);
  void vaSpread_LostFocus();

  Controls::TextInput& searchInput(SearchControl control) const;

  QLabel* lblCode = nullptr;
  Controls::TextInput* imTxtFrom = nullptr;
  QLabel* lblChilda = nullptr;
  Controls::TextInput* imTxtTo = nullptr;
  QLabel* lblName = nullptr;
  Controls::TextInput* imTxtName = nullptr;
  Controls::SpreadGrid* vaSpread = nullptr;
  uscHotrow2* uscHotrow = nullptr;

  // The row form's field whose master is searched; set before ShowForm.
  qint32 plngCol = 0;
  qint32 mlngSortCol = 0;
  qint16 mintSortOrder = 0;
  qint16 mintLastSrchCtl = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void reportError(const QString& procedure, const Vb::VbError& failure);
  // The type code of field index; empty for an index outside the catalogue.
  QString typeOf(qint32 index) const;
  QString fieldType() const;
  // FieldCtlTbl(plngCol). Throws Vb::VbError 9 outside the array, 91 when the field has no open master.
  const MstRef::MasterRows& masterRows() const;

  RowkeepValues& m_values;
  SchMstHost& m_host;
  // The code of each listed row as its master holds it, by the running number in the list's first column: the list
  // shows a number code rounded, and the order of its rows changes with a sort.
  QStringList m_listedCodes;
  bool m_closing = false;
};
