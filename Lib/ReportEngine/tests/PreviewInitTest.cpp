// The start of a job: the properties into the server state, the metrics of the body font, the rule offset,
// the printer and the zoom; and the settings back into the properties.
#include "ReportEngine/PreviewInit.h"

#include "ReportEngine/mod_Pindle_Sub.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/VbErrorNumber.h"
#include "TestSupport/WorkDbFixture.h"

#include <gtest/gtest.h>

namespace PreviewInitTest {

using namespace clsPreviewCore;

// One row of the metrics table: body font size and rule flags in, expected characters and lines
// per inch, width unit and rule gap out.
struct MetricsCase {
  qint16 fontSize;
  bool termLine;
  qint16 verticalFlg;
  float charPerInch, linePerInch;
  qint16 widthUnit;
  const char* sepGap;
};

// The rule gap is non-zero only where gblnTermLine is set and gintVerticalFlg is non-zero. For 10
// and 12 pt, that gap also lowers the lines per inch by one (7 to 6, 6 to 5).
TEST(PreviewInitTest, MetricsAndRuleOffsetByBodyFont) {
  const MetricsCase cases[] = {
      {6, false, 0, 17, 8, 5, "0"},     {6, true, 1, 17, 8, 5, "0.125"},  {8, true, 1, 13, 7, 5, "0.1429"},
      {10, true, 0, 11, 7, 5, "0"},     {10, false, 1, 11, 7, 5, "0"},    {10, true, 1, 11, 6, 5, "0.0833"},
      {11, true, 2, 10, 5, 6, "0.1"},   {12, true, 1, 10, 5, 8, "0.1"},   {12, false, 0, 10, 6, 8, "0"},
      {9, false, 0, 10, 6, 3, "0"},     {9, true, 1, 10, 6, 3, "0.1667"},
  };
  for (const MetricsCase& c : cases) {
    PreviewValues pv;
    // The 9 pt rows show this: they expect the preset 3 to survive.
    pv.gintWidthUnit = 3;  // a size outside the table keeps it
    pv.gsngFontSize = c.fontSize;
    pv.gblnTermLine = c.termLine;
    pv.gintVerticalFlg = c.verticalFlg;
    // setFontMetrics runs before setRuleGap, since the gap cases expect the metrics already set
    // for the size.
    setFontMetrics(pv, c.fontSize);
    setRuleGap(pv);
    const std::string name = std::to_string(c.fontSize) + " pt, rules " + std::to_string(c.termLine) + "/" +
                             std::to_string(c.verticalFlg);
    EXPECT_EQ(pv.gsngCharPerInch, c.charPerInch) << name;
    EXPECT_EQ(pv.gsngLinePerInch, c.linePerInch) << name;
    EXPECT_EQ(pv.gintWidthUnit, c.widthUnit) << name;
    // Compared through the text form, so values such as "0.1429" match exactly without a float
    // tolerance.
    EXPECT_EQ(pv.gcurSepGap.toString(), QString::fromLatin1(c.sepGap)) << name;
  }
}

class PreviewInitJob : public testing::Test {
 protected:
  // One report line, so the work database the job opens holds data.
  PreviewInitJob() { work.addLine({QStringLiteral("山田")}); }

  ScriptedMessageService messages;
  WorkDbFixture work;
  PreviewValues pv;
};

TEST_F(PreviewInitJob, CopiesThePropertiesAndPreparesThePaper) {
  PreviewProperties p = work.properties();
  p.TermLine = true;
  p.VerticalFlg = 1;
  p.UserID = QStringLiteral("USER1");
  p.PrnRang = 1;
  p.StPage = 5;
  p.EnPage = 9;
  p.PrnCopies = 2;
  // Taken before the call, so gvarOutDate can be checked to be at or after it.
  const QDateTime before = QDateTime::currentDateTime();
  PreviewInit(pv, p);
  EXPECT_EQ(pv.glngStatus, StatusBusy);
  EXPECT_TRUE(pv.gblnMdbOK);
  ASSERT_TRUE(pv.gdbWork);
  EXPECT_EQ(pv.gstrMdbFile, work.path());
  EXPECT_EQ(pv.gstrDataMFile, u"WK_PRE_PAGE_DATA");
  EXPECT_EQ(pv.gstrCndFile, u"WK_PRE_CND");
  EXPECT_EQ(pv.gstrPrinterName, u"PDF");
  EXPECT_EQ(pv.gintZoom, 100);
  EXPECT_EQ(pv.gsngCharPerInch, 11);
  EXPECT_EQ(pv.gsngLinePerInch, 6);
  EXPECT_EQ(pv.gcurSepGap.toString(), u"0.0833");
  // A4 portrait, 10 mm margins, 11 characters and 6 lines per inch.
  EXPECT_EQ(pv.gintPageCols, 81);
  EXPECT_EQ(pv.gintPageLines, 64);
  EXPECT_EQ(pv.gstrUserID, u"USER1");
  EXPECT_EQ(pv.gintPrnRang, 1);
  EXPECT_EQ(pv.glngStPage, 5);
  EXPECT_EQ(pv.glngEnPage, 9);
  EXPECT_EQ(pv.gintPrnCopies, 2);
  // The output date is stamped during the call.
  EXPECT_GE(pv.gvarOutDate, before);
  // A good job shows no message.
  EXPECT_TRUE(messages.messages().isEmpty());

  // A later job of the same process without horizontal rules has no rule offset.
  p.VerticalFlg = 0;
  // The same pv is reused: the rule gap and lines per inch are recomputed rather than kept from
  // the first job.
  PreviewInit(pv, p);
  EXPECT_EQ(pv.gcurSepGap.toString(), u"0");
  EXPECT_EQ(pv.gsngLinePerInch, 7);
}

TEST_F(PreviewInitJob, PrinterAndZoom) {
  PreviewProperties p = work.properties();
  p.PrinterName = QStringLiteral("どこかのプリンタ");
  // Zoom 0 is expected to come out as 80.
  p.Zoom = 0;
  PreviewInit(pv, p);
  EXPECT_EQ(pv.gstrPrinterName, u"どこかのプリンタ");
  EXPECT_EQ(pv.gintZoom, 80);

  // The printer of the process stands in for a blank name and whenever PrnFlg asks for it.
  for (const QString& name : {QString(), QStringLiteral("  ")}) {
    p.PrinterName = name;
    PreviewInit(pv, p);
    // An empty or all-space name both give the process's current printer.
    EXPECT_EQ(pv.gstrPrinterName, mod_Pindle_Sub::currentPrinterName());
  }
  p.PrinterName = QStringLiteral("どこかのプリンタ");
  // PrnFlg 1 overrides even a named printer, while a non-zero zoom is taken as given.
  p.PrnFlg = 1;
  p.Zoom = 120;
  PreviewInit(pv, p);
  EXPECT_EQ(pv.gstrPrinterName, mod_Pindle_Sub::currentPrinterName());
  EXPECT_EQ(pv.gintZoom, 120);

  PreviewProperties back;
  // Reading the settings back yields the printer actually chosen and the zoom in use, not the
  // names passed in.
  Reset_Propaty(settingsOf(pv), back);
  EXPECT_EQ(back.PrinterName, mod_Pindle_Sub::currentPrinterName());
  EXPECT_EQ(back.Zoom, 120);
}

TEST_F(PreviewInitJob, BottomMarginOutsideSixteenBitsFailsTheCall) {
  // Both values lie outside qint16, one above and one below, and each is expected to fail with
  // error 6.
  for (const qint32 margin : {40000, -32769}) {
    PreviewProperties p = work.properties();
    p.BottomMargin = margin;
    p.TermLine = true;
    EXPECT_EQ(errorNumberOf([&] { PreviewInit(pv, p); }), 6) << margin;
    // TermLine was set true in the properties, but pv keeps false: copying stopped at the margins.
    EXPECT_FALSE(pv.gblnTermLine) << "nothing after the margins is copied";
  }
}

// A missing table leaves gblnMdbOK false, the status idle and one message shown. Zoom and page
// columns are still set, showing that the init goes on past the failure.
TEST_F(PreviewInitJob, AFailedWorkDatabaseLeavesTheServerIdleAndGoesOn) {
  PreviewProperties p = work.properties();
  p.ParaFile = QStringLiteral("NO_SUCH_TABLE");
  p.Zoom = 0;
  PreviewInit(pv, p);
  EXPECT_FALSE(pv.gblnMdbOK);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("参照データが正しく設定されていません。")});
  EXPECT_EQ(pv.gintZoom, 80);
  EXPECT_EQ(pv.gintPageCols, 81);
}

// Only the printing settings travel back; the properties' database, data file, copies and start
// page stay as the caller set them.
TEST_F(PreviewInitJob, ResetPropatyCopiesTheSettingsBackOnly) {
  PreviewInit(pv, work.properties());
  pv.gstrFontName = QStringLiteral("ＭＳ 明朝");
  pv.gsngFontSize = 10.5F;
  pv.gintPaparSize = 12;
  pv.gintOrientation = 2;
  pv.gintTopMargin = 15;
  pv.gintBottomMargin = 20;
  pv.gintLeftMargin = 25;
  pv.gintRightMargin = 30;
  pv.gblnTermLine = true;
  pv.gintPrnFlg = 1;
  pv.gintOutSideFlg = 1;
  pv.gintOutSideLine = 2;
  pv.gintHorizonFlg = 1;
  pv.gintHorizonLine = 3;
  pv.gintVerticalFlg = 2;
  pv.gintVerticalLine = 4;
  pv.gintLineWide = 5;
  // Set to 7 in pv, yet p.PrnCopies is expected to stay 3, since copies are not among the settings
  // copied back.
  pv.gintPrnCopies = 7;

  PreviewProperties p;
  p.MdbFile = QStringLiteral("kept.db");
  p.DataFile = QStringLiteral("KEPT");
  p.PrnCopies = 3;
  p.StPage = 4;
  Reset_Propaty(settingsOf(pv), p);
  EXPECT_EQ(p.FontName, u"ＭＳ 明朝");
  EXPECT_EQ(p.FontSize, 10);  // rounded half to even
  EXPECT_EQ(p.PaparSize, 12);
  EXPECT_EQ(p.ORIENTATION, 2);
  EXPECT_EQ(p.TopMargin, 15);
  EXPECT_EQ(p.BottomMargin, 20);
  EXPECT_EQ(p.LeftMargin, 25);
  EXPECT_EQ(p.RightMargin, 30);
  EXPECT_TRUE(p.TermLine);
  EXPECT_EQ(p.PrnFlg, 1);
  EXPECT_EQ(p.OutSideFlg, 1);
  EXPECT_EQ(p.OutSideLine, 2);
  EXPECT_EQ(p.HorizonFlg, 1);
  EXPECT_EQ(p.HorizonLine, 3);
  EXPECT_EQ(p.VerticalFlg, 2);
  EXPECT_EQ(p.VerticalLine, 4);
  EXPECT_EQ(p.LineWide, 5);
  EXPECT_EQ(p.MdbFile, u"kept.db");
  EXPECT_EQ(p.DataFile, u"KEPT");
  EXPECT_EQ(p.PrnCopies, 3);
  EXPECT_EQ(p.StPage, 4);
}

}  // namespace PreviewInitTest
