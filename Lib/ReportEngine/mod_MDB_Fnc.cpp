/*
 * Opens the work database read-only into gdbWork and reads its tables into the shared
 * PreviewValues: the report lines of one page into grsPage, the header values of one page-key row
 * into gstrHeadVal, and the condition lines into gstrCndLine. fncMdbOpen has to succeed before any
 * reader runs, because workDb throws error 91 while gdbWork is empty. Every table name this file
 * puts into a statement first passes requirePlainTableName, and the SEQ values go in as bound
 * parameters. A reader reports a failure through serverError and returns false; fncMdbOpen instead
 * shows a message and turns the server idle.
 */
#include "ReportEngine/mod_MDB_Fnc.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Vb/VbVariant.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_F_Const.h"
#include "PreviewWork/ReportParameters.h"

#include <algorithm>

namespace mod_MDB_Fnc {

namespace {

bool isBlank(const QString& name) { return Vb::trim(name).isEmpty(); }

// The Currency keeps its value times Scale in raw, so the integer division gives back the whole
// SEQ: a raw value of 5 x Scale gives 5.
qint64 wholeSeq(const Vb::Currency& seq) { return seq.raw() / Vb::Currency::Scale; }

// Opens the work database read-only and runs the test queries; throws on the first that fails. False when
// the page-key table is named but empty.
bool openAndTest(PreviewValues& pv) {
  // All names are checked before anything is opened, so a bad name throws while gdbWork is still
  // empty.
  PreviewWork::requirePlainTableName(pv.gstrParaFile);
  PreviewWork::requirePlainTableName(pv.gstrDataFile);
  if (!isBlank(pv.gstrBreakPosFile)) PreviewWork::requirePlainTableName(pv.gstrBreakPosFile);
  if (!isBlank(pv.gstrDataMFile)) PreviewWork::requirePlainTableName(pv.gstrDataMFile);

  pv.gdbWork = std::make_unique<Db::DesktopDb>(pv.gstrMdbFile, Db::DesktopDb::Mode::ReadOnly);
  Db::DesktopDb& db = *pv.gdbWork;
  // The recordsets of these test queries are dropped at once; the only thing that matters is
  // whether OpenRecordset throws.
  db.OpenRecordset(QStringLiteral("SELECT SEQ FROM ") + pv.gstrParaFile);
  db.OpenRecordset(QStringLiteral("SELECT SEQ FROM ") + pv.gstrDataFile);
  if (!isBlank(pv.gstrBreakPosFile)) db.OpenRecordset(QStringLiteral("SELECT * FROM ") + pv.gstrBreakPosFile);
  if (isBlank(pv.gstrDataMFile)) return true;
  const std::unique_ptr<Db::Recordset> keys = db.OpenRecordset(QStringLiteral("SELECT SEQ FROM ") + pv.gstrDataMFile);
  // Bof and Eof both true means the table has no row; fncMdbOpen then returns this false without a
  // message and keeps the database open.
  return !(keys->Bof() && keys->Eof());
}

}  // namespace

QString fncNullConv(PreviewValues& pv, const QVariant& value) {
  try {
    return Vb::isNull(value) ? QString() : Vb::cStr(value);
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_MDB_Fnc  fncNullConv"));
    return {};
  }
}

bool fncMdbOpen(PreviewValues& pv) {
  // Closing first means a failed open never leaves the database of an earlier call in gdbWork.
  closeWorkDb(pv);
  try {
    return openAndTest(pv);
  } catch (const Vb::VbError&) {
    // Nothing of a refused work database stays open for the readers that follow.
    closeWorkDb(pv);
    Ui::showMessage({QStringLiteral("プレビュー"), QStringLiteral("参照データが正しく設定されていません。"),
                     Ui::Icon::Critical, Ui::Buttons::Ok});
    pv.glngStatus = StatusIdle;
    return false;
  }
}

bool fncPageDataSet(PreviewValues& pv, qint32 page) {
  // Resetting before the read means a failed read leaves no lines of an earlier page in grsPage.
  pv.grsPage.reset();
  try {
    // gtypPagePoint holds entries 0 To MaxPages, so any other page number is a subscript error.
    if (page < 0 || page > MaxPages) throw Vb::VbError(Vb::ErrSubscript);
    PreviewWork::requirePlainTableName(pv.gstrDataFile);
    const typPagePoint& point = pv.gtypPagePoint[static_cast<std::size_t>(page)];
    // BETWEEN includes both ends: a page with start 51 and end 100 reads SEQ 51 through 100.
    pv.grsPage = workDb(pv).OpenRecordset(
        QStringLiteral("SELECT SEQ,") + mod_F_Const::fncSelFldSet(pv, pv.gintColCnt) + QStringLiteral(" FROM ") +
            pv.gstrDataFile + QStringLiteral(" WHERE SEQ BETWEEN ? AND ? ORDER BY SEQ"),
        {wholeSeq(point.curStartSeq), wholeSeq(point.curEndSeq)});
    return true;
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_MDB_Fnc fncPageDataSet"));
    return false;
  }
}

bool fncHeaderDataSet(PreviewValues& pv, qint32 seq) {
  try {
    PreviewWork::requirePlainTableName(pv.gstrDataMFile);
    const std::unique_ptr<Db::Recordset> row = workDb(pv).OpenRecordset(
        QStringLiteral("SELECT SEQ,") + mod_F_Const::fncSelFldSet(pv, pv.gintHeadCnt) + QStringLiteral(" FROM ") +
            pv.gstrDataMFile + QStringLiteral(" WHERE SEQ = ?"),
        {seq});
    // Index 0 stays empty and values take 1 To gintHeadCnt; a negative count leaves one empty
    // entry and the loop does not run.
    pv.gstrHeadVal.assign(static_cast<std::size_t>(std::max<qint16>(pv.gintHeadCnt, 0)) + 1, QString());
    for (int i = 1; i <= pv.gintHeadCnt; ++i) {
      pv.gstrHeadVal[static_cast<std::size_t>(i)] =
          fncNullConv(pv, row->Fields(QStringLiteral("F") + QString::number(i)).Value());
    }
    return true;
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_MDB_Fnc fncHeaderDataSet"));
    return false;
  }
}

bool fncCndDataSet(PreviewValues& pv) {
  try {
    if (pv.gintCndCnt < 0) throw Vb::VbError(Vb::ErrSubscript);
    // The page has room for entries 0 To gintCndCnt; a stored count that has gone stale neither fails the read
    // nor lets it run past them.
    const int entries = pv.gintCndCnt + 1;
    const QStringList lines = PreviewWork::readConditions(workDb(pv), pv.gstrCndFile, entries);
    pv.gstrCndLine.assign(static_cast<std::size_t>(entries), QString());
    // The copy needs readConditions to return no more than entries lines, because the target holds
    // exactly that many.
    std::copy(lines.begin(), lines.end(), pv.gstrCndLine.begin());
    return true;
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_MDB_Fnc fncCndDataSet"));
    return false;
  }
}

void closeWorkDb(PreviewValues& pv) {
  // The page's recordset is released before the database it was opened on.
  pv.grsPage.reset();
  pv.gdbWork.reset();
}

Db::DesktopDb& workDb(PreviewValues& pv) {
  if (!pv.gdbWork) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *pv.gdbWork;
}

}  // namespace mod_MDB_Fnc
