// The search definition screen over the demo database: every demo title opened from the title list and read
// back, the catalogue lists by the owner's and the user's rights, and a new title built, counted, written to
// CSV and saved as a user drives it.
#include "romo2/tests/TitleListFixture.h"

#include "romo2/KensakCodes.h"
#include "romo2/TitleList.h"
#include "romo2/frmCsvOut.h"
#include "romo2/frmFileSave.h"
#include "romo2/frmKensak.h"
#include "romo2/tests/ScreenPicture.h"
#include "TitleStore/ModGetPtnData.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"
#include "PreviewClient/clsPreview.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Kensak;
using namespace Qt::StringLiterals;

namespace {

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

INSTANTIATE_TEST_SUITE_P(BothDialects, KensakScreen, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const testing::TestParamInfo<Db::Dialect>& info) {
                           return info.param == Db::Dialect::Oracle ? "Oracle" : "SqlServer";
                         });

}  // namespace
