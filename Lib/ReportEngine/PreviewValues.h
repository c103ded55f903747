#pragma once
// The preview server's state: one set per server process, shared by every preview object it serves. The
// report engine (work database reader, report parameters, page plan, paper, column layout, formatting, page
// drawing, ruled lines, printing) reads and writes it; the server object copies its properties into it at the
// start of every job.
#include "Platform/Vb/VbCurrency.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace Common {
class cmfErrorProcess;
}

namespace Db {
class DesktopDb;
class Recordset;
}  // namespace Db

// The attributes of one displayed column (typColInfo); index 0 of gtypColInfo is never used.
struct typColInfo {
  QString strCaption;
  qint16 intKind = 0;     // 0 text, 1 number, 2 date (eight digits), 3 year and month (six digits)
  qint32 lngWidth = 0;    // characters of the value's integer part
  qint16 intFormat = 0;   // format kind of the value
  qint16 intAlign = 0;    // 0 right-aligned, 1 left-aligned
  qint16 intDecimal = 0;
  qint16 intRound = 0;    // 1 truncate, 2 round up, 3 half up (any other value rounds half up)
  qint16 intPosX = 0;     // anchor cell: left edge when left-aligned, right edge otherwise
  qint16 intLineNo = 0;   // line of the record, from 1
  qint16 intMaxLenB = 0;  // most bytes (code page 932) a value may show
  QString strTrailBlank;  // the blanks that end the caption, in their order
  qint16 intDispWidth = 0;
  qint16 intLfFlg = 0;    // 1: the column begins a new line of the record
};

// One entry of the page table: the SEQs of the page's first and last report lines.
struct typPagePoint {
  Vb::Currency curEndSeq;
  Vb::Currency curStartSeq;
};

// One text printed on every page: the title, a header or a footer text.
struct typTextItem {
  QString strText;
  qint16 intLineNo = 0;
  qint16 intAlign = 0;  // 0 right, 1 left, 2 centre
  qint16 intFontSize = 0;
};

// Server states (glngStatus).
enum PreviewStatus : qint32 { StatusIdle = 0, StatusBusy = 1, StatusStopped = 99 };

// The page table's last page.
inline constexpr qint32 MaxPages = 100000;

struct PreviewValues {
  PreviewValues();
  ~PreviewValues();
  PreviewValues(const PreviewValues&) = delete;
  PreviewValues& operator=(const PreviewValues&) = delete;

  // Server state and the job's settings, copied from the properties by PreviewInit.
  qint32 glngStatus = StatusIdle;
  bool gblnMdbOK = false;
  QString gstrParaFile;
  QString gstrDataFile;
  QString gstrBreakPosFile;
  QString gstrCndFile;
  QString gstrDataMFile;
  QString gstrMdbFile;
  qint16 gintOrientation = 0;  // 1 portrait, 2 landscape
  qint16 gintPaparSize = 0;    // 9 A4, 8 A3, 13 B5 (JIS), 12 B4 (JIS)
  QString gstrFontName;
  float gsngFontSize = 0;
  qint16 gintLeftMargin = 0;   // millimetres
  qint16 gintRightMargin = 0;
  qint16 gintTopMargin = 0;
  qint16 gintBottomMargin = 0;
  bool gblnTermLine = false;   // ruled lines are printed at all
  QString gstrUserID;
  qint16 gintPrnFlg = 0;
  qint16 gintOutSideFlg = 0;
  qint16 gintOutSideLine = 0;
  qint16 gintHorizonFlg = 0;
  qint16 gintHorizonLine = 0;
  qint16 gintVerticalFlg = 0;
  qint16 gintVerticalLine = 0;
  qint16 gintLineWide = 0;
  qint16 gintPrnRang = 0;
  qint32 glngStPage = 0;
  qint32 glngEnPage = 0;
  qint16 gintPrnCopies = 0;
  QString gstrPrinterName;
  qint16 gintZoom = 0;
  float gsngCharPerInch = 0;
  float gsngLinePerInch = 0;
  qint16 gintWidthUnit = 0;
  Vb::Currency gcurSepGap;
  QDateTime gvarOutDate;

  // The work database and the report lines of the page last read.
  std::unique_ptr<Db::DesktopDb> gdbWork;
  std::unique_ptr<Db::Recordset> grsPage;
  std::vector<QString> gstrHeadVal;  // 0 To gintHeadCnt
  std::vector<QString> gstrCndLine;  // 0 To gintCndCnt

  // Report parameters (row 1 of the parameter table) and the columns.
  QString gstrTitle;
  qint16 gintColCnt = 0;
  qint16 gintGrpCnt = 0;
  qint16 gintHeadCnt = 0;
  qint16 gintHeadTy = 0;
  qint16 gintPageBrkCnt = 0;
  qint16 gintTitlePos = 0;
  qint16 gintTitleFont = 0;
  QString gstrHeadL;
  QString gstrHeadC;
  QString gstrHeadR;
  QString gstrFootL;
  QString gstrFootC;
  QString gstrFootR;
  qint16 gintDateKind = 0;
  qint16 gintTimeKind = 0;
  qint16 gintCndPrint = 0;
  qint16 gintCndCnt = 0;
  std::vector<typColInfo> gtypColInfo;  // 0 To gintColCnt
  std::vector<QString> gstrGrpVal;      // 0 To gintGrpCnt

  // The page plan: entries 0 To MaxPages, allocated once.
  std::vector<typPagePoint> gtypPagePoint;
  qint32 glngPageCnt = 0;
  qint32 glngCurPage = 0;
  qint32 glngOutPage = 0;

  // Paper in character cells.
  qint16 gintPageLines = 0;
  qint16 gintPageCols = 0;
  Vb::Currency gcurTopMgn;
  Vb::Currency gcurLeftMgn;
  Vb::Currency gcurBottomMgn;
  Vb::Currency gcurRightMgn;

  // The column layout.
  Vb::Currency gcurRecLines;
  Vb::Currency gcurRightEnd;
  Vb::Currency gcurLeftEnd;
  Vb::Currency gcurLastBottom;
  qint16 gintPage1Rows = 0;
  qint16 gintPageRows = 0;
  qint16 gintNoFit = 0;
  typTextItem gtypTitleItem;
  typTextItem gtypHeadLItem;
  typTextItem gtypHeadCItem;
  typTextItem gtypHeadRItem;
  typTextItem gtypFootLItem;
  typTextItem gtypFootCItem;
  typTextItem gtypFootRItem;

  // Output date and time texts of the page being drawn.
  QString gstrOutDate;
  QString gstrOutTime;

  // The subtotal lines and the blank lines after them, by SEQ, ascending.
  std::vector<qint32> glngBrkSeq;

  // The drawing surfaces: the printer page of a print job (surface flag 0) and the preview paper (any other
  // flag). Each is set by whoever owns the painter for as long as it draws.
  QPainter* Printer = nullptr;
  QPainter* PicturePapar = nullptr;
  // The print job under way, for its page breaks.
  QPrinter* PrintJob = nullptr;
  // Told true as a print starts and false as it ends, however it ends: meanwhile the server shows that it
  // prints and takes no input for its windows.
  std::function<void(bool printing)> Printing;
  // Called after each printed page with how many of the pages the print puts on paper (its range, once for each
  // copy) are done: a long print must not keep the server from answering its callers.
  std::function<void(qint32 printed, qint32 toPrint)> PagePrinted;
  // The preview paper at 100 %, in twips, for the paper code and orientation last sized (set_papar).
  qint32 glngPicWidth = 0;
  qint32 glngPicHeight = 0;

  // The error reporter of the server, made on first use and kept for the life of the process.
  std::unique_ptr<Common::cmfErrorProcess> ErrorProcess;
};
