// The report lines, parameter rows and condition rows of the preview work tables, and the CSV form of a
// report line. The work database is our own SQLite file, so every value is bound, never spliced into the text.
#include "CsvFormat/clsCsvFormat.h"
#include "romo2/CsvLineFile.h"
#include "Platform/Db/DesktopDb.h"
#include "romo2/KFieldCatalogue.h"
#include "romo2/ModCrtSQL.h"
#include "romo2/ModGetKenData.h"
#include "Platform/Vb/VbError.h"

#include <QVariantList>

#include <exception>

using namespace Qt::StringLiterals;

namespace ModGetKenData {

namespace {

// "INSERT INTO table(SEQ,F1,…,Fn) VALUES(?,?,…)".
QString insertStatement(const QString& table, qsizetype columns) {
  QString names = QStringLiteral("SEQ");
  QString marks = QStringLiteral("?");
  // Each column adds ",Fj" and one more mark. For 3 columns this gives "INSERT INTO
  // T(SEQ,F1,F2,F3) VALUES(?,?,?,?)".
  for (qsizetype j = 1; j <= columns; ++j) {
    names += QStringLiteral(",F") + QString::number(j);
    marks += QStringLiteral(",?");
  }
  return QStringLiteral("INSERT INTO ") + table + u'(' + names + QStringLiteral(") VALUES(") + marks + u')';
}

QVariantList rowValues(const QVariant& seq, const QStringList& texts) {
  QVariantList values;
  values.reserve(texts.size() + 1);
  // The sequence value comes first to match SEQ, then the texts in order, so a row of n texts fits
  // insertStatement(table, n).
  values << seq;
  for (const QString& text : texts) values << text;
  return values;
}

// The printed text of one condition.
QString conditionText(const CndRec& cnd, const QString& fieldName) {
  // The words are indexed directly by intStm. A range is written as its two values around "～", and
  // the null tests have no value after their word.
  static const QStringList words = {u"＝"_s, u"≠"_s,  u"＜"_s,   u"＞"_s,   u"≦"_s,
                                    u"≧"_s,  u"～"_s, u"LIKE"_s, u"NULL"_s, u"NOT NULL"_s};
  QString text;
  // Bracket counts surround the condition: intStPrtCnt 2 puts "(( " before the field name, and
  // intEnPrtCnt 1 puts " )" after the value.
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
  // A condition joined to the next one ends in AND or OR, so the printed lines read as one
  // expression.
  if (cnd.intStmChg != StmChgNone) {
    text += u' ';
    if (cnd.intStmChg == StmChgAnd) text += QStringLiteral("AND");
    if (cnd.intStmChg == StmChgOr) text += QStringLiteral("OR");
  }
  return text;
}

}  // namespace

void writeLine(KenRun& run, qint32 line, const QStringList& texts, const QStringList& pageTexts, bool breakLine) {
  // Without the preview, the line goes only to the CSV file and nothing reaches the work tables.
  if (!run.OutToPreview) {
    // The formatter is built once and shared by every call; run.CsvLine is emptied and rebuilt for
    // each line.
    static const clsCsvFormat csv;
    QString& csvLine = run.CsvLine;
    csvLine.resize(0);
    for (qsizetype j = 0; j < texts.size(); ++j) {
      if (j > 0) csvLine += u',';
      csvLine += csv.FormatField(texts[j]);
    }
    run.CsvFile->writeLine(csvLine);
    return;
  }
  // The preview row goes to WK_PRE_DATA keyed by line, then a break marker goes to WK_PRE_BREK
  // unless only totals are output, and then the page row goes to WK_PRE_PAGE_DATA under the same
  // line number.
  run.WorkDb->Execute(insertStatement(QStringLiteral("WK_PRE_DATA"), texts.size()), rowValues(line, texts));
  if (breakLine && run.Pv.Ptn.PrnSet.intOutKb != OutTotalsOnly) {
    run.WorkDb->Execute(QStringLiteral("INSERT INTO WK_PRE_BREK(F1) VALUES(?)"), {line});
  }
  run.WorkDb->Execute(insertStatement(QStringLiteral("WK_PRE_PAGE_DATA"), pageTexts.size()),
                      rowValues(line, pageTexts));
}

void preCrtPara(KenRun& run) {
  const PtnData& ptn = run.Pv.Ptn;
  const PrnRec& prn = ptn.PrnSet;
  const QString title = prn.intTitleFlg != 0 ? prn.strTitleNm : ptn.PtnHdr.strPtnNm;
  // Row 1 holds the title and layout settings. The title is the print title when intTitleFlg is
  // set and otherwise the pattern name; the 18 values after the 1 fill F1 to F18.
  const QVariantList parameters = {1,
                                   title,
                                   run.DspCnt,
                                   run.GrpCnt,
                                   run.HeadPos,
                                   prn.intHeadTy,
                                   run.PageBrkPos,
                                   prn.intTitlePos,
                                   prn.intTitleFont,
                                   prn.strHeadL,
                                   prn.strHeadC,
                                   prn.strHeadR,
                                   prn.strFootL,
                                   prn.strFootC,
                                   prn.strFootR,
                                   prn.intDtFormat,
                                   prn.intTmFormat,
                                   prn.intQryFlg,
                                   prn.intCndCnt};
  run.WorkDb->Execute(insertStatement(QStringLiteral("WK_PRE_PARA"), 18), parameters);

  QStringList widths;
  QStringList decimals;
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    // Only displayed fields (intDspFlg 1) add a width and a decimals count.
    if (ptn.SelFldTbl(i).intDspFlg != 1) continue;
    widths << QString::number(run.ColWidth(i));
    decimals << QString::number(run.ColDecimals(i));
  }
  const QList<const QStringList*> rows = {&run.CaptionList, &run.KindList, &widths,      &run.FormatList,
                                          &run.AlignList,   &decimals,     &run.TrcList, &run.LfList};
  // Rows 2 to 9 follow in this order: CaptionList, KindList, widths, FormatList, AlignList,
  // decimals, TrcList and LfList, each with as many columns as its list has texts.
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const QStringList& texts = *rows[r];
    run.WorkDb->Execute(insertStatement(QStringLiteral("WK_PRE_PARA"), texts.size()),
                        rowValues(static_cast<int>(r + 2), texts));
  }
}

bool preCrtCndDate(KenRun& run) {
  const PtnData& ptn = run.Pv.Ptn;
  const QString statement = QStringLiteral("INSERT INTO WK_PRE_CND (SEQ,F1) VALUES(?,?)");
  // When there are no conditions or intQryFlg is 0, no rows are written and the call still
  // succeeds.
  if (ptn.CndCnt() == 0 || ptn.PrnSet.intQryFlg == 0) return true;
  try {
    const std::unique_ptr<KFieldCatalogue> catalogue = catalogueOf(run.Pv);
    int printed = 0;
    for (const CndRec& cnd : ptn.CndTbl) {
      if (cnd.intPrtFlg == 0) continue;
      QString name;
      // A condition on a calculated field takes that field's display name; a table field's name
      // comes from the field catalogue.
      if (cnd.intFldType != 0) {
        name = getKomokuName(ptn, cnd.lngSelFldNo);
      } else {
        name = ModCrtSQL::getKFieldName(*catalogue, cnd.strTblNo, cnd.strFldNo);
      }
      // Only printed conditions are counted, so SEQ runs 1, 2, 3 without gaps.
      ++printed;
      run.WorkDb->Execute(statement, {QString::number(printed), conditionText(cnd, name)});
    }
    return true;
  } catch (...) {
    reportError(run.Pv, kPreCrtCndDate);
    logStatement(run.Pv, statement);
    return false;
  }
}

// Returns the display name of the first selected field with that sequence number, or an empty text
// when none has it.
QString getKomokuName(const PtnData& ptn, qint32 itemNo) {
  for (const SelFldRec& item : ptn.SelFldTbl) {
    if (item.lngSeq == itemNo) return item.strDspNm;
  }
  return QString();
}

}  // namespace ModGetKenData
