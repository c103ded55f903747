#pragma once
// The search run of the title in memory: the row count, and the detail run that reads the full result once and
// writes every report line (details, control-break totals, blank lines) into the preview work tables or a
// result CSV file.
#include "romo2/base/ProgramValues.h"
#include "TitleStore/PtnData.h"
#include "PreviewWork/ReportParameters.h"
#include "Platform/Vb/VbDecimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

namespace Db {
class DesktopDb;
class DesktopStatement;
class Recordset;
}  // namespace Db

class CsvLineFile;
class KFieldCatalogue;
class clsPreview;

namespace ModGetKenData {

// Report forms (PrnSet.intOutKb).
enum OutKind : qint16 { OutDetailsAndTotals = 0, OutTotalsOnly = 1, OutDetailsOnly = 2 };

// Rounding kinds of a value entering a total (intTrcFlg).
enum TrcKind : qint16 { TrcNone = 0, TrcTruncate = 1, TrcRoundUp = 2, TrcHalfUp = 3 };

// One accumulator: a number, or Null once a Null entered it under IniSumMode 1.
struct TotalValue {
  Vb::Decimal value;
  bool isNull = false;
};

// The totals of one item at every level. A value is added once, to the sum of the run; a level's total is that
// sum less the sum when the level last broke, so a row costs one addition whatever the number of levels, and
// the levels need not nest.
struct ItemTotals {
  Vb::Decimal sum;
  qint64 nulls = 0;  // values that made the totals Null (IniSumMode 1)
  std::array<Vb::Decimal, 11> sumAtBreak{};
  std::array<qint64, 11> nullsAtBreak{};

  void add(const Vb::Decimal& x) { sum += x; }
  void addNull() { ++nulls; }
  TotalValue at(std::size_t level) const { return {sum - sumAtBreak[level], nulls > nullsAtBreak[level]}; }
  void restart(std::size_t level) {
    sumAtBreak[level] = sum;
    nullsAtBreak[level] = nulls;
  }
};

// The inserts of the lines of one work table, compiled on the run's first line of that width: one line, and a
// batch of BatchLines lines. Lines wait in Pending until a batch is full or the loop ends.
struct WorkInsert {
  static constexpr qsizetype BatchLines = 16;
  std::unique_ptr<Db::DesktopStatement> Statement;
  std::unique_ptr<Db::DesktopStatement> Batch;
  qsizetype Columns = -1;
  std::vector<qint64> PendingLines;
  std::vector<QStringList> PendingTexts;
};

// The values of one detail run, from its start to its end. A new run starts from a fresh object, so nothing
// of an earlier run (widths, decimals or rounding of items that are not shown) leaks into the next.
struct KenRun {
  explicit KenRun(ProgramValues& values);
  ~KenRun();
  KenRun(const KenRun&) = delete;
  KenRun& operator=(const KenRun&) = delete;

  ProgramValues& Pv;
  bool OutToPreview = false;
  std::unique_ptr<Db::DesktopDb> WorkDb;
  std::unique_ptr<Db::Recordset> RunResult;
  std::unique_ptr<CsvLineFile> CsvFile;
  QStringList CsvFields;  // the fields of the line being built, kept to reuse their memory
  // The work tables' inserts, let go of with the work database at the end of the loop.
  WorkInsert DataInsert;
  WorkInsert BreakInsert;
  WorkInsert PageInsert;

  qint16 DspCnt = 0;
  qint16 GrpCnt = 0;
  qint16 HeadPos = 0;
  qint16 PageBrkPos = 0;
  qint16 FixColCnt = 0;
  // One entry per shown item, in item order: the captions of the CSV caption line (the formatter's fields), and
  // the column attributes of the preview, whose widths and decimals preCrtPara takes from ColWidth and
  // ColDecimals after the totals have widened them.
  QStringList CaptionList;
  std::vector<PreviewWork::ColumnAttributes> Columns;
  FixedArray<qint32, 500> ColWidth;
  FixedArray<qint32, 500> ColDecimals;
  FixedArray<qint16, 500> ColTrcFlg;

  // Control breaks and totals.
  FixedArray<qint16, 10> BrkPos{-1};
  std::vector<ItemTotals> TotalVal;  // [item - 1]
  std::array<qint32, 11> TotalCnt{};
  std::vector<QString> PrevVal;  // [item - 1]
  // What the totals read, so that a row costs no work whose result nobody reads: the items whose sums a total
  // shows, and how many leading items' previous values are compared or shown.
  std::vector<bool> SumItem;  // [item - 1]
  int PrevCnt = 0;

  // The current row: each item is read from the result set when first asked for, so an item nobody shows,
  // compares or adds up is never converted. The value is the result set's own, valid while it stays on the row;
  // so is the text of a text value, while any other text is CStr's, kept in the item's own buffer.
  struct ItemRead {
    const QVariant* value = nullptr;
    const QString* text = nullptr;
    QString own;
    quint64 row = 0;  // the row it was last read for, counted by RowStamp
  };
  mutable std::vector<ItemRead> RowItems;
  quint64 RowStamp = 1;
};

// The name texts of the error records.
inline constexpr QStringView kGetKensu = u"ModGetKenData getKensu";
inline constexpr QStringView kGetMeisai = u"ModGetKenData getMeisai";
inline constexpr QStringView kPreCrtCsv = u"ModGetKenData preCrtCsv";
inline constexpr QStringView kPreCrtData = u"ModGetKenData preCrtData";
inline constexpr QStringView kPutCsvFile = u"ModGetKenData putCsvFile";
inline constexpr QStringView kPreCrtCndDate = u"ModGetKenData preCrtCndDate";
inline constexpr QStringView kPreCrtCalExp = u"ModGetKenData preCrtCalExp";
inline constexpr QStringView kDspPreview = u"ModGetKenData dspPreview";
inline constexpr QStringView kNoData = u"検索データはありません。";

// The field catalogue of the open database. Throws Vb::VbError 91 when no database is open.
std::unique_ptr<KFieldCatalogue> catalogueOf(const ProgramValues& values);

// Counts the rows of the title; count is 0 on failure.
bool getKensu(ProgramValues& values, qint32& count);

// The column attributes of the shown items.
void getKomokuInfo(KenRun& run);
// Runs the full SELECT into RunResult; hasRows is -1 when it holds a row, else 0.
bool getMeisai(KenRun& run, qint16& hasRows);
// HeadPos, PageBrkPos and FixColCnt for the preview.
void setFixColCount(KenRun& run);
// Prepares the target (the preview tables, or the CSV file at path), runs the row loop and finishes the target.
bool preCrtCsv(KenRun& run, const QString& path, bool withCaption);
// The row loop.
bool preCrtData(KenRun& run);

// Writes the result CSV file; captionFlag -1 with the caption line, 0 without. The file appears at path only
// once it is complete: it is written beside it under a temporary name and renamed at the end, so a failed run
// leaves the earlier file at path, its bytes and mode, as it was. A file that cannot be replaced (held, a
// folder, read-only) is refused before the query runs.
bool putCsvFile(ProgramValues& values, const QString& path, qint32 captionFlag);

// The process's preview server object, made on first use and kept for the life of the process. Throws
// Vb::VbError 429 when the server cannot be started.
clsPreview& previewServer(ProgramValues& values);

// Runs the title into the work tables and hands them to the preview server: its page settings dialog in
// interactive use and for a batch "PT" run, its preview window for a batch "P" run. True when the server was
// asked to open it; false when the result was empty or anything failed.
bool dspPreview(ProgramValues& values);

// Result access.
bool isEof(const KenRun& run);
void moveNext(KenRun& run);
void closeResult(KenRun& run);
// Result field i (1-based) of the current row, the result set's own, valid while it stays on the row; Null at
// BOF or EOF.
const QVariant& getFieldValue(const KenRun& run, int i);
// The value of item i in the current row and its text (Null as ""), read once per row.
const QVariant& currentValue(const KenRun& run, int i);
const QString& currentText(const KenRun& run, int i);
// True when the value is numeric and its text is digits and points after at most one leading "-".
bool isNumText(const QVariant& value);
// The same for a value whose text (Vb::cStr) is already at hand.
bool isNumText(const QVariant& value, const QString& text);
// The text of a value of item i in a line: "" for Null; a number text beginning with "." gets a "0" in front.
QString valueText(const SelFldRec& item, const QVariant& value);
// The same from the value's text (Null as "").
QString valueText(const SelFldRec& item, const QString& text);

// Work tables.
void preCrtPara(KenRun& run);
// The conditions preCrtCndDate prints: none when the title has none or prints none, else those marked.
std::vector<const CndRec*> printedConditions(const PtnData& ptn);
bool preCrtCndDate(KenRun& run);
QString getKomokuName(const PtnData& ptn, qint32 itemNo);
// Writes one report line to the target: the preview tables, or a line of the CSV file. breakLine marks total
// lines and the blank lines after them.
void writeLine(KenRun& run, qint32 line, const QStringList& texts, const QStringList& pageTexts, bool breakLine);
// Writes the lines still waiting in the work tables' inserts, in line order. Throws what the work database
// throws; the lines before the one that failed are written.
void writePendingLines(KenRun& run);
// Lets go of the work tables' inserts, so that nothing but the work database object holds the file open.
void releaseInserts(KenRun& run);

// Control breaks and totals.
void setBrkLevelPos(KenRun& run);
void chkBreak(KenRun& run, qint32& line, qint32 row);
bool isBreak(const KenRun& run, int level);
void saveBrkValues(KenRun& run);
void addTotals(KenRun& run);
void putBrkLine(KenRun& run, int level, qint32& line, bool end);
void getTotalValue(KenRun& run, int i, int level, qint16 vsumNo, std::vector<QString>& values,
                   std::vector<QString>& titles);
void preCrtCalExp(KenRun& run, int i, qint16 vsumNo, std::vector<QString>& values);
// The value of a calculated total: its expression with each item reference worth the value text already placed
// for that item on the line, 0 for an item the title lacks. Throws Vb::VbError 5 for an expression outside the
// formula grammar or a reference to an item without a value text, 11 for a division by zero.
Vb::Decimal setCalExpValues(const PtnData& ptn, const QString& expression, const std::vector<QString>& values);
int getKomokuPos(const PtnData& ptn, qint32 seq);

// x rounded to decimals places by the rounding kind; exact in decimal.
Vb::Decimal roundValue(const Vb::Decimal& x, int decimals, qint16 kind);
// The text of a total: exact up to 15 significant digits, else 15 significant digits as CStr writes a double.
QString totalText(const Vb::Decimal& value);

// Handles the error being caught as every procedure of the run does: the critical message of the name and the
// error's text in interactive use, and the ERR record. Call it inside a catch block.
void reportError(const ProgramValues& values, QStringView name);
// The MSG record of the statement that failed.
void logStatement(const ProgramValues& values, const QString& statement);
// The critical message (interactive use only) and the MSG record of a message that refuses the run; a run without a
// screen also says it on standard error, for the program or script that started it.
void reportMessage(const ProgramValues& values, const QString& text);
// The information message (interactive use only) and the MSG record of a note on output that was made.
void reportNote(const ProgramValues& values, const QString& text);
// reportMessage for an empty result of a preview or print, which refuses the run.
void reportNoData(const ProgramValues& values);
// The critical message (interactive use only) and the MSG record of an empty result of a CSV output: the empty file
// is written and the run succeeds, so nothing goes to standard error, which scripts and cron read as trouble.
void noteEmptyCsv(const ProgramValues& values);

}  // namespace ModGetKenData
