#include "Carryall/frmImp.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/ModCarryall.h"
#include "Carryall/TransferImport.h"
#include "Common/cmfDispMessage.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "TitlePick/CheckColumn.h"
#include "TitlePick/TitleSource.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QString ImportTitle = QStringLiteral("検索情報取込");
const QString ModeItems = QStringLiteral("スキップ\t上書き");

// Places and sizes are the design's twips at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QLatin1String(name));
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setGeometry(place);
  return label;
}

}  // namespace

frmImp::frmImp(CarryallValues& values, QWidget* parent) : Controls::FormDialog(parent), m_values(values) {
  setObjectName(QStringLiteral("frmImp"));
  setFont(Fonts::gothic());
  // The design's 15240 twips put the end of F12, the key that closes the screen, beyond the right edge: the form
  // is as wide as the key bar with its left margin on both sides.
  setFixedSize(15330 / 15, 7140 / 15);
  Label1 = makeLabel(this, "Label1", QStringLiteral("取込ファイル名"), twips(105, 180, 1845, 345));
  LblGetFileNm = makeLabel(this, "LblGetFileNm", QString(), twips(1995, 180, 5835, 345));
  LblGetFileNm->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
  CmdGetFileBtn = new QPushButton(QStringLiteral("参照"), this);
  CmdGetFileBtn->setObjectName(QStringLiteral("CmdGetFileBtn"));
  CmdGetFileBtn->setGeometry(twips(8010, 180, 1095, 345));
  Label3 = makeLabel(this, "Label3", QStringLiteral("登録ユーザー名"), twips(105, 600, 1845, 345));
  cmbUserID = new QComboBox(this);
  cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
  cmbUserID->setGeometry(twips(1995, 600, 2775, 345));
  spdTITLE = new Controls::SpreadGrid(this);
  spdTITLE->setObjectName(QStringLiteral("spdTITLE"));
  spdTITLE->setGeometry(twips(105, 1155, 14955, 4875));
  FuncBtn = new uscHotrow(this);
  FuncBtn->setObjectName(QStringLiteral("FuncBtn"));
  FuncBtn->move(twips(45, 6405, 0, 0).topLeft());
  FuncBtn->showKeysThrough(12);

  connect(FuncBtn, &uscHotrow::KeyClick, this, &frmImp::FuncBtn_KeyClick);
  connect(CmdGetFileBtn, &QPushButton::clicked, this, &frmImp::CmdGetFileBtn_Click);
  connect(spdTITLE, &Controls::SpreadGrid::DblClick, this, &frmImp::spdTITLE_DblClick);
  connect(spdTITLE, &Controls::SpreadGrid::LeaveRow, this, &frmImp::spdTITLE_LeaveRow);
  Form_Load();
  Controls::centreOnScreen(*this);
}

frmImp::~frmImp() = default;

void frmImp::Form_Load() {
  SubFormInit();
  FncDspUid();
}

void frmImp::buildGrid() {
  using Controls::SpreadCellType;
  Controls::SpreadGrid& grid = *spdTITLE;
  grid.setMaxCols(ColumnCount);
  const struct {
    int col;
    const char16_t* header;
    double width;
  } columns[] = {{ColCheck, u"取込", 6.87},          {ColMode, u"同一タイトル時の処理", 13.5},
                 {ColUser, u"ユーザー名", 16.75},     {ColTitle, u"タイトル", 55},
                 {ColResult, u"処理結果", 12.5},      {ColMessage, u"エラー内容", 106.1},
                 {ColPtnNo, u"パターン番号", 0}};
  for (const auto& column : columns) {
    grid.SetText(column.col, 0, QString::fromUtf16(column.header));
    grid.setColWidth(column.col, column.width);
    grid.setLock(column.col, -1, true);
  }
  grid.setColHidden(ColPtnNo, true);
  grid.setCellType(ColCheck, -1, SpreadCellType::checkBox());
  // Two lines, so that the caption of the mode column shows whole in its narrow column.
  grid.setRowHeight(0, 30.1);
}

void frmImp::SubFormInit() {
  m_titleCount = 0;
  m_currentRow = 0;
  spdTITLE->setMaxRows(0);
  buildGrid();
  spdTITLE->setMaxRows(MinimumRows);
  m_values.setBoxTitle(ImportTitle);
  setWindowTitle(ImportTitle);
  FuncBtn->setKeyCaption(1, QStringLiteral("確　　定"));
  FuncBtn->setKeyCaption(2, QStringLiteral("全て選択"));
  FuncBtn->setKeyCaption(3, QStringLiteral("全て解除"));
  for (int key = 4; key <= 11; ++key) FuncBtn->setKeyCaption(key, QString());
  FuncBtn->setKeyCaption(12, QStringLiteral("終　　了"));
  LblGetFileNm->clear();
  SubBtnEnable(0);
}

bool frmImp::FncDspUid() {
  try {
    cmbUserID->clear();
    int chosen = -1;
    TitleSource::readUserNames(m_values, [this, &chosen](const QString& name) {
      cmbUserID->addItem(name);
      if (chosen < 0 && name == m_values.UserName) chosen = cmbUserID->count() - 1;
    });
    cmbUserID->setCurrentIndex(chosen);
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportError(error, QStringLiteral("frmImp FncDspUid"));
    return false;
  }
}

void frmImp::SubBtnEnable(qint16 mode) {
  if (mode != 0 && mode != 1) return;
  const bool enabled = mode == 0;
  for (int key : {1, 2, 3, 12}) FuncBtn->setKeyEnabled(key, enabled);
  for (int key = 4; key <= 11; ++key) FuncBtn->setKeyEnabled(key, false);
  CmdGetFileBtn->setEnabled(enabled);
}

void frmImp::FuncBtn_KeyClick(int key) {
  if (m_busy) return;
  switch (key) {
    case 1:
      if (FncDsinInfImp()) {
        if (m_failedCount == 0) {
          m_values.showInformation(QStringLiteral("取込処理終了しました。"));
        } else {
          // A title that failed is not passed over in silence.
          m_values.showExclamation(QStringLiteral("取込処理終了しました。\r\n取込めなかったタイトルがあります。処理結果を確認してください。"));
        }
      }
      break;
    case 2:
      SubChkAll(1);
      break;
    case 3:
      SubChkAll(0);
      break;
    case 12:
      close();
      break;
    default:
      break;
  }
}

void frmImp::CmdGetFileBtn_Click() {
  if (m_busy) return;
  Ui::FileDialogRequest request;
  // The file to import exists already: the open form, which never asks whether to replace it.
  request.kind = Ui::FileDialogRequest::Kind::Open;
  request.title = QStringLiteral("取込ファイル名の選択");
  request.fileName = LblGetFileNm->text();
  request.filters = {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.mdb)")};
  const QString chosen = Ui::chooseFile(request, this);
  if (chosen.isEmpty()) return;
  LblGetFileNm->setText(chosen);
  FncFileRead();
}

bool frmImp::FncFileRead() {
  if (!FncInChk(1) || !FncInChk(2)) return false;
  if (!FncMdbOpen()) return false;
  SubPtnTbl_Get();
  FncMdbClose();
  return true;
}

void frmImp::SubPtnTbl_Get() {
  Controls::WaitCursor hourglass;
  try {
    const std::vector<TransferImport::FileTitle> titles = TransferImport::listTitles(*m_file);
    m_titleCount = int(titles.size());
    spdTITLE->setReDraw(false);
    spdTITLE->setMaxRows(0);
    spdTITLE->setMaxRows(std::max(MinimumRows, m_titleCount));
    if (m_titleCount == 0) {
      spdTITLE->setReDraw(true);
      m_values.showExclamation(QStringLiteral("取込みを行うタイトルが存在しません。"));
      return;
    }
    for (int row = 1; row <= m_titleCount; ++row) {
      const TransferImport::FileTitle& title = titles[std::size_t(row - 1)];
      spdTITLE->SetText(ColCheck, row, QStringLiteral("0"));
      spdTITLE->setCellType(ColMode, row, Controls::SpreadCellType::comboBox(ModeItems));
      spdTITLE->SetValue(ColMode, row, QStringLiteral("0"));
      spdTITLE->setLock(ColMode, row, false);
      spdTITLE->SetText(ColUser, row, title.userId);
      spdTITLE->SetText(ColTitle, row, title.ptnNm);
      spdTITLE->SetText(ColPtnNo, row, title.ptnNo);
    }
    spdTITLE->setReDraw(true);
    spdTITLE->setActiveCell(ColCheck, 1);
  } catch (const Vb::VbError& error) {
    spdTITLE->setReDraw(true);
    m_values.reportErrorCode(error, QStringLiteral("frmImp SubPtnTbl_Get"));
  }
}

bool frmImp::FncTblChk() {
  if (!FncMdbOpen()) return false;
  const bool tables = TransferImport::hasTransferTables(*m_file);
  FncMdbClose();
  if (!tables) m_values.showExclamation(QStringLiteral("指定した取込ファイル名は、対象ファイルではありません。"));
  return tables;
}

bool frmImp::FncInChk(qint16 kind) {
  try {
    if (kind == 1) {
      const QString name = Vb::trim(LblGetFileNm->text());
      if (name.isEmpty()) {
        m_values.showExclamation(QStringLiteral("取込ファイル名を設定してください。"));
        return false;
      }
      if (!QFileInfo(ModCarryall::FncGetDir(name)).isDir()) {
        m_values.showExclamation(QStringLiteral("指定したフォルダは存在しません。"));
        return false;
      }
      if (!QFileInfo(name).isFile()) {
        m_values.showExclamation(name + QStringLiteral("は、存在しません。"));
        return false;
      }
    } else if (kind == 2) {
      return FncTblChk();
    } else if (kind == 3) {
      if (CheckColumn::anyChecked(*spdTITLE, ColCheck, m_titleCount)) return true;
      m_values.showExclamation(QStringLiteral("「出力」項目のチェックが未選択です。"));
      return false;
    } else if (kind == 4 && m_values.PtnSelTbl.size() >= 2) {
      const std::vector<PtnSelRec>& selection = m_values.PtnSelTbl;
      for (std::size_t i = 0; i < selection.size(); ++i) {
        if (selection[i].check != 1 || selection[i].mode != 1) continue;
        for (std::size_t j = i + 1; j < selection.size(); ++j) {
          if (selection[j].check == 1 && selection[j].mode == 1 &&
              TransferImport::storedName(selection[j].PTN_NM) == TransferImport::storedName(selection[i].PTN_NM)) {
            m_values.showExclamation(QStringLiteral("同一タイトルが存在します。データの取込はできません。"));
            return false;
          }
        }
      }
    }
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmImp FncInChk"));
    return false;
  }
}

bool frmImp::FncMdbOpen() {
  try {
    m_values.transferFile = LblGetFileNm->text();
    m_file = TransferImport::openFile(m_values.transferFile);
    return true;
  } catch (const Db::NotADatabase&) {
    // Any file but a transfer file is refused alike, one that is no database at all too.
    m_values.showExclamation(QStringLiteral("指定した取込ファイル名は、対象ファイルではありません。"));
    return false;
  } catch (const TransferImport::UnfinishedFile&) {
    m_values.showExclamation(m_values.transferFile + QStringLiteral("は、出力が途中で終わったファイルのため、取込めません。") +
                             QStringLiteral("\r\n") + QStringLiteral("もう一度出力してください。"));
    return false;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmImp FncMdbOpen"));
    return false;
  }
}

bool frmImp::FncMdbClose() {
  // Closing a file opened read-only cannot fail.
  m_file.reset();
  return true;
}

void frmImp::SubSelGet() {
  m_values.PtnSelTbl.clear();
  for (int row = 1; row <= m_titleCount; ++row) {
    PtnSelRec rec;
    rec.check = Vb::cInt(QVariant(spdTITLE->GetText(ColCheck, row)));
    rec.USER_ID = spdTITLE->GetText(ColUser, row);
    rec.mode = qint16(std::max(0, spdTITLE->GetValue(ColMode, row).toInt()));
    rec.PTN_NM = spdTITLE->GetText(ColTitle, row);
    rec.PTN_NO = TransferImport::titleNumber(spdTITLE->GetText(ColPtnNo, row));
    m_values.PtnSelTbl.push_back(rec);
  }
}

bool frmImp::FncDsinInfImp() {
  try {
    if (!FncInChk(1) || !FncInChk(2) || !FncInChk(3)) return false;
    SubSelGet();
    if (!FncInChk(4)) return false;
    // Titles written for no one would belong to nobody.
    if (Vb::trim(cmbUserID->currentText()).isEmpty()) {
      m_values.showExclamation(QStringLiteral("登録ユーザー名を選択してください。"));
      return false;
    }
    return FncImpMain();
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmImp FncDsinInfImp"));
    return false;
  }
}

void frmImp::spdTITLE_DblClick(int /*col*/, int row) { CheckColumn::toggle(*spdTITLE, ColCheck, ColPtnNo, row); }

void frmImp::spdTITLE_LeaveRow(int /*row*/, int newRow, bool& cancel) {
  if (newRow > m_titleCount) cancel = true;
}

void frmImp::SubChkAll(qint16 value) { CheckColumn::setAll(*spdTITLE, ColCheck, m_titleCount, value); }

void frmImp::SubRsltSet(qint16 code) {
  static const QString captions[] = {QString(), QStringLiteral("スキップ"), QStringLiteral("上書き"),
                                     QStringLiteral("正常終了"), QStringLiteral("エラー")};
  spdTITLE->SetText(ColResult, m_currentRow, code >= 1 && code <= 4 ? captions[code] : QString());
}
