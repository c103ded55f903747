#include "romo2/forms/frmTitleIT.h"

#include "romo2/base/ModFnc.h"
#include "romo2/sql/ModOO4O.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ModWinAPI.h"
#include "romo2/base/Reporter.h"
#include "romo2/title/TitleList.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "PreviewClient/clsPreview.h"
#include "TitleStore/StoreDb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int KeyEnter = 13;

QLabel* framedLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setMargin(3);
  return label;
}

QPushButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setText(arrow == Qt::UpArrow ? QStringLiteral("▲") : QStringLiteral("▼"));
  button->setFixedSize(40, 48);
  return button;
}

}  // namespace

std::unique_ptr<clsPreview> frmTitleIT::programPreview() { return std::make_unique<clsPreview>(); }

frmTitleIT::frmTitleIT(ProgramValues& values, QWidget* owner, PreviewFactory makePreview)
    : Controls::FormDialog(owner), m_values(values), m_makePreview(std::move(makePreview)) {
  buildControls();
  Form_Load();
}

frmTitleIT::~frmTitleIT() = default;

void frmTitleIT::buildControls() {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(11));

  lblHeading = new QLabel(this);
  lblHeading->setObjectName(QStringLiteral("lblHeading"));
  QFont headingFont = Fonts::gothic(18);
  headingFont.setBold(true);
  lblHeading->setFont(headingFont);

  cmbUserID = new QComboBox(this);
  cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
  cmbUserID->setMinimumWidth(220);
  optAll = new QRadioButton(QStringLiteral("すべて表示"), this);
  optAll->setObjectName(QStringLiteral("optAll"));
  optValid = new QRadioButton(QStringLiteral("有効のみ表示"), this);
  optValid->setObjectName(QStringLiteral("optValid"));
  optValid->setChecked(true);

  spdTITLE = new Controls::SpreadGrid(this);
  spdTITLE->setObjectName(QStringLiteral("spdTITLE"));
  setupGrid();
  cmdUP = arrowButton(Qt::UpArrow, QStringLiteral("cmdUP"), this);
  cmdDW = arrowButton(Qt::DownArrow, QStringLiteral("cmdDW"), this);

  CmdBtn = new uscHotrow(this);
  CmdBtn->setObjectName(QStringLiteral("CmdBtn"));
  // The bar's size is fixed by its kind; the layout keeps it.
  CmdBtn->setFixedSize(CmdBtn->size());

  auto* userRow = new QHBoxLayout;
  userRow->addWidget(framedLabel(QStringLiteral("ユーザー名"), this));
  userRow->addWidget(cmbUserID);
  userRow->addSpacing(40);
  userRow->addWidget(optAll);
  userRow->addWidget(optValid);
  userRow->addStretch();

  auto* moveButtons = new QVBoxLayout;
  moveButtons->addStretch();
  moveButtons->addWidget(cmdUP);
  moveButtons->addSpacing(12);
  moveButtons->addWidget(cmdDW);
  moveButtons->addStretch();
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(spdTITLE, 1);
  gridRow->addLayout(moveButtons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeading);
  layout->addLayout(userRow);
  layout->addLayout(gridRow, 1);
  layout->addWidget(CmdBtn, 0, Qt::AlignHCenter);
  resize(1060, 660);

  connect(cmbUserID, &QComboBox::activated, this, &frmTitleIT::cmbUserID_Click);
  connect(optAll, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) optAll_Click();
  });
  connect(optValid, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) optValid_Click();
  });
  connect(cmdUP, &QPushButton::clicked, this, &frmTitleIT::cmdUP_Click);
  connect(cmdDW, &QPushButton::clicked, this, &frmTitleIT::cmdDW_Click);
  connect(spdTITLE, &Controls::SpreadGrid::Click, this, &frmTitleIT::spdTITLE_Click);
  connect(spdTITLE, &Controls::SpreadGrid::DblClick, this, &frmTitleIT::spdTITLE_DblClick);
  connect(spdTITLE, &Controls::SpreadGrid::KeyPress, this, &frmTitleIT::spdTITLE_KeyPress);
  connect(spdTITLE, &Controls::SpreadGrid::LeaveCell, this, &frmTitleIT::spdTITLE_LeaveCell);
  connect(CmdBtn, &uscHotrow::KeyClick, this, &frmTitleIT::CmdBtn_KeyClick);
}

void frmTitleIT::setupGrid() {
  using namespace TitleList;
  using Controls::SpreadCellType;
  spdTITLE->setMaxCols(ColCount);
  spdTITLE->setMaxRows(MinLines);
  spdTITLE->setOperationMode(Controls::SpreadGrid::OperationMode::SingleSelect);
  const struct {
    const char16_t* caption;
    double width;
  } columns[ColCount] = {{u"No.", 6}, {u"タイトル名", 56}, {u"更新日", 12}, {u"ユーザー名", 18}, {u"有効", 5}};
  for (int c = 1; c <= ColCount; ++c) {
    spdTITLE->SetText(c, 0, QString::fromUtf16(columns[c - 1].caption));
    spdTITLE->setColWidth(c, columns[c - 1].width);
  }
  SpreadCellType number = SpreadCellType::integer(0, 99999999);
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  spdTITLE->setCellType(ColNo, -1, number);
  for (const int c : {ColName, ColDate, ColOwner}) spdTITLE->setCellType(c, -1, SpreadCellType::staticText());
  SpreadCellType validity = SpreadCellType::integer(0, 9);
  validity.alignment = Qt::AlignCenter;
  spdTITLE->setCellType(ColValid, -1, validity);
  // A header click sorts; it selects nothing.
  spdTITLE->table()->horizontalHeader()->setHighlightSections(false);
}

void frmTitleIT::Form_Load() {
  SetKeyCaptions();
  dspUid();
  m_previewIdle = true;
  makeOwnPreview(false);
  ModSub::LogWrite(m_values, m_values.LogPrefix + windowTitle() + QStringLiteral(" を起動しました。"),
                   QStringLiteral("MSG"));
}

void frmTitleIT::Form_Unload() {
  ModSub::LogWrite(m_values, m_values.LogPrefix + windowTitle() + QStringLiteral(" を終了しました。"),
                   QStringLiteral("MSG"));
  m_preview.reset();
}

void frmTitleIT::done(int result) {
  if (!m_unloaded) {
    m_unloaded = true;
    Form_Unload();
  }
  QDialog::done(result);
}

void frmTitleIT::SetKeyCaptions() {
  using namespace TitleList;
  const qint16 mode = m_values.ScreenMode;
  setWindowTitle(caption(mode));
  lblHeading->setText(heading(mode));
  for (int key = 1; key <= uscHotrow::KeyCount; ++key) CmdBtn->setKeyCaption(key, keyCaption(mode, key));
  for (int key = CommandKeys + 1; key <= uscHotrow::KeyCount; ++key) CmdBtn->setKeyEnabled(key, false);
  EnableKeys(true);
}

void frmTitleIT::EnableKeys(bool on) {
  using namespace TitleList;
  const auto keys = enabledKeys(on, m_values.ScreenMode, m_values.UserLevel);
  for (int key = 1; key <= CommandKeys; ++key) CmdBtn->setKeyEnabled(key, keys[std::size_t(key - 1)]);
}

void frmTitleIT::SetKeyState() {
  using namespace TitleList;
  const qint16 mode = m_values.ScreenMode;
  const QString& group = m_values.UserLevel;
  const bool noTitles = m_rowCount - (hasNewTitleRow(mode, group) ? 1 : 0) <= 0;
  const KeyState state = keyStateAfterLoad(mode, group, noTitles, allShown());
  for (int key = 1; key <= CommandKeys; ++key) {
    if (const auto& enabled = state.keys[std::size_t(key - 1)]) CmdBtn->setKeyEnabled(key, *enabled);
  }
  cmdUP->setEnabled(state.moveButtons);
  cmdDW->setEnabled(state.moveButtons);
}

bool frmTitleIT::dspUid() {
  using namespace TitleList;
  try {
    {
      const QSignalBlocker quiet(cmbUserID);
      cmbUserID->clear();
      if (ownTitlesOnly(m_values.UserLevel)) {
        cmbUserID->addItem(m_values.LogonUser);
        cmbUserID->setEnabled(false);
      } else {
        const std::unique_ptr<Db::Recordset> users = StoreDb::openOnDatabase(m_values, userListSql());
        for (; !users->Eof(); users->MoveNext()) cmbUserID->addItem(ModWinAPI::NullToStr(users->Fields(0).Value()));
        users->Close();
      }
      cmbUserID->setCurrentIndex(cmbUserID->findText(m_values.LogonUser, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    if (cmbUserID->currentIndex() >= 0) cmbUserID_Click();
    return true;
  } catch (const Vb::VbError& error) {
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmTitleIT dspUid"), error);
    return false;
  }
}

void frmTitleIT::cmbUserID_Click() {
  cmbUserID->setToolTip(cmbUserID->currentText());
  PtnTbl_Get();
  SetKeyState();
}

void frmTitleIT::optAll_Click() {
  PtnTbl_Get();
  SetKeyState();
}

void frmTitleIT::optValid_Click() {
  PtnTbl_Get();
  SetKeyState();
}

QString frmTitleIT::chosenUser() const { return cmbUserID->currentText(); }

bool frmTitleIT::allShown() const { return optAll->isChecked(); }

void frmTitleIT::PtnTbl_Get() {
  using namespace TitleList;
  const QString name = windowTitle() + QStringLiteral(" PtnTbl_Get");
  const qint16 mode = m_values.ScreenMode;
  const bool newTitleRow = hasNewTitleRow(mode, m_values.UserLevel);
  try {
    const QString condition = ptnCondition(m_values, chosenUser(), optValid->isChecked());
    const int counted = ModFnc::DATA_COUNT(m_values, condition) + (newTitleRow ? 1 : 0);
    std::unique_ptr<Db::Recordset> titles;
    if (!ModOO4O::Rresultset(m_values, titles, ptnListSql(m_values.DbMode, condition))) {
      const QString text = QStringLiteral("データベースの接続に失敗しました。");
      ModSub::LogWrite(m_values, m_values.LogPrefix + text, QStringLiteral("ERR"));
      critical(text);
      return;
    }
    spdTITLE->setReDraw(false);
    spdTITLE->ClearRange(1, 1, ColCount, spdTITLE->MaxRows());
    spdTITLE->setMaxRows(MinLines);
    int row = 0;
    if (newTitleRow) {
      row = 1;
      spdTITLE->SetText(ColNo, row, QStringLiteral("0"));
      spdTITLE->SetText(ColName, row, QStringLiteral("（新規作成）"));
      spdTITLE->SetText(ColOwner, row, chosenUser());
      spdTITLE->SetText(ColValid, row, QStringLiteral("1"));
    }
    if (counted > MinLines) spdTITLE->setMaxRows(counted);
    for (; !titles->Eof(); titles->MoveNext()) {
      ++row;
      // The count ran first: a title saved since then still gets its line and its place in the row count.
      if (row > spdTITLE->MaxRows()) spdTITLE->setMaxRows(row);
      spdTITLE->SetText(ColNo, row, ModWinAPI::NullToStr(titles->Fields(1).Value()));
      spdTITLE->SetText(ColName, row, ModWinAPI::NullToStr(titles->Fields(2).Value()));
      spdTITLE->SetText(ColDate, row, ModWinAPI::NullToStr(titles->Fields(3).Value()));
      spdTITLE->SetText(ColOwner, row, ModWinAPI::NullToStr(titles->Fields(0).Value()));
      const double valid = Vb::val(ModWinAPI::NullToStr(titles->Fields(5).Value()));
      spdTITLE->SetText(ColValid, row, QString::number(qint64(valid)));
    }
    m_rowCount = row;
    spdTITLE->setReDraw(true);
  } catch (const Vb::VbError& error) {
    spdTITLE->setReDraw(true);
    ModSub::LogWrite(m_values, m_values.LogPrefix + name, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
    Common::cmfErrorProcess display;
    Common::reportRunTimeError(display, false, error, name);
  }
}

void frmTitleIT::cmdUP_Click() {
  using namespace TitleList;
  if (!mayEditOrder(m_values.UserLevel, allShown())) return;
  const int row = spdTITLE->ActiveRow();
  if (row > firstTitleRow(m_values.ScreenMode, m_values.UserLevel) && row <= m_rowCount) SwapRows(row, row - 1);
}

void frmTitleIT::cmdDW_Click() {
  using namespace TitleList;
  if (!mayEditOrder(m_values.UserLevel, allShown())) return;
  const int row = spdTITLE->ActiveRow();
  if (row >= firstTitleRow(m_values.ScreenMode, m_values.UserLevel) && row < m_rowCount) SwapRows(row, row + 1);
}

void frmTitleIT::SwapRows(int row1, int row2) {
  using namespace TitleList;
  spdTITLE->SwapRange(1, row1, ColCount, row1, 1, row2);
  spdTITLE->setActiveCell(spdTITLE->ActiveCol(), row2);
}

void frmTitleIT::spdTITLE_Click(int col, int row) {
  using namespace TitleList;
  if (row != 0 || col < ColNo || col > ColOwner) return;
  try {
    // The same column a second time sorts descending; a third click starts ascending again.
    const bool ascending = col != m_lastSortCol;
    spdTITLE->SortRows(firstTitleRow(m_values.ScreenMode, m_values.UserLevel), spdTITLE->MaxRows(), col, ascending);
    m_lastSortCol = ascending ? col : 0;
  } catch (const Vb::VbError& error) {
    Common::cmfErrorProcess display;
    Common::reportRunTimeError(display, false, error, QStringLiteral("frmTitleIT spdTITLE_Click"));
  }
}

void frmTitleIT::spdTITLE_DblClick(int col, int row) {
  using namespace TitleList;
  if (row == 0) return;
  if (col != ColValid) {
    CmdBtn_KeyClick(KeyRun);
    return;
  }
  // Lines below the titles hold nothing to flip.
  const int active = spdTITLE->ActiveRow();
  if (active < 1 || active > m_rowCount) return;
  const bool valid = spdTITLE->GetText(ColValid, active) == u"0";
  spdTITLE->SetText(ColValid, active, valid ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmTitleIT::spdTITLE_KeyPress(int& keyAscii) {
  using namespace TitleList;
  if (keyAscii != KeyEnter) return;
  keyAscii = 0;
  if (!Controls::HeldKeys::repeating()) CmdBtn_KeyClick(KeyRun);
}

void frmTitleIT::spdTITLE_LeaveCell(int, int, int, int newRow, bool& cancel) {
  if (newRow > m_rowCount) cancel = true;
}

void frmTitleIT::makeOwnPreview(bool report) {
  try {
    m_preview = m_makePreview();
  } catch (const Vb::VbError& error) {
    // Without it the list works on; F5 tries again and says why it cannot preview.
    m_preview.reset();
    const QString name = QStringLiteral("frmTitleIT clsPreview");
    if (report) {
      ProgramErrorReporter(m_values).reportError(name, error);
    } else {
      ModSub::LogWrite(m_values, m_values.LogPrefix + name, QStringLiteral("ERR"), ErrInfo::fromVbError(error));
    }
    return;
  }
  if (!m_preview) return;
  connect(m_preview.get(), &clsPreview::WiatReady, this, &frmTitleIT::pEvtPreview_WiatReady);
  connect(m_preview.get(), &clsPreview::serverLost, this, &frmTitleIT::previewServerLost);
}

int frmTitleIT::message(const QString& text, int (Common::cmfDispMessage::*show)()) {
  Common::cmfDispMessage box;
  box.setParentWidget(this);
  box.setMsgTitle(kProgramTitle.toString());
  box.setMessageString(text);
  return (box.*show)();
}

void frmTitleIT::exclamation(const QString& text) { message(text, &Common::cmfDispMessage::DispMsgExclamation); }

void frmTitleIT::critical(const QString& text) { message(text, &Common::cmfDispMessage::DispMsgCritical); }
