// The report lines, parameter rows and condition rows of the preview work tables, and the CSV form of a
// report line. The work database is our own SQLite file, so every value is bound, never spliced into the text.
#include "CsvFormat/clsCsvFormat.h"
#include "CsvFormat/CsvLineFile.h"
#include "Platform/Db/DesktopDb.h"
#include "TitleStore/KFieldCatalogue.h"
#include "romo2/sql/ModCrtSQL.h"
#include "romo2/run/ModGetKenData.h"
#include "Platform/Vb/VbError.h"
#include "PreviewWork/ReportParameters.h"
#include "PreviewWork/WorkDbSchema.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace ModGetKenData {

namespace {

// Writes the lines waiting in one table's insert: a full batch by its statement of many rows; otherwise, or
// when that statement fails (SQLite undoes all its rows), line by line, so that the lines before a failing one
// are written and the failing one throws.
void writePending(WorkInsert& insert) {
  std::vector<qint64>& lines = insert.PendingLines;
  std::vector<QStringList>& texts = insert.PendingTexts;
  if (qsizetype(lines.size()) == WorkInsert::BatchLines) {
    try {
      insert.Batch->Execute(lines, texts);
      lines.clear();
      texts.clear();
      return;
    } catch (const Vb::VbError&) {
      // Written again line by line below, which meets the failure at its own line.
    }
  }
  size_t written = 0;
  try {
    for (; written < lines.size(); ++written) insert.Statement->Execute(lines[written], texts[written]);
  } catch (...) {
    lines.erase(lines.begin(), lines.begin() + qsizetype(written));
    texts.erase(texts.begin(), texts.begin() + qsizetype(written));
    throw;
  }
  lines.clear();
  texts.clear();
}

// Queues one line (its number, then its texts) on the inserts kept for its table, compiled again only when the
// width changes, and writes the queue once it holds a batch.
void insertLine(KenRun& run, WorkInsert& insert, const QString& table, qint32 line, const QStringList& texts) {
  if (!insert.Statement || insert.Columns != texts.size()) {
    writePending(insert);
    insert.Statement = run.WorkDb->Prepare(WorkDbSchema::insertStatement(table, texts.size()));
    insert.Batch = run.WorkDb->Prepare(WorkDbSchema::insertStatement(table, texts.size(), WorkInsert::BatchLines));
    insert.Columns = texts.size();
  }
  insert.PendingLines.push_back(line);
  insert.PendingTexts.push_back(texts);
  if (qsizetype(insert.PendingLines.size()) == WorkInsert::BatchLines) writePending(insert);
}

// The printed text of one condition.
QString conditionText(const CndRec& cnd, const QString& fieldName) {
  static const QStringList words = {u"＝"_s, u"≠"_s,  u"＜"_s,   u"＞"_s,   u"≦"_s,
                                    u"≧"_s,  u"～"_s, u"LIKE"_s, u"NULL"_s, u"NOT NULL"_s};
  QString text;
  if (cnd.intStPrtCnt > 0) text += QString(cnd.intStPrtCnt, u'(') + u' ';
  text += fieldName + u' ';
  if ((cnd.intStm >= StmEqual && cnd.intStm <= StmGreaterEqual) || cnd.intStm == StmLike) {
    text += words[cnd.intStm] + u' ' + cnd.strStmVal1;
  } else if (cnd.intStm == StmRange) {
    text += cnd.strStmVal1 + QStringLiteral(" ～ ") + cnd.strStmVal2;
  } else if (cnd.intStm == StmIsNull || cnd.intStm == StmIsNotNull) {
    text += words[cnd.intStm];
  }
  if (cnd.intEnPrtCnt > 0) text += u' ' + QString(cnd.intEnPrtCnt, u')');
  if (cnd.intStmChg != StmChgNone) {
    text += u' ';
    if (cnd.intStmChg == StmChgAnd) text += QStringLiteral("AND");
    if (cnd.intStmChg == StmChgOr) text += QStringLiteral("OR");
  }
  return text;
}

}  // namespace

void writeLine(KenRun& run, qint32 line, const QStringList& texts, const QStringList& pageTexts, bool breakLine) {
  if (!run.OutToPreview) {
    static const clsCsvFormat csv;
    QStringList& fields = run.CsvFields;
    fields.resize(0);
    for (const QString& text : texts) fields << csv.FormatField(text);
    run.CsvFile->writeFields(fields);
    // The texts are let go, so that the next row is read into the buffers they held.
    fields.resize(0);
    return;
  }
  insertLine(run, run.DataInsert, QStringLiteral("WK_PRE_DATA"), line, texts);
  if (breakLine && run.Pv.Ptn.PrnSet.intOutKb != OutTotalsOnly) {
    if (!run.BreakInsert.Statement) {
      run.BreakInsert.Statement = run.WorkDb->Prepare(QStringLiteral("INSERT INTO WK_PRE_BREK(F1) VALUES(?)"));
    }
    run.BreakInsert.Statement->Execute(line, {});
  }
  insertLine(run, run.PageInsert, QStringLiteral("WK_PRE_PAGE_DATA"), line, pageTexts);
}

void writePendingLines(KenRun& run) {
  // Each table writes what it can, so that both keep the lines before a failure.
  std::exception_ptr failure;
  for (WorkInsert* insert : {&run.DataInsert, &run.PageInsert}) {
    try {
      writePending(*insert);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void releaseInserts(KenRun& run) {
  run.DataInsert = {};
  run.BreakInsert = {};
  run.PageInsert = {};
}

void preCrtPara(KenRun& run) {
  const PtnData& ptn = run.Pv.Ptn;
  const PrnRec& prn = ptn.PrnSet;
  PreviewWork::ReportParameters parameters;
  parameters.Title = prn.intTitleFlg != 0 ? prn.strTitleNm : ptn.PtnHdr.strPtnNm;
  parameters.GrpCnt = run.GrpCnt;
  parameters.HeadPos = run.HeadPos;
  parameters.HeadTy = prn.intHeadTy;
  parameters.PageBrkPos = run.PageBrkPos;
  parameters.TitlePos = prn.intTitlePos;
  parameters.TitleFont = prn.intTitleFont;
  parameters.HeadL = prn.strHeadL;
  parameters.HeadC = prn.strHeadC;
  parameters.HeadR = prn.strHeadR;
  parameters.FootL = prn.strFootL;
  parameters.FootC = prn.strFootC;
  parameters.FootR = prn.strFootR;
  parameters.DtFormat = prn.intDtFormat;
  parameters.TmFormat = prn.intTmFormat;
  parameters.QryFlg = prn.intQryFlg;
  // The lines preCrtCndDate writes, not the stored count: the preview reads exactly this many.
  parameters.CndCnt = static_cast<qint16>(printedConditions(ptn).size());

  std::vector<PreviewWork::ColumnAttributes> columns = run.Columns;
  auto column = columns.begin();
  for (int i = 1; i <= ptn.SelFldCnt() && column != columns.end(); ++i) {
    if (ptn.SelFldTbl(i).intDspFlg != 1) continue;
    column->Width = run.ColWidth(i);
    column->Decimals = static_cast<qint16>(run.ColDecimals(i));
    ++column;
  }
  PreviewWork::writeParameters(*run.WorkDb, parameters, columns);
}

std::vector<const CndRec*> printedConditions(const PtnData& ptn) {
  std::vector<const CndRec*> printed;
  if (ptn.PrnSet.intQryFlg == 0) return printed;
  for (const CndRec& cnd : ptn.CndTbl) {
    if (cnd.intPrtFlg != 0) printed.push_back(&cnd);
  }
  return printed;
}

bool preCrtCndDate(KenRun& run) {
  const PtnData& ptn = run.Pv.Ptn;
  const std::vector<const CndRec*> printed = printedConditions(ptn);
  if (printed.empty()) return true;
  try {
    const std::unique_ptr<KFieldCatalogue> catalogue = catalogueOf(run.Pv);
    int seq = 0;
    for (const CndRec* cnd : printed) {
      const QString name = cnd->intFldType != 0
                               ? getKomokuName(ptn, cnd->lngSelFldNo)
                               : ModCrtSQL::getKFieldName(*catalogue, cnd->strTblNo, cnd->strFldNo);
      PreviewWork::writeCondition(*run.WorkDb, ++seq, conditionText(*cnd, name));
    }
    return true;
  } catch (...) {
    reportError(run.Pv, kPreCrtCndDate);
    logStatement(run.Pv, PreviewWork::conditionStatement());
    return false;
  }
}

QString getKomokuName(const PtnData& ptn, qint32 itemNo) {
  for (const SelFldRec& item : ptn.SelFldTbl) {
    if (item.lngSeq == itemNo) return item.strDspNm;
  }
  return QString();
}

}  // namespace ModGetKenData
