#include "romo2/forms/frmCsvOut.h"

#include "Common/cmfDispMessage.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/FileError.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "romo2/batch/ModBatch.h"
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/Reporter.h"
#include "romo2/forms/frmBatPsWd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr std::array<QStringView, 4> kKindCaptions{u"ﾌﾟﾚﾋﾞｭｰ", u"CSV出力", u"CSV出力(ﾀｲﾄﾙ付き)", u"印刷"};
constexpr std::array<QStringView, 4> kKindOutputs{u"P", u"C", u"CT", u"PT"};

const QString kCsvCaption = QStringLiteral("CSVファイル設定");
const QString kBatchCaption = QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙ設定");
const QString kCsvTitle = QStringLiteral("CSVファイル名の選択");
const QString kBatchTitle = QStringLiteral("バッチファイル名の選択");
// "*" matches every name on Linux, where "*.*" would leave out names without a dot.
const QStringList kCsvFilters{QStringLiteral("csv ファイル (*.csv)"), QStringLiteral("すべてのファイル (*)")};
const QStringList kBatchFilters{QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)")};
const QString kHandlerName = QStringLiteral("frmCsvOut CmdBtn_Click");

bool isCsvKind(int kind) { return kind == frmCsvOut::OutCsv || kind == frmCsvOut::OutCsvWithTitle; }

void exclamation(QWidget* parent, const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setParentWidget(parent);
  message.setMessageString(text);
  message.DispMsgExclamation();
}

// A label and a file name box with its browse button, on one line of a frame's grid.
Controls::TextInput* fileLine(QGroupBox* frame, QPushButton*& browse) {
  auto* grid = new QGridLayout(frame);
  auto* box = new Controls::TextInput(frame);
  box->setMinimumWidth(320);
  browse = new QPushButton(QStringLiteral("参照"), frame);
  grid->addWidget(new QLabel(QStringLiteral("出力先ファイル名"), frame), 0, 0);
  grid->addWidget(box, 0, 1);
  grid->addWidget(browse, 0, 2);
  return box;
}

}  // namespace

frmCsvOut::frmCsvOut(ProgramValues& values, const QString& chosenUser, QWidget* owner)
    : Controls::FormDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_values(values), m_chosenUser(chosenUser) {
  setObjectName(QStringLiteral("frmCsvOut"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  Frame1 = new QGroupBox(this);
  ImFile = fileLine(Frame1, cmdSansyo);
  ImFile->setObjectName(QStringLiteral("ImFile"));
  chkKomoku = new QCheckBox(QStringLiteral("１行目に項目名を出力"), Frame1);
  static_cast<QGridLayout*>(Frame1->layout())->addWidget(chkKomoku, 1, 1, 1, 2);
  layout->addWidget(Frame1);

  Frame3 = new QGroupBox(QStringLiteral("出力タイプ"), this);
  auto* kinds = new QHBoxLayout(Frame3);
  for (int index = 0; index < static_cast<int>(m_options.size()); ++index) {
    m_options.at(index) = new QRadioButton(kKindCaptions.at(index).toString(), Frame3);
    kinds->addWidget(m_options.at(index));
    connect(m_options.at(index), &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) OptOut_Click(index);
    });
  }
  layout->addWidget(Frame3);

  Frame2 = new QGroupBox(kCsvCaption, this);
  imFileCsv = fileLine(Frame2, cmdSansyoCSV);
  imFileCsv->setObjectName(QStringLiteral("imFileCsv"));
  layout->addWidget(Frame2);

  auto* buttons = new QHBoxLayout;
  m_output = new QPushButton(QStringLiteral("出　力"), this);
  m_cancel = new QPushButton(QStringLiteral("中　止"), this);
  buttons->addStretch();
  buttons->addWidget(m_output);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);

  connect(cmdSansyo, &QPushButton::clicked, this, &frmCsvOut::cmdSansyo_Click);
  connect(cmdSansyoCSV, &QPushButton::clicked, this, &frmCsvOut::cmdSansyoCSV_Click);
  connect(m_output, &QPushButton::clicked, this, [this] { CmdBtn_Click(OutputButton); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { CmdBtn_Click(CancelButton); });
  Form_Load();
  Controls::centreOnScreen(*this);
}

void frmCsvOut::setCsvDialog() {
  m_commonDialog.title = kCsvTitle;
  m_commonDialog.filters = kCsvFilters;
}

void frmCsvOut::setBatchDialog() {
  m_commonDialog.title = kBatchTitle;
  m_commonDialog.filters = kBatchFilters;
}

void frmCsvOut::Form_Load() {
  // The save dialog asks before it overwrites a file; cancelling it changes nothing.
  m_commonDialog.kind = Ui::FileDialogRequest::Kind::Save;
  const QString caption = batchMode() ? kBatchCaption : kCsvCaption;
  setWindowTitle(caption);
  Frame1->setTitle(caption);
  if (batchMode()) {
    m_values.Bat.BatchOutput.clear();
    OptOut(OutPreview)->setChecked(true);
    OptOut_Click(OutPreview);
    setBatchDialog();
    chkKomoku->hide();
  } else {
    Frame2->hide();
    Frame3->hide();
    setCsvDialog();
    chkKomoku->show();
  }
  layout()->activate();
  setFixedSize(sizeHint());
}

void frmCsvOut::OptOut_Click(int index) { cmdSansyoCSV->setEnabled(isCsvKind(index)); }

QString frmCsvOut::chooseFile(Controls::TextInput& box) {
  m_commonDialog.fileName = box.Text();
  const QString chosen = Ui::chooseFile(m_commonDialog, this);
  if (!chosen.isEmpty()) box.setText(chosen);
  return chosen;
}

void frmCsvOut::cmdSansyo_Click() {
  if (batchMode()) setBatchDialog();
  chooseFile(*ImFile);
}

void frmCsvOut::cmdSansyoCSV_Click() {
  setCsvDialog();
  chooseFile(*imFileCsv);
}

int frmCsvOut::chosenKind() const {
  for (int index = 0; index < static_cast<int>(m_options.size()); ++index) {
    if (m_options.at(index)->isChecked()) return index;
  }
  return OutPreview;
}

bool frmCsvOut::chkInput() {
  // Half-width blanks typed around the file name are no part of it: the name stays as checked, for the write that
  // uses it. Other blanks, and the CSV file name of a batch file, are taken as typed.
  ImFile->setText(Vb::trim(ImFile->Text()));
  if (ImFile->Text().isEmpty()) {
    exclamation(this, QStringLiteral("ファイル名を入力して下さい。"));
    cmdSansyo->setFocus();
    return false;
  }
  if (!batchMode()) return true;
  if (!isCsvKind(chosenKind()) || !imFileCsv->Text().isEmpty()) return true;
  exclamation(this, QStringLiteral("出力タイプがＣＳＶの時は、ファイル名を入力して下さい。"));
  cmdSansyoCSV->setFocus();
  return false;
}

void frmCsvOut::CmdBtn_Click(int index) {
  if (index != OutputButton) {
    reject();
    return;
  }
  if (!chkInput()) return;
  try {
    if (!output()) return;
  } catch (const Vb::VbError& e) {
    ModSub::LogWrite(m_values, m_values.LogPrefix + kHandlerName, QStringLiteral("ERR"), ErrInfo::fromVbError(e));
    reporterOf(m_values).runtimeError(kHandlerName, e, Db::Dialect::Oracle);
    return;
  }
  accept();
}

bool frmCsvOut::output() {
  if (!batchMode()) {
    const Controls::WaitCursor hourglass;
    // The run reports its own failures; the dialog closes all the same.
    ModGetKenData::putCsvFile(m_values, ImFile->Text(), chkKomoku->isChecked() ? -1 : 0);
    return true;
  }
  return writeBatch();
}

bool frmCsvOut::confirmUser() {
  BatchValues& bat = m_values.Bat;
  bat.BatUser = m_chosenUser;
  if (bat.BatUser == m_values.LogonUser) return true;
  if (bat.BatUser != bat.BatKeptUser) bat.BatPsWdKeep = 0;
  if (bat.BatPsWdKeep != 0) return true;
  bat.BatPsWdOk = 0;
  frmBatPsWd password(m_values, this);
  password.exec();
  return bat.BatPsWdOk != 0;
}

bool frmCsvOut::writeBatch() {
  if (!confirmUser()) return false;
  const int kind = chosenKind();
  m_values.Bat.BatchOutput = kKindOutputs.at(kind).toString();
  const QString csvPath = isCsvKind(kind) ? imFileCsv->Text() : QString();
  if (!ModBatch::getCndValues(m_values)) return false;
  // A value the file would not give back as typed is refused by name; the dialog stays.
  if (const QString refusal = ModBatch::valueRefusal(m_values, csvPath, m_values.Ptn.PtnHdr.strPtnNm);
      !refusal.isEmpty()) {
    exclamation(this, refusal);
    return false;
  }
  // A file the writer could not finish would not run: the user hears of it and the dialog stays.
  if (!ModBatch::writeBatchFile(m_values, ImFile->Text(), csvPath, m_values.Ptn.PtnHdr.strPtnNm))
    throw Vb::fileError(Vb::ErrPermissionDenied, ImFile->Text());
  return true;
}
