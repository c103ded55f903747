#include "Dumpwell/frmTitleIt.h"

#include "Common/cmfDispMessage.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "TitlePick/TitlePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// Positions in pixels (twips / 15).
constexpr int FormWidth = 707;
constexpr int FormHeight = 461;
const QRect PickerPlace(16, 20, 677, 322);
const QRect Lbl1Place(16, 364, 125, 21);
const QRect LblDirPlace(144, 364, 397, 21);
const QRect CmdDirBtnPlace(544, 364, 73, 21);
const QRect FuncBtnPlace(16, 408, 681, 49);

enum Key { KeyOutput = 1, KeyMarkAll = 2, KeyUnmarkAll = 3, KeyEnd = 8 };

QLabel* borderedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  return label;
}

}  // namespace

const QString frmTitleIt::FolderPrompt = QStringLiteral("保存先フォルダを指定してください。");

frmTitleIt::frmTitleIt(DumpwellValues& values, QWidget* parent)
    : QWidget(parent), m_values(values), m_run(values) {
  setObjectName(QStringLiteral("frmTitleIt"));
  setFont(Fonts::gothic(11.25));
  setFixedSize(FormWidth, FormHeight);

  picker = new TitlePicker(values, {QStringLiteral("frmTitleIt"), QStringLiteral("全ユーザ"), false}, this);
  picker->setGeometry(PickerPlace);
  lbl1 = borderedLabel(QStringLiteral("保存先フォルダ"), this);
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lbl1->setGeometry(Lbl1Place);
  LblDir = borderedLabel(QString(), this);
  LblDir->setObjectName(QStringLiteral("LblDir"));
  LblDir->setGeometry(LblDirPlace);
  LblDir->setAutoFillBackground(true);
  QPalette cyan = LblDir->palette();
  cyan.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
  LblDir->setPalette(cyan);
  CmdDirBtn = new QPushButton(QStringLiteral("参照"), this);
  CmdDirBtn->setObjectName(QStringLiteral("CmdDirBtn"));
  CmdDirBtn->setGeometry(CmdDirBtnPlace);
  FuncBtn = new uscHotrow(this);
  FuncBtn->setObjectName(QStringLiteral("FuncBtn"));
  FuncBtn->setGeometry(FuncBtnPlace);

  connect(CmdDirBtn, &QPushButton::clicked, this, &frmTitleIt::CmdDirBtn_Click);
  connect(FuncBtn, &uscHotrow::KeyClick, this, &frmTitleIt::FuncBtn_KeyClick);
  Controls::pressFocusedButtonOnEnter(*this);
  Controls::centreOnScreen(*this);
}

void frmTitleIt::Form_Load() {
  SubFormInit();
  FncdspUid();
}

void frmTitleIt::SubFormInit() {
  setWindowTitle(DumpwellValues::Title);
  FuncBtn->setKeyCaption(1, QStringLiteral("確　　定"));
  FuncBtn->setKeyCaption(2, QStringLiteral("全て選択"));
  FuncBtn->setKeyCaption(3, QStringLiteral("全て解除"));
  for (int key = 4; key <= 7; ++key) FuncBtn->setKeyCaption(key, QStringLiteral("　　　　"));
  FuncBtn->setKeyCaption(8, QStringLiteral("終　　了"));
  LblDir->clear();
  SubBtnEnable(0);
}

bool frmTitleIt::FncdspUid() { return picker->FncdspUid(); }

void frmTitleIt::SubPtnTbl_Get() { picker->SubPtnTbl_Get(); }

void frmTitleIt::CmdDirBtn_Click() {
  if (m_busy) return;
  SubDirSansyo();
}

void frmTitleIt::SubDirSansyo() {
  const QString folder = ModDsinInf::FncDirSansyo(this, FolderPrompt, QString());
  if (!Vb::trim(folder).isEmpty()) LblDir->setText(folder);
}

void frmTitleIt::FuncBtn_KeyClick(int index) {
  if (m_busy) return;
  switch (index) {
    case KeyOutput:
      if (!FncOutMain()) return;
      if (m_run.failedTitles().isEmpty()) {
        m_values.showInformation(QStringLiteral("出力処理終了しました。"));
      } else {
        // The titles whose errors were shown one by one, named once more so that none is missed.
        m_values.showExclamation(QStringLiteral("出力処理終了しました。\r\n次のタイトルは出力できませんでした。\r\n") +
                                 m_run.failedTitles().join(QStringLiteral("\r\n")));
      }
      return;
    case KeyMarkAll:
      SubChkAll(1);
      return;
    case KeyUnmarkAll:
      SubChkAll(0);
      return;
    case KeyEnd:
      close();
      return;
    default:
      return;
  }
}

void frmTitleIt::SubChkAll(qint16 value) { picker->SubChkAll(value); }

void frmTitleIt::SubBtnEnable(qint16 mode) {
  if (mode != 0 && mode != 1) return;
  const bool idle = mode == 0;
  for (int key : {1, 2, 3, 8}) FuncBtn->setKeyEnabled(key, idle);
  for (int key = 4; key <= 7; ++key) FuncBtn->setKeyEnabled(key, false);
  CmdDirBtn->setEnabled(idle);
}

bool frmTitleIt::FncInChk(qint16 kind) {
  if (kind == 1 && !picker->anyChecked()) {
    m_values.showExclamation(QStringLiteral("「出力」項目のチェックが未選択です。"));
    return false;
  }
  if (kind == 2) {
    const QString folder = Vb::trim(LblDir->text());
    if (folder.isEmpty()) {
      m_values.showExclamation(QStringLiteral("保存先フォルダを設定してください。"));
      return false;
    }
    if (!QFileInfo(LblDir->text()).isDir()) {
      m_values.showExclamation(QStringLiteral("指定した保存先フォルダは、存在しません。"));
      return false;
    }
  }
  return true;
}

bool frmTitleIt::FncOutMain() {
  if (!FncInChk(1) || !FncInChk(2)) return false;
  try {
    SubSelGet();
  } catch (const Vb::VbError& error) {
    m_values.reportErrorCode(error, QStringLiteral("frmTitleIt FncOutMain"));
    return false;
  }
  // Two titles written to one file would leave only the later one.
  const QStringList shared = DsinOutputRun::sharedFileNames(m_values.DsinSelTbl);
  if (!shared.isEmpty()) {
    m_values.showExclamation(QStringLiteral("同じファイル名になるタイトルが選択されています。\r\n") +
                             shared.join(QStringLiteral("\r\n")));
    return false;
  }
  m_values.message().setMessageString(QStringLiteral("設定情報を出力します。\r\nよろしいですか？"));
  if (m_values.message().DispMsgQuestionYes() != 6) return false;
  SubBtnEnable(1);
  const bool result = FncCSVMakeMain();
  SubBtnEnable(0);
  return result;
}

void frmTitleIt::SubSelGet() {
  m_values.DsinSelTbl.clear();
  for (const TitlePicker::PickedTitle& title : picker->checkedTitles()) {
    m_values.DsinSelTbl.push_back({title.userId, title.ptnNo, ModDsinInf::FncFileNmCnv(title.ptnNm)});
  }
}

bool frmTitleIt::FncCSVMakeMain() {
  Controls::WaitCursor hourglass;
  m_busy = true;
  m_run.setFolder(LblDir->text());
  const bool result = m_run.FncCSVMakeMain();
  m_busy = false;
  return result;
}
