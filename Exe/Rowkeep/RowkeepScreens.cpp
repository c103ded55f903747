#include "Rowkeep/RowkeepScreens.h"

#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmTblList.h"

RowkeepScreens::RowkeepScreens(RowkeepValues& values) : m_values(values) {}

RowkeepScreens::~RowkeepScreens() { delete m_dataList.data(); }

void RowkeepScreens::showTableList() {
  if (!m_tableList) m_tableList = std::make_unique<frmTblList>(m_values, [this] { return openDataList(); });
  m_tableList->ShowForm();
}

bool RowkeepScreens::openDataList() {
  // Each opening makes the screen anew; the closed one deletes itself.
  m_dataList = new frmDatList(m_values, [this] { dataListClosed(); });
  m_dataList->setAttribute(Qt::WA_DeleteOnClose);
  m_dataList->plngActivdRow = 0;
  return m_dataList->ShowForm();
}

void RowkeepScreens::dataListClosed() {
  if (m_values.StartMode == 0 && m_tableList) {
    m_tableList->show();
  } else {
    m_values.releaseDatabase();
  }
}
