#pragma once
// The screens of the program and how they hand over to each other: the table list opens the data list and
// hides; the data list, when it closes, shows the table list again or, started for one table, ends the program.
#include "Rowkeep/RowkeepValues.h"

#include "Rowkeep/frmDatList.h"

#include <QPointer>

#include <memory>

class frmTblList;

class RowkeepScreens {
 public:
  explicit RowkeepScreens(RowkeepValues& values);
  ~RowkeepScreens();
  RowkeepScreens(const RowkeepScreens&) = delete;
  RowkeepScreens& operator=(const RowkeepScreens&) = delete;

  void showTableList();
  // A new data list of CurTblInfo; true when it is shown.
  bool openDataList();

  frmTblList* tableList() const { return m_tableList.get(); }
  // The open data list; null once it has closed.
  frmDatList* dataList() const { return m_dataList; }

 private:
  void dataListClosed();

  RowkeepValues& m_values;
  std::unique_ptr<frmTblList> m_tableList;
  QPointer<frmDatList> m_dataList;
};
