#include "ReportEngine/Printing.h"

#include "ReportEngine/ColumnLayout.h"
#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/PageSurface.h"
#include "ReportEngine/PreviewInit.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/SettingParameter.h"
#include "ReportEngine/mod_F_Const.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "ReportEngine/mod_Pindle_Sub.h"
#include "Platform/Db/Recordset.h"
#include "Platform/Fonts/FontNames.h"
#include "Platform/Print/Printers.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <QPageSize>
#include <QPainter>
#include <QScopeGuard>
#include <QPrinter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QPageLayout::Orientation pageOrientation(qint16 orientation) {
  switch (orientation) {
    case 1: return QPageLayout::Portrait;
    case 2: return QPageLayout::Landscape;
    default: throw Vb::VbError(Vb::ErrInvalidProperty);
  }
}

// Lays the columns out and plans the pages. False when either reported an error (the server is then idle);
// a plan longer than the page table is an error of its own, never a partial print.
bool layOutAndPlan(PreviewValues& pv) {
  if (pv.gintHeadTy != 0)
    mod_Func_Sub::PreviewMt_Proc(pv);
  else
    mod_Func_Sub::Preview_Proc(pv);
  mod_F_Const::subPagePointSet(pv);
  if (pv.glngStatus == StatusIdle) return false;
  if (pv.glngPageCnt > MaxPages) throw Vb::VbError(Vb::ErrSubscript);
  return true;
}

// The printer of gstrPrinterName when one has that name, else the current one; the job is listed under the title.
std::unique_ptr<QPrinter> currentPrinter(PreviewValues& pv) {
  if (!pv.gstrPrinterName.isEmpty()) mod_Pindle_Sub::gfncSetPrinter(pv, pv.gstrPrinterName);
  auto printer = Print::makePrinter(mod_Pindle_Sub::currentPrinterName(), pv.gstrTitle);
  if (!printer) throw Vb::VbError(Vb::ErrPrinter);
  return printer;
}

// The printer page is the server's printer surface, at zoom 100, while a job draws; afterwards the surface is
// gone and the zoom is the one the preview had.
class PrintSession {
 public:
  PrintSession(PreviewValues& pv, QPainter& painter, QPrinter& printer) : m_pv(pv), m_zoom(pv.gintZoom) {
    pv.Printer = &painter;
    pv.PrintJob = &printer;
    pv.gintZoom = 100;
  }
  ~PrintSession() {
    m_pv.Printer = nullptr;
    m_pv.PrintJob = nullptr;
    m_pv.gintZoom = m_zoom;
  }
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

 private:
  PreviewValues& m_pv;
  qint16 m_zoom;
};

void newSheet(QPrinter& printer) {
  if (!printer.newPage()) throw Vb::VbError(Vb::ErrPrinter);
}

}  // namespace

namespace mod_PageSetFncSub {

QPageSize::PageSizeId pageSizeId(qint16 paperCode) {
  switch (paperCode) {
    case 8: return QPageSize::A3;
    case 9: return QPageSize::A4;
    case 12: return QPageSize::JisB4;
    case 13: return QPageSize::JisB5;
    default: throw Vb::VbError(Vb::ErrInvalidProperty);
  }
}

void clampPrintRange(qint32 pageCount, qint32& firstPage, qint32& lastPage) {
  if (firstPage >= pageCount) firstPage = lastPage = pageCount;
  if (lastPage >= pageCount) lastPage = pageCount;
}

bool printPages(PreviewValues& pv, QPrinter& printer, qint32 firstPage, qint32 lastPage, qint16 copies) {
  printer.setPageSize(QPageSize(mod_PageSetFncSub::pageSizeId(pv.gintPaparSize)));
  printer.setPageOrientation(pageOrientation(pv.gintOrientation));
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) throw Vb::VbError(Vb::ErrPrinter);
  PrintSession session(pv, painter, printer);
  if (pv.Printing) pv.Printing(true);
  const auto printed = qScopeGuard([&pv] {
    if (pv.Printing) pv.Printing(false);
  });

  // One blank in the printer's own font opens the document, so that a range without pages still gives a sheet.
  QFont font(Fonts::familyFor(u"ＭＳ Ｐゴシック"_s));
  font.setPointSizeF(10);
  painter.setFont(font);
  PageSurface::drawTextAt(painter, {0, 0}, u" "_s);
  font.setFamily(Fonts::familyFor(pv.gstrFontName));
  font.setPointSizeF(Vb::cInt(double(pv.gsngFontSize)));
  painter.setFont(font);

  const qint32 toPrint = firstPage <= lastPage ? (lastPage - firstPage + 1) * qint32(copies) : 0;
  qint32 done = 0;
  for (int copy = 1; copy <= copies; ++copy) {
    if (copy > 1 && firstPage <= lastPage) newSheet(printer);
    pv.glngOutPage = 0;
    for (qint32 page = firstPage; page <= lastPage; ++page) {
      if (!mod_MDB_Fnc::fncPageDataSet(pv, page)) {
        printer.abort();
        return false;
      }
      pv.glngOutPage = page;
      mod_Func_Sub::drawReportPage(pv, 0);
      if (page != lastPage) newSheet(printer);
      ++done;
      if (pv.PagePrinted) pv.PagePrinted(done, toPrint);
    }
  }
  // A document the printer could not take whole (the PDF printer's disk full, say) is an error, never a print.
  if (!Print::endDocument(painter, printer)) throw Vb::VbError(Vb::ErrPrinter);
  return true;
}

void Print_Proc(PreviewValues& pv, qint32& firstPage, qint32& lastPage, qint16 copies) {
  try {
    // Busy while printing, so that an error reported on the way (which turns the server idle) is seen here.
    pv.glngStatus = StatusBusy;
    mod_Func_Sub::Setting_Parameter(pv);
    if (!layOutAndPlan(pv)) return;
    const auto printer = currentPrinter(pv);
    clampPrintRange(pv.glngPageCnt, firstPage, lastPage);
    if (!printPages(pv, *printer, firstPage, lastPage, copies)) return;
    pv.grsPage.reset();
    pv.glngStatus = StatusIdle;
  } catch (const Vb::VbError& error) {
    serverError(pv, error, u"mod_PageSetFncSub  Print_Proc"_s);
  }
}

}  // namespace mod_PageSetFncSub

namespace clsPreviewCore {

void PreviewPrint(PreviewValues& pv, const PreviewProperties& properties) {
  // However the job ends, the client hears WiatReady again and the work database is released.
  struct JobEnd {
    PreviewValues& pv;
    ~JobEnd() {
      mod_MDB_Fnc::closeWorkDb(pv);
      pv.glngStatus = StatusIdle;
    }
  } jobEnd{pv};

  PreviewInit(pv, properties);
  if (!pv.gblnMdbOK) return;
  if (!mod_Func_Sub::fncPageFitChk(pv, 0)) return;
  if (!layOutAndPlan(pv)) return;
  const auto printer = currentPrinter(pv);
  qint32 firstPage = 1;
  qint32 lastPage = pv.glngPageCnt;
  if (pv.gintPrnRang != 0) {
    firstPage = std::min(pv.glngStPage, pv.glngPageCnt);
    lastPage = std::min(pv.glngEnPage, pv.glngPageCnt);
  }
  // Without a window the print's zoom stays: the client reads it back with Reset_Propaty.
  pv.gintZoom = 100;
  mod_PageSetFncSub::printPages(pv, *printer, firstPage, lastPage, pv.gintPrnCopies);
}

}  // namespace clsPreviewCore
