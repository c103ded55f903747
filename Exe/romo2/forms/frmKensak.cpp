// The search definition screen's shell: its controls and layout, opening and reset, the work areas, and the
// function keys with their checks.
#include "romo2/forms/frmKensak.h"

#include "romo2/title/KensakCatalogueDb.h"
#include "romo2/title/KensakCodes.h"
#include "romo2/base/ModFnc.h"
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ModSub.h"
#include "romo2/forms/ModWinAPIScreen.h"
#include "romo2/forms/frmCsvOut.h"
#include "romo2/forms/frmFileSave.h"
#include "romo2/forms/frmPOutType.h"
#include "Common/cmfDispMessage.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/SettleTyping.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "PreviewClient/clsPreview.h"
#include "TitleStore/ModSavePtnData.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Positions are given in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

const QColor ActiveFill(0x00, 0x00, 0x9F);
const QColor ActiveText(0xFF, 0xFF, 0x00);
const QColor ActiveHeader(0x36, 0x56, 0x67);
const QColor ActiveHeaderText(0xF9, 0xE8, 0x6A);

QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
  auto* item = new QLabel(text, parent);
  item->setGeometry(place);
  return item;
}

QListWidget* list(QWidget* parent, const QRect& place) {
  auto* item = new QListWidget(parent);
  item->setGeometry(place);
  return item;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& place) {
  auto* item = new QPushButton(text, parent);
  item->setGeometry(place);
  return item;
}

}  // namespace

frmKensak::frmKensak(ProgramValues& values, QWidget* owner, PreviewFactory makePreview, CatalogueFactory makeCatalogue)
    : Controls::FormDialog(owner), m_values(values), m_makePreview(std::move(makePreview)) {
  using namespace Kensak;
  if (!m_makePreview) m_makePreview = [] { return std::make_unique<clsPreview>(); };
  if (!makeCatalogue) {
    makeCatalogue = [](ProgramValues& v) -> std::unique_ptr<Catalogue> {
      return std::make_unique<DbCatalogue>(v, QStringList{v.Ptn.PtnHdr.strUserID, v.LogonUser});
    };
  }
  buildControls();
  setupGrids();
  try {
    m_catalogue = makeCatalogue(m_values);
  } catch (const Vb::VbError& error) {
    reportError(windowTitle() + QStringLiteral(" Set_FileTbl"), error);
  }
  Form_Load();
}

frmKensak::~frmKensak() = default;

void frmKensak::showModal(ProgramValues& values, QWidget* owner) {
  frmKensak screen(values, owner);
  screen.exec();
}

void frmKensak::buildControls() {
  setFont(Fonts::gothic(11.25));
  setFixedSize(15240 / 15, 10545 / 15);
  setWindowTitle(QStringLiteral("検索画面"));

  auto* heading = label(this, QStringLiteral("タイトル"), twips(150, 120, 1185, 330));
  heading->setFrameShape(QFrame::Box);
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  lblTitle = label(this, QString(), twips(1320, 120, 5085, 330));
  lblTitle->setFrameShape(QFrame::Box);
  lblTitle->setAutoFillBackground(true);
  lblTitle->setBackgroundRole(QPalette::Base);
  QFont countFont = Fonts::gothic(14.25);
  countFont.setBold(true);
  m_countLabels[0] = label(this, QStringLiteral("明細件数"), twips(10605, 105, 1425, 300));
  lblKenSu = label(this, QString(), twips(11865, 60, 2640, 405));
  m_countLabels[1] = label(this, QStringLiteral("件"), twips(14595, 105, 480, 300));
  for (QLabel* item : m_countLabels) item->setFont(countFont);
  QFont kensuFont = Fonts::gothic(15.75);
  kensuFont.setBold(true);
  lblKenSu->setFont(kensuFont);
  lblKenSu->setFrameShape(QFrame::Box);
  lblKenSu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblKenSu->setAutoFillBackground(true);
  lblKenSu->setBackgroundRole(QPalette::Base);

  FramTaiTbl = new QFrame(this);
  FramTaiTbl->setGeometry(twips(150, 480, 6225, 4095));
  FramTaiTbl->setFrameShape(QFrame::Box);
  label(FramTaiTbl, QStringLiteral("対象テーブル"), twips(120, 60, 3000, 300));
  label(FramTaiTbl, QStringLiteral("テ　ー　ブ　ル　名"), twips(360, 330, 2745, 270));
  label(FramTaiTbl, QStringLiteral("項  目　名"), twips(3120, 330, 2745, 270));
  LstTABLE = list(FramTaiTbl, twips(360, 600, 2745, 2310));
  LstKOMOK = list(FramTaiTbl, twips(3120, 600, 2745, 2310));
  Opt[0] = new QRadioButton(QStringLiteral("抽出項目"), FramTaiTbl);
  Opt[0]->setGeometry(twips(3150, 3045, 1500, 390));
  Opt[1] = new QRadioButton(QStringLiteral("検索条件"), FramTaiTbl);
  Opt[1]->setGeometry(twips(3150, 3465, 1500, 390));
  Command1 = button(FramTaiTbl, QStringLiteral("全項目名"), twips(4725, 3465, 1140, 375));

  FramJoin = new QFrame(this);
  FramJoin->setGeometry(twips(6795, 480, 8415, 4095));
  FramJoin->setFrameShape(QFrame::Box);
  LstTBLNM = list(FramJoin, twips(315, 630, 2520, 1635));
  LstTBLNM->setSelectionMode(QAbstractItemView::MultiSelection);
  LstKEN[1] = list(FramJoin, twips(2925, 630, 2520, 1635));
  LstKEN[2] = list(FramJoin, twips(5460, 630, 2520, 1635));
  label(FramJoin, QStringLiteral("テーブル名"), twips(315, 360, 2520, 270));
  LblMOTO = label(FramJoin, QStringLiteral("結合元項目名"), twips(2925, 360, 2520, 270));
  LblSAKI = label(FramJoin, QStringLiteral("結合先項目名"), twips(5460, 360, 2520, 270));
  auto* frame5 = new QFrame(FramJoin);
  frame5->setGeometry(twips(210, 2280, 7845, 1695));
  frame5->setFrameShape(QFrame::Box);
  label(frame5, QStringLiteral("結合表示"), twips(120, 0, 1500, 240));
  spdJOIN = new Controls::SpreadGrid(frame5);
  spdJOIN->setGeometry(twips(210, 240, 7455, 1365));

  FramCyu = new QFrame(this);
  FramCyu->setGeometry(twips(150, 4725, 15060, 3480));
  FramCyu->setFrameShape(QFrame::Box);
  spdKOMOKU = new Controls::SpreadGrid(FramCyu);
  spdKOMOKU->setGeometry(twips(225, 345, 13140, 2955));
  CmdCUPDOWN[0] = button(FramCyu, QStringLiteral("▲"), twips(13545, 345, 285, 375));
  CmdCUPDOWN[1] = button(FramCyu, QStringLiteral("▼"), twips(13545, 765, 285, 375));
  const QFont small = Fonts::gothic(9.75);
  CmdBtn[1] = button(FramCyu, QStringLiteral("横計設定"), twips(13860, 2100, 1095, 570));
  CmdBtn[0] = button(FramCyu, QStringLiteral("集計キー\n設定"), twips(13860, 2730, 1095, 555));
  for (QPushButton* item : CmdBtn) item->setFont(small);

  FramKen = new QFrame(this);
  FramKen->setGeometry(twips(150, 8295, 15060, 1540));
  FramKen->setFrameShape(QFrame::Box);
  spdJYOKEN = new Controls::SpreadGrid(FramKen);
  spdJYOKEN->setGeometry(twips(210, 285, 12855, 1095));
  CmdJUPDOWN[0] = button(FramKen, QStringLiteral("▲"), twips(13155, 285, 285, 375));
  CmdJUPDOWN[1] = button(FramKen, QStringLiteral("▼"), twips(13155, 705, 285, 375));
  auto* note = label(FramKen, QStringLiteral("条件で\"含\"を選択した場合は、％がワイルドカードとなります。"),
                     twips(13575, 315, 1365, 1140));
  QFont noteFont = small;
  noteFont.setBold(true);
  note->setFont(noteFont);
  note->setWordWrap(true);

  // The area headings: a filled shape with the area's name over it.
  const QString headings[] = {QStringLiteral("抽出項目"), QStringLiteral("検索条件"), QStringLiteral("結合設定")};
  const QRect headingPlaces[] = {twips(210, 4725, 1065, 255), twips(210, 8295, 1065, 255), twips(6825, 480, 1065, 240)};
  for (int i = 0; i < 3; ++i) {
    Shape1[i] = new QFrame(this);
    Shape1[i]->setGeometry(headingPlaces[i]);
    Shape1[i]->setFrameShape(QFrame::Panel);
    Shape1[i]->setAutoFillBackground(true);
    LblSelect[i] = label(Shape1[i], headings[i], QRect(QPoint(0, 0), headingPlaces[i].size()));
    LblSelect[i]->setAlignment(Qt::AlignCenter);
  }

  fncbtn = new uscHotrow(this);
  fncbtn->setGeometry(twips(0, 9860, 15240, 645));

  connect(fncbtn, &FunctionKeyBar::KeyClick, this, &frmKensak::fncbtn_KeyClick);
  // The close box and Alt+F4 are F12, its question included.
  setCloseCommand([this] { fncbtn_KeyClick(12); });
  connect(Opt[0], &QRadioButton::clicked, this, [this] { Opt_Click(0); });
  connect(Opt[1], &QRadioButton::clicked, this, [this] { Opt_Click(1); });
  connect(Command1, &QPushButton::clicked, this, &frmKensak::Command1_Click);
  connect(CmdBtn[0], &QPushButton::pressed, this, [this] { Opt[0]->setChecked(true); Opt_Click(0); });
  connect(CmdBtn[1], &QPushButton::pressed, this, [this] { Opt[0]->setChecked(true); Opt_Click(0); });
  for (int i = 0; i < 2; ++i) {
    connect(CmdBtn[i], &QPushButton::clicked, this, [this, i] { CmdBtn_Click(i); });
    connect(CmdCUPDOWN[i], &QPushButton::clicked, this, [this, i] { CmdCUPDOWN_Click(i); });
    connect(CmdJUPDOWN[i], &QPushButton::clicked, this, [this, i] { CmdJUPDOWN_Click(i); });
  }
  connectLists();
}

Controls::SpreadGrid* frmKensak::gridOf(int area) const {
  if (area == 0) return spdKOMOKU;
  if (area == 1) return spdJYOKEN;
  return spdJOIN;
}

void frmKensak::Form_Load() {
  using namespace Kensak;
  lblTitle->setText(m_values.Ptn.PtnHdr.strPtnNm);
  const bool reportPrint = m_values.ScreenMode == ReportPrintMode;
  if (reportPrint) {
    setWindowTitle(QStringLiteral("帳票印刷画面"));
    Set_PrnLayout();
    Set_FncBtn_Prn(true);
  } else {
    setWindowTitle(QStringLiteral("検索画面"));
    Set_FncBtn(true);
  }
  Init_Disp();
  Set_FileTbl();
  if (LstTABLE->count() == 0) Set_NoTable();
  if (m_catalogue) {
    Grids loaded;
    try {
      m_tateNoCounter = Set_D_KOMOKU(m_values.Ptn, *m_catalogue, loaded.komoku);
    } catch (const Vb::VbError& error) {
      reportError(QStringLiteral("frm検索画面 Set_D_KOMOKU"), error);
    } catch (const CatalogueUnavailable&) {
      showCatalogueFailure();
    }
    try {
      Set_D_JYOKEN(m_values.Ptn, *m_catalogue, loaded.jyoken, loaded.komoku);
    } catch (const Vb::VbError& error) {
      reportError(QStringLiteral("frm検索画面 Set_D_JYOKEN"), error);
    } catch (const CatalogueUnavailable&) {
      showCatalogueFailure();
    }
    try {
      Set_D_JOIN(m_values.Ptn, *m_catalogue, loaded.join);
    } catch (const CatalogueUnavailable&) {
      showCatalogueFailure();
    }
    loaded.komoku.setActiveRow(std::min(1, loaded.komoku.MaxRows()));
    loaded.jyoken.setActiveRow(std::min(1, loaded.jyoken.MaxRows()));
    loaded.join.setActiveRow(std::min(1, loaded.join.MaxRows()));
    showGrids(loaded);
  }
  if (reportPrint) Set_ActiveArea(1);
  move(0, 0);
  m_grpEventsOn = true;
  hourglass(false);
  m_previewDone = true;
  makeOwnPreview();
}

void frmKensak::makeOwnPreview() {
  try {
    m_preview = m_makePreview();
  } catch (const Vb::VbError& error) {
    // Without its own object the screen cannot hear the end of a preview; F8 then says so.
    m_preview.reset();
    ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmKensak clsPreview"), QStringLiteral("ERR"),
                     ErrInfo::fromVbError(error));
  }
  if (!m_preview) return;
  connect(m_preview.get(), &clsPreview::WiatReady, this, &frmKensak::pEvtPreview_WiatReady);
  connect(m_preview.get(), &clsPreview::serverLost, this, &frmKensak::previewServerLost);
}

void frmKensak::Init_Disp() {
  LstTABLE->clear();
  LstKOMOK->clear();
  m_grpEventsOn = false;
  lblKenSu->clear();
  LstKEN[1]->clear();
  LstKEN[2]->clear();
  m_joinTblIdx = {};
  m_tateNoCounter = 0;
  m_seqCounter = m_values.MaxSeq;
  m_areaType = 0;
  m_activeArea = 99;
  for (Controls::SpreadGrid* grid : {spdJOIN, spdKOMOKU, spdJYOKEN}) grid->setMaxRows(0);
  Opt[0]->setChecked(true);
  Opt_Click(0);
}

void frmKensak::Set_ActiveArea(int area) {
  if (area == m_activeArea || area < 0 || area > 2) return;
  QPalette on = Shape1[area]->palette();
  on.setColor(QPalette::Window, ActiveFill);
  Shape1[area]->setPalette(on);
  QPalette onText = LblSelect[area]->palette();
  onText.setColor(QPalette::WindowText, ActiveText);
  LblSelect[area]->setPalette(onText);
  gridOf(area)->setHeaderBackColor(ActiveHeader);
  gridOf(area)->setHeaderForeColor(ActiveHeaderText);
  if (m_activeArea != 99) {
    Shape1[m_activeArea]->setPalette(QPalette());
    LblSelect[m_activeArea]->setPalette(QPalette());
    gridOf(m_activeArea)->setHeaderBackColor(palette().color(QPalette::Button));
    gridOf(m_activeArea)->setHeaderForeColor(Qt::black);
  }
  m_activeArea = area;
}

void frmKensak::Set_FncBtn(bool full) { setKeys(Kensak::SearchMode, full); }

void frmKensak::Set_FncBtn_Prn(bool full) { setKeys(Kensak::ReportPrintMode, full); }

void frmKensak::setKeys(qint16 mode, bool full) {
  using namespace Kensak;
  const KeyCaptions captions = keyCaptions(mode);
  const KeyFlags on = keyEnabled(mode, m_values.UserLevel, full);
  for (int key = 1; key <= 12; ++key) {
    fncbtn->setKeyCaption(key, captions[static_cast<std::size_t>(key - 1)]);
    fncbtn->setKeyEnabled(key, on[static_cast<std::size_t>(key - 1)]);
  }
}

void frmKensak::Set_PrnLayout() {
  for (QWidget* item : std::initializer_list<QWidget*>{m_countLabels[0], lblKenSu, m_countLabels[1], FramTaiTbl,
                                                        FramJoin, Shape1[2], FramCyu, Shape1[0], CmdJUPDOWN[0],
                                                        CmdJUPDOWN[1]}) {
    item->hide();
  }
  // The condition frame right under the title row, enlarged, and the keys below it.
  FramKen->setGeometry(twips(150, 600, 15060, 6000));
  Shape1[1]->move(210 / 15, 600 / 15);
  spdJYOKEN->resize(spdJYOKEN->width(), 5475 / 15);
  fncbtn->move(0, 7500 / 15);
  setFixedSize(15240 / 15, 10000 / 15);
}

void frmKensak::Set_NoTable() {
  m_noTable = true;
  for (int key = 1; key <= 11; ++key) fncbtn->setKeyEnabled(key, false);
  fncbtn->setKeyEnabled(12, true);
  for (QWidget* item : std::initializer_list<QWidget*>{Opt[0], Opt[1], Command1, CmdCUPDOWN[0], CmdCUPDOWN[1],
                                                        CmdJUPDOWN[0], CmdJUPDOWN[1], CmdBtn[0], CmdBtn[1]}) {
    item->setEnabled(false);
  }
}

void frmKensak::Opt_Click(int index) {
  m_areaType = index;
  Set_ActiveArea(m_areaType);
}

void frmKensak::Set_TypeByOpt() { m_areaType = Opt[0]->isChecked() ? 0 : 1; }

void frmKensak::hourglass(bool on) {
  if (on && !m_hourglass) {
    m_hourglass.emplace();
  } else if (!on) {
    m_hourglass.reset();
  }
}

void frmKensak::exclamation(const QString& text) {
  const bool wasBusy = m_hourglass.has_value();
  hourglass(false);
  Common::cmfDispMessage box;
  box.setMsgTitle(kProgramTitle.toString());
  box.setMessageString(text);
  box.DispMsgExclamation();
  hourglass(wasBusy);
}

void frmKensak::reportError(const QString& procedure, const Vb::VbError& error) {
  ModSub::LogWrite(m_values, m_values.LogPrefix + procedure, QStringLiteral("ERR"));
  ProgramErrorReporter(m_values).reportError(procedure, error);
}

void frmKensak::showCatalogueFailure() {
  const QString text = QStringLiteral("データベースの接続に失敗しました。");
  ModSub::LogWrite(m_values, m_values.LogPrefix + text, QStringLiteral("ERR"));
  Common::cmfDispMessage box;
  box.setMsgTitle(kProgramTitle.toString());
  box.setMessageString(text);
  box.DispMsgCritical();
}

void frmKensak::keyPressEvent(QKeyEvent* event) {
  // The keyboard's function keys act as the bar's keys, and only while the bar's key is on.
  const int key = event->key() - Qt::Key_F1 + 1;
  if (key >= 1 && key <= 12 && event->modifiers() == Qt::NoModifier) {
    fncbtn_KeyClick(key);
    return;
  }
  FormDialog::keyPressEvent(event);
}

void frmKensak::fncbtn_KeyClick(int index) {
  using namespace Kensak;
  if (m_hourglass) return;
  // A key that is off, or that the mode, the user's group, a running preview or a title without visible
  // tables forbids, does nothing whoever presses it.
  if (index < 1 || index > 12 || !fncbtn->keyEnabled(index) ||
      !keyEnabled(m_values.ScreenMode, m_values.UserLevel, m_previewDone)[static_cast<std::size_t>(index - 1)] ||
      (m_noTable && index != 12)) {
    return;
  }
  try {
    const bool output = index == 1 || index == 6 || index == 7 || index == 8;
    // A key pressed on the keyboard finds the cell being typed still open: the keys that read the grids read what
    // it shows.
    if (output || index == 11) Controls::settleTyping(*this);
    if (output) {
      const Grids now = grids();
      for (const QString& key : outputChecks(index)) {
        if (!passes(Kensak::IN_CHK(key, checkContext(now)), spdJYOKEN)) return;
      }
      if (index == 8 && !ModFnc::fncGetDefaultPrinter(m_values, ModWinAPI::cmGetPrinterName())) return;
    }
    if (output || index == 11) {
      hourglass(true);
      Set_M_ALL();
      if (output && !permittedForUser()) {
        hourglass(false);
        return;
      }
    }
    switch (index) {
      case 1:
        runCount();
        break;
      case 3:
        if (m_areaType == 2) {
          if (IN_CHK_JOIN(0, QStringLiteral("LCNT"))) Add_Item(2, 1);
        } else if (IN_CHK(QStringLiteral("SELCHK")) && IN_CHK(QStringLiteral("JOINCHK")) &&
                   IN_CHK(m_areaType == 0 ? QStringLiteral("KOMOKUMAX") : QStringLiteral("JYOKENMAX"))) {
          Add_Item(m_areaType, 0);
        }
        break;
      case 4:
        deleteActiveRow();
        break;
      case 6:
        showOutput(1);
        break;
      case 7:
        showOutput(2);
        break;
      case 8:
        startPreview();
        break;
      case 9:
        showReportSettings();
        break;
      case 11:
        showSave();
        break;
      case 12:
        closeScreen();
        break;
      default:
        break;
    }
  } catch (const Vb::VbError& error) {
    // The key's command ends here; the error is kept in the log.
    ModSub::LogWrite(m_values, m_values.LogPrefix + windowTitle() + QStringLiteral(" fncbtn_KeyClick"),
                     QStringLiteral("ERR"), ErrInfo::fromVbError(error));
  }
  hourglass(false);
}

bool frmKensak::permittedForUser() {
  if (ModSavePtnData::chkTargetUser(m_values, m_values.Ptn, m_values.LogonUser)) return true;
  exclamation(QStringLiteral("ログオンユーザーには、設定されたテーブルまたはフィールドを参照する権限がありません。"));
  return false;
}

void frmKensak::runCount() {
  qint32 count = 0;
  if (ModGetKenData::getKensu(m_values, count)) {
    lblKenSu->setText(Vb::format(static_cast<double>(count), QStringLiteral("##,##0")));
  } else {
    lblKenSu->setText(QStringLiteral("0"));
  }
}

void frmKensak::showOutput(qint16 kind) {
  hourglass(false);
  m_values.CsvOutMode = kind;
  const QString owner = m_values.Ptn.PtnHdr.strUserID.isEmpty() ? m_values.LogonUser : m_values.Ptn.PtnHdr.strUserID;
  frmCsvOut output(m_values, owner, this);
  output.exec();
}

void frmKensak::showReportSettings() {
  frmPOutType settings(m_values.Ptn.PrnSet, frmPOutType::fieldRows(*spdKOMOKU), this);
  settings.exec();
}

void frmKensak::showSave() {
  hourglass(false);
  frmFileSave save(m_values, this);
  if (save.exec() == QDialog::Accepted) lblTitle->setText(save.savedName());
}

void frmKensak::startPreview() {
  using namespace Kensak;
  // Only the screen's own object hears the end of the preview; without it the keys would stay off.
  if (!m_preview) makeOwnPreview();
  if (!m_preview) {
    exclamation(QStringLiteral("プレビューサーバーを起動できません。"));
    return;
  }
  Set_M_ALL();
  m_previewDone = false;
  const bool reportPrint = m_values.ScreenMode == ReportPrintMode;
  if (reportPrint) {
    Set_FncBtn_Prn(false);
  } else {
    Set_FncBtn(false);
  }
  if (!ModGetKenData::dspPreview(m_values)) {
    // No server job was started, so no idle report will follow: the screen is idle again at once.
    m_previewDone = true;
    if (reportPrint) {
      Set_FncBtn_Prn(true);
    } else {
      Set_FncBtn(true);
    }
  }
}

void frmKensak::pEvtPreview_WiatReady() {
  using namespace Kensak;
  try {
    clsPreview& server = ModGetKenData::previewServer(m_values);
    server.KillTimer();
    if (m_previewDone) return;
    m_previewDone = true;
    server.Reset_Propaty();
    PrnRec& prn = m_values.Ptn.PrnSet;
    prn.intPaperSize = server.PaparSize();
    prn.intOrientation = server.ORIENTATION();
    prn.strFontNm = server.FontName();
    prn.intFontSize = server.FontSize();
    prn.lngMarginT = server.TopMargin();
    prn.lngMarginB = server.BottomMargin();
    prn.lngMarginL = server.LeftMargin();
    prn.lngMarginR = server.RightMargin();
    prn.strPrnNm = server.PrinterName();
    prn.intLineTerm = server.TermLine() ? 1 : 0;
    prn.intZoom = server.Zoom();
    prn.intPrnFlg = server.PrnFlg();
    prn.intOutsideFlg = server.OutSideFlg();
    prn.intOutsideLine = server.OutSideLine();
    prn.intHorizonFlg = server.HorizonFlg();
    prn.intHorizonLine = server.HorizonLine();
    prn.intVerticalFlg = server.VerticalFlg();
    prn.intVerticalLine = server.VerticalLine();
  } catch (const Vb::VbError& error) {
    ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmKensak pEvtPreview_WiatReady"),
                     QStringLiteral("ERR"), ErrInfo::fromVbError(error));
    if (m_previewDone) return;
    m_previewDone = true;
  }
  keysAfterPreview();
}

void frmKensak::previewServerLost() {
  // No WiatReady comes from a server that is gone, and the settings chosen there went with it.
  if (m_previewDone) return;
  m_previewDone = true;
  keysAfterPreview();
}

void frmKensak::keysAfterPreview() {
  using namespace Kensak;
  if (m_noTable) {
    Set_NoTable();
  } else if (m_values.ScreenMode == ReportPrintMode) {
    Set_FncBtn_Prn(true);
  } else {
    Set_FncBtn(true);
  }
}

void frmKensak::closeScreen() {
  using namespace Kensak;
  const bool anyRows = spdKOMOKU->MaxRows() > 0 || spdJYOKEN->MaxRows() > 0 || spdJOIN->MaxRows() > 0;
  if (anyRows && m_values.ScreenMode != ReportPrintMode) {
    Common::cmfDispMessage box;
    box.setMsgTitle(kProgramTitle.toString());
    box.setMessageString(QStringLiteral("終了してもよろしいですか？"));
    if (box.DispMsgQuestionNo() != Ui::Yes) return;
  }
  accept();
}

bool frmKensak::passes(const Kensak::CheckResult& result, Controls::SpreadGrid* grid) {
  if (result.passed) return true;
  if (result.row > 0 && grid) grid->setActiveCell(result.col, result.row);
  exclamation(result.message);
  return false;
}
