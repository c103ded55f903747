#include "romo2/forms/frmHWSet.h"

#include "romo2/title/EditPtnRules.h"
#include "romo2/forms/EditPtnRulesScreen.h"
#include "romo2/forms/ModFncScreen.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ProgramValues.h"
#include "Common/cmfDispMessage.h"
#include "Common/cmfErrorProcess.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The kinds of a vertical total in the order of the kind list, with the codes stored.
constexpr std::array<qint16, 4> KindCodes{1, SumKindAverage, SumKindCount, SumKindCalc};
constexpr int KindCalc = 3;
constexpr int MaxFieldRows = 500;
constexpr int MaxConditionRows = 500;
constexpr int Yes = 6;

int kindIndexOf(qint16 code) {
  for (std::size_t i = 0; i < KindCodes.size(); ++i) {
    if (KindCodes[i] == code) return static_cast<int>(i);
  }
  return 0;  // codes 2 to 4 of older definitions are sums
}

// The list's item with its text and the field's sequence as data.
void addField(QListWidget& list, const KomokuRow& row) {
  auto* item = new QListWidgetItem(row.dspNm, &list);
  item->setData(Qt::UserRole, Vb::cLng(Vb::val(row.seq)));
}

QString twoLines(const char16_t* first, const char16_t* second) {
  return QString::fromUtf16(first) + QStringLiteral("\r\n") + QString::fromUtf16(second);
}

}  // namespace

frmHWSet::frmHWSet(PtnData& ptn, HWSetValues& values, QList<KomokuRow> rows, int activeCol, int activeRow,
                   int jyokenRows, QWidget* owner)
    : Controls::FormDialog(owner),
      m_ptn(ptn),
      m_values(values),
      m_rows(std::move(rows)),
      m_activeCol(activeCol),
      m_activeRow(activeRow),
      m_jyokenRows(jyokenRows) {
  m_newTotal.intVsumLvl = static_cast<qint16>(activeCol - 7);
  setWindowTitle(QStringLiteral("計算式設定画面"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(Fonts::gothic(11.25));
  buildLayout();
  Form_Load();
  adjustSize();
  Controls::centreOnScreen(*this);
}

void frmHWSet::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SSTab = new QTabWidget(this);

  auto* tatePage = new QWidget(SSTab);
  auto* tatePageLayout = new QVBoxLayout(tatePage);
  fraTate = new QGroupBox(tatePage);
  auto* tate = new QGridLayout(fraTate);
  ImOUTT = new Controls::TextInput(fraTate);
  ImOUTT->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  CmbKSYU = new QComboBox(fraTate);
  LblTLebel = new QLabel(fraTate);
  CmbOutT = new QListWidget(fraTate);
  LstKomokuH = new QListWidget(fraTate);
  tate->addWidget(new QLabel(QStringLiteral("出力タイトル"), fraTate), 0, 0);
  tate->addWidget(ImOUTT, 0, 1);
  tate->addWidget(new QLabel(QStringLiteral("計　　種　　類"), fraTate), 1, 0);
  tate->addWidget(CmbKSYU, 1, 1);
  tate->addWidget(new QLabel(QStringLiteral("縦計レベル"), fraTate), 2, 0);
  tate->addWidget(LblTLebel, 2, 1);
  tate->addWidget(new QLabel(QStringLiteral("出力位置"), fraTate), 0, 2);
  tate->addWidget(CmbOutT, 1, 2, 3, 1);
  tate->addWidget(new QLabel(QStringLiteral("集　計　項　目"), fraTate), 0, 3);
  tate->addWidget(LstKomokuH, 1, 3, 3, 1);
  tate->setRowStretch(3, 1);
  tatePageLayout->addWidget(fraTate);
  SSTab->addTab(tatePage, QStringLiteral("縦計設定"));

  auto* yokoPage = new QWidget(SSTab);
  auto* yokoPageLayout = new QVBoxLayout(yokoPage);
  fraYoko = new QGroupBox(yokoPage);
  auto* yoko = new QGridLayout(fraYoko);
  m_edit = new QButtonGroup(this);
  auto* editRow = new QHBoxLayout;
  const std::array<QString, 2> editCaptions{QStringLiteral("新規"), QStringLiteral("変更")};
  for (std::size_t i = 0; i < OptBtn.size(); ++i) {
    OptBtn[i] = new QPushButton(editCaptions[i], fraYoko);
    OptBtn[i]->setCheckable(true);
    m_edit->addButton(OptBtn[i], static_cast<int>(i));
    editRow->addWidget(OptBtn[i]);
    connect(OptBtn[i], &QPushButton::clicked, this, [this, i] { OptBtn_Click(static_cast<int>(i)); });
  }
  editRow->addStretch();
  yoko->addLayout(editRow, 0, 0, 1, 2);
  ImOUTY = new Controls::TextInput(fraYoko);
  ImOUTY->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  yoko->addWidget(new QLabel(QStringLiteral("項　目　名"), fraYoko), 1, 0);
  yoko->addWidget(ImOUTY, 1, 1);
  LstKomokuW = new QListWidget(fraYoko);
  yoko->addWidget(new QLabel(QStringLiteral("項　目　名"), fraYoko), 0, 2);
  yoko->addWidget(LstKomokuW, 1, 2, 3, 1);
  fraAdd = new QGroupBox(QStringLiteral("検索条件設定"), fraYoko);
  const std::array<QString, 2> addCaptions{QStringLiteral("追加する。"), QStringLiteral("追加しない。")};
  fraAdd->setLayout(EditPtnRules::optionRow(fraAdd, addCaptions, OptAdd, m_add));
  yoko->addWidget(fraAdd, 2, 0, 1, 2);
  yoko->setRowStretch(3, 1);
  yokoPageLayout->addWidget(fraYoko);
  SSTab->addTab(yokoPage, QStringLiteral("横計設定"));
  layout->addWidget(SSTab);

  layout->addWidget(buildShiki());

  auto* format = new QGridLayout;
  LblType = new QLabel(this);
  format->addWidget(LblType, 0, 0);
  lblNsu = new QLabel(QStringLiteral("小数点以下"), this);
  format->addWidget(lblNsu, 1, 0);
  ImNSU = EditPtnRules::makeDecimalsBox(this);
  format->addWidget(ImNSU, 1, 1);
  format->addLayout(EditPtnRules::decimalsArrows(this, CmdUD, [this](int index) { CmdUD_Click(index); }), 1, 2);
  format->addLayout(EditPtnRules::optionRow(this, EditPtnRules::RoundingCaptions, OptEdit, m_rounding), 2, 0, 1, 3);
  format->addWidget(new QLabel(QStringLiteral("編集パターン"), this), 0, 3);
  LstPTN = new QListWidget(this);
  LstPTN->setMaximumHeight(90);
  format->addWidget(LstPTN, 1, 3, 2, 1);
  fraHyoji = new QGroupBox(QStringLiteral("表示位置"), this);
  fraHyoji->setLayout(EditPtnRules::optionRow(fraHyoji, EditPtnRules::AlignmentCaptions, OptHYOJI, m_alignment));
  format->addWidget(fraHyoji, 0, 4, 2, 1);
  lblDspKeta = new QLabel(QStringLiteral("表示桁数"), this);
  format->addWidget(lblDspKeta, 2, 4);
  imDSPKETA = EditPtnRules::makeDigitsBox(this);
  format->addWidget(imDSPKETA, 2, 5);
  layout->addLayout(format);

  layout->addLayout(ModFnc::commandButtonRow(*this,
                                             {{DeleteButton, QStringLiteral("削　除")},
                                              {SetButton, QStringLiteral("設　定")},
                                              {CancelButton, QStringLiteral("中　止")}},
                                             CmdBtn, [this](int index) { CmdBtn_Click(index); }));

  connect(CmbKSYU, &QComboBox::currentIndexChanged, this, [this] { CmbKSYU_Click(); });
  connect(CmbOutT, &QListWidget::currentRowChanged, this, [this] { CmbOutT_Click(); });
  connect(LstKomokuH, &QListWidget::currentRowChanged, this, [this] { ModFnc::SetListToolTip(*LstKomokuH); });
  connect(LstKomokuW, &QListWidget::currentRowChanged, this, [this] { ModFnc::SetListToolTip(*LstKomokuW); });
  connect(LstKomokuH, &QListWidget::itemDoubleClicked, this, [this] { LstKomokuH_DblClick(); });
  connect(LstKomokuW, &QListWidget::itemDoubleClicked, this, [this] { LstKomokuW_DblClick(); });
  connect(ImOUTY, &Controls::TextInput::KeyPress, this, &frmHWSet::ImOUTY_KeyPress);
  connect(imDSPKETA, &Controls::NumberInput::KeyPress, this, &frmHWSet::imDSPKETA_KeyPress);
  LstKomokuH->installEventFilter(this);
  LstKomokuW->installEventFilter(this);
}

void frmHWSet::Form_Load() { InitForm(); }

void frmHWSet::InitForm() {
  SSTab->setCurrentIndex(m_values.HWSetTab);
  m_decimals = 0;
  EditPtnRules::setOption(*m_add, 1);
  EditPtnRules::setOption(*m_alignment, 0);
  imDSPKETA->setValue(10);
  ImNSU->setValue(0);
  imConst->Clear();
  LblTLebel->clear();
  LstPTN->clear();
  const QStringList patterns = EditPtnRules::patternCaptions();
  LstPTN->addItems(patterns.mid(0, EditPtnRules::NumericPatternCount));
  LstPTN->setCurrentRow(0);
  EditPtnRules::setOption(*m_rounding, 0);
  m_activeType.clear();

  if (m_values.HWSetTab == 0) {
    fraYoko->hide();
    EnableShiki(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{ImNSU, CmdUD[0], CmdUD[1], OptHYOJI[0], OptHYOJI[1], fraHyoji, lblDspKeta,
                                         imDSPKETA, LstPTN, OptEdit[0], OptEdit[1], OptEdit[2]}) {
      control->setEnabled(false);
    }
    CmdBtn[DeleteButton]->setVisible(m_values.HWSetEdit == 1);
    CmdBtn[DeleteButton]->setEnabled(m_values.HWSetEdit == 1);
    SSTab->setTabEnabled(1, false);
    ImOUTT->Clear();
    CmbKSYU->clear();
    CmbKSYU->addItems(
        {QStringLiteral("合計"), QStringLiteral("平均"), QStringLiteral("件数"), QStringLiteral("計算式")});
    CmbKSYU->setCurrentIndex(0);
    CmbOutT->clear();
    auto* none = new QListWidgetItem(QStringLiteral("タイトルなし"), CmbOutT);
    none->setData(Qt::UserRole, 0);
    LstKomokuH->clear();
    const int slot = m_activeCol - 7;
    for (int j = 1; j <= m_rows.size(); ++j) {
      const KomokuRow& row = m_rows.at(j - 1);
      if (j == m_activeRow) {
        m_activeType = Vb::trim(row.kType);
        continue;
      }
      addField(*CmbOutT, row);
      if (slot < 1 || slot > 10 || row.vsumNo(slot).isEmpty()) continue;
      const qint16 index = ModFnc::GetVsumIndex(m_ptn.VSumTbl, Vb::cLng(Vb::val(row.vsumNo(slot))));
      if (index > 0 && m_ptn.VSumTbl(index).intCtsyu != SumKindCalc) addField(*LstKomokuH, row);
    }
    CmbOutT->setCurrentRow(0);
    DispVsum();
    return;
  }

  fraTate->hide();
  CmdBtn[DeleteButton]->setEnabled(false);
  CmdBtn[DeleteButton]->hide();
  SSTab->setTabEnabled(0, false);
  ImOUTY->Clear();
  LstKomokuW->clear();
  for (const KomokuRow& row : m_rows) {
    const qint32 type2 = Vb::cLng(Vb::val(row.kType2));
    if (type2 == 20 || type2 == 21 || row.fldType != 0 || Vb::trim(row.kType) == u"10") continue;
    addField(*LstKomokuW, row);
  }
  if (LstKomokuW->count() > 0) LstKomokuW->setCurrentRow(0);
  if (m_values.HWSetEdit == 1) {
    OptBtn[1]->setChecked(true);
    OptBtn_Click(1);
    DispHsum();
    showFormula(m_values.YokoCalStr, QStringLiteral("DispHsum"));
  } else {
    OptBtn[0]->setChecked(true);
    OptBtn_Click(0);
    OptBtn[1]->setEnabled(false);
  }
}

void frmHWSet::showFormula(const QString& text, const QString& procedure) {
  try {
    DispCalTok(ModSub::SplitCalExp(text, m_rows));
  } catch (const Vb::VbError& error) {
    // A stored text the editor cannot show (a "V" without digits, more than 500 operands): the grid stays empty.
    Common::cmfErrorProcess errorProcess;
    errorProcess.setMsgTitle(windowTitle());
    Common::reportRunTimeError(errorProcess, false, error, windowTitle() + u' ' + procedure);
  }
}

int frmHWSet::totalLevel() const {
  const bool existing = m_values.VSumIdx >= 1 && m_values.VSumIdx <= m_ptn.VSumCnt();
  return existing ? m_ptn.VSumTbl(m_values.VSumIdx).intVsumLvl : m_newTotal.intVsumLvl;
}

VSumRec& frmHWSet::editedTotal() {
  if (m_values.VSumIdx >= 1 && m_values.VSumIdx <= m_ptn.VSumCnt()) return m_ptn.VSumTbl(m_values.VSumIdx);
  return m_newTotal;
}

void frmHWSet::DispVsum() {
  const int level = totalLevel();
  LblTLebel->setText(Vb::strConvWide(QStringLiteral("縦計") + QString::number(level)));
  if (m_values.HWSetEdit == 1 && &editedTotal() != &m_newTotal) {
    const VSumRec& rec = editedTotal();
    ImOUTT->setText(rec.strTtlNm);
    for (int i = 0; i < CmbOutT->count(); ++i) {
      if (CmbOutT->item(i)->data(Qt::UserRole).toInt() == rec.lngTtlPos) {
        CmbOutT->setCurrentRow(i);
        break;
      }
    }
    CmbKSYU->setCurrentIndex(kindIndexOf(rec.intCtsyu));
    if (rec.intCtsyu == SumKindCalc) {
      showFormula(rec.strCalStr, QStringLiteral("DispVsum"));
    }
    if (rec.intEditPtn >= 0 && rec.intEditPtn < LstPTN->count()) LstPTN->setCurrentRow(rec.intEditPtn);
    EditPtnRules::setOption(*m_rounding, EditPtnRules::roundingOption(rec.intTrcFlg));
  } else {
    ImOUTT->Clear();
    for (const VSumRec& rec : m_ptn.VSumTbl) {
      if (rec.intVsumNo == 0) break;
      if (rec.intVsumLvl == level) {
        ImOUTT->setText(rec.strTtlNm);
        break;
      }
    }
  }
  const KomokuRow active = m_rows.value(m_activeRow - 1);
  LblType->setText(ModFnc::GetTypeName(Vb::cInt(Vb::val(active.kType2))));
}

void frmHWSet::DispHsum() {
  ImOUTY->setText(m_values.YokoDspNm);
  EditPtnRules::setOption(*m_add, m_values.YokoCndFlg.isEmpty() ? 1 : 0);
  EditPtnRules::setOption(*m_alignment, Vb::val(m_values.YokoDspPos) == 0 ? 0 : 1);
  imDSPKETA->setValue(Vb::val(m_values.YokoKetaI));
  m_decimals = Vb::cInt(Vb::val(m_values.YokoKetaD));
  ImNSU->setValue(m_decimals);
  const qint16 rounding = Vb::cInt(Vb::val(m_values.YokoTrcFlg));
  if (rounding == 0 || EditPtnRules::roundingOption(rounding) >= 0) {
    EditPtnRules::setOption(*m_rounding, rounding == 0 ? 0 : EditPtnRules::roundingOption(rounding));
  }
  const int pattern = Vb::cInt(Vb::val(m_values.YokoEditPtn));
  if (pattern >= 0 && pattern < LstPTN->count()) LstPTN->setCurrentRow(pattern);
}

void frmHWSet::CmbKSYU_Click() {
  EnableShiki(CmbKSYU->currentIndex() == KindCalc);
  for (QWidget* control :
       std::initializer_list<QWidget*>{ImNSU, CmdUD[0], CmdUD[1], OptEdit[0], OptEdit[1], OptEdit[2]}) {
    control->setEnabled(false);
  }
}

void frmHWSet::CmbOutT_Click() { ModFnc::SetListToolTip(*CmbOutT); }

void frmHWSet::showMessage(const QString& text) {
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setParentWidget(this);
  message.setMessageString(text);
  message.DispMsgExclamation();
}

int frmHWSet::ChkInput(const QString& key) {
  QString refusal;
  const bool isNew = OptBtn[0]->isChecked();
  if (key == u"OUTY") {
    if (ImOUTY->Text().isEmpty()) refusal = QStringLiteral("未入力エラーです。");
  } else if (key == u"KOMOKUMAX") {
    if (isNew && m_rows.size() >= MaxFieldRows) refusal = QStringLiteral("抽出項目にこれ以上追加できません。");
  } else if (key == u"JYOKENMAX") {
    const bool full = m_jyokenRows >= MaxConditionRows;
    const bool adds = isNew ? OptAdd[0]->isChecked() : m_values.YokoCndFlg.isEmpty();
    if (full && adds) refusal = QStringLiteral("検索条件にこれ以上追加できません。");
  } else if (key == u"TYPECHK") {
    if (m_activeType == u"10" && CmbKSYU->currentIndex() <= 1) {
      refusal = twoLines(u"抽出項目が文字型の時は、", u"計種類に「合計」「平均」の設定はできません。");
    }
  } else if (key == u"TATEMAX") {
    // A new total beyond the title's 500 has no place to go.
    if (&editedTotal() == &m_newTotal && m_ptn.VSumCnt() >= RecTable<VSumRec>::MaxRows) {
      refusal = QStringLiteral("縦計にこれ以上追加できません。");
    }
  }
  if (refusal.isEmpty()) return -1;
  showMessage(refusal);
  return 0;
}

void frmHWSet::CmdBtn_Click(int index) {
  m_values.HWSetBtn = static_cast<qint16>(index);
  if (index == CancelButton) {
    reject();
    return;
  }
  const bool tate = m_values.HWSetTab == 0;
  // Deleting is for an existing vertical total only, whatever the button shows.
  if (index == DeleteButton && (!tate || m_values.HWSetEdit != 1 || &editedTotal() == &m_newTotal)) return;
  if (index == SetButton) {
    // The grid's own text is checked too, so that only a formula is ever stored.
    if (ChkCalExpSyntax(GetCalExpSyntax()) == 0 || !CalShiki::acceptsRows(shikiRows())) {
      showMessage(QStringLiteral("計算式を正しく設定してください。"));
      return;
    }
  }
  if (tate) {
    if (ChkInput(QStringLiteral("TYPECHK")) == 0) {
      CmbKSYU->setFocus();
      return;
    }
    if (index == SetButton) {
      if (ChkInput(QStringLiteral("TATEMAX")) == 0) return;
      SaveVsum();
      accept();
      return;
    }
    if (ModFnc::IsKomokuInVsumExp(m_ptn.VSumTbl, m_activeCol, m_rows, m_activeRow)) {
      showMessage(twoLines(u"縦計で使用されている為、削除できません。", u"削除を行うには、一度縦計を削除して下さい。"));
      return;
    }
    Common::cmfDispMessage question;
    question.setMsgTitle(kProgramTitle.toString());
    question.setParentWidget(this);
    question.setMessageString(QStringLiteral("削除してもよろしいですか？"));
    if (question.DispMsgQuestionNo() != Yes) return;
    ModFnc::DelVsumRec(m_ptn.VSumTbl, m_values.VSumIdx);
    accept();
    return;
  }
  if (ChkInput(QStringLiteral("OUTY")) == 0) {
    ImOUTY->setFocus();
    return;
  }
  if (ChkInput(QStringLiteral("KOMOKUMAX")) == 0 || ChkInput(QStringLiteral("JYOKENMAX")) == 0) return;
  SaveHsum();
  accept();
}

void frmHWSet::reject() {
  // However the dialog closes without a button that finished its work, nothing has changed.
  m_values.HWSetBtn = CancelButton;
  QDialog::reject();
}

void frmHWSet::SaveVsum() {
  const bool isNew = &editedTotal() == &m_newTotal;
  VSumRec& rec = editedTotal();
  const int level = rec.intVsumLvl;
  rec.strTtlNm = ImOUTT->Text();
  rec.lngTtlPos = CmbOutT->currentItem() ? CmbOutT->currentItem()->data(Qt::UserRole).toInt() : 0;
  rec.lngBrkFldNo = m_ptn.BrkFldNo(level);
  rec.intSpcLine = m_ptn.BrkSpcLine(level);
  rec.intCtsyu = KindCodes[static_cast<std::size_t>(std::max(0, CmbKSYU->currentIndex()))];
  if (rec.intCtsyu == SumKindCalc) rec.strCalStr = GetCalExp();
  rec.intTrcFlg = Vb::cInt(Vb::val(EditPtnRules::roundingCode(m_rounding->checkedId())));
  rec.intEditPtn = static_cast<qint16>(std::max(0, LstPTN->currentRow()));
  if (isNew) {
    m_ptn.VSumTbl.append(rec);
    m_values.VSumIdx = m_ptn.VSumCnt();
  }
  // The title of a total line is one per level.
  for (int i = 1; i <= m_ptn.VSumCnt(); ++i) {
    if (m_ptn.VSumTbl(i).intVsumLvl == level) m_ptn.VSumTbl(i).strTtlNm = ImOUTT->Text();
  }
}

void frmHWSet::SaveHsum() {
  m_values.YokoDspNm = ImOUTY->Text();
  m_values.YokoFldType = QStringLiteral("1");
  m_values.YokoCndFlg = OptAdd[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  m_values.YokoDspPos = OptHYOJI[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
  // The digits the format can hold, five and two characters.
  const EditPtnRules::Keta keta =
      EditPtnRules::ketaOf(0, QString(), EditPtnRules::valueText(*imDSPKETA), EditPtnRules::valueText(*ImNSU));
  m_values.YokoKetaI = keta.integer;
  m_values.YokoKetaD = keta.decimals;
  m_values.YokoTrcFlg = EditPtnRules::roundingCode(m_rounding->checkedId());
  m_values.YokoEditPtn = QString::number(std::max(0, LstPTN->currentRow()));
  m_values.YokoCalStr = GetCalExp();
}

void frmHWSet::CmdUD_Click(int index) { m_decimals = EditPtnRules::stepDecimals(*ImNSU, m_decimals, index == 0); }

void frmHWSet::OptBtn_Click(int index) { m_values.HWSetEdit = static_cast<qint16>(index); }

void frmHWSet::ImOUTY_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  LstKomokuW->setFocus();
}

void frmHWSet::imDSPKETA_KeyPress(int& keyAscii) {
  if (keyAscii == 13) keyAscii = 0;
}

void frmHWSet::LstKomokuH_KeyPress(int& keyAscii) {
  if (keyAscii != 13 && keyAscii != 32) return;
  keyAscii = 0;
  // Once per press: a held key would put the field into the formula again on each repeat.
  if (!Controls::HeldKeys::repeating()) LstKomokuH_DblClick();
}

void frmHWSet::LstKomokuW_KeyPress(int& keyAscii) {
  if (keyAscii != 13 && keyAscii != 32) return;
  keyAscii = 0;
  // Once per press: a held key would put the field into the formula again on each repeat.
  if (!Controls::HeldKeys::repeating()) LstKomokuW_DblClick();
}

bool frmHWSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == LstKomokuH || watched == LstKomokuW)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    int keyAscii = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                   : key->key() == Qt::Key_Space                               ? 32
                                                                               : -1;
    if (keyAscii < 0) return QDialog::eventFilter(watched, event);
    if (watched == LstKomokuH) {
      LstKomokuH_KeyPress(keyAscii);
    } else {
      LstKomokuW_KeyPress(keyAscii);
    }
    return keyAscii == 0;
  }
  return QDialog::eventFilter(watched, event);
}
