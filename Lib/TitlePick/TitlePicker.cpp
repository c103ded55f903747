#include "TitlePick/TitlePicker.h"

#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "TitlePick/CheckColumn.h"
#include "TitlePick/TitleSource.h"
#include "TitlePick/TransferValues.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

// Sizes in pixels of the controls above the grid (twips / 15).
constexpr int LabelWidth = 89;
constexpr int ComboWidth = 185;
constexpr int LineHeight = 23;
constexpr int GridWidth = 677;
constexpr int GridHeight = 290;

}  // namespace

TitlePicker::TitlePicker(TransferValues& values, Settings settings, QWidget* parent)
    : QWidget(parent), m_values(values), m_settings(std::move(settings)) {
  Label3 = new QLabel(QStringLiteral("ユーザー名"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label3->setFixedSize(LabelWidth, LineHeight);
  cmbUserID = new QComboBox(this);
  cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
  cmbUserID->setEditable(false);
  cmbUserID->setFixedSize(ComboWidth, LineHeight);
  spdTITLE = new Controls::SpreadGrid(this);
  spdTITLE->setObjectName(QStringLiteral("spdTITLE"));
  spdTITLE->setMinimumSize(GridWidth, GridHeight);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label3, 0, 0);
  layout->addWidget(cmbUserID, 0, 1);
  layout->setColumnStretch(2, 1);
  layout->addWidget(spdTITLE, 1, 0, 1, 3);
  setUpGrid();

  connect(cmbUserID, &QComboBox::activated, this, [this] { cmbUserID_Click(); });
  connect(spdTITLE, &Controls::SpreadGrid::DblClick, this, &TitlePicker::spdTITLE_DblClick);
  connect(spdTITLE, &Controls::SpreadGrid::LeaveRow, this, &TitlePicker::spdTITLE_LeaveRow);
}

void TitlePicker::setUpGrid() {
  spdTITLE->setMaxCols(ColumnCount);
  spdTITLE->setMaxRows(MinimumRows);
  const struct {
    int col;
    const char16_t* header;
    double width;
  } columns[] = {
      {ColCheck, u"出力", 6}, {ColUser, u"ユーザー名", 16.75}, {ColTitle, u"タイトル", 55}, {ColPtnNo, u"パターン番号", 0}};
  for (const auto& column : columns) {
    spdTITLE->SetText(column.col, 0, QString::fromUtf16(column.header));
    spdTITLE->setColWidth(column.col, column.width);
  }
  spdTITLE->setColHidden(ColPtnNo, true);
  spdTITLE->setCellType(ColCheck, -1, Controls::SpreadCellType::checkBox());
  // A display grid: the checks change by the double-click and the keys of the screen only.
  for (int col = 1; col <= ColumnCount; ++col) spdTITLE->setLock(col, -1, true);
}

bool TitlePicker::FncdspUid() {
  try {
    cmbUserID->clear();
    cmbUserID->addItem(m_settings.allUsersCaption);
    int chosen = -1;
    TitleSource::readUserNames(m_values, [this, &chosen](const QString& name) {
      cmbUserID->addItem(name);
      if (chosen < 0 && name == m_values.UserName) chosen = cmbUserID->count() - 1;
    });
    if (chosen >= 0) {
      cmbUserID->setCurrentIndex(chosen);
      cmbUserID_Click();
    } else {
      cmbUserID->setCurrentIndex(-1);
    }
    return true;
  } catch (const Vb::VbError& error) {
    const QString moduleName = m_settings.formName + QStringLiteral(" FncdspUid");
    if (m_settings.userListErrorsByKind) {
      m_values.reportError(error, moduleName);
    } else {
      m_values.reportErrorCode(error, moduleName);
    }
    return false;
  }
}

void TitlePicker::cmbUserID_Click() {
  cmbUserID->setToolTip(cmbUserID->currentText());
  SubPtnTbl_Get();
}

void TitlePicker::SubPtnTbl_Get() {
  Controls::WaitCursor hourglass;
  try {
    if (cmbUserID->currentIndex() < 0) return;
    // A database of another kind reads no title, whatever the query's literal.
    const TitleSource::TitleQuery query = TitleSource::titleQuery(
        cmbUserID->currentIndex() == 0, cmbUserID->currentText(), m_values.dialect().value_or(Db::Dialect::Oracle));
    std::vector<TitleSource::TitleRow> rows;
    if (!TitleSource::readTitles(m_values, query, rows)) {
      m_values.showCritical(QStringLiteral("データベースの接続に失敗しました。"));
      return;
    }
    // The count is that of the rows read, so the grid and the count never disagree.
    spdTITLE->setReDraw(false);
    spdTITLE->setMaxRows(0);
    spdTITLE->setMaxRows(std::max<int>(MinimumRows, int(rows.size())));
    m_titleCount = int(rows.size());
    for (int i = 0; i < m_titleCount; ++i) {
      const TitleSource::TitleRow& title = rows[std::size_t(i)];
      spdTITLE->SetText(ColCheck, i + 1, QStringLiteral("0"));
      spdTITLE->SetText(ColUser, i + 1, title.userId);
      spdTITLE->SetText(ColTitle, i + 1, title.ptnNm);
      spdTITLE->SetText(ColPtnNo, i + 1, title.ptnNo);
    }
    spdTITLE->setReDraw(true);
  } catch (const Vb::VbError& error) {
    spdTITLE->setReDraw(true);
    m_values.reportErrorCode(error, m_settings.formName + QStringLiteral(" SubPtnTbl_Get"));
  }
}

void TitlePicker::spdTITLE_DblClick(int /*col*/, int row) { CheckColumn::toggle(*spdTITLE, ColCheck, ColPtnNo, row); }

void TitlePicker::spdTITLE_LeaveRow(int /*row*/, int newRow, bool& cancel) {
  if (newRow > m_titleCount) cancel = true;
}

void TitlePicker::SubChkAll(qint16 value) { CheckColumn::setAll(*spdTITLE, ColCheck, m_titleCount, value); }

bool TitlePicker::anyChecked() const { return CheckColumn::anyChecked(*spdTITLE, ColCheck, m_titleCount); }

std::vector<TitlePicker::PickedTitle> TitlePicker::checkedTitles() const {
  std::vector<PickedTitle> picked;
  for (int row = 1; row <= m_titleCount; ++row) {
    if (Vb::val(spdTITLE->GetText(ColCheck, row)) == 0) continue;
    picked.push_back({spdTITLE->GetText(ColUser, row),
                      Vb::Currency::fromVariant(QVariant(spdTITLE->GetText(ColPtnNo, row))),
                      spdTITLE->GetText(ColTitle, row)});
  }
  return picked;
}
