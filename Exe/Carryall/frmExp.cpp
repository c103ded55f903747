#include "Carryall/frmExp.h"

#include "Carryall/CarryallValues.h"
#include "Carryall/ModCarryall.h"
#include "Common/cmfDispMessage.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Os/FileLookup.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "TitlePick/TitlePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString ExportTitle = QStringLiteral("検索情報出力");
const QString Blank4 = QStringLiteral("　　　　");

}  // namespace

frmExp::frmExp(CarryallValues& values, QWidget* parent) : Controls::FormDialog(parent), m_values(values) {
  setObjectName(QStringLiteral("frmExp"));
  // The font of its twin, the import screen.
  setFont(Fonts::gothic());
  Picker = new TitlePicker(values, {QStringLiteral("frmExp"), QStringLiteral("全ユーザー"), true}, this);
  Label3 = Picker->Label3;
  cmbUserID = Picker->cmbUserID;
  spdTITLE = Picker->spdTITLE;
  Label1 = new QLabel(QStringLiteral("出力先ファイル名"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblOutFileNM = new QLabel(this);
  LblOutFileNM->setObjectName(QStringLiteral("LblOutFileNM"));
  LblOutFileNM->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblOutFileNM->setAutoFillBackground(true);
  LblOutFileNM->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
  LblOutFileNM->setMinimumWidth(400);
  CmdOutFileBtn = new QPushButton(QStringLiteral("参照"), this);
  CmdOutFileBtn->setObjectName(QStringLiteral("CmdOutFileBtn"));
  FuncBtn = new uscHotrow(this);
  FuncBtn->setObjectName(QStringLiteral("FuncBtn"));
  // F8 closes the screen; the keys after it have no command and are not shown.
  FuncBtn->showKeysThrough(8);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Picker, 0, 0, 1, 4);
  layout->addWidget(Label1, 1, 0);
  layout->addWidget(LblOutFileNM, 1, 1);
  layout->addWidget(CmdOutFileBtn, 1, 2);
  layout->setColumnStretch(3, 1);
  layout->addWidget(FuncBtn, 2, 0, 1, 4, Qt::AlignLeft);

  connect(FuncBtn, &uscHotrow::KeyClick, this, &frmExp::FuncBtn_KeyClick);
  connect(CmdOutFileBtn, &QPushButton::clicked, this, &frmExp::CmdOutFileBtn_Click);
  Form_Load();
  Controls::centreOnScreen(*this);
}

frmExp::~frmExp() = default;

void frmExp::Form_Load() {
  m_values.setBoxTitle(ExportTitle);
  setWindowTitle(ExportTitle);
  FuncBtn->setKeyCaption(1, QStringLiteral("確　　定"));
  FuncBtn->setKeyCaption(2, QStringLiteral("全て選択"));
  FuncBtn->setKeyCaption(3, QStringLiteral("全て解除"));
  for (int key = 4; key <= 7; ++key) FuncBtn->setKeyCaption(key, Blank4);
  FuncBtn->setKeyCaption(8, QStringLiteral("終　　了"));
  for (int key = 9; key <= 12; ++key) FuncBtn->setKeyCaption(key, QString());
  LblOutFileNM->clear();
  SubBtnEnable(0);
  Picker->FncdspUid();
}

void frmExp::SubBtnEnable(qint16 mode) {
  if (mode != 0 && mode != 1) return;
  const bool enabled = mode == 0;
  for (int key : {1, 2, 3, 8}) FuncBtn->setKeyEnabled(key, enabled);
  for (int key = 4; key <= 7; ++key) FuncBtn->setKeyEnabled(key, false);
  for (int key = 9; key <= 12; ++key) FuncBtn->setKeyEnabled(key, false);
  CmdOutFileBtn->setEnabled(enabled);
}

void frmExp::FuncBtn_KeyClick(int key) {
  if (m_busy) return;
  switch (key) {
    case 1:
      FncDsinInfExp();
      break;
    case 2:
      Picker->SubChkAll(1);
      break;
    case 3:
      Picker->SubChkAll(0);
      break;
    case 8:
      close();
      break;
    default:
      break;
  }
}

void frmExp::CmdOutFileBtn_Click() {
  if (m_busy) return;
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Save;
  request.title = QStringLiteral("出力先ファイル名の選択");
  request.fileName = LblOutFileNM->text();
  request.filters = {QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙ (*.mdb)")};
  const QString chosen = Ui::chooseFile(request, this);
  if (!chosen.isEmpty()) LblOutFileNM->setText(chosen);
}

QString frmExp::templatePath() const {
  return Os::findFileNoCase(QDir(m_values.programFolder).filePath(TransferSchema::templateName(QStringLiteral("Carryall"))));
}

bool frmExp::FncInChk() {
  try {
    if (!Picker->anyChecked()) {
      m_values.showExclamation(QStringLiteral("「出力」項目のチェックが未選択です。"));
      return false;
    }
    const QString name = Vb::trim(LblOutFileNM->text());
    if (name.isEmpty()) {
      m_values.showExclamation(QStringLiteral("出力先ファイル名を設定してください。"));
      return false;
    }
    if (!QFileInfo(ModCarryall::FncGetDir(name)).isDir()) {
      m_values.showExclamation(QStringLiteral("指定したフォルダは存在しません。"));
      return false;
    }
    if (QFileInfo::exists(name)) {
      m_values.message().setMessageString(name + QStringLiteral("は、既に存在します。\r\n上書きしてもよろしいですか？"));
      if (m_values.message().DispMsgExclamationCan() != Ui::Ok) return false;
    }
    const QString path = templatePath();
    if (!QFileInfo(path).isFile()) {
      m_values.showExclamation(path + QStringLiteral("は、存在しません。"));
      return false;
    }
    return true;
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmExp FncInChk"));
    return false;
  }
}

void frmExp::FncDsinInfExp() {
  try {
    if (!FncInChk()) return;
    m_values.PtnSelTbl.clear();
    for (const TitlePicker::PickedTitle& title : Picker->checkedTitles()) {
      m_values.PtnSelTbl.push_back({0, title.userId, 0, title.ptnNo, title.ptnNm});
    }
    if (FncExpMain()) m_values.showInformation(QStringLiteral("出力処理終了しました。"));
  } catch (const Vb::VbError& error) {
    // The step ends without its closing message.
    m_values.reportErrorCode(error, QStringLiteral("frmExp FncDsinInfExp"));
  }
}
