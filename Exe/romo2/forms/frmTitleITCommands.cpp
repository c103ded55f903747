// The commands of the title list: its function keys, the title they act on, deleting and reordering titles.
#include "romo2/forms/frmTitleIT.h"

#include "romo2/base/ModFnc.h"
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ModSub.h"
#include "romo2/forms/ModSubScreen.h"
#include "romo2/base/ModWinAPI.h"
#include "romo2/forms/ModWinAPIScreen.h"
#include "romo2/title/TitleList.h"
#include "romo2/forms/frmCsvOut.h"
#include "Common/cmfDispMessage.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "PreviewClient/clsPreview.h"
#include "TitleStore/ModGetPtnData.h"
#include "TitleStore/StoreDb.h"

#include <QApplication>
#include <QComboBox>

#include <algorithm>

namespace {

// The hourglass of one command, back to the default pointer however the command ends.
class CommandPointer {
 public:
  // Turns the hourglass on for the whole command. The destructor turns it off again even when an
  // exception leaves the command early.
  explicit CommandPointer(const std::function<void(bool)>& set) : m_set(set) { m_set(true); }
  ~CommandPointer() { m_set(false); }
  CommandPointer(const CommandPointer&) = delete;
  CommandPointer& operator=(const CommandPointer&) = delete;

 private:
  std::function<void(bool)> m_set;
};

// The number in a grid cell; 0 for the new-title row and for an empty line.
qint32 numberOf(const QString& text) { return static_cast<qint32>(Vb::val(text)); }

}  // namespace

// Keeps setOverrideCursor and restoreOverrideCursor paired through m_hourglass, since Qt stacks
// override cursors. A repeated request does nothing: after openTitle or showOutputDialog turns the
// pointer off, the later call from the command's CommandPointer is ignored.
void frmTitleIT::hourglass(bool on) {
  if (on == m_hourglass) return;
  m_hourglass = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void frmTitleIT::CmdBtn_KeyClick(int key) {
  using namespace TitleList;
  // A key that is off does nothing, whoever presses it.
  if (key < 1 || key > uscHotrow::KeyCount || !CmdBtn->keyEnabled(key)) return;
  const CommandPointer pointer([this](bool on) { hourglass(on); });
  // Only Vb::VbError is caught and logged. The pointer still goes back to normal because its
  // destructor runs during unwinding.
  try {
    switch (key) {
      case KeyRun:
        openTitle();
        break;
      case KeyDelete:
        Del_PtnData();
        // A delete removes a grid line, so the key states are worked out again for whatever row is
        // now active.
        SetKeyState();
        break;
      case KeyCsv:
        // The mode set in CsvOutMode tells the dialog what to write: 1 for the CSV file, 2 for a
        // batch information file. Mode 2 also needs the right to change titles.
        if (checkSelectedTitle()) showOutputDialog(1);
        break;
      case KeyPreview:
        startPreview();
        break;
      case KeyBatchFile:
        if (mayChangeTitles(m_values.ScreenMode, m_values.UserLevel) && checkSelectedTitle()) showOutputDialog(2);
        break;
      case KeySave:
        SavePtnOrder();
        break;
      case KeyEnd:
        reject();
        break;
      default:
        break;
    }
  } catch (const Vb::VbError& error) {
    // The command ends here; the error is kept in the log.
    ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmTitleIT CmdBtn_KeyClick"), QStringLiteral("ERR"),
                     ErrInfo::fromVbError(error));
  }
}

void frmTitleIT::openTitle() {
  using namespace TitleList;
  const QString& group = m_values.UserLevel;
  // A guest cannot open a row whose owner cell is empty.
  if (isGuest(group) && spdTITLE->GetText(ColOwner, spdTITLE->ActiveRow()).isEmpty()) return;
  GetSelTitle();
  // Number 0 is the new-title row, which starts from an empty pattern. Any other number is loaded
  // from the database, and the command stops if that load fails.
  if (m_values.Ptn.PtnHdr.lngPtnNo == 0) {
    InitPtnData();
  } else if (!loadTitle()) {
    return;
  }
  GetMaxKomokuNo();
  // The search screen hears the preview server through an object of its own.
  m_preview.reset();
  // The pointer goes back to normal before the search screen so the user is not left with the
  // hourglass while working there.
  hourglass(false);
  if (showSearchScreen) showSearchScreen(*this);
  makeOwnPreview(false);
  PtnTbl_Get();
  SetKeyState();
}

void frmTitleIT::GetSelTitle() {
  using namespace TitleList;
  PtnHdrRec& hdr = m_values.Ptn.PtnHdr;
  const int row = spdTITLE->ActiveRow();
  hdr.lngPtnNo = numberOf(spdTITLE->GetText(ColNo, row));
  hdr.strPtnNm = spdTITLE->GetText(ColName, row);
  hdr.strUpDate = spdTITLE->GetText(ColDate, row);
  const QString owner = spdTITLE->GetText(ColOwner, row);
  // An empty owner cell keeps the strUserID already in the header.
  if (!owner.isEmpty()) hdr.strUserID = owner;
}

void frmTitleIT::InitPtnData() {
  PtnData& ptn = m_values.Ptn;
  ptn.JoinTbl.clear();
  ptn.SelFldTbl.clear();
  ModSub::ClearVsumTbl(ptn.VSumTbl);
  ptn.CndTbl.clear();
  // A new title's break fields start at -1 and its break spacing at 0. Its print settings take
  // their defaults.
  ptn.BrkFldNo.fill(-1);
  ptn.BrkSpcLine.fill(0);
  ModGetPtnData::setDefaultPrnSet(ptn.PrnSet);
}

void frmTitleIT::GetMaxKomokuNo() {
  qint32 maxSeq = 0;
  // MaxSeq ends at the highest lngSeq, or 0 when no items are selected.
  for (const SelFldRec& field : m_values.Ptn.SelFldTbl) maxSeq = std::max(maxSeq, field.lngSeq);
  m_values.MaxSeq = maxSeq;
}

bool frmTitleIT::ChkSelFld(int kind) {
  const PtnData& ptn = m_values.Ptn;
  int shown = 0;
  for (const SelFldRec& field : ptn.SelFldTbl) {
    // Only items with intDspFlg equal to 1 count as shown. The count is made whatever the kind.
    if (field.intDspFlg == 1) ++shown;
  }
  switch (kind) {
    case 1:
      if (ptn.SelFldCnt() != 0) return true;
      exclamation(QStringLiteral("抽出項目がありません。"));
      return false;
    case 2:
      if (shown >= 1) return true;
      exclamation(QStringLiteral("抽出項目の表示状態は、全ての項目を「非表示」に設定できません。"));
      return false;
    case 3:
      // Example: 254 shown items pass, 255 fail. Kinds other than 1 to 3 always pass.
      if (shown <= 254) return true;
      exclamation(QStringLiteral("抽出項目で設定できる「表示」数は、最大254です。"));
      return false;
    default:
      return true;
  }
}

bool frmTitleIT::loadTitle() {
  if (ModGetPtnData::getPtnData(m_values, m_values.Ptn, ProgramErrorReporter(m_values))) return true;
  const QString text = QStringLiteral("データの取り出しに失敗しました。");
  // On failure the message is both logged and shown, and the caller stops its command.
  ModSub::LogWrite(m_values, m_values.LogPrefix + text, QStringLiteral("ERR"));
  critical(text);
  return false;
}

bool frmTitleIT::checkSelectedTitle() {
  using namespace TitleList;
  GetSelTitle();
  if (m_values.Ptn.PtnHdr.lngPtnNo == 0) {
    exclamation(isGuest(m_values.UserLevel) ? QStringLiteral("登録済のデータが存在していません。")
                                            : QStringLiteral("登録済のタイトルを選択して下さい。"));
    return false;
  }
  if (!loadTitle()) return false;
  // The checks run in order and stop at the first failure, so the user sees only one message.
  return ChkSelFld(1) && ChkSelFld(2) && ChkSelFld(3);
}

void frmTitleIT::showOutputDialog(qint16 mode) {
  // The hourglass is turned off before the dialog runs.
  hourglass(false);
  m_values.CsvOutMode = mode;
  frmCsvOut output(m_values, chosenUser(), this);
  output.exec();
}

void frmTitleIT::startPreview() {
  // Without a default printer nothing happens, not even the title check.
  if (!ModFnc::fncGetDefaultPrinter(m_values, ModWinAPI::cmGetPrinterName())) return;
  if (!checkSelectedTitle()) return;
  // Only the screen's own object hears the end of the preview; without it the keys would stay off.
  if (!m_preview) makeOwnPreview(true);
  if (!m_preview) return;
  // The keys stay off until pEvtPreview_WiatReady or previewServerLost turns them on again. If
  // dspPreview fails at once, they are turned on here instead.
  m_previewIdle = false;
  EnableKeys(false);
  if (!ModGetKenData::dspPreview(m_values)) {
    m_previewIdle = true;
    EnableKeys(true);
  }
}

// The keys are re-enabled even when stopping the timer fails. m_previewIdle makes sure this
// happens at most once per preview.
void frmTitleIT::pEvtPreview_WiatReady() {
  try {
    ModGetKenData::previewServer(m_values).KillTimer();
  } catch (const Vb::VbError& error) {
    ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmTitleIT pEvtPreview_WiatReady"),
                     QStringLiteral("ERR"), ErrInfo::fromVbError(error));
  }
  if (!m_previewIdle) {
    m_previewIdle = true;
    EnableKeys(true);
  }
}

void frmTitleIT::previewServerLost() {
  // No WiatReady comes from a server that is gone, and nothing is left to stop.
  if (m_previewIdle) return;
  m_previewIdle = true;
  EnableKeys(true);
}

void frmTitleIT::Del_PtnData() {
  using namespace TitleList;
  if (!mayChangeTitles(m_values.ScreenMode, m_values.UserLevel)) return;
  const int row = spdTITLE->ActiveRow();
  const QString no = spdTITLE->GetText(ColNo, row);
  // The new-title row has number 0 and never reaches the database.
  if (numberOf(no) == 0) {
    exclamation(QStringLiteral("新規作成は、削除できません。"));
    return;
  }
  const QString user = chosenUser();
  Db::OraSession* session = m_values.OraSession.get();
  try {
    beginTrans(m_values, session);
    std::unique_ptr<Db::Recordset> title = StoreDb::openOnDatabase(m_values, ptnLookupSql(m_values, user, no));
    // If the title is no longer in the database, the empty transaction is committed and its grid
    // line is still removed.
    const bool found = !title->Eof();
    const qint32 number = found ? Vb::cLng(title->Fields(0).Value()) : 0;
    const QString name = found ? ModWinAPI::NullToStr(title->Fields(1).Value()) : QString();
    title.reset();
    if (found) {
      if (message(name + QStringLiteral("を削除してもよろしいですか？"), &Common::cmfDispMessage::DispMsgQuestionNo) !=
          Ui::Yes) {
        // Answering No rolls back the transaction and keeps the row.
        rollback(m_values, session);
        return;
      }
      const QStringList statements = deleteSql(m_values, user, number);
      for (qsizetype i = 0; i < statements.size(); ++i) {
        const qint64 rows = execute(m_values, statements[i]);
        // The title's own row is one row: anything else leaves the title as it was.
        if (i == 0 && rows != 1) throw Vb::VbError(Vb::ErrNoCurrentRecord);
      }
    }
    commitTrans(m_values, session);
    // The grid line and m_rowCount change only after a commit succeeds. On any error the row stays
    // and the transaction is rolled back.
    ModSub::Line_Del(m_values, *spdTITLE, row, MinLines);
    --m_rowCount;
  } catch (const Vb::VbError& error) {
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmTitleIT Del_PtnData"), error);
    try {
      rollback(m_values, session);
    } catch (const Vb::VbError& rollbackError) {
      ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmTitleIT Del_PtnData"), QStringLiteral("ERR"),
                       ErrInfo::fromVbError(rollbackError));
    }
  }
}

void frmTitleIT::SavePtnOrder() {
  using namespace TitleList;
  // Orders can be saved only when the user level allows it and every title is shown.
  if (!mayEditOrder(m_values.UserLevel, allShown())) return;
  if (message(QStringLiteral("登録してもよろしいですか？"), &Common::cmfDispMessage::DispMsgQuestionYes) != Ui::Yes) return;
  const QString user = chosenUser();
  int seqNo = 1;
  // Sequence numbers count from 1 at the first title row. Example: if firstTitleRow returns 2,
  // then row 2 gets 1 and row 3 gets 2.
  for (int row = firstTitleRow(m_values.ScreenMode, m_values.UserLevel); row <= m_rowCount; ++row, ++seqNo) {
    const QString sql =
        orderSql(m_values, user, spdTITLE->GetText(ColNo, row), seqNo, spdTITLE->GetText(ColValid, row));
    // No transaction is begun here. One statement is run per row, and when one fails the loop
    // stops with a message, so the statements before it have already run.
    bool saved = false;
    try {
      saved = executeOrderStatement(m_values, sql);
    } catch (const Vb::VbError& error) {
      ModSub::LogWrite(m_values, m_values.LogPrefix + QStringLiteral("frmTitleIT SavePtnOrder"), QStringLiteral("ERR"),
                       ErrInfo::fromVbError(error));
    }
    if (!saved) {
      critical(QStringLiteral("予期しないデータベースエラーが発生しました。"));
      return;
    }
  }
}
