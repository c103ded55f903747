// The search definition screen over the demo database: every demo title opened from the title list and read
// back, the catalogue lists by the owner's and the user's rights, and a new title built, counted, written to
// CSV and saved as a user drives it.
#include "romo2/tests/TitleListFixture.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/forms/frmBrkSet.h"
#include "romo2/base/ModSub.h"
#include "romo2/title/TitleList.h"
#include "romo2/forms/frmCsvOut.h"
#include "romo2/forms/frmEditPtn.h"
#include "romo2/forms/frmFileSave.h"
#include "romo2/forms/frmHWSet.h"
#include "romo2/forms/frmKensak.h"
#include "romo2/tests/ScreenDriving.h"
#include "TestSupport/EventWait.h"
#include "TestSupport/ScreenBoxes.h"
#include "TestSupport/ScreenPicture.h"
#include "TitleStore/ModGetPtnData.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"
#include "PreviewClient/clsPreview.h"
#include "TestSupport/TypedKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace frmKensakTest {

using namespace Kensak;
using namespace ScreenDriving;

std::unique_ptr<frmKensak> openScreen(ProgramValues& values) {
  return std::make_unique<frmKensak>(values, nullptr, [] { return std::unique_ptr<clsPreview>(); });
}

QString literal(const QString& text) { return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\''; }

// What reading the grids back gives for a title that was loaded and not edited.
PtnData expectedReadBack(const PtnData& loaded, const DemoProgram& demo) {
  PtnData expected = loaded;
  expected.SelFldTbl.clear();
  int row = 0;
  for (SelFldRec field : loaded.SelFldTbl) {
    field.intSelOrd = static_cast<qint16>(++row);
    // Every sorted field has priority 1: the order of the rows is the order of sorting.
    if (field.intSrtOrd != 0) field.intSrtOrd = 1;
    field.strFldNo = Vb::format(Vb::val(field.strFldNo), u"000"_s);
    expected.SelFldTbl.append(field);
  }
  // A join takes the catalogue's physical names.
  expected.JoinTbl.clear();
  for (JoinRec join : loaded.JoinTbl) {
    auto names = [&](const QString& table, const QString& field) {
      return demo.rows(u"SELECT F_TBL, K_FIELD FROM FILE_TBL, KFIELD_TBL WHERE F_NO = K_NO AND F_NO = %1 AND K_NOSQ = %2"_s
                           .arg(literal(table), literal(field)))[0];
    };
    const QVariantList from = names(join.strFTblNo, join.strFFldNo);
    const QVariantList to = names(join.strTTblNo, join.strTFldNo);
    join.strFTblNm = from[0].toString();
    join.strFFldNm = from[1].toString();
    join.strTTblNm = to[0].toString();
    join.strTFldNm = to[1].toString();
    expected.JoinTbl.append(join);
  }
  qint16 printed = 0;
  for (const CndRec& cnd : loaded.CndTbl) printed += cnd.intPrtFlg == 1 ? 1 : 0;
  expected.PrnSet.intCndCnt = loaded.PrnSet.intQryFlg != 0 ? printed : 0;
  return expected;
}

class KensakScreen : public testing::TestWithParam<Db::Dialect>, public TitleListFixture {
 protected:
  KensakScreen() : TitleListFixture(GetParam()) {}

  // Admin's first demo title (grouped rows, totals, a calculated item) in search mode for a user of a group.
  bool loadAdminTitle1(const QString& user, const QString& group) {
    demo.values.LogonUser = user;
    demo.values.UserLevel = group;
    demo.values.ScreenMode = SearchMode;
    demo.values.Ptn.PtnHdr = {u"admin"_s, 1, u"担当者別売上明細"_s, {}};
    return ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values));
  }

  // A new title of admin's on the shown screen, with a condition row for each field of 売上明細 named; none when
  // the screen could not be shown.
  std::unique_ptr<frmKensak> conditionScreen(const QStringList& fields) {
    demo.values.LogonUser = u"admin"_s;
    demo.values.UserLevel = u"3"_s;
    demo.values.ScreenMode = SearchMode;
    newTitle(demo.values);
    auto screen = openScreen(demo.values);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get())) return nullptr;
    QApplication::setActiveWindow(screen.get());
    QTest::mouseClick(screen->Opt[1], Qt::LeftButton);
    click(screen->LstTABLE, u"売上明細"_s);
    for (const QString& field : fields) doubleClick(screen->LstKOMOK, field);
    return screen;
  }
};

TEST_P(KensakScreen, EveryDemoTitleOpensFromTheTitleListAndReadsBack) {
  const auto titles = demo.rows(u"SELECT USER_ID, PTN_NO, PTN_NM FROM PTN_TBL ORDER BY USER_ID, PTN_NO"_s);
  ASSERT_GE(titles.size(), 9);
  int opened = 0;
  for (const QVariantList& title : titles) {
    const QString owner = title[0].toString();
    auto list = open(TitleList::ModeSearch, u"admin"_s, u"3"_s);
    list->cmbUserID->setCurrentText(owner);
    list->cmbUserID_Click();
    list->optAll->setChecked(true);
    list->optAll_Click();
    int row = 0;
    for (int r = 1; r <= list->rowCount(); ++r) {
      if (list->spdTITLE->GetText(TitleList::ColName, r) == title[2].toString()) row = r;
    }
    ASSERT_GT(row, 0) << title[2].toString().toStdString();
    list->spdTITLE->setActiveCell(TitleList::ColName, row);
    list->showSearchScreen = [&](frmTitleIT&) {
      const PtnData loaded = demo.values.Ptn;
      auto screen = openScreen(demo.values);
      EXPECT_EQ(screen->lblTitle->text(), title[2].toString());
      EXPECT_EQ(screen->spdKOMOKU->MaxRows(), loaded.SelFldCnt());
      EXPECT_EQ(screen->spdJYOKEN->MaxRows(), loaded.CndCnt());
      EXPECT_EQ(screen->spdJOIN->MaxRows(), loaded.JoinCnt());
      // A calculated item is green and shows its display name.
      for (int r = 1; r <= loaded.SelFldCnt(); ++r) {
        const SelFldRec& field = loaded.SelFldTbl(r);
        if (field.intFldType != 1) continue;
        EXPECT_EQ(screen->spdKOMOKU->GetText(Komoku::TblFldNm, r), field.strDspNm);
        EXPECT_EQ(screen->spdKOMOKU->BackColor(1, r), QColor(154, 216, 141));
      }
      screen->Set_M_ALL();
      const PtnData expected = expectedReadBack(loaded, demo);
      EXPECT_EQ(demo.values.Ptn.SelFldTbl, expected.SelFldTbl) << title[2].toString().toStdString();
      EXPECT_EQ(demo.values.Ptn.CndTbl, expected.CndTbl) << title[2].toString().toStdString();
      EXPECT_EQ(demo.values.Ptn.JoinTbl, expected.JoinTbl) << title[2].toString().toStdString();
      EXPECT_EQ(demo.values.Ptn.PrnSet, expected.PrnSet) << title[2].toString().toStdString();
      if (owner == u"admin" && title[1].toInt() == 1) keepPicture(screen.get(), u"kensak-demo-title.png"_s);
      ++opened;
    };
    list->CmdBtn_KeyClick(TitleList::KeyRun);
  }
  EXPECT_EQ(opened, titles.size());
}

// Enter held on a title of the title list opens its search screen once, and the repeats add no field there from
// the field list that has the keyboard.
TEST_P(KensakScreen, EnterHeldOnTheTitleListOpensTheScreenOnce) {
  for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
    auto list = open(TitleList::ModeSearch, u"admin"_s, u"3"_s);
    int row = 0;
    for (int r = 1; r <= list->rowCount(); ++r) {
      if (list->spdTITLE->GetText(TitleList::ColName, r) == u"顧客一覧"_s) row = r;
    }
    ASSERT_GT(row, 0);
    list->spdTITLE->setActiveCell(TitleList::ColName, row);
    int opened = 0;
    int added = -1;
    std::function<void()> measure;
    list->showSearchScreen = [&](frmTitleIT&) {
      ++opened;
      auto screen = openScreen(demo.values);
      screen->show();
      QApplication::setActiveWindow(screen.get());
      QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
      click(screen->LstTABLE, u"顧客マスタ"_s);
      click(screen->LstKOMOK, u"顧客コード"_s);
      TypedKeys::focusInto(*screen->LstKOMOK);
      const int before = screen->spdKOMOKU->MaxRows();
      // The screen stays while the key is held, as the program's stays until the user closes it.
      QEventLoop shown;
      measure = [&] {
        added = screen->spdKOMOKU->MaxRows() - before;
        shown.quit();
      };
      shown.exec();
      measure = nullptr;
    };
    TypedKeys::focusInto(*list->spdTITLE);
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, 10, form, {}, [&measure] {
      if (measure) measure();
    }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(added, 0) << "repeats added fields";
  }
}

// The blank or Enter held on the field list adds the field once.
TEST_P(KensakScreen, AKeyHeldOnTheFieldListAddsTheFieldOnce) {
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
    for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
      auto screen = conditionScreen({});
      ASSERT_NE(screen, nullptr);
      QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
      click(screen->LstKOMOK, u"数量"_s);
      TypedKeys::focusInto(*screen->LstKOMOK);
      const int before = screen->spdKOMOKU->MaxRows();
      EXPECT_TRUE(TypedKeys::holdKey(key, 10, form));
      EXPECT_EQ(screen->spdKOMOKU->MaxRows(), before + 1) << (key == Qt::Key_Space ? "blank" : "Enter");
    }
  }
}

TEST_P(KensakScreen, GridsShowSeveralRowsInTheirHeightAndTheSortOrderWhole) {
  ASSERT_TRUE(loadAdminTitle1(u"admin"_s, u"3"_s));
  auto screen = openScreen(demo.values);
  screen->show();
  QApplication::processEvents();
  const auto rowsInView = [](Controls::SpreadGrid* grid) {
    return grid->table()->viewport()->height() / double(grid->table()->rowHeight(0));
  };
  // Six conditions: beside the vertical scroll bar the condition columns in their widths still fit the grid's
  // width, so no horizontal bar takes from its height.
  Controls::SpreadGrid& jyoken = *screen->spdJYOKEN;
  const int loaded = jyoken.MaxRows();
  ASSERT_GE(loaded, 1);
  jyoken.setMaxRows(6);
  for (int row = loaded + 1; row <= 6; ++row)
    for (int col = 1; col <= 8; ++col) jyoken.SetText(col, row, jyoken.GetText(col, 1 + (row - 1) % loaded));
  // The grid lays its rows out once the events run: the scroll bar that six rows need shows then.
  ASSERT_TRUE(EventWait::waitFor([&] { return jyoken.table()->verticalScrollBar()->isVisible(); }));
  keepPicture(screen.get(), u"kensak-six-conditions.png"_s);
  EXPECT_FALSE(screen->spdJYOKEN->table()->horizontalScrollBar()->isVisible()) << "conditions: all columns";
  EXPECT_GE(rowsInView(screen->spdJYOKEN), 2) << "conditions: two whole ones show";
  EXPECT_GE(rowsInView(screen->spdKOMOKU), 7) << "fields";
  EXPECT_GE(rowsInView(screen->spdJOIN), 3) << "joins";
  QTableWidget* fields = screen->spdKOMOKU->table();
  const int textRoom = fields->columnWidth(Komoku::SrtDesc - 1) - fields->rowHeight(0) - 6;
  EXPECT_GE(textRoom, QFontMetrics(fields->font()).horizontalAdvance(u"昇順"_s)) << "the arrow leaves the text whole";
}

TEST_P(KensakScreen, CatalogueShowsWhatBothOwnerAndUserMaySee) {
  demo.values.Ptn.PtnHdr.strUserID = u"suzuki"_s;  // level 0: customers, products, the view
  demo.values.LogonUser = u"admin"_s;
  demo.values.UserLevel = u"3"_s;
  demo.values.ScreenMode = SearchMode;
  auto screen = openScreen(demo.values);
  QStringList tables;
  for (int i = 0; i < screen->LstTABLE->count(); ++i) tables << screen->LstTABLE->item(i)->text();
  EXPECT_EQ(tables, (QStringList{u"顧客マスタ"_s, u"商品マスタ"_s, u"担当者マスタ"_s, u"月別顧客別売上"_s}));
  EXPECT_EQ(screen->LstTBLNM->count(), tables.size());
  // The first table is current, its fields listed, the join area active and no join side taken.
  EXPECT_EQ(screen->LstTABLE->currentRow(), 0);
  EXPECT_GT(screen->LstKOMOK->count(), 0);
  EXPECT_EQ(screen->AreaType(), 2);
  EXPECT_EQ(screen->LblMOTO->text(), u"結合元項目名"_s);

  // The product cost field (level 0 may not see it) is left out.
  screen->LstTABLE->setCurrentRow(1);
  QStringList fields;
  for (int i = 0; i < screen->LstKOMOK->count(); ++i) fields << screen->LstKOMOK->item(i)->text();
  EXPECT_FALSE(fields.contains(u"原価"_s));
}

TEST_P(KensakScreen, OwnerWithoutTablesLeavesOnlyTheCloseKey) {
  demo.exec(u"UPDATE FILE_TBL SET F_FTGT = '0000'"_s);
  demo.values.Ptn = PtnData{};
  demo.values.Ptn.PtnHdr.strUserID = u"admin"_s;
  demo.values.LogonUser = u"admin"_s;
  demo.values.UserLevel = u"3"_s;
  demo.values.ScreenMode = SearchMode;
  auto screen = openScreen(demo.values);
  for (int key = 1; key <= 11; ++key) EXPECT_FALSE(screen->fncbtn->keyEnabled(key)) << key;
  EXPECT_TRUE(screen->fncbtn->keyEnabled(12));
  EXPECT_FALSE(screen->Command1->isEnabled());
  // F12 on empty grids closes without a question.
  screen->show();
  screen->fncbtn_KeyClick(12);
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_FALSE(screen->isVisible());
}

TEST_P(KensakScreen, NewTitleIsBuiltCountedWrittenAndSavedAsAUserWouldDoIt) {
  demo.values.LogonUser = u"admin"_s;
  demo.values.UserLevel = u"3"_s;
  demo.values.ScreenMode = SearchMode;
  demo.values.IniLog = u"ON"_s;
  newTitle(demo.values);
  auto screen = openScreen(demo.values);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));

  // The join: sales as the source, customers as the target, on the customer code.
  click(screen->LstTBLNM, u"売上明細"_s);
  click(screen->LstTBLNM, u"顧客マスタ"_s);
  EXPECT_EQ(screen->LblMOTO->text(), u"売上明細"_s);
  EXPECT_EQ(screen->LblSAKI->text(), u"顧客マスタ"_s);
  click(screen->LstKEN[1], u"顧客コード"_s);
  doubleClick(screen->LstKEN[2], u"顧客コード"_s);
  ASSERT_EQ(screen->spdJOIN->MaxRows(), 1);
  EXPECT_EQ(screen->spdJOIN->GetText(Join::FTblFldNm, 1), u"売上明細.顧客コード"_s);
  EXPECT_EQ(screen->spdJOIN->GetText(Join::JoinFlg, 1), u"="_s);

  // Five extracted fields of the two tables.
  click(screen->LstTABLE, u"売上明細"_s);
  QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
  for (const QString& field : {u"売上番号"_s, u"売上日"_s, u"数量"_s, u"金額"_s}) doubleClick(screen->LstKOMOK, field);
  click(screen->LstTABLE, u"顧客マスタ"_s);
  doubleClick(screen->LstKOMOK, u"顧客名"_s);
  ASSERT_EQ(screen->spdKOMOKU->MaxRows(), 5);
  EXPECT_EQ(screen->spdKOMOKU->GetText(Komoku::TblFldNm, 5), u"顧客マスタ.顧客名"_s);
  EXPECT_EQ(screen->spdKOMOKU->GetText(Komoku::Seq, 5), u"5"_s);

  // Three conditions; the connectives follow by themselves.
  QTest::mouseClick(screen->Opt[1], Qt::LeftButton);
  click(screen->LstTABLE, u"売上明細"_s);
  for (const QString& field : {u"数量"_s, u"売上年月"_s, u"出荷日"_s}) doubleClick(screen->LstKOMOK, field);
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  ASSERT_EQ(cnd.MaxRows(), 3);
  EXPECT_EQ(cnd.GetText(Jyoken::Stm, 1), u"＝"_s);
  EXPECT_EQ((QStringList{cnd.GetText(Jyoken::StmChg, 1), cnd.GetText(Jyoken::StmChg, 2), cnd.GetText(Jyoken::StmChg, 3)}),
            (QStringList{u"AND"_s, u"AND"_s, QString()}));
  cnd.SetValue(Jyoken::Stm, 1, u"5"_s);
  screen->spdJYOKEN_ComboCloseUp(Jyoken::Stm, 1, 1);
  cnd.SetText(Jyoken::StmVal1, 1, u"2"_s);
  cnd.SetValue(Jyoken::Stm, 2, u"6"_s);
  screen->spdJYOKEN_ComboCloseUp(Jyoken::Stm, 2, 1);
  EXPECT_FALSE(cnd.Lock(Jyoken::StmVal2, 2));
  cnd.SetText(Jyoken::StmVal1, 2, u"202405"_s);
  cnd.SetText(Jyoken::StmVal2, 2, u"202404"_s);
  cnd.SetValue(Jyoken::Stm, 3, u"9"_s);
  screen->spdJYOKEN_ComboCloseUp(Jyoken::Stm, 3, 1);
  EXPECT_TRUE(cnd.Lock(Jyoken::StmVal1, 3));

  // A range the wrong way round is refused by F1 wherever the cursor is; the right way it counts.
  cnd.setActiveCell(Jyoken::StmVal1, 1);
  QTest::keyClick(screen.get(), Qt::Key_F1);
  EXPECT_EQ(messages.lastMessage().text, u"範囲指定に誤りがあります。"_s);
  EXPECT_EQ(screen->lblKenSu->text(), QString());
  cnd.SetText(Jyoken::StmVal1, 2, u"202404"_s);
  cnd.SetText(Jyoken::StmVal2, 2, u"202405"_s);
  QTest::keyClick(screen.get(), Qt::Key_F1);
  const QString where =
      u" FROM SALES_TBL S JOIN CUSTOMER_MST C ON S.CUST_CD = C.CUST_CD WHERE S.QTY >= 2 AND "
      "S.SALES_YM >= '202404' AND S.SALES_YM <= '202405' AND S.SHIP_YMD IS NOT NULL"_s;
  const qlonglong count = demo.rows(u"SELECT COUNT(*)"_s + where)[0][0].toLongLong();
  ASSERT_GT(count, 0);
  EXPECT_EQ(screen->lblKenSu->text(), Vb::format(static_cast<double>(count), u"##,##0"_s));
  keepPicture(screen.get(), u"kensak-new-title.png"_s);

  // F6 writes the CSV file: the same sales as the query.
  const QString csvPath = demo.dir.file(u"new.csv"_s);
  {
    DialogAnswer<frmCsvOut> answer(*screen, [&](frmCsvOut& dialog) {
      dialog.ImFile->setText(csvPath);
      dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    });
    QTest::keyClick(screen.get(), Qt::Key_F6);
    EXPECT_EQ(answer.shown, 1);
  }
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  QStringList csvNumbers;
  for (const QByteArray& line : csv.readAll().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    csvNumbers << QString::fromLatin1(line.split(',').value(0)).remove(u'"').trimmed();
  }
  QStringList sqlNumbers;
  for (const QVariantList& row : demo.rows(u"SELECT S.SALES_NO"_s + where)) sqlNumbers << row[0].toString();
  csvNumbers.sort();
  sqlNumbers.sort();
  EXPECT_EQ(csvNumbers, sqlNumbers);

  // F11 saves it; read back from the store it is the title the grids hold.
  {
    DialogAnswer<frmFileSave> answer(*screen, [&](frmFileSave& dialog) {
      dialog.cmbUserID->setCurrentIndex(dialog.cmbUserID->findText(u"admin"_s));
      dialog.ImENTRY->setText(u"新しい売上一覧"_s);
      dialog.CmdBtn_Click(frmFileSave::ExecuteButton);
    });
    QTest::keyClick(screen.get(), Qt::Key_F11);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(screen->lblTitle->text(), u"新しい売上一覧"_s);
  const PtnData saved = demo.values.Ptn;
  ASSERT_NE(saved.PtnHdr.lngPtnNo, 0);
  PtnData reread;
  reread.PtnHdr = saved.PtnHdr;
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, reread, ProgramErrorReporter(demo.values)));
  EXPECT_EQ(reread.SelFldTbl, saved.SelFldTbl);
  EXPECT_EQ(reread.CndTbl, saved.CndTbl);
  EXPECT_EQ(reread.JoinTbl, saved.JoinTbl);
  EXPECT_EQ(reread.SelFldCnt(), 5);
  EXPECT_EQ(reread.CndCnt(), 3);
  EXPECT_EQ(reread.JoinCnt(), 1);

  // F12 with rows asks first; No keeps the screen.
  messages.queueAnswer(Ui::No);
  QTest::keyClick(screen.get(), Qt::Key_F12);
  EXPECT_EQ(messages.lastMessage().text, u"終了してもよろしいですか？"_s);
  EXPECT_TRUE(screen->isVisible());
}

TEST_P(KensakScreen, ConditionValueTypedAndLeftByEnterIsCommittedAndChecked) {
  auto screen = conditionScreen({u"数量"_s, u"備考"_s});
  ASSERT_TRUE(screen);
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  ASSERT_EQ(cnd.MaxRows(), 2);

  const struct {
    int row;
    QString keys;
    QString message;  // none: accepted
  } cases[] = {
      {1, u"1a"_s, u"数値型で入力して下さい。"_s},
      {1, u"12"_s, {}},
      {2, u"O'Neil 100%_ｱア"_s + QString::fromUtf16(TypedKeys::OutsideCp932), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    messages.clear();
    cnd.SetText(Jyoken::StmVal1, c.row, QString());
    cnd.setActiveCell(Jyoken::StmVal1, c.row);
    cnd.table()->setFocus();
    TypedKeys::typeKeys(c.keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    // The value is the cell's, the editor closed, and the cell stays the active one.
    EXPECT_EQ(cnd.GetText(Jyoken::StmVal1, c.row), c.keys);
    EXPECT_EQ(QApplication::focusWidget(), cnd.table());
    EXPECT_EQ(cnd.ActiveCol(), Jyoken::StmVal1);
    EXPECT_EQ(cnd.ActiveRow(), c.row);
  }
}

TEST_P(KensakScreen, ABoxOfTheConditionCheckClosedByItsButtonLeavesTheScreenAndTheCell) {
  auto screen = conditionScreen({u"金額"_s, u"出荷日"_s, u"数量"_s});
  ASSERT_TRUE(screen);
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  ASSERT_EQ(cnd.MaxRows(), 3);
  // 金額 ≧, 出荷日 ＝, 数量 from 20 to the value typed.
  const int operators[] = {5, 0, 6};
  for (int row = 1; row <= 3; ++row) {
    cnd.SetValue(Jyoken::Stm, row, QString::number(operators[row - 1]));
    screen->spdJYOKEN_ComboCloseUp(Jyoken::Stm, row, 1);
  }
  cnd.SetText(Jyoken::StmVal1, 3, u"20"_s);

  // The box comes while the cell's editor is open; the editor closes with the key.
  ScreenBoxes boxes;
  const struct {
    int col;
    int row;
    QString keys;
    QString message;
  } cases[] = {
      {Jyoken::StmVal1, 1, u"1a"_s, u"数値型で入力して下さい。"_s},
      {Jyoken::StmVal1, 2, u"2024013"_s, u"8桁(年4桁、月2桁、日2桁)で入力してください。"_s},
      {Jyoken::StmVal1, 2, u"20230230"_s, u"日付型で入力して下さい。"_s},
      {Jyoken::StmVal2, 3, u"10"_s, u"範囲指定に誤りがあります。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toStdString());
    boxes.clear();
    cnd.SetText(c.col, c.row, QString());
    cnd.setActiveCell(c.col, c.row);
    TypedKeys::focusInto(*cnd.table());
    TypedKeys::typeKeys(c.keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList{c.message});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(cnd.table()->indexWidget(cnd.table()->model()->index(c.row - 1, c.col - 1)), nullptr);
    EXPECT_EQ(cnd.GetText(c.col, c.row), c.keys);
    EXPECT_EQ(cnd.ActiveCol(), c.col);
    EXPECT_EQ(cnd.ActiveRow(), c.row);
    cnd.SetText(c.col, c.row, QString());
  }
}

// A function key finds the condition cell being typed still open: its checks read what the cell shows.
TEST_P(KensakScreen, FunctionKeyChecksTheConditionAsTyped) {
  auto screen = conditionScreen({u"数量"_s});
  ASSERT_TRUE(screen);
  QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
  doubleClick(screen->LstKOMOK, u"数量"_s);
  ASSERT_EQ(screen->spdKOMOKU->MaxRows(), 1);
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  ASSERT_EQ(cnd.MaxRows(), 1);
  ScreenBoxes boxes;
  cnd.setActiveCell(Jyoken::StmVal1, 1);
  TypedKeys::focusInto(*cnd.table());
  TypedKeys::typeKeys(u"1a"_s);
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(boxes.texts(), QStringList{u"数値型で入力して下さい。"_s});
  EXPECT_EQ(cnd.GetText(Jyoken::StmVal1, 1), u"1a"_s);
}

// The user turns to another program while typing a condition and comes back: the cell is still being typed, so
// Escape puts the old value back before a count or a save reads it, and Enter or a function key take what was typed.
TEST_P(KensakScreen, AConditionTypedAcrossASwitchToAnotherProgramIsCancelledByEscape) {
  auto screen = conditionScreen({u"出荷日"_s});
  ASSERT_TRUE(screen);
  QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
  doubleClick(screen->LstKOMOK, u"出荷日"_s);
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  ASSERT_EQ(cnd.MaxRows(), 1);
  const struct {
    const char* name;
    Qt::Key key;
    QString value;
  } cases[] = {
      {"Escape", Qt::Key_Escape, u"20240101"_s},
      {"Enter", Qt::Key_Return, u"20240601"_s},
      {"F1", Qt::Key_F1, u"20240601"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    cnd.SetText(Jyoken::StmVal1, 1, u"20240101"_s);
    cnd.setActiveCell(Jyoken::StmVal1, 1);
    TypedKeys::focusInto(*cnd.table());
    cnd.editCell(Jyoken::StmVal1, 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypedKeys::typeKeys(u"20240601"_s);
    ASSERT_TRUE(TypedKeys::visitAnotherWindow(*screen));
    TypedKeys::pressKey(c.key);
    EXPECT_EQ(cnd.GetText(Jyoken::StmVal1, 1), c.value);
    EXPECT_EQ(messages.texts(), QStringList());
    if (auto* open = cnd.table()->findChild<QLineEdit*>()) QTest::keyClick(open, Qt::Key_Escape);
  }
}

// F4 on any cell deletes the active row, a list cell's included; the list opens with Alt+Down.
TEST_P(KensakScreen, F4DeletesTheRowFromAListCellAndAltDownDropsTheList) {
  auto screen = conditionScreen({u"数量"_s, u"備考"_s, u"金額"_s});
  ASSERT_TRUE(screen);
  QTest::mouseClick(screen->Opt[0], Qt::LeftButton);
  for (const QString& field : {u"数量"_s, u"備考"_s, u"金額"_s}) doubleClick(screen->LstKOMOK, field);
  const struct {
    const char* name;
    Controls::SpreadGrid* grid;
    int col;
  } cases[] = {
      {"表示状態", screen->spdKOMOKU, Komoku::DspFlg},
      {"ｿｰﾄ順", screen->spdKOMOKU, Komoku::SrtDesc},
      {"条件", screen->spdJYOKEN, Jyoken::Stm},
      {"条件値１", screen->spdJYOKEN, Jyoken::StmVal1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Controls::SpreadGrid& grid = *c.grid;
    const int rows = grid.MaxRows();
    ASSERT_GT(rows, 0);
    clickCell(grid, c.col, 1);
    TypedKeys::focusInto(*grid.table());
    TypedKeys::pressKey(Qt::Key_F4);
    EXPECT_EQ(grid.MaxRows(), rows - 1);
    EXPECT_EQ(grid.table()->findChild<QComboBox*>(), nullptr);
  }
  Controls::SpreadGrid& cnd = *screen->spdJYOKEN;
  clickCell(cnd, Jyoken::Stm, 1);
  TypedKeys::focusInto(*cnd.table());
  QTest::keyClick(cnd.table(), Qt::Key_Down, Qt::AltModifier);
  QComboBox* list = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    list = cnd.table()->findChild<QComboBox*>();
    return list != nullptr && list->view()->isVisible();
  }));
  list->hidePopup();
}

// Every way out of the screen is F12's: with a row in any grid each asks first and No keeps the screen; Escape is
// no way out; a title in report-print mode closes without a question.
TEST_P(KensakScreen, EveryWayOutOfTheScreenAsksAsF12Does) {
  enum class Way { Key, Button, CloseBox, Escape };
  const struct {
    const char* name;
    Way way;
    bool rows;
    int answer;
    bool asked;
    bool closed;
  } cases[] = {
      {"F12, no rows", Way::Key, false, 0, false, true},
      {"F12, rows, No", Way::Key, true, Ui::No, true, false},
      {"F12, rows, Yes", Way::Key, true, Ui::Yes, true, true},
      {"終了 button, no rows", Way::Button, false, 0, false, true},
      {"終了 button, rows, No", Way::Button, true, Ui::No, true, false},
      {"終了 button, rows, Yes", Way::Button, true, Ui::Yes, true, true},
      {"close box or Alt+F4, no rows", Way::CloseBox, false, 0, false, true},
      {"close box or Alt+F4, rows, No", Way::CloseBox, true, Ui::No, true, false},
      {"close box or Alt+F4, rows, Yes", Way::CloseBox, true, Ui::Yes, true, true},
      {"Escape, rows", Way::Escape, true, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = conditionScreen(c.rows ? QStringList{u"数量"_s} : QStringList());
    ASSERT_TRUE(screen);
    messages.clear();
    if (c.answer != 0) messages.queueAnswer(c.answer);
    switch (c.way) {
      case Way::Key:
        TypedKeys::pressKey(Qt::Key_F12);
        break;
      case Way::Button:
        QTest::mouseClick(screen->fncbtn->cmdBtn(12), Qt::LeftButton);
        break;
      case Way::CloseBox:
        // The window manager's close, which its close box and Alt+F4 send alike.
        screen->windowHandle()->close();
        break;
      case Way::Escape:
        TypedKeys::pressKey(Qt::Key_Escape);
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), c.asked ? QStringList{u"終了してもよろしいですか？"_s} : QStringList());
    EXPECT_EQ(screen->isVisible(), !c.closed);
    EXPECT_EQ(screen->spdJYOKEN->MaxRows(), c.rows ? 1 : 0);
  }

  demo.values.ScreenMode = ReportPrintMode;
  demo.values.Ptn.PtnHdr = {u"power"_s, 2, u"高額売上（条件いろいろ）"_s, {}};
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
  auto screen = openScreen(demo.values);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  ASSERT_GT(screen->spdJYOKEN->MaxRows(), 0);
  messages.clear();
  screen->windowHandle()->close();
  QApplication::processEvents();
  EXPECT_EQ(messages.texts(), QStringList());
  EXPECT_FALSE(screen->isVisible());
}

TEST_P(KensakScreen, ReportPrintModeShowsTheConditionsOnly) {
  demo.values.LogonUser = u"admin"_s;
  demo.values.UserLevel = u"3"_s;
  demo.values.ScreenMode = ReportPrintMode;
  demo.values.Ptn.PtnHdr = {u"power"_s, 2, u"高額売上（条件いろいろ）"_s, {}};
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
  const PtnData loaded = demo.values.Ptn;
  auto screen = openScreen(demo.values);
  EXPECT_EQ(screen->windowTitle(), u"帳票印刷画面"_s);
  EXPECT_TRUE(screen->FramCyu->isHidden());
  EXPECT_TRUE(screen->FramJoin->isHidden());
  QString keys;
  for (int key = 1; key <= 12; ++key) keys += screen->fncbtn->keyEnabled(key) ? u'1' : u'0';
  EXPECT_EQ(keys, u"000001010001"_s);
  // The operators and connectives stand as texts and read back as their codes.
  EXPECT_EQ(screen->spdJYOKEN->GetText(Jyoken::Stm, 1), Get_StmNm(loaded.CndTbl(1).intStm));
  EXPECT_TRUE(screen->spdJYOKEN->Lock(Jyoken::Stm, 1));
  screen->Set_M_ALL();
  EXPECT_EQ(demo.values.Ptn.CndTbl, loaded.CndTbl);
  // Keys and buttons the mode forbids are refused by their handlers as well.
  {
    DialogAnswer<frmHWSet> totals(*screen, [](frmHWSet& dialog) { dialog.reject(); });
    DialogAnswer<frmBrkSet> breaks(*screen, [](frmBrkSet& dialog) { dialog.reject(); });
    screen->CmdBtn_Click(0);
    screen->CmdBtn_Click(1);
    screen->spdKOMOKU_DblClick(Komoku::FirstVsum, 1);
    EXPECT_EQ(totals.shown + breaks.shown, 0);
  }
  screen->fncbtn->setKeyEnabled(11, true);
  screen->fncbtn_KeyClick(11);
  EXPECT_TRUE(screen->findChildren<frmFileSave*>().isEmpty());
  screen->show();
  screen->fncbtn_KeyClick(12);
  EXPECT_TRUE(messages.messages().isEmpty());
  EXPECT_FALSE(screen->isVisible());
}

TEST_P(KensakScreen, GuestKeysAreRefusedAndAGroupedSortOrderAsksFirst) {
  ASSERT_TRUE(loadAdminTitle1(u"guest"_s, u"0"_s));
  auto screen = openScreen(demo.values);
  EXPECT_FALSE(screen->fncbtn->keyEnabled(7));
  EXPECT_FALSE(screen->fncbtn->keyEnabled(11));
  DialogAnswer<frmFileSave> save(*screen, [](frmFileSave& dialog) { dialog.reject(); });
  screen->fncbtn->setKeyEnabled(11, true);
  screen->fncbtn_KeyClick(11);
  EXPECT_EQ(save.shown, 0);

  // Rows 1 and 2 are grouped and sorted. Changing the order of row 1 asks; No puts the order back.
  Controls::SpreadGrid& fields = *screen->spdKOMOKU;
  ASSERT_EQ(fields.GetValue(Komoku::GrpFlg, 1), u"1"_s);
  const QString order = fields.GetValue(Komoku::SrtDesc, 1);
  screen->spdKOMOKU_ComboDropDown(Komoku::SrtDesc, 1);
  fields.SetValue(Komoku::SrtDesc, 1, u"2"_s);
  messages.queueAnswer(Ui::No);
  screen->spdKOMOKU_ComboCloseUp(Komoku::SrtDesc, 1, 1);
  EXPECT_EQ(messages.lastMessage().text, u"ｸﾞﾙｰﾋﾟﾝｸﾞが解除されます。\r\nよろしいですか？"_s);
  EXPECT_EQ(fields.GetValue(Komoku::SrtDesc, 1), order);
  EXPECT_EQ(fields.GetValue(Komoku::GrpFlg, 2), u"1"_s);
  // Yes releases the grouping from that row down.
  screen->spdKOMOKU_ComboDropDown(Komoku::SrtDesc, 1);
  fields.SetValue(Komoku::SrtDesc, 1, u"2"_s);
  messages.queueAnswer(Ui::Yes);
  screen->spdKOMOKU_ComboCloseUp(Komoku::SrtDesc, 1, 1);
  EXPECT_EQ(fields.GetValue(Komoku::GrpFlg, 1), u"0"_s);
  EXPECT_EQ(fields.GetValue(Komoku::GrpFlg, 2), u"0"_s);
  EXPECT_EQ(fields.GetValue(Komoku::SrtDesc, 1), u"2"_s);
}

// Qt's warnings while a test keeps them.
QStringList* g_keptWarnings = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && g_keptWarnings != nullptr) g_keptWarnings->append(text);
}

TEST_P(KensakScreen, AGroupedSortOrderChosenFromItsListAsksThroughABoxAndKeepsTheScreen) {
  ASSERT_TRUE(loadAdminTitle1(u"admin"_s, u"3"_s));
  auto screen = openScreen(demo.values);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  QApplication::setActiveWindow(screen.get());
  Controls::SpreadGrid& fields = *screen->spdKOMOKU;
  ASSERT_EQ(fields.GetValue(Komoku::GrpFlg, 1), u"1"_s);
  const QString order = fields.GetValue(Komoku::SrtDesc, 1);
  ScreenBoxes boxes;
  // The list is dropped and another order chosen by keys; the box comes while the list editor is open, which
  // closes after it, and its default button (No) puts the order back.
  fields.setActiveCell(Komoku::SrtDesc, 1);
  TypedKeys::focusInto(*fields.table());
  QTest::keyClick(fields.table(), Qt::Key_Down, Qt::AltModifier);
  QComboBox* list = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    list = fields.table()->findChild<QComboBox*>();
    return list != nullptr && list->view()->isVisible();
  }));
  QStringList warnings;
  g_keptWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
  QTest::keyClick(list->view(), list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(list->view(), Qt::Key_Return);
  const bool asked = QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); });
  const bool closed = QTest::qWaitFor([&] { return fields.table()->findChild<QComboBox*>() == nullptr; });
  qInstallMessageHandler(previous);
  g_keptWarnings = nullptr;
  ASSERT_TRUE(asked);
  EXPECT_EQ(boxes.texts(), QStringList{u"ｸﾞﾙｰﾋﾟﾝｸﾞが解除されます。\nよろしいですか？"_s});
  EXPECT_TRUE(closed);
  // The box closed the editor already: closing it again would reach a widget that a box's event loop may have
  // deleted.
  EXPECT_FALSE(warnings.join(u'\n').contains(u"closeEditor"_s)) << warnings.join(u'\n').toStdString();
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(fields.GetValue(Komoku::SrtDesc, 1), order);
  EXPECT_EQ(fields.GetValue(Komoku::GrpFlg, 1), u"1"_s);
}

TEST_P(KensakScreen, RowMovesAskBeforeBreakingTheGroupingAndCancelledDialogsChangeNothing) {
  ASSERT_TRUE(loadAdminTitle1(u"admin"_s, u"3"_s));
  auto screen = openScreen(demo.values);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  Controls::SpreadGrid& fields = *screen->spdKOMOKU;
  const int rows = fields.MaxRows();
  auto column = [&](int col) {
    QStringList texts;
    for (int row = 1; row <= rows; ++row) texts << fields.GetText(col, row);
    return texts;
  };
  const QStringList names = column(Komoku::TblFldNm);
  ASSERT_EQ(column(Komoku::GrpFlg).mid(0, 3), (QStringList{u"1"_s, u"1"_s, u"0"_s}));

  // Up from the row under the grouped block: No leaves everything, Yes clears the grouping and moves.
  clickCell(fields, Komoku::TblFldNm, 3);
  messages.queueAnswer(Ui::No);
  QTest::mouseClick(screen->CmdCUPDOWN[0], Qt::LeftButton);
  EXPECT_EQ(messages.lastMessage().text, u"ｸﾞﾙｰﾋﾟﾝｸﾞが解除されます。\r\nよろしいですか？"_s);
  EXPECT_EQ(column(Komoku::TblFldNm), names);
  EXPECT_EQ(column(Komoku::GrpFlg).mid(0, 2), (QStringList{u"1"_s, u"1"_s}));
  messages.queueAnswer(Ui::Yes);
  QTest::mouseClick(screen->CmdCUPDOWN[0], Qt::LeftButton);
  EXPECT_EQ(fields.GetText(Komoku::TblFldNm, 2), names[2]);
  EXPECT_EQ(fields.ActiveRow(), 2);
  EXPECT_FALSE(column(Komoku::GrpFlg).contains(u"1"_s));

  // The calculated item moved up keeps its colour; the row it passed keeps its own.
  int calc = 0;
  for (int row = 1; row <= rows; ++row) {
    if (fields.GetText(Komoku::FldType, row) == u"1") calc = row;
  }
  ASSERT_GT(calc, 1);
  clickCell(fields, Komoku::TblFldNm, calc);
  QTest::mouseClick(screen->CmdCUPDOWN[0], Qt::LeftButton);
  EXPECT_EQ(fields.BackColor(1, calc - 1), QColor(154, 216, 141));
  EXPECT_NE(fields.BackColor(1, calc), QColor(154, 216, 141));
  // Its calculation text cell takes no typing, and a double-click on its name opens no format dialog.
  EXPECT_TRUE(fields.Lock(Komoku::CalStr, calc - 1));
  {
    DialogAnswer<frmEditPtn> format(*screen, [](frmEditPtn& dialog) { dialog.reject(); });
    doubleClickCell(fields, Komoku::TblFldNm, calc - 1);
    EXPECT_EQ(format.shown, 0);
  }

  // An empty total cell: the dialog closed by its close box adds no total and leaves the cell empty.
  const int vsumCount = demo.values.Ptn.VSumCnt();
  int col = Komoku::LastVsum;
  ASSERT_TRUE(fields.GetText(col, 1).isEmpty());
  {
    DialogAnswer<frmHWSet> totals(*screen, [](frmHWSet& dialog) { dialog.close(); });
    doubleClickCell(fields, col, 1);
    EXPECT_EQ(totals.shown, 1);
  }
  EXPECT_EQ(demo.values.Ptn.VSumCnt(), vsumCount);
  EXPECT_TRUE(fields.GetText(col, 1).isEmpty());
  EXPECT_TRUE(fields.GetText(col + Komoku::VsumNoOffset, 1).isEmpty());
  // The format dialog cancelled leaves the row as it was.
  const QStringList before = column(Komoku::DspNm) + column(Komoku::Keta) + column(Komoku::EditPtn);
  {
    DialogAnswer<frmEditPtn> format(*screen, [](frmEditPtn& dialog) { dialog.CmdBtn_Click(frmEditPtn::CancelButton); });
    doubleClickCell(fields, Komoku::TblFldNm, 1);
    EXPECT_EQ(format.shown, 1);
  }
  EXPECT_EQ(column(Komoku::DspNm) + column(Komoku::Keta) + column(Komoku::EditPtn), before);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, KensakScreen, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const testing::TestParamInfo<Db::Dialect>& info) {
                           return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
                         });

}  // namespace frmKensakTest
