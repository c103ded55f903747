#include "romo2/run/ModGetKenData.h"

#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbConvert.h"
#include "PreviewClient/clsPreview.h"

namespace ModGetKenData {

clsPreview& previewServer(ProgramValues& values) {
  if (!values.PreviewSvr) values.PreviewSvr = std::make_shared<clsPreview>();
  return *values.PreviewSvr;
}

namespace {

// Hands the work database, its tables and the title's print settings to the preview server, in this order,
// and asks for the page settings dialog or the preview window.
void handOver(ProgramValues& values) {
  const PrnRec& prn = values.Ptn.PrnSet;
  clsPreview& server = previewServer(values);
  server.setMdbFile(values.WorkDbPath);
  server.setDataFile(QStringLiteral("WK_PRE_DATA"));
  server.setParaFile(QStringLiteral("WK_PRE_PARA"));
  server.setBreakPosFile(QStringLiteral("WK_PRE_BREK"));
  server.setDataMFile(QStringLiteral("WK_PRE_PAGE_DATA"));
  server.setCndFile(QStringLiteral("WK_PRE_CND"));
  server.setPaparSize(prn.intPaperSize);
  server.setORIENTATION(prn.intOrientation);
  server.setFontName(prn.strFontNm);
  server.setFontSize(prn.intFontSize);
  // The margins are held in 32 bits; all but the bottom one pass as 16-bit values.
  server.setTopMargin(Vb::cInt(QVariant(prn.lngMarginT)));
  server.setBottomMargin(prn.lngMarginB);
  server.setLeftMargin(Vb::cInt(QVariant(prn.lngMarginL)));
  server.setRightMargin(Vb::cInt(QVariant(prn.lngMarginR)));
  server.setPrinterName(prn.strPrnNm);
  server.setTermLine(prn.intLineTerm != 0);
  server.setZoom(prn.intZoom);
  server.setPrnFlg(prn.intPrnFlg);
  server.setOutSideFlg(prn.intOutsideFlg);
  server.setOutSideLine(prn.intOutsideLine);
  server.setHorizonFlg(prn.intHorizonFlg);
  server.setHorizonLine(prn.intHorizonLine);
  server.setVerticalFlg(prn.intVerticalFlg);
  server.setVerticalLine(prn.intVerticalLine);
  server.setLineWide(prn.intLineWide);
  server.setPrnRang(prn.intPrnRang);
  server.setStPage(prn.intStPage);
  server.setEnPage(prn.intEnPage);
  server.setPrnCopies(prn.intPrnCopies);
  if (values.RunMode == RunInteractive || values.RunMode == RunBatchPageSet) {
    server.PageSet();
  } else {
    server.PreviewDsp();
  }
}

}  // namespace

bool dspPreview(ProgramValues& values) {
  KenRun run(values);
  run.OutToPreview = true;
  bool result = false;
  try {
    run.WorkDb = std::make_unique<Db::DesktopDb>(values.WorkDbPath, Db::DesktopDb::Mode::ReadWrite);
    // The work database is this run's private copy of the template, removed when the program ends.
    run.WorkDb->UseAsScratch();
    getKomokuInfo(run);
    qint16 hasRows = 0;
    if (getMeisai(run, hasRows)) {
      if (hasRows == 0) {
        reportNoData(values);
      } else {
        // The server starts while the work tables are written.
        clsPreview::startServer();
        setFixColCount(run);
        if (preCrtCsv(run, QString(), false) && preCrtCndDate(run)) {
          // The server reads the file only once this process has let go of it.
          closeResult(run);
          run.WorkDb.reset();
          handOver(values);
          result = true;
        }
      }
    }
  } catch (...) {
    reportError(values, kDspPreview);
    result = false;
  }
  try {
    closeResult(run);
  } catch (...) {
    // Closing a result set that failed half-way has nothing left to report.
  }
  run.WorkDb.reset();
  return result;
}

}  // namespace ModGetKenData
