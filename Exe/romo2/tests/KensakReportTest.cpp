// A report built on the search screen as a user builds it: a join, fields added and some deleted again, a row
// moved, three break levels, a sum, an average, a count and a calculated vertical total, a calculated item
// "(V12+V13)*1.08" and a display format. Its CSV file equals the same report computed by plain SQL, its preview
// shows the totals on the pages of their breaks, and the saved title reads back as it was saved. The preview
// server is the program of the server's tests (scripted windows), on a session bus of this program's own.
#include "romo2/tests/ReportPlan.h"
#include "romo2/tests/ScreenDriving.h"
#include "TestSupport/ScreenPicture.h"
#include "romo2/tests/TitleListFixture.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/forms/frmBrkSet.h"
#include "romo2/forms/frmCsvOut.h"
#include "romo2/forms/frmEditPtn.h"
#include "romo2/forms/frmFileSave.h"
#include "romo2/forms/frmHWSet.h"
#include "romo2/forms/frmKensak.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Fonts/FontNames.h"
#include "Platform/Text/Cp932.h"
#include "ReportEngine/PageDrawing.h"
#include "ReportEngine/mod_MDB_Fnc.h"
#include "PreviewClient/clsPreview.h"
#include "PreviewWork/WorkDbSchema.h"
#include "TestSupport/RecordingPainter.h"
#include "TestSupport/EnvGuard.h"
#include "TestSupport/PagelyWait.h"
#include "TestSupport/TempDir.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHash>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace KensakReportTest {

using namespace Kensak;
using namespace ScreenDriving;
using PagelyWait::serverOnBus;
using PagelyWait::waitFor;

const QString kFrom = u" FROM SALES_TBL S JOIN CUSTOMER_MST C ON S.CUST_CD = C.CUST_CD"_s;

int rowNamed(const frmKensak& screen, const QString& name) {
  for (int row = 1; row <= screen.spdKOMOKU->MaxRows(); ++row) {
    if (screen.spdKOMOKU->GetText(Komoku::TblFldNm, row) == name) return row;
  }
  ADD_FAILURE() << "no field row " << name.toStdString();
  return 0;
}

QString sales(const char16_t* field) { return u"売上明細."_s + QString::fromUtf16(field); }

// Chooses the list item whose data is the field sequence seq.
void chooseSeq(QListWidget& list, int seq) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->data(Qt::UserRole).toInt() == seq) list.setCurrentRow(i);
  }
}

double number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << '"' << text.toStdString() << '"';
  return value;
}

// The texts drawn on page p of the planned report, one after another.
QString pageText(PreviewValues& pv, qint32 page) {
  RecordingDevice device(100);
  QPainter painter(&device);
  QFont font(Fonts::familyFor(pv.gstrFontName));
  font.setPointSizeF(pv.gsngFontSize);
  painter.setFont(font);
  pv.PicturePapar = &painter;
  pv.glngOutPage = page;
  EXPECT_TRUE(mod_MDB_Fnc::fncPageDataSet(pv, page));
  mod_Func_Sub::drawReportPage(pv, 1);
  pv.PicturePapar = nullptr;
  painter.end();
  QStringList texts;
  for (const DrawOp& op : device.engine().ops()) {
    if (op.kind == DrawOp::Text) texts << op.text;
  }
  return texts.join(u'\n');
}

class KensakReport : public testing::TestWithParam<Db::Dialect> {
 protected:
  KensakReport() : fixture(GetParam()), values(fixture.demo.values) {
    values.WorkDbPath = fixture.demo.dir.file(u"work.db"_s);
    WorkDbSchema::createTemplate(values.WorkDbPath);
    values.LogonUser = u"admin"_s;
    values.UserLevel = u"3"_s;
    values.ScreenMode = SearchMode;
    newTitle(values);
  }

  // A vertical total on the field row's total cell col, set in the totals dialog.
  void addTotal(frmKensak& screen, int row, int col, int kind, const QString& title, bool titleHere,
                const std::function<void(frmHWSet&)>& formula = {}) {
    DialogAnswer<frmHWSet> answer(screen, [&](frmHWSet& dialog) {
      if (kind == 3) keepPicture(&dialog, u"kensak-hwset-tate.png"_s);
      dialog.ImOUTT->setText(title);
      if (titleHere) dialog.CmbOutT->setCurrentItem(itemNamed(dialog.CmbOutT, sales(u"売上日")));
      dialog.CmbKSYU->setCurrentIndex(kind);
      dialog.CmbKSYU_Click();
      if (formula) formula(dialog);
      dialog.CmdBtn_Click(frmHWSet::SetButton);
    });
    doubleClickCell(*screen.spdKOMOKU, col, row);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(screen.spdKOMOKU->GetText(col, row), ModFnc::GetSumKindName(kind == 0 ? 1 : kind + 4));
  }

  TitleListFixture fixture;
  ProgramValues& values;
};

TEST_P(KensakReport, BuiltOnTheScreenItsCsvPreviewAndStoreAgree) {
  ASSERT_TRUE(waitFor([] { return !serverOnBus(); }));
  TempDir script;
  const EnvGuard scriptDir("ROMO_WINDOW_SCRIPT_DIR", script.path().toUtf8());
  PtnData saved;
  const QString csvPath = fixture.demo.dir.file(u"report.csv"_s);
  {
    frmKensak screen(values, nullptr, [] { return std::make_unique<clsPreview>(); });
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    ASSERT_TRUE(waitFor([&] { return values.PreviewSvr != nullptr; }));
    Controls::SpreadGrid& fields = *screen.spdKOMOKU;

    // Sales joined to their customers.
    click(screen.LstTBLNM, u"売上明細"_s);
    click(screen.LstTBLNM, u"顧客マスタ"_s);
    click(screen.LstKEN[1], u"顧客コード"_s);
    doubleClick(screen.LstKEN[2], u"顧客コード"_s);
    ASSERT_EQ(screen.spdJOIN->MaxRows(), 1);

    // Thirteen fields, so that quantity and amount take the sequences 12 and 13; six go again with F4.
    click(screen.LstTABLE, u"売上明細"_s);
    QTest::mouseClick(screen.Opt[0], Qt::LeftButton);
    for (const QString& name : {u"担当者コード"_s, u"顧客コード"_s, u"売上番号"_s, u"売上日"_s, u"売上年月"_s,
                                u"商品コード"_s, u"単価"_s, u"値引率"_s, u"備考"_s, u"出荷日"_s}) {
      doubleClick(screen.LstKOMOK, name);
    }
    click(screen.LstTABLE, u"顧客マスタ"_s);
    doubleClick(screen.LstKOMOK, u"顧客名"_s);
    click(screen.LstTABLE, u"売上明細"_s);
    doubleClick(screen.LstKOMOK, u"数量"_s);
    doubleClick(screen.LstKOMOK, u"金額"_s);
    ASSERT_EQ(fields.MaxRows(), 13);
    for (const char16_t* name : {u"売上年月", u"商品コード", u"単価", u"値引率", u"備考", u"出荷日"}) {
      clickCell(fields, Komoku::TblFldNm, rowNamed(screen, sales(name)));
      QTest::keyClick(&screen, Qt::Key_F4);
    }
    ASSERT_EQ(fields.MaxRows(), 7);
    EXPECT_EQ(fields.GetText(Komoku::Seq, rowNamed(screen, sales(u"数量"))), u"12"_s);
    EXPECT_EQ(fields.GetText(Komoku::Seq, rowNamed(screen, sales(u"金額"))), u"13"_s);

    // The customer's name moves up under the customer code.
    clickCell(fields, Komoku::TblFldNm, rowNamed(screen, u"顧客マスタ.顧客名"_s));
    QTest::mouseClick(screen.CmdCUPDOWN[0], Qt::LeftButton);
    QTest::mouseClick(screen.CmdCUPDOWN[0], Qt::LeftButton);
    ASSERT_EQ(rowNamed(screen, u"顧客マスタ.顧客名"_s), 3);
    EXPECT_EQ(fields.GetText(Komoku::Seq, 3), u"11"_s);
    // Sorted by person, customer and sales number: the order of the rows.
    for (const int row : {1, 2, 4}) fields.SetValue(Komoku::SrtDesc, row, u"1"_s);

    // The amount's display format: its own name, thousands separators.
    {
      DialogAnswer<frmEditPtn> answer(screen, [](frmEditPtn& dialog) {
        keepPicture(&dialog, u"kensak-editptn.png"_s);
        dialog.ImKOMOKU->setText(u"売上金額"_s);
        dialog.LstPTN->setCurrentRow(2);
        dialog.LstPTN_Click();
        dialog.CmdBtn_Click(frmEditPtn::SetButton);
      });
      doubleClickCell(fields, Komoku::TblFldNm, 7);
      EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(fields.GetText(Komoku::DspNm, 7), u"売上金額"_s);
    EXPECT_EQ(fields.GetText(Komoku::EditPtn, 7), u"2"_s);

    // The calculated item below the amount, built in the formula editor.
    {
      DialogAnswer<frmHWSet> answer(screen, [](frmHWSet& dialog) {
        dialog.ImOUTY->setText(u"税込"_s);
        dialog.spdSHIKI->setActiveCell(1, 1);
        dialog.CmdOPE_Click(5);
        chooseSeq(*dialog.LstKomokuW, 12);
        dialog.LstKomokuW_DblClick();
        dialog.CmdOPE_Click(1);
        chooseSeq(*dialog.LstKomokuW, 13);
        dialog.LstKomokuW_DblClick();
        dialog.CmdOPE_Click(6);
        dialog.CmdOPE_Click(3);
        dialog.imConst->setValue(1.08);
        dialog.AddConst();
        dialog.ImNSU->setValue(2);
        keepPicture(&dialog, u"kensak-hwset-yoko.png"_s);
        dialog.CmdBtn_Click(frmHWSet::SetButton);
      });
      QTest::mouseClick(screen.CmdBtn[1], Qt::LeftButton);
      EXPECT_EQ(answer.shown, 1);
    }
    ASSERT_EQ(fields.MaxRows(), 8);
    EXPECT_EQ(fields.GetText(Komoku::TblFldNm, 8), u"税込"_s);
    EXPECT_EQ(fields.GetText(Komoku::CalStr, 8), u"(V12+V13)*1.08"_s);
    EXPECT_EQ(fields.GetText(Komoku::Seq, 8), u"14"_s);
    EXPECT_EQ(fields.BackColor(1, 8), QColor(154, 216, 141));
    // Its text is the formula editor's alone.
    EXPECT_TRUE(fields.Lock(Komoku::CalStr, 8));

    // Breaks: the customer, the person, the grand total.
    {
      DialogAnswer<frmBrkSet> answer(screen, [](frmBrkSet& dialog) {
        for (const auto& [level, index] : {std::pair{1, 3}, {2, 2}, {3, 1}}) {
          dialog.varKOMOKU->SetValue(level, 1, QString::number(index));
          dialog.varKOMOKU_ComboSelChange(level, 1);
        }
        keepPicture(&dialog, u"kensak-brkset.png"_s);
        dialog.CmdBtn_Click(frmBrkSet::SetButton);
      });
      QTest::mouseClick(screen.CmdBtn[0], Qt::LeftButton);
      EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(values.Ptn.BrkFldNo(1), 2);
    EXPECT_EQ(values.Ptn.BrkFldNo(2), 1);
    EXPECT_EQ(values.Ptn.BrkFldNo(3), 0);

    // Totals: the quantity's sum on every level, the amount's average, the count of sales and, on the
    // calculated item, the average times the count.
    const int quantity = rowNamed(screen, sales(u"数量"));
    addTotal(screen, quantity, 8, 0, u"顧客計"_s, true);
    addTotal(screen, quantity, 9, 0, u"担当者計"_s, true);
    addTotal(screen, quantity, 10, 0, u"総合計"_s, true);
    addTotal(screen, 7, 8, 1, u"顧客計"_s, false);
    addTotal(screen, rowNamed(screen, sales(u"売上番号")), 8, 2, u"顧客計"_s, false);
    addTotal(screen, 8, 8, 3, u"顧客計"_s, false, [](frmHWSet& dialog) {
      dialog.spdSHIKI->setActiveCell(1, 1);
      chooseSeq(*dialog.LstKomokuH, 13);
      dialog.LstKomokuH_DblClick();
      dialog.CmdOPE_Click(3);
      chooseSeq(*dialog.LstKomokuH, 3);
      dialog.LstKomokuH_DblClick();
    });
    ASSERT_EQ(values.Ptn.VSumCnt(), 6);
    EXPECT_EQ(values.Ptn.VSumTbl(6).strCalStr, u"V13*V3"_s);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(values.Ptn.VSumTbl(i).intVsumNo, i);
    EXPECT_EQ(fields.GetText(10 + Komoku::VsumNoOffset, quantity), u"3"_s);
    keepPicture(&screen, u"kensak-report-built.png"_s);

    // F6: the CSV file.
    {
      DialogAnswer<frmCsvOut> answer(screen, [&](frmCsvOut& dialog) {
        dialog.ImFile->setText(csvPath);
        dialog.CmdBtn_Click(frmCsvOut::OutputButton);
      });
      QTest::keyClick(&screen, Qt::Key_F6);
      EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u'|').toStdString();

    // F11: saved under a name.
    {
      DialogAnswer<frmFileSave> answer(screen, [](frmFileSave& dialog) {
        dialog.cmbUserID->setCurrentIndex(dialog.cmbUserID->findText(u"admin"_s));
        dialog.ImENTRY->setText(u"担当者別顧客別売上集計"_s);
        dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
      });
      QTest::keyClick(&screen, Qt::Key_F11);
      EXPECT_EQ(answer.shown, 1);
    }
    saved = values.Ptn;
    ASSERT_NE(saved.PtnHdr.lngPtnNo, 0);

    // F8: the preview server takes the report; the keys come back when its window closes.
    QTest::keyClick(&screen, Qt::Key_F8);
    EXPECT_FALSE(screen.PreviewDone());
    script.write(u"close"_s, QByteArray());
    ASSERT_TRUE(waitFor([&] { return screen.PreviewDone(); }));
    EXPECT_TRUE(screen.fncbtn->keyEnabled(8));
  }
  values.PreviewSvr.reset();
  EXPECT_TRUE(waitFor([] { return !serverOnBus(); }));

  // The CSV file against plain SQL: every sale once, and each total line with its group's totals.
  QStringList lines = Cp932::decode(fixture.demo.dir.read(u"report.csv"_s)).split(u"\r\n"_s);
  ASSERT_EQ(lines.takeLast(), QString());
  if (!lines.isEmpty() && lines.front().startsWith(u"担当者コード"_s)) {
    EXPECT_EQ(lines.takeFirst(), u"担当者コード,顧客コード,顧客名,売上番号,売上日,数量,売上金額,税込"_s);
  }
  QHash<QString, QStringList> perCustomer;
  QHash<QString, QStringList> perPerson;
  QStringList grand;
  QHash<QString, double> taxed;
  QString person;
  QString customer;
  for (const QString& line : lines) {
    const QStringList f = line.split(u',');
    ASSERT_EQ(f.size(), 8) << line.toStdString();
    if (f[4] == u"顧客計") {
      EXPECT_FALSE(perCustomer.contains(person + u'|' + customer));
      perCustomer.insert(person + u'|' + customer, f);
    } else if (f[4] == u"担当者計") {
      perPerson.insert(person, f);
    } else if (f[4] == u"総合計") {
      grand = f;
    } else if (f != QStringList(8, QString())) {
      person = f[0];
      customer = f[1];
      taxed.insert(f[3], number(f[7]));
    }
  }
  const auto details =
      fixture.demo.rows(u"SELECT S.SALES_NO, (S.QTY + S.AMOUNT) * 1.08"_s + kFrom);
  ASSERT_EQ(taxed.size(), details.size());
  for (const QVariantList& row : details) {
    const QString no = row[0].toString();
    ASSERT_TRUE(taxed.contains(no)) << no.toStdString();
    EXPECT_NEAR(taxed[no], row[1].toDouble(), 1e-6) << no.toStdString();
  }
  const auto customers = fixture.demo.rows(
      u"SELECT IFNULL(S.TANTO_CD, ''), S.CUST_CD, COUNT(*), SUM(S.QTY), AVG(S.AMOUNT), SUM(S.AMOUNT)"_s + kFrom +
      u" GROUP BY 1, 2"_s);
  ASSERT_EQ(perCustomer.size(), customers.size());
  for (const QVariantList& row : customers) {
    const QString key = row[0].toString() + u'|' + row[1].toString();
    ASSERT_TRUE(perCustomer.contains(key)) << key.toStdString();
    const QStringList& f = perCustomer[key];
    EXPECT_EQ(f[3], row[2].toString()) << "count of " << key.toStdString();
    EXPECT_NEAR(number(f[5]), row[3].toDouble(), 1e-9) << "quantity of " << key.toStdString();
    EXPECT_NEAR(number(f[6]), row[4].toDouble(), 0.006) << "average amount of " << key.toStdString();
    EXPECT_NEAR(number(f[7]), row[5].toDouble(), 0.01) << "calculated total of " << key.toStdString();
  }
  const auto persons =
      fixture.demo.rows(u"SELECT IFNULL(S.TANTO_CD, ''), SUM(S.QTY)"_s + kFrom + u" GROUP BY 1"_s);
  ASSERT_EQ(perPerson.size(), persons.size());
  for (const QVariantList& row : persons) {
    ASSERT_TRUE(perPerson.contains(row[0].toString())) << row[0].toString().toStdString();
    EXPECT_NEAR(number(perPerson[row[0].toString()][5]), row[1].toDouble(), 1e-9);
  }
  ASSERT_EQ(grand.size(), 8);
  EXPECT_NEAR(number(grand[5]), fixture.demo.rows(u"SELECT SUM(S.QTY)"_s + kFrom)[0][0].toDouble(), 1e-9);

  // The preview's work tables hold the lines of the CSV file; each total line stands, with its totals as the
  // page prints them, on the page the plan gives it.
  EXPECT_EQ(script.read(u"log"_s).trimmed(), (u"pagesetting "_s + QString::number(lines.size())).toUtf8());
  PreviewValues pv;
  ASSERT_TRUE(ReportPlan::layOut(pv, saved.PrnSet, values.WorkDbPath));
  const QList<QStringList> work = ReportPlan::workLines(pv, values.WorkDbPath);
  ASSERT_EQ(work.size(), lines.size());
  ASSERT_EQ(pv.glngBrkSeq.size(), static_cast<std::size_t>(perCustomer.size() + perPerson.size() + 1));
  QHash<int, QString> pages;
  for (const qint32 seq : pv.glngBrkSeq) {
    const int page = ReportPlan::pageOf(pv, seq);
    ASSERT_GE(page, 1) << seq;
    if (!pages.contains(page)) pages.insert(page, pageText(pv, page));
    const QStringList& line = work[seq - 1];
    EXPECT_EQ(line.join(u','), lines[seq - 1]);
    for (int j = 1; j <= pv.gintColCnt; ++j) {
      const QString text = ReportPlan::printed(pv, line[j - 1], j);
      if (text.isEmpty()) continue;
      EXPECT_TRUE(pages[page].contains(text)) << '"' << text.toStdString() << "\" of line " << seq;
    }
  }
  EXPECT_GT(pages.size(), 1);

  // Read back from the store, the title is the one saved; a screen over it reads back the same.
  PtnData reread;
  reread.PtnHdr = saved.PtnHdr;
  ASSERT_TRUE(ModGetPtnData::getPtnData(values, reread, ProgramErrorReporter(values)));
  // The settings a title does not store stay as the program has them.
  for (auto member : {&PrnRec::intLineWide, &PrnRec::intPrnRang, &PrnRec::intPrnCopies}) {
    reread.PrnSet.*member = saved.PrnSet.*member;
  }
  EXPECT_EQ(reread, saved);
  values.Ptn = reread;
  frmKensak again(values, nullptr, [] { return std::unique_ptr<clsPreview>(); });
  again.Set_M_ALL();
  EXPECT_EQ(values.Ptn.SelFldTbl, saved.SelFldTbl);
  EXPECT_EQ(values.Ptn.VSumTbl, saved.VSumTbl);
  EXPECT_EQ(again.spdKOMOKU->GetText(Komoku::CalStr, 8), u"(V12+V13)*1.08"_s);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, KensakReport, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const testing::TestParamInfo<Db::Dialect>& info) {
                           return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
                         });

}  // namespace KensakReportTest
