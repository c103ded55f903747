#pragma once
// Shared helpers of the main program: captions of codes, SQL quoting, and the upkeep of vertical totals as
// the search screen's field grid shows them.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include <QList>
#include <QString>
#include <QStringList>

// The cells of one row of the search screen's field grid that the helpers read.
struct KomokuRow {
  QString dspNm;                   // column 1: display name
  QString seq;                     // column 27: sequence number (lngSeq)
  QString kType2;                  // column 32: copy of the catalogue type code K_TYPE
  qint16 fldType = 0;              // column 38: 1 = calculated field
  QString kType;                   // column 43: type code (strKType)
  FixedArray<QString, 10> vsumNo;  // slot k: hidden column of total column 7 + k, the total number shown there
};

struct ProgramValues;

namespace ModFnc {

// Total columns of the field grid; the vertical-total level of column c is c - 7.
inline constexpr int FirstTotalColumn = 8;
inline constexpr int LastTotalColumn = 17;

// 0 "数値"; 10, 11, 12 "文字"; 20, 21 "日付"; any other code "その他".
QString GetTypeName(qint16 typeCode);
// 1, 2, 3 "合計"; 5 "平均"; 6 "件数"; 7 "計算式"; any other kind "".
QString GetSumKindName(qint16 sumKind);
// NULL for the empty text, else the text as a literal of the store's dialect (StoreDb::quotedOrNull).
QString SqlQuote(const StoreContext& store, const QString& text);
// The text up to its first NUL.
QString TrimNull(const QString& text);
// The first value of "select count(*) from " + fromAndWhere as a 16-bit count; 0 when the query gives no
// result. A run-time error (a count above 32767 included) is logged and shown in every run mode, and gives 0.
qint16 DATA_COUNT(ProgramValues& values, const QString& fromAndWhere);
// True when printerName, the default printer's device name as ModWinAPI::cmGetPrinterName gives it, is not
// empty; otherwise says so (a box in interactive use, an ERR record always) and returns false. The caller reads
// the name, as only the screen side of the program reaches the printers.
bool fncGetDefaultPrinter(ProgramValues& values, const QString& printerName);
// True when text is not empty and contains searched anywhere.
bool InStrFound(const QString& searched, const QString& text);

// The index (1..VSumCnt) of the first total numbered vsumNo; 0 for the number 0 or when none has it.
qint16 GetVsumIndex(const RecTable<VSumRec>& vsum, qint32 vsumNo);
// Removes total index; the later totals move up. An index outside 1..VSumCnt throws VbError 9.
void DelVsumRec(RecTable<VSumRec>& vsum, int index);

// The expression of the calculated total shown in total column c of the row; "0" when there is none.
QString GetVsumCalExp(const RecTable<VSumRec>& vsum, int totalColumn, const KomokuRow& row);
// True when another row's calculated total, in any total column, refers to the field of row r (1-based).
bool IsKomokuInCalExp(const RecTable<VSumRec>& vsum, const QList<KomokuRow>& rows, int r);
// True when another row's calculated total in total column c refers to the field of row r (1-based).
bool IsKomokuInVsumExp(const RecTable<VSumRec>& vsum, int totalColumn, const QList<KomokuRow>& rows, int r);

// True when the "(" in the cells of the opening column equal the ")" in the cells of the closing column.
bool ChkParenBalance(const QStringList& openCells, const QStringList& closeCells);

}  // namespace ModFnc
