#include "romo2/run/ModGetKenData.h"

#include "CsvFormat/clsCsvFormat.h"
#include "CsvFormat/CsvLineFile.h"
#include "Platform/Db/DesktopDb.h"
#include "TitleStore/KFieldCatalogueDb.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "PreviewWork/WorkDbSchema.h"
#include "romo2/sql/ModCrtSQL.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/Reporter.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Os/ReplacedFile.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"

#include <algorithm>
#include <exception>

namespace ModGetKenData {

namespace {

// Read-only (4); with Oracle mode (16) and trailing blanks kept (2) for the detail rows.
constexpr int kCountOptions = Db::ORADYN_READONLY;
constexpr int kDetailOptions = Db::ORADYN_ORAMODE | Db::ORADYN_READONLY | Db::ORADYN_NO_BLANKSTRIP;

std::unique_ptr<Db::Recordset> openResult(const ProgramValues& values, const QString& statement, int options) {
  if (values.dialect() == Db::Dialect::SqlServer) {
    const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject);
    if (!connection || !*connection) throw Vb::VbError(Vb::ErrObjectNotSet);
    return ModConstSQLSVR::fncOpenRecordset(**connection, statement);
  }
  const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject);
  if (!database || !*database) throw Vb::VbError(Vb::ErrObjectNotSet);
  return (*database)->CreateDynaset(statement, options);
}

// Width (first five characters) or decimals (last two) of a digit specification.
qint32 digitPart(const QString& text) { return Vb::cLng(QVariant(text)); }

qint16 columnKind(const SelFldRec& item, qint16& format) {
  const qint16 p = item.intEeditPtn;
  const QString& type = item.strKType;
  if (item.intFldType != 0 || (p >= 1 && p <= 3)) {
    format = p;
    return 1;
  }
  if (p == 0) {
    format = 0;
    if (type == u"00" || type.isEmpty()) return 1;
    if (type == u"20" || type == u"21") return 2;
    if (type == u"22") return 3;
    return 0;
  }
  format = static_cast<qint16>(p - 3);
  return type == u"22" ? 3 : 2;
}

// The number, text and cause of whatever a procedure of the run caught.
void describe(std::exception_ptr error, int& number, QString& text, QString& detail) {
  try {
    std::rethrow_exception(error);
  } catch (const Vb::VbError& e) {
    number = e.number();
    text = e.description();
    detail = e.detail();
  } catch (const std::exception& e) {
    number = Vb::ErrInvalidCall;
    text = QString::fromLocal8Bit(e.what());
  } catch (...) {
    number = Vb::ErrInvalidCall;
    text = Vb::errorText(Vb::ErrInvalidCall);
  }
}

}  // namespace

KenRun::KenRun(ProgramValues& values) : Pv(values) {}

std::unique_ptr<KFieldCatalogue> catalogueOf(const ProgramValues& values) {
  if (const auto* connection = std::get_if<std::shared_ptr<Db::AdoConnection>>(&values.DbObject)) {
    return std::make_unique<KFieldCatalogueDb>(*connection);
  }
  if (const auto* database = std::get_if<std::shared_ptr<Db::OraDatabase>>(&values.DbObject)) {
    return std::make_unique<KFieldCatalogueDb>(*database);
  }
  throw Vb::VbError(Vb::ErrObjectNotSet);
}
KenRun::~KenRun() = default;

void reportError(const ProgramValues& values, QStringView name) {
  int number = 0;
  QString text;
  QString detail;
  describe(std::current_exception(), number, text, detail);
  ProgramErrorReporter(values).report(name.toString(), number, text, detail);
}

void logStatement(const ProgramValues& values, const QString& statement) {
  ModSub::LogWrite(values, QStringLiteral("SQL String:") + statement, QStringLiteral("MSG"));
}

void reportMessage(const ProgramValues& values, const QString& text) {
  if (values.RunMode == RunInteractive) reporterOf(values).critical(text);
  ModSub::LogRefusal(values, text, QStringLiteral("MSG"));
}

void reportNote(const ProgramValues& values, const QString& text) {
  if (values.RunMode == RunInteractive) reporterOf(values).information(text);
  ModSub::LogWrite(values, values.LogPrefix + text, QStringLiteral("MSG"));
}

void reportNoData(const ProgramValues& values) { reportMessage(values, kNoData.toString()); }

void noteEmptyCsv(const ProgramValues& values) {
  if (values.RunMode == RunInteractive) reporterOf(values).critical(kNoData.toString());
  ModSub::LogWrite(values, values.LogPrefix + kNoData.toString(), QStringLiteral("MSG"));
}

bool getKensu(ProgramValues& values, qint32& count) {
  count = 0;
  QString statement;
  try {
    const std::unique_ptr<KFieldCatalogue> catalogue = catalogueOf(values);
    statement = ModCrtSQL::crtCountSQL(SqlSource{values.Ptn, values.dialect().value_or(Db::Dialect::SqlServer), values.IniSumMode, *catalogue});
    const std::unique_ptr<Db::Recordset> set = openResult(values, statement, kCountOptions);
    count = Vb::cLng(set->Fields(0).Value());
    return true;
  } catch (...) {
    count = 0;
    reportError(values, kGetKensu);
    logStatement(values, statement);
    return false;
  }
}

void getKomokuInfo(KenRun& run) {
  static const clsCsvFormat csv;
  run.CaptionList.clear();
  run.Columns.clear();
  run.DspCnt = 0;
  run.GrpCnt = 0;
  const PtnData& ptn = run.Pv.Ptn;
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    const SelFldRec& item = ptn.SelFldTbl(i);
    if (item.intDspFlg != 1) continue;
    ++run.DspCnt;
    if (item.intGrpFlg == 1) ++run.GrpCnt;
    const QString caption = item.strDspNm.isEmpty() ? item.strKNmme : item.strDspNm;
    run.CaptionList << csv.FormatField(caption);
    qint16 format = 0;
    const qint16 kind = columnKind(item, format);
    if (kind == 2) {
      run.ColWidth(i) = 8;
      run.ColDecimals(i) = 0;
    } else if (kind == 3) {
      run.ColWidth(i) = 6;
      run.ColDecimals(i) = 0;
    } else {
      const QString digits = item.strKeta.isEmpty() ? item.strKKeta : item.strKeta;
      run.ColWidth(i) = digitPart(digits.left(5));
      run.ColDecimals(i) = digitPart(digits.right(2));
    }
    run.ColTrcFlg(i) = item.intTrcFlg;
    PreviewWork::ColumnAttributes column;
    column.Caption = caption;
    column.Kind = kind;
    column.Format = format;
    column.Align = item.intDspPos;
    column.Round = item.intTrcFlg;
    column.LfFlg = item.intLfFlg;
    run.Columns.push_back(column);
  }
}

bool getMeisai(KenRun& run, qint16& hasRows) {
  hasRows = 0;
  QString statement;
  try {
    const std::unique_ptr<KFieldCatalogue> catalogue = catalogueOf(run.Pv);
    statement = ModCrtSQL::crtSelectSQL(SqlSource{run.Pv.Ptn, run.Pv.dialect().value_or(Db::Dialect::SqlServer), run.Pv.IniSumMode,
                                                        *catalogue});
    run.RowItems.clear();
    run.RunResult = openResult(run.Pv, statement, kDetailOptions);
    hasRows = run.RunResult->Eof() ? 0 : -1;
    return true;
  } catch (...) {
    reportError(run.Pv, kGetMeisai);
    logStatement(run.Pv, statement);
    return false;
  }
}

void setFixColCount(KenRun& run) {
  run.HeadPos = 0;
  run.PageBrkPos = 0;
  const PtnData& ptn = run.Pv.Ptn;
  if ((ptn.PrnSet.lngOutFmt > 0 || ptn.PrnSet.lngNPage > 0) && ptn.SelFldCnt() > 0) {
    qint16 shown = 0;
    for (const SelFldRec& item : ptn.SelFldTbl) {
      if (item.intDspFlg != 1) continue;
      ++shown;
      if (item.lngSeq == ptn.PrnSet.lngOutFmt) run.HeadPos = shown;
      if (item.lngSeq == ptn.PrnSet.lngNPage) run.PageBrkPos = shown;
    }
  }
  run.FixColCnt = std::max(run.HeadPos, run.PageBrkPos);
}

bool preCrtCsv(KenRun& run, const QString& path, bool withCaption) {
  try {
    if (run.OutToPreview) {
      for (const char* table : {"WK_PRE_PARA", "WK_PRE_BREK", "WK_PRE_CND"}) {
        run.WorkDb->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
      }
      for (const char* table : {"WK_PRE_DATA", "WK_PRE_PAGE_DATA"}) {
        run.WorkDb->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table));
      }
      // The page columns of a line are the leading shown items.
      const qsizetype pageColumns = std::min(run.FixColCnt, run.DspCnt);
      for (const QString& statement : WorkDbSchema::lineTableStatements(run.DspCnt, pageColumns)) {
        run.WorkDb->Execute(statement);
      }
      // One transaction for the run's rows; what was written stays even when the loop fails.
      run.WorkDb->BeginTrans();
    } else {
      run.CsvFile = std::make_unique<CsvLineFile>(path);
      if (withCaption) run.CsvFile->writeLine(run.CaptionList.join(u','));
    }
    const bool done = preCrtData(run);
    if (run.OutToPreview) {
      releaseInserts(run);
      if (done) preCrtPara(run);
      run.WorkDb->CommitTrans();
    } else if (done) {
      run.CsvFile->commit();
      // The file stays as written; a character it holds as "?" is said, not hidden.
      if (const QString note = run.CsvFile->substitutionNote(); !note.isEmpty()) reportNote(run.Pv, note);
    }
    run.CsvFile.reset();
    return done;
  } catch (...) {
    reportError(run.Pv, kPreCrtCsv);
    run.CsvFile.reset();
    releaseInserts(run);
    if (run.OutToPreview && run.WorkDb && run.WorkDb->inTransaction()) {
      try {
        run.WorkDb->CommitTrans();
      } catch (const Vb::VbError&) {
        run.WorkDb->Rollback();
      }
    }
    return false;
  }
}

bool preCrtData(KenRun& run) {
  try {
    const PtnData& ptn = run.Pv.Ptn;
    const qint16 outKb = ptn.PrnSet.intOutKb;
    const bool totals = outKb != OutDetailsOnly && ptn.VSumCnt() > 0;
    if (totals) setBrkLevelPos(run);
    qint32 line = 0;
    qint32 row = 0;
    QStringList texts;
    while (!isEof(run)) {
      if (totals) chkBreak(run, line, row);
      if (outKb != OutTotalsOnly) {
        for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
          const SelFldRec& item = ptn.SelFldTbl(i);
          if (item.intDspFlg == 1) texts << valueText(item, currentText(run, i));
        }
        ++line;
        writeLine(run, line, texts, texts.mid(0, run.FixColCnt), false);
        // Written: the row's texts are let go before the next row is read.
        texts.clear();
      }
      moveNext(run);
      ++row;
    }
    if (totals) chkBreak(run, line, row);
    if (run.OutToPreview) writePendingLines(run);
    return true;
  } catch (...) {
    reportError(run.Pv, kPreCrtData);
    if (run.OutToPreview) {
      // The lines before the failure stay in the work tables. Writing them fails only as the run already has,
      // which is reported.
      try {
        writePendingLines(run);
      } catch (const Vb::VbError&) {
      }
    }
    return false;
  }
}

bool putCsvFile(ProgramValues& values, const QString& path, qint32 captionFlag) {
  KenRun run(values);
  run.OutToPreview = false;
  bool result = false;
  try {
    // The earlier file stays until the new one is whole: a run that fails leaves it as it was. One that cannot
    // be replaced is refused before the query runs.
    Os::refuseReplacing(path);
    // The calculated totals are evaluated by the program itself, so the CSV run needs no work database.
    getKomokuInfo(run);
    qint16 hasRows = 0;
    if (getMeisai(run, hasRows)) {
      if (hasRows == 0) {
        CsvLineFile empty(path);
        empty.commit();
        noteEmptyCsv(values);
        result = true;
      } else {
        result = preCrtCsv(run, path, captionFlag != 0);
      }
    }
  } catch (...) {
    reportError(values, kPutCsvFile);
    result = false;
  }
  try {
    closeResult(run);
  } catch (...) {
    // Closing a result set that failed half-way has nothing left to report.
  }
  return result;
}

bool isEof(const KenRun& run) { return run.RunResult->Eof(); }

void moveNext(KenRun& run) {
  ++run.RowStamp;
  run.RunResult->MoveNext();
}

const QVariant& getFieldValue(const KenRun& run, int i) {
  static const QVariant null = Vb::null();
  if (run.RunResult->Bof() || run.RunResult->Eof()) return null;
  return run.RunResult->Fields(i - 1).Value();
}

void closeResult(KenRun& run) {
  // What was read points into the result set.
  run.RowItems.clear();
  if (run.RunResult) run.RunResult->Close();
  run.RunResult.reset();
}

namespace {

// Reads item i of the current row.
const KenRun::ItemRead& loadItem(const KenRun& run, int i) {
  const auto items = static_cast<std::size_t>(run.Pv.Ptn.SelFldCnt());
  if (run.RowItems.size() != items) run.RowItems.assign(items, {});
  KenRun::ItemRead& item = run.RowItems[static_cast<std::size_t>(i - 1)];
  const QVariant& value = getFieldValue(run, i);
  item.value = &value;
  item.text = &item.own;
  // The kinds a result set holds most often take the short way to CStr's text; a number's text is written into
  // the buffer of the item's last one, which the line written from it has let go.
  if (Vb::isNullOrEmpty(value)) {
    item.own = QString();
  } else if (value.typeId() == QMetaType::QString) {
    item.text = static_cast<const QString*>(value.constData());
  } else if (value.typeId() == QMetaType::LongLong) {
    Vb::setCStr(item.own, *static_cast<const qint64*>(value.constData()));
  } else if (value.typeId() == QMetaType::Double) {
    Vb::setCStr(item.own, *static_cast<const double*>(value.constData()));
  } else {
    item.own = Vb::cStr(value);
  }
  item.row = run.RowStamp;
  return item;
}

// Item i of the current row, read once.
const KenRun::ItemRead& readItem(const KenRun& run, int i) {
  const auto k = static_cast<std::size_t>(i - 1);
  if (k < run.RowItems.size() && run.RowItems[k].row == run.RowStamp) return run.RowItems[k];
  return loadItem(run, i);
}

}  // namespace

const QVariant& currentValue(const KenRun& run, int i) { return *readItem(run, i).value; }

const QString& currentText(const KenRun& run, int i) { return *readItem(run, i).text; }

bool isNumText(const QVariant& value) { return !Vb::isNullOrEmpty(value) && isNumText(value, Vb::cStr(value)); }

bool isNumText(const QVariant& value, const QString& text) {
  if (Vb::isNullOrEmpty(value)) return false;
  // An integer's text is digits after at most one "-": a number without reading it.
  if (value.typeId() == QMetaType::LongLong) return true;
  // The characters first: they turn away names and codes before the general test.
  const int start = text.startsWith(u'-') ? 1 : 0;
  if (start == text.size()) return false;
  for (int k = start; k < text.size(); ++k) {
    const QChar c = text.at(k);
    if (c != u'.' && (c < u'0' || c > u'9')) return false;
  }
  // Doubles are numeric by their type, and so is a text of a few digits alone; other texts and other kinds need
  // the general test.
  const int type = value.typeId();
  const bool fewDigits = type == QMetaType::QString && text.size() - start <= 18 && !text.contains(u'.');
  return type == QMetaType::Double || fewDigits || Vb::isNumeric(value);
}

QString valueText(const SelFldRec& item, const QVariant& value) {
  return valueText(item, Vb::isNullOrEmpty(value) ? QString() : Vb::cStr(value));
}

QString valueText(const SelFldRec& item, const QString& text) {
  // The text first: nearly no value begins with a point, and then the item's type need not be compared.
  if (text.startsWith(u'.') && (item.strKType == u"00" || item.strKType.isEmpty())) return u'0' + text;
  return text;
}

}  // namespace ModGetKenData
