// Paper in character cells, the current printer and the rounding of displayed values.
#include "ReportEngine/mod_Pindle_Sub.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbVariant.h"
#include "TestSupport/EventLogCapture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace mod_Pindle_SubTest {

using namespace mod_Pindle_Sub;

struct PaperCase {
  const char* name;
  qint16 paper, orientation, left, right, top, bottom;
  float charPerInch, linePerInch;
  qint16 lines, cols;
  const char *top_, *left_, *bottom_, *right_;
};

TEST(GetPaparFormat, PaperAndMarginsInCharacterCells) {
  const PaperCase cases[] = {
      {"A4 portrait", 9, 1, 10, 10, 10, 10, 11, 7, 75, 81, "2.7559", "4.3307", "2.7559", "4.3307"},
      {"B4 landscape is 354 mm wide", 12, 2, 10, 10, 10, 10, 11, 7, 64, 143, "2.7559", "4.3307", "2.7559", "4.3307"},
      {"A3, four margins", 8, 1, 20, 15, 10, 25, 10, 6, 89, 102, "2.3622", "7.874", "5.9058", "5.906"},
      {"B5 with wide margins", 13, 0, 50, 50, 50, 50, 17, 8, 48, 53, "15.748", "33.4645", "15.748", "33.4645"},
      {"unknown paper has no room", 5, 1, 10, 10, 10, 10, 11, 7, -7, -10, "2.7559", "4.3307", "2.7559", "4.3307"},
      {"margins wider than the paper", 13, 2, 300, 0, 0, 0, 11, 7, 49, -20, "0", "129.921", "0", "0"},
  };
  for (const PaperCase& c : cases) {
    PreviewValues pv;
    pv.gintPaparSize = c.paper;
    pv.gintOrientation = c.orientation;
    pv.gintLeftMargin = c.left;
    pv.gintRightMargin = c.right;
    pv.gintTopMargin = c.top;
    pv.gintBottomMargin = c.bottom;
    pv.gsngCharPerInch = c.charPerInch;
    pv.gsngLinePerInch = c.linePerInch;
    Get_Papar_Format(pv);
    EXPECT_EQ(pv.gintPageLines, c.lines) << c.name;
    EXPECT_EQ(pv.gintPageCols, c.cols) << c.name;
    EXPECT_EQ(pv.gcurTopMgn.toString(), QString::fromLatin1(c.top_)) << c.name;
    EXPECT_EQ(pv.gcurLeftMgn.toString(), QString::fromLatin1(c.left_)) << c.name;
    EXPECT_EQ(pv.gcurBottomMgn.toString(), QString::fromLatin1(c.bottom_)) << c.name;
    EXPECT_EQ(pv.gcurRightMgn.toString(), QString::fromLatin1(c.right_)) << c.name;
  }
}

TEST(GetPaparFormat, OverflowingMarginIsReportedAndChangesNothing) {
  const EventLogCapture log;
  PreviewValues pv;
  pv.glngStatus = StatusBusy;
  pv.gintPaparSize = 9;
  pv.gintLeftMargin = -32768;
  pv.gsngCharPerInch = 11;
  pv.gsngLinePerInch = 7;
  pv.gintPageLines = 12;
  Get_Papar_Format(pv);
  EXPECT_EQ(pv.glngStatus, StatusIdle);
  EXPECT_EQ(pv.gintPageLines, 12);
  EXPECT_TRUE(log.texts().join(u'\n').contains(u"mod_Pindle_Sub  Get_Papar_Format (6 :"));
}

TEST(SetPrinter, SelectsOnlyAnInstalledPrinterByItsExactName) {
  PreviewValues pv;
  EXPECT_TRUE(gfncSetPrinter(pv, QStringLiteral("PDF")));
  EXPECT_EQ(currentPrinterName(), u"PDF");
  EXPECT_FALSE(gfncSetPrinter(pv, QStringLiteral("pdf")));
  EXPECT_FALSE(gfncSetPrinter(pv, QStringLiteral("存在しないプリンタ")));
  EXPECT_EQ(currentPrinterName(), u"PDF");
}

struct RoundCase {
  QVariant value;
  qint16 kind, decimals;
  const char* expected;
};

TEST(RoundVal, ExactDecimalTowardsMinusInfinity) {
  const RoundCase cases[] = {
      {1.25, 3, 1, "1.3"},
      {1.25, 1, 1, "1.2"},
      {-1.25, 1, 1, "-1.3"},
      {-1.25, 3, 1, "-1.2"},
      {1.6, 2, 0, "2"},
      {2.0, 2, 0, "2"},
      {1.04, 2, 0, "1"},
      {1.21, 2, 1, "1.3"},
      {1.201, 2, 1, "1.2"},
      {-1.21, 2, 1, "-1.2"},
      {1.15, 1, 2, "1.15"},   // a double-precision product would make it 1.14
      {QVariant(0.7f), 1, 1, "0.7"},  // a Single counts by the seven digits it shows
      {2.5, 0, 0, "3"},       // kind 0 rounds half up too
      {-2.5, 7, 0, "-2"},
      {QVariant(qint16(5)), 1, 0, "5"},
      {QVariant(123456), 3, 2, "123456"},
      {QVariant::fromValue(uchar(200)), 2, 0, "200"},
  };
  for (const RoundCase& c : cases) {
    const QVariant result = gfncRoundVal(c.value, c.kind, c.decimals);
    EXPECT_EQ(result.metaType(), QMetaType::fromType<Vb::Decimal>()) << c.expected;
    EXPECT_EQ(Vb::cStr(result), QString::fromLatin1(c.expected)) << c.value.toString().toStdString();
  }
  EXPECT_EQ(Vb::cStr(gfncRoundVal(2.5)), u"3");
}

TEST(RoundVal, OtherValuesGiveZeroAndErrorsTheValueItself) {
  for (const QVariant& value : {QVariant(QStringLiteral("1.5")), QVariant::fromValue(Vb::Currency::fromRaw(15000)),
                                QVariant::fromValue(*Vb::Decimal::fromString(QStringLiteral("1.5"))),
                                QVariant(QDateTime::currentDateTime()), QVariant(), Vb::null(), QVariant(true)}) {
    const QVariant result = gfncRoundVal(value, 3, 0);
    EXPECT_EQ(result.typeId(), QMetaType::Short) << value.typeName();
    EXPECT_EQ(result.toInt(), 0) << value.typeName();
  }
  for (const qint16 decimals : {10, -1}) {
    const QVariant result = gfncRoundVal(1.25, 3, decimals);
    EXPECT_EQ(result.typeId(), QMetaType::Double) << decimals;
    EXPECT_EQ(result.toDouble(), 1.25) << decimals;
  }
}

}  // namespace mod_Pindle_SubTest
