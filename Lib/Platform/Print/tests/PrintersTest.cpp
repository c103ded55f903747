#include "Platform/Print/Printers.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PrintersTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("ROMO_PDF_DIR", QFile::encodeName(dir.file(u"pdf out"_s))); }
  void TearDown() override { qunsetenv("ROMO_PDF_DIR"); }
  TempDir dir;
};

TEST_F(PrintersTest, ThePdfPrinterIsListedAndIsTheDefaultWhenTheSystemNamesNone) {
  QStringList expected = QPrinterInfo::availablePrinterNames();
  if (!expected.contains(u"PDF"_s)) expected.append(u"PDF"_s);
  EXPECT_EQ(Print::printerNames(), expected);
  const QString systemDefault = QPrinterInfo::defaultPrinterName();
  EXPECT_EQ(Print::defaultPrinterName(), systemDefault.isEmpty() ? u"PDF"_s : systemDefault);
  EXPECT_FALSE(Print::defaultPrinterName().isEmpty());
}

TEST_F(PrintersTest, ThePdfFolderComesFromTheSetting) {
  EXPECT_EQ(Print::pdfFolder(), dir.file(u"pdf out"_s));
  qunsetenv("ROMO_PDF_DIR");
  EXPECT_TRUE(Print::pdfFolder().endsWith(u"/romo-pdf"_s));
}

TEST_F(PrintersTest, EachPdfJobWritesItsOwnFile) {
  if (QPrinterInfo::availablePrinterNames().contains(u"PDF"_s)) GTEST_SKIP() << "the system has its own PDF queue";
  auto first = Print::makePrinter(u"PDF"_s, u"売上/一覧"_s);
  auto second = Print::makePrinter(u"PDF"_s, u"売上/一覧"_s);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->outputFormat(), QPrinter::PdfFormat);
  EXPECT_NE(first->outputFileName(), second->outputFileName());
  const QFileInfo info(first->outputFileName());
  EXPECT_EQ(info.absolutePath(), dir.file(u"pdf out"_s));
  EXPECT_TRUE(info.fileName().startsWith(u"売上_一覧-"_s)) << info.fileName().toStdString();
  EXPECT_TRUE(info.fileName().endsWith(u".pdf"_s));

  {
    QPainter painter(first.get());
    painter.drawText(100, 100, u"ＤＢ「ロモ」2！"_s);
  }
  QFile out(first->outputFileName());
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(out.read(5) == "%PDF-");
}

TEST_F(PrintersTest, UnknownNamesGiveNoPrinter) {
  EXPECT_EQ(Print::makePrinter(u"No Such Printer"_s), nullptr);
  EXPECT_EQ(Print::makePrinter(u"pdf"_s), nullptr);  // names are exact
}

TEST_F(PrintersTest, AnUnusablePdfFolderIsAnError) {
  const QString blocker = dir.write(u"file"_s, "x");
  qputenv("ROMO_PDF_DIR", QFile::encodeName(blocker + u"/sub"_s));
  try {
    Print::makePrinter(u"PDF"_s);
    ADD_FAILURE() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrPathAccess);
  }
}

}  // namespace
