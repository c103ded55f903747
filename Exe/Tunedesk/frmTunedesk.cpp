#include "Tunedesk/frmTunedesk.h"

#include "Hotrow/uscHotrow.h"
#include "Kindmark/clsKindmark.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Platform/Vb/VbError.h"
#include "Tunedesk/ParamStore.h"
#include "Wardmap/scsWardmap.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString TableCaption = QStringLiteral("テ　ー　ブ　ル　物　理　名");
const QString TableNameCaption = QStringLiteral("テ　ー　ブ　ル　名　称");

// Places and sizes are the design's twips at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& place) {
  auto* label = new QLabel(caption, parent);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(place);
  return label;
}

Controls::TextInput* makeInput(QWidget* parent, const char* name, const QRect& place) {
  auto* input = new Controls::TextInput(parent);
  input->setObjectName(QLatin1String(name));
  input->setGeometry(place);
  return input;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(QLatin1String(name));
  check->setGeometry(place);
  return check;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QLatin1String(name));
  frame->setGeometry(place);
  return frame;
}

}  // namespace

frmTunedesk::frmTunedesk(TunedeskValues& values, QWidget* parent) : QWidget(parent), m_values(values) {
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QFont screenFont(Fonts::familyFor(QStringLiteral("ＭＳ ゴシック")));
  screenFont.setPointSizeF(9.75);
  setFont(screenFont);
  buildLayout();
  buildGrid();
  connectEvents();
}

frmTunedesk::~frmTunedesk() = default;

void frmTunedesk::buildLayout() {
  setFixedSize(twips(0, 0, 15450, 10575).size());

  ImFrame3D2 = new Controls::Frame3D(this);
  ImFrame3D2->setGeometry(twips(120, 90, 3000, 540));
  for (int i : {1, 2}) {
    Opt[i] = new QPushButton(i == 1 ? QStringLiteral("変　更") : QStringLiteral("削　除"), ImFrame3D2);
    Opt[i]->setObjectName(QStringLiteral("Opt%1").arg(i));
    Opt[i]->setCheckable(true);
    Opt[i]->setAutoExclusive(true);
    Opt[i]->setGeometry(twips(60 + (i - 1) * 1470, 60, 1410, 420));
  }
  Opt[1]->setChecked(true);

  fmeTableInfo = makeFrame(this, "fmeTableInfo", QStringLiteral("テーブル定義情報"), twips(120, 690, 15210, 3570));
  QFont bold = font();
  bold.setBold(true);
  fmeTableInfo->setFont(bold);
  lblTableViewNM = makeLabel(fmeTableInfo, TableCaption, twips(150, 330, 2550, 360));
  lblTableViewNM->setFont(font());
  cboTBL = new QComboBox(fmeTableInfo);
  cboTBL->setObjectName(QStringLiteral("cboTBL"));
  cboTBL->setFont(font());
  cboTBL->setGeometry(twips(2760, 330, 5400, 360));

  imContainer1 = new Controls::Frame3D(fmeTableInfo);
  imContainer1->setObjectName(QStringLiteral("imContainer1"));
  imContainer1->setFont(font());
  imContainer1->setGeometry(twips(150, 810, 8010, 1110));
  Label1 = makeLabel(imContainer1, QStringLiteral("表　　領　　域"), twips(60, 90, 2490, 360));
  txtTBL_SPC = makeInput(imContainer1, "txtTBL_SPC", twips(2610, 90, 5280, 360));
  lblINI_SIZE = makeLabel(imContainer1, QStringLiteral("初期ｻｲｽﾞ(KB)"), twips(60, 570, 2490, 360));
  ImINI_SIZE = makeInput(imContainer1, "ImINI_SIZE", twips(2610, 570, 1800, 360));
  lblNXT_SIZE = makeLabel(imContainer1, QStringLiteral("増分ｻｲｽﾞ(KB)"), twips(4470, 570, 1800, 360));
  ImNXT_SIZE = makeInput(imContainer1, "ImNXT_SIZE", twips(6330, 570, 1560, 360));

  imContainer2 = new Controls::Frame3D(fmeTableInfo);
  imContainer2->setObjectName(QStringLiteral("imContainer2"));
  imContainer2->setFont(font());
  imContainer2->setGeometry(twips(150, 2040, 8010, 1110));
  lblNMME = makeLabel(imContainer2, TableNameCaption, twips(60, 90, 2490, 360));
  ImNMME = makeInput(imContainer2, "ImNMME", twips(2610, 90, 5280, 360));
  ImNMME->setMaxLength(40);
  ImNMME->setMaxBytes(ParamChecks::NameBytes);
  lblFTGT = makeLabel(imContainer2, QStringLiteral("ｾｷｭﾘﾃｨ"), twips(60, 570, 2490, 360));
  ImFTGT = makeInput(imContainer2, "ImFTGT", twips(2610, 570, 900, 360));
  ImFTGT->setMaxLength(4);
  ImFTGT->setAllowedKinds(Controls::CharKinds::Digits);

  fmeMntOK = makeFrame(fmeTableInfo, "fmeMntOK", QString(), twips(8310, 210, 6750, 3210));
  fmeMntOK->setFont(font());
  chkMntOK = makeCheck(fmeMntOK, "chkMntOK", QStringLiteral("ロウキープ対象"), twips(150, 150, 3000, 330));
  chkMntOK->setFont(bold);
  chkMntOK->setChecked(true);
  chkInsOK = makeCheck(fmeMntOK, "chkInsOK", QStringLiteral("データ新規登録可否"), twips(450, 540, 2700, 330));
  chkUpdOK = makeCheck(fmeMntOK, "chkUpdOK", QStringLiteral("データ変更可否"), twips(3300, 540, 2700, 330));
  chkDelOK = makeCheck(fmeMntOK, "chkDelOK", QStringLiteral("データ削除可否"), twips(450, 930, 2700, 330));
  Frame2 = makeFrame(fmeMntOK, "Frame2", QString(), twips(300, 1320, 6300, 870));
  chkPrtOK = makeCheck(Frame2, "chkPrtOK", QStringLiteral("印刷・プレビュー可否"), twips(150, 90, 3300, 330));
  Label[0] = makeLabel(Frame2, QStringLiteral("パターン登録名称"), twips(150, 450, 2100, 330));
  cboPrtPtnNm = new QComboBox(Frame2);
  cboPrtPtnNm->setObjectName(QStringLiteral("cboPrtPtnNm"));
  cboPrtPtnNm->setGeometry(twips(2310, 450, 3840, 330));
  Frame3 = makeFrame(fmeMntOK, "Frame3", QString(), twips(300, 2250, 6300, 870));
  chkCsvOK = makeCheck(Frame3, "chkCsvOK", QStringLiteral("ＣＳＶ出力可否"), twips(150, 90, 3300, 330));
  Label[1] = makeLabel(Frame3, QStringLiteral("パターン登録名称"), twips(150, 450, 2100, 330));
  cboCsvPtnNm = new QComboBox(Frame3);
  cboCsvPtnNm->setObjectName(QStringLiteral("cboCsvPtnNm"));
  cboCsvPtnNm->setGeometry(twips(2310, 450, 3840, 330));
  for (QWidget* designOff : {static_cast<QWidget*>(Label[0]), static_cast<QWidget*>(cboPrtPtnNm),
                             static_cast<QWidget*>(Label[1]), static_cast<QWidget*>(cboCsvPtnNm)}) {
    designOff->setEnabled(false);
  }

  fmeGrid = makeFrame(this, "fmeGrid", QString(), twips(120, 4320, 15210, 5430));
  vaSpread = new Controls::SpreadGrid(fmeGrid);
  vaSpread->setObjectName(QStringLiteral("vaSpread"));
  vaSpread->setGeometry(twips(90, 120, 15030, 5220));

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  Hotrow->move(twips(120, 9840, 0, 0).topLeft());
  // The bar ends with F12 inside the form, which is narrower than the bar's design.
  Hotrow->showKeysThrough(12);

  QWidget* order[] = {Opt[1], Opt[2], cboTBL, ImNMME, ImINI_SIZE, ImNXT_SIZE, ImFTGT, chkMntOK, chkInsOK,
                      chkUpdOK, chkDelOK, chkPrtOK, cboPrtPtnNm, chkCsvOK, cboCsvPtnNm, vaSpread, Hotrow, txtTBL_SPC};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmTunedesk::buildGrid() {
  using Controls::SpreadCellType;
  Controls::SpreadGrid& grid = *vaSpread;
  grid.setMaxCols(GridColumns);
  grid.setMaxRows(0);
  grid.setColHidden(0, true);
  grid.setRowHeight(0, 30.1);
  grid.setRowHeight(-1, 11.9);
  struct Column {
    const char* header;
    SpreadCellType type;
    double width;
    bool locked;
  };
  const Column columns[GridColumns] = {
      // The name and the default go into columns of so many code page bytes: what is typed or pasted is cut there.
      {"フィールド名称", SpreadCellType::edit(40, Controls::CharKinds::Any, Controls::CharCase::Unchanged,
                                              ParamChecks::NameBytes),
       28, false},
      {"フィールド物理名", SpreadCellType::edit(30), 18, true},
      {"主ｷｰ", SpreadCellType::edit(), 4.5, true},
      {"NOT NULL", SpreadCellType::edit(), 4.5, true},
      {"ﾀｲﾌﾟ", SpreadCellType::edit(2, Controls::CharKinds::Digits), 4.5, false},
      {"桁数", SpreadCellType::edit(), 7, true},
      {"ｾｷｭﾘﾃｨ", SpreadCellType::edit(4, Controls::CharKinds::Digits), 6, false},
      {"表示", SpreadCellType::checkBox(), 4.5, false},
      {"表示順", SpreadCellType::edit(3, Controls::CharKinds::Digits), 4.5, false},
      {"編集", SpreadCellType::checkBox(), 4.5, false},
      {"複数行", SpreadCellType::checkBox(), 4.5, false},
      {"必須", SpreadCellType::checkBox(), 4.5, false},
      // Wide enough for their captions on the header's two lines.
      {"検索条件項目", SpreadCellType::checkBox(), 6.5, false},
      {"担当者コード項目", SpreadCellType::checkBox(), 10, false},
      {"ﾏｽﾀ参照区分", SpreadCellType::comboBox(QStringLiteral("なし\tコンボ\t検索画面")), 10, false},
      {"マスタ参照SQL", SpreadCellType::edit(1000), 28, false},
      {"既定値", SpreadCellType::edit(1000, Controls::CharKinds::Any, Controls::CharCase::Unchanged,
                                      ParamChecks::DefaultBytes),
       18, false},
      {"既定値のﾀｲﾌﾟ", SpreadCellType::comboBox(QStringLiteral("固定値\tSQL")), 8.5, false},
      {"既定値適用区分", SpreadCellType::comboBox(QStringLiteral("なし\t新規のみ\t変更のみ\t両方")), 10, false},
      {"SEQ", SpreadCellType::edit(), 0, false},
      {"元タイプ", SpreadCellType::edit(), 0, false},
      {"検索モード", SpreadCellType::comboBox(QStringLiteral(" \tあいまい")), 10, false},
      {"自動発番", SpreadCellType::comboBox(QStringLiteral(" \tする")), 8, false},
      {"IME制御", SpreadCellType::comboBox(QStringLiteral("既定値\tｵﾝ\tｵﾌ\tｵﾌ固定\t全角ひらがな\t全角カタカナ\t半角ｶﾀｶﾅ\t全角英数\t半角英数")), 0, false},
      {"表示桁数", SpreadCellType::edit(), 0, false},
      {"登録書式", SpreadCellType::comboBox(QStringLiteral("編集なし\t左0付加編集\t右0付加編集\t左空白編集\t右空白編集")), 0, false},
      {"表示書式", SpreadCellType::comboBox(QStringLiteral("編集なし\tカンマ編集")), 0, false},
  };
  for (int col = 1; col <= GridColumns; ++col) {
    const Column& column = columns[col - 1];
    grid.SetText(col, 0, QString::fromUtf8(column.header));
    grid.setCellType(col, -1, column.type);
    grid.setColWidth(col, column.width);
    grid.setLock(col, -1, column.locked);
    if (column.width == 0) grid.setColHidden(col, true);
  }
}

void frmTunedesk::connectEvents() {
  connect(Hotrow, &uscHotrow::KeyClick, this, &frmTunedesk::uscHotrow_KeyClick);
  connect(Opt[1], &QPushButton::clicked, this, [this] { Opt_Click(1); });
  connect(Opt[2], &QPushButton::clicked, this, [this] { Opt_Click(2); });
  connect(cboTBL, &QComboBox::activated, this, &frmTunedesk::cboTBL_Click);
  connect(ImNMME, &Controls::TextInput::KeyPress, this, &frmTunedesk::ImNMME_KeyPress);
  connect(ImFTGT, &Controls::TextInput::KeyPress, this, &frmTunedesk::ImFTGT_KeyPress);
  connect(chkMntOK, &QCheckBox::toggled, this, &frmTunedesk::chkMntOK_Click);
  connect(chkPrtOK, &QCheckBox::toggled, this, &frmTunedesk::chkPrtOK_Click);
  connect(chkCsvOK, &QCheckBox::toggled, this, &frmTunedesk::chkCsvOK_Click);
  connect(vaSpread, &Controls::SpreadGrid::Click, this, &frmTunedesk::vaSpread_Click);
  connect(vaSpread, &Controls::SpreadGrid::DblClick, this, &frmTunedesk::vaSpread_DblClick);
  connect(vaSpread, &Controls::SpreadGrid::KeyDown, this, &frmTunedesk::vaSpread_KeyDown);
  connect(vaSpread, &Controls::SpreadGrid::KeyPress, this, &frmTunedesk::vaSpread_KeyPress);
  // Key preview, and the key presses of the controls that raise none of their own.
  qApp->installEventFilter(this);
}

void frmTunedesk::ShowForm() {
  try {
    setWindowTitle(m_values.windowTitle());
    move(0, 0);
    typeMatrix = ParamChecks::lsInitTypeMatrix();
    lsSetKeyCaption();
    currentTableNo.clear();
    tableKind = QStringLiteral("00");
    nameParts.clear();
    col8Toggle = false;
    col10Toggle = false;
    lsInitDisplay();
    lsSetMode(ModeStart);
    show();
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("ShowForm"), e);
    close();
  }
  QApplication::restoreOverrideCursor();
}

void frmTunedesk::lsSetKeyCaption() {
  Hotrow->setKeyCaption(1, QStringLiteral("F1\n実行"));
  for (int n = 2; n <= 11; ++n) Hotrow->setKeyEnabled(n, false);
  Hotrow->setKeyCaption(12, QStringLiteral("F12\n終了"));
}

void frmTunedesk::lsInitDisplay() {
  vaSpread->setGrayAreaBackColor(palette().color(QPalette::Button));
  lblTableViewNM->setText(TableCaption);
  lblNMME->setText(TableNameCaption);
  clearDisplay();
  lsSetPtnNmList();
  lsSetTableList();
  modSprFunc::psSprSetText(*vaSpread, 0, ColMref, QStringLiteral("マスタ\n参照区分"));
  modSprFunc::psSprSetText(*vaSpread, 0, ColDefType, QStringLiteral("既定値の\nタイプ"));
  modSprFunc::psSprSetText(*vaSpread, 0, ColDefApply, QStringLiteral("既定値\n適用区分"));
}

void frmTunedesk::clearDisplay() {
  for (Controls::TextInput* input : {ImNMME, txtTBL_SPC, ImINI_SIZE, ImNXT_SIZE, ImFTGT}) input->Clear();
  // The maintenance switch is checked at design, so unchecking it disables its dependents through its click.
  for (QCheckBox* check : {chkInsOK, chkUpdOK, chkDelOK, chkPrtOK, chkCsvOK}) check->setChecked(false);
  if (chkMntOK->isChecked()) {
    chkMntOK->setChecked(false);
  } else {
    lsSetEnabledMntOK(false);
  }
  cboPrtPtnNm->setCurrentIndex(-1);
  cboCsvPtnNm->setCurrentIndex(-1);
  vaSpread->setMaxRows(0);
  columnTypes.clear();
}

void frmTunedesk::lsSetPtnNmList() {
  try {
    const QList<ParamStore::ListEntry> entries = ParamStore::readPatterns(m_values);
    if (entries.isEmpty()) return;
    cboPrtPtnNm->clear();
    cboCsvPtnNm->clear();
    for (const ParamStore::ListEntry& entry : entries) {
      cboPrtPtnNm->addItem(entry.text, entry.data);
      cboCsvPtnNm->addItem(entry.text, entry.data);
    }
    cboPrtPtnNm->setCurrentIndex(-1);
    cboCsvPtnNm->setCurrentIndex(-1);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsSetPtnNmList"), e);
  }
}

void frmTunedesk::lsSetTableList() {
  try {
    const QList<ParamStore::ListEntry> entries = ParamStore::readTables(m_values);
    if (entries.isEmpty()) return;
    cboTBL->clear();
    for (const ParamStore::ListEntry& entry : entries) cboTBL->addItem(entry.text, entry.data);
    cboTBL->setCurrentIndex(-1);
  } catch (const Vb::VbError& e) {
    reportError(QStringLiteral("lsSetTableList"), e);
  }
}

void frmTunedesk::lsSetMode(int newMode) {
  mode = newMode;
  fmeGrid->setEnabled(newMode != ModeDelete);
  imContainer1->setEnabled(newMode == ModeStart);
  imContainer2->setEnabled(newMode != ModeDelete);
  fmeMntOK->setEnabled(newMode != ModeDelete);
  // SQL Server keeps no storage settings of its own.
  imContainer1->setVisible(m_values.dialect() != Db::Dialect::SqlServer);
}

void frmTunedesk::lsSetEnabledMntOK(bool flag) {
  for (QCheckBox* check : {chkInsOK, chkUpdOK, chkDelOK, chkPrtOK}) check->setEnabled(flag);
  const bool print = chkPrtOK->isChecked() && flag;
  Label[0]->setEnabled(print);
  cboPrtPtnNm->setEnabled(print);
  chkCsvOK->setEnabled(flag);
  const bool csv = chkCsvOK->isChecked() && flag;
  cboCsvPtnNm->setEnabled(csv);
  Label[1]->setEnabled(csv);
}

QString frmTunedesk::lfMark(qint16 value) { return value == 1 ? QStringLiteral("○") : QString(); }

void frmTunedesk::lsClose() { close(); }

void frmTunedesk::closeEvent(QCloseEvent* event) {
  qApp->removeEventFilter(this);
  m_values.DataBase = Db::DatabaseObject();
  m_values.session.reset();
  event->accept();
}

void frmTunedesk::reportError(const QString& handler, const Vb::VbError& error) {
  m_values.reportError(error, QStringLiteral("frmTunedesk ") + handler);
}

void frmTunedesk::showExclamation(const QString& text) { m_values.showExclamation(text); }

bool frmTunedesk::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this || !isVisible()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (Controls::vbKeyHandled(*key, [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); })) return true;
  int keyAscii = Controls::vbKeyAscii(*key);
  if (keyAscii == 0) return false;
  // The controls that raise no key press of their own.
  if (watched == Opt[1] || watched == Opt[2]) {
    Opt_KeyPress(watched == Opt[1] ? 1 : 2, keyAscii);
  } else if (watched == cboTBL) {
    cboTBL_KeyPress(keyAscii);
  } else if (watched == chkMntOK) {
    chkMntOK_KeyPress(keyAscii);
  } else if (watched == chkInsOK) {
    chkInsOK_KeyPress(keyAscii);
  } else if (watched == chkUpdOK) {
    chkUpdOK_KeyPress(keyAscii);
  } else if (watched == chkDelOK) {
    chkDelOK_KeyPress(keyAscii);
  } else if (watched == chkPrtOK) {
    chkPrtOK_KeyPress(keyAscii);
  } else if (watched == cboPrtPtnNm) {
    cboPrtPtnNm_KeyPress(keyAscii);
  } else if (watched == chkCsvOK) {
    chkCsvOK_KeyPress(keyAscii);
  } else if (watched == cboCsvPtnNm) {
    cboCsvPtnNm_KeyPress(keyAscii);
  } else {
    return false;
  }
  return keyAscii == 0;
}
