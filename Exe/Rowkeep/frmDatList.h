#pragma once
// "データ一覧": the rows of the maintained table, narrowed by its one search field; refresh, delete under a row
// lock, CSV output, print and preview through the main program; viewing, adding and changing a row open the
// row form, while which this screen hides.
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepValues.h"

#include "Platform/Controls/FormDialog.h"

#include <QPointer>

#include <array>
#include <functional>

class QLabel;
class frmRegData;
class uscHotrow2;

namespace Controls {
class DateInput;
class InputBase;
class NumberInput;
class SpreadGrid;
class TextInput;
}  // namespace Controls

class frmDatList : public Controls::FormDialog {
  Q_OBJECT

 public:
  // The search inputs by the numbers that mintLastSrchCtl holds.
  enum SearchControl { NoControl = 0, NumFrom = 1, NumTo, TxtFrom, TxtTo, DateFrom, DateTo };

  // closed runs when the screen has closed, whichever way.
  frmDatList(RowkeepValues& values, std::function<void()> closed, QWidget* parent = nullptr);
  ~frmDatList() override;

  bool ShowForm();
  bool RefreshList();

  // Shell and keys.
  void lsSetFKeyCaption();
  void lsSetFKeyByRight();
  void lsKeyF2();
  void lsKeyF4();
  void lsKeyF5();
  void lsKeyF6();
  void lsKeyF7();
  void lsKeyF8();
  void lsKeyF9();
  void lsKeyF10();
  void lsKeyF11();
  void lsKeyF12();
  bool lfDeleteRec();
  void Form_KeyDown(int& keyCode, int shift);
  void Form_QueryUnload();
  void vaSpread_DblClick(int col, int row);
  void vaSpread_KeyPress(int& keyAscii);
  void vaSpread_LostFocus();
  void uscHotrow_KeyClick(int index);
  void uscHotrow_LostFocus();

  // Grid layout and list display.
  qint32 lfGetMaxCol();
  bool lfMakeSpreadSheet();
  void lsSetSrchField(const QString& name, const QString& field, const QString& type, const QString& keta);
  bool lfChkPrimaryKey();
  bool lfDispDataList(qint16 useCondition, bool showEmptyMessage);
  bool lfInsertNewRow(int row);
  bool lfSetCell_Number(int row, int col, const QString& keta);
  bool lfSetCell_Text(int row, int col, const QString& keta);
  bool lfSetCell_Date(int row, int col);
  bool lfSetCell_DateYMD(int row, int col);
  bool lfSetCell_DateYM(int row, int col);
  void lsSetColWidth(int col, int headerLength, int dataWidth);

  // The search field.
  void lsSetSrchForm();
  void lsSetFocusColor(Controls::InputBase& control);
  void lsResetFocusColor(Controls::InputBase& control);
  void lsEnterToTab(int& keyAscii);
  void lfMakeWhere();
  void searchInput_GotFocus(SearchControl control);
  void searchInput_KeyPress(SearchControl control, int& keyAscii);
  void searchInput_LostFocus(SearchControl control);
  void searchInput_InvalidRange(SearchControl control, bool& handled);
  Controls::InputBase& searchInput(SearchControl control) const;

  // The user's security pattern, read when the screen opened.
  qint16 secPattern() const { return m_secPattern; }
  // The open row form; null while none is open.
  frmRegData* rowForm() const;
  // The row form has closed; the next command may open another.
  void rowFormClosed();

  QLabel* lblSch = nullptr;
  QLabel* lblChilda = nullptr;
  Controls::NumberInput* imNumFrom = nullptr;
  Controls::NumberInput* imNumTo = nullptr;
  Controls::TextInput* imTxtFrom = nullptr;
  Controls::TextInput* imTxtTo = nullptr;
  Controls::DateInput* imDateFrom = nullptr;
  Controls::DateInput* imDateTo = nullptr;
  Controls::SpreadGrid* vaSpread = nullptr;
  uscHotrow2* uscHotrow = nullptr;

  qint32 plngActivdRow = 0;
  qint16 mintSortOrder = 0;
  qint32 mlngSortCol = 0;
  qint16 mintLastSrchCtl = 0;
  QString mstrSelectList;
  QString mstrTableName;
  QString mstrOrderBy;
  QString mstrWhere;
  QString mstrSrchName;
  QString mstrSrchField;
  QString mstrSrchType;
  QString mstrSrchKeta;
  qint16 mintSrchMode = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildSearchRow();
  void reportError(const QString& procedure, const Vb::VbError& failure);
  // Widens a number column to its longest value: one stored before its column's digits were narrowed has more digits
  // than the column was made for, and is shown whole rather than cut to its last digits.
  void fitNumberColumns();
  // The command of key bar key index, whatever starts it (its key, its button, Enter on the button, a double-click
  // or Enter on a list row).
  void command(int index);
  // Whether the table's switch and the user's permission allow deletes, asked again by the command itself.
  bool deleteAllowed() const;
  bool insertAllowed() const;
  bool updateAllowed() const;
  // Opens the row form in RegMode with its select text; the list hides while the form is shown.
  void openRowForm(const QString& selectSql);
  ListSql::SearchValues searchValues() const;

  RowkeepValues& m_values;
  std::function<void()> m_closed;
  // The user's security pattern and permission digit on the table, read when the screen opens.
  qint16 m_secPattern = 0;
  qint16 m_permission = 0;
  bool m_closing = false;
  QPointer<frmRegData> m_rowForm;
};
