/*
 * Tests the master search screen frmSchMst against the demo sales table, once per dialect. SetUp
 * opens the program on SALES_TBL, loads its field catalogue and gives two fields a master query of
 * their own; openFieldCtl then prepares the control of each of the three search fields. The
 * RowForm stub stands in for the calling form: it supplies the field's caption and input text, and
 * it records each code handed back and each time it is shown again. Each test opens the screen for
 * one field, drives searches through the from, to and name inputs, keys and grid events, and
 * checks the listed codes, key states, messages and whether the screen deleted itself.
 */
#include "Rowkeep/frmSchMst.h"

#include "Hotrow2/uscHotrow2.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/VbKeys.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/MstRef.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/tests/RowkeepFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

namespace SchMstTest {

using Db::Dialect;

// The row form as the master search sees it.
class RowForm : public SchMstHost {
 public:
  qint32 plngIndex() const override { return index; }
  QString fieldCaption(int) const override { return caption; }
  QString fieldInputText(int) const override { return inputText; }
  // Recorded as index=code, so code 9 handed back for field 8 reads "8=9".
  void setFieldInput(int i, const QString& code) override { handedBack.append(QString::number(i) + u'=' + code); }
  void showRowForm() override { ++shown; }

  qint32 index = 0;
  QString caption;
  QString inputText;
  QStringList handedBack;
  int shown = 0;
};

// The sales table of the demo: PROD_CD (6) searches the products; QTY (8) is made to search sales numbers and
// SHIP_YMD (13), a date held as text, to search the products.
class MasterSearch : public testing::TestWithParam<Dialect> {
 protected:
  enum Field { ProdCd = 6, Qty = 8, ShipYmd = 13 };

  void SetUp() override {
    // On SQL Server the table is named with its database and schema.
    const QString table =
        GetParam() == Dialect::Oracle ? QStringLiteral("SALES_TBL") : QStringLiteral("ROMODB.dbo.SALES_TBL");
    fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table);
    // A fatal assertion in SetUp ends the test before the field tables below are indexed.
    ASSERT_EQ(FieldCatalogue::load(values, 13), 12);
    // Fourteen slots make indexes 0 to 13 valid, which covers ShipYmd = 13.
    values.FieldCtlTbl.assign(14, nullptr);
    values.FieldMntTbl[Qty].K_MREF = 2;
    // Only sales numbers 1 to 12 are listed, which is why the empty search on Qty expects 1 to 12.
    values.FieldMntTbl[Qty].K_MREF_SQL =
        QStringLiteral("select SALES_NO, CUST_CD from SALES_TBL where SALES_NO <= 12 order by SALES_NO");
    values.FieldMntTbl[ShipYmd].K_MREF = 2;
    values.FieldMntTbl[ShipYmd].K_MREF_SQL = QStringLiteral("select PROD_CD, PROD_NM from PRODUCT_MST");
    // Each field gets a row of fourteen empty values, one per slot.
    for (int field : {ProdCd, Qty, ShipYmd}) MstRef::openFieldCtl(values, QStringList(14, QString()), field);
  }

  // The stub is filled before construction because the screen reads the caption and the input text
  // from it; plngCol is set before ShowForm.
  frmSchMst* open(int field, const QString& inputText = {}) {
    rowForm.index = field;
    rowForm.caption = values.FieldDefTbl[std::size_t(field)].K_NMME;
    rowForm.inputText = inputText;
    auto* screen = new frmSchMst(values, rowForm);
    screen->plngCol = field;
    EXPECT_TRUE(screen->ShowForm());
    return screen;
  }

  static QStringList codes(frmSchMst& screen) {
    QStringList list;
    // Row 0 is the header, so data rows start at 1; column 2 holds the code.
    for (int row = 1; row <= screen.vaSpread->MaxRows(); ++row) list.append(screen.vaSpread->GetText(2, row));
    return list;
  }

  // All three inputs are overwritten on every call, so an empty argument clears its input.
  static QStringList search(frmSchMst& screen, const QString& from, const QString& to, const QString& name) {
    screen.imTxtFrom->setText(from);
    screen.imTxtTo->setText(to);
    screen.imTxtName->setText(name);
    screen.lsSearch();
    return codes(screen);
  }

  static bool deleted(QPointer<frmSchMst>& screen) {
    // deleteLater only takes effect when the deferred delete is delivered; sending it here makes
    // the QPointer null if the screen asked for its own deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
  }

  RowkeepFixture fixture;
  RowkeepValues values;
  RowForm rowForm;
};

TEST_P(MasterSearch, OpensEmptyWithTheFieldsCodeAndListsOnF2) {
  // The row form's input text appears in the From input, but nothing is listed until F2.
  QPointer<frmSchMst> screen = open(ProdCd, QStringLiteral("P0000003"));
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("商品コード 検索"));
  EXPECT_EQ(screen->pos(), QPoint(0, 0));
  const std::pair<int, const char*> captions[] = {{1, "F1:確定"},    {2, "F2:検索"}, {3, ""},
                                                  {11, "F11:項目ｸﾘｱ"}, {12, "F12:戻る"}};
  for (const auto& [key, caption] : captions) EXPECT_EQ(screen->uscHotrow->keyCaption(key), QString::fromUtf8(caption));
  EXPECT_FALSE(screen->uscHotrow->keyEnabled(1));
  EXPECT_TRUE(screen->uscHotrow->keyEnabled(2));
  EXPECT_FALSE(screen->uscHotrow->keyEnabled(5));
  EXPECT_EQ(screen->vaSpread->MaxRows(), 0);
  EXPECT_EQ(screen->imTxtFrom->Text(), QStringLiteral("P0000003"));
  EXPECT_EQ(screen->imTxtFrom->MaxLength(), 60);
  EXPECT_TRUE(screen->imTxtTo->Text().isEmpty());

  // F2 is the key after F1; the handler zeroes the key code it consumes.
  int f2 = Controls::VbKeyF1 + 1;
  screen->Form_KeyDown(f2, 0);
  EXPECT_EQ(f2, 0);
  EXPECT_EQ(codes(*screen), QStringList{QStringLiteral("P0000003")});
  EXPECT_EQ(screen->vaSpread->GetText(3, 1), QStringLiteral("オフィスチェア"));
  EXPECT_TRUE(screen->uscHotrow->keyEnabled(1));

  // An empty search lists every product before the picture is taken.
  search(*screen, {}, {}, {});
  keepPicture(screen, QStringLiteral("rowkeep_master_search.png"));
  screen->close();
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
}

TEST_P(MasterSearch, FiltersTextCodesAndNames) {
  struct Case {
    const char* from;
    const char* to;
    const char* name;
    QStringList expected;
  };
  // p(3) pads to seven digits and gives "P0000003".
  const auto p = [](int n) { return QStringLiteral("P%1").arg(n, 7, 10, QLatin1Char('0')); };
  // With only one bound, the expected list holds just that code, not a range. The code comparison
  // is case-sensitive, and half-width katakana does not match the full-width names.
  const Case cases[] = {
      {"", "", "", {p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(8), p(9), p(10), p(11)}},
      {"P0000002", "P0000004", "", {p(2), p(3), p(4)}},
      {"P0000009", "", "", {p(9)}},
      {"", "P0000010", "", {p(10)}},
      {"P0000002", "P0000008", "テーブル", {p(7)}},
      {"", "", " ", {p(1), p(2), p(4), p(6), p(8), p(9)}},
      {"p0000002", "", "", {}},
      {"", "", "ﾃｰﾌﾞﾙ", {}},
  };
  QPointer<frmSchMst> screen = open(ProdCd);
  for (const Case& c : cases) {
    fixture.messages.clear();
    const QStringList listed =
        search(*screen, QString::fromUtf8(c.from), QString::fromUtf8(c.to), QString::fromUtf8(c.name));
    EXPECT_EQ(listed, c.expected) << c.from << "~" << c.to << " '" << c.name << "'";
    // F1 is enabled exactly when something is listed.
    EXPECT_EQ(screen->uscHotrow->keyEnabled(1), !c.expected.isEmpty());
    // An empty result must raise NoData once and nothing else; clearing the messages first keeps
    // the cases apart.
    const QStringList messages = c.expected.isEmpty() ? QStringList{text(RowkeepMessages::NoData)} : QStringList{};
    EXPECT_EQ(fixture.messages.texts(), messages);
  }
  screen->close();
}

TEST_P(MasterSearch, FiltersNumberCodesAsNumbersAndHandsThemBack) {
  QPointer<frmSchMst> screen = open(Qty, QStringLiteral("7"));
  // A numeric master code gets a twelve-digit limit and accepts digits only.
  EXPECT_EQ(screen->imTxtFrom->MaxLength(), 12);
  EXPECT_EQ(screen->imTxtFrom->allowedKinds(), Controls::CharKinds::Digits);
  const auto numbers = [](int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n) list.append(QString::number(n));
    return list;
  };
  screen->lsSearch();
  EXPECT_EQ(codes(*screen), QStringList{QStringLiteral("7")});
  EXPECT_EQ(search(*screen, QStringLiteral("2"), QStringLiteral("10"), {}), numbers(2, 10));
  EXPECT_EQ(search(*screen, {}, QStringLiteral("12"), {}), numbers(12, 12));
  // "0012" is compared as a number, so it finds 12.
  EXPECT_EQ(search(*screen, QStringLiteral("0012"), {}, {}), numbers(12, 12));
  EXPECT_EQ(search(*screen, {}, {}, {}), numbers(1, 12));

  // Row 9 holds sales number 9, so F1 hands back "8=9" and then deletes the screen.
  screen->vaSpread->setActiveCell(2, 9);
  int f1 = Controls::VbKeyF1;
  screen->Form_KeyDown(f1, 0);
  EXPECT_EQ(rowForm.handedBack, QStringList{QStringLiteral("8=9")});
  EXPECT_GE(rowForm.shown, 1);
  EXPECT_TRUE(deleted(screen));
}

// A number code is shown without decimals but handed back as the master holds it, also after a sort moved the rows.
TEST_P(MasterSearch, HandsBackTheStoredNumberCodeNotTheShownOne) {
  // Field 9 is given a master on the product's unit price.
  constexpr int UnitPrice = 9;
  values.FieldMntTbl[UnitPrice].K_MREF = 2;
  values.FieldMntTbl[UnitPrice].K_MREF_SQL = QStringLiteral("select UNIT_PRICE, PROD_NM from PRODUCT_MST");
  MstRef::openFieldCtl(values, QStringList(14, QString()), UnitPrice);
  QPointer<frmSchMst> screen = open(UnitPrice);
  search(*screen, {}, {}, {});
  // Sorting by the code header moves the rows, so the row is found by its name, not its position.
  screen->vaSpread_DblClick(2, 0);
  int row = 1;
  while (row <= screen->vaSpread->MaxRows() && screen->vaSpread->GetText(3, row) != QStringLiteral("液晶モニター 24型")) {
    ++row;
  }
  ASSERT_LE(row, screen->vaSpread->MaxRows());
  // The grid shows 215.75 rounded to 216, but the stored value is handed back.
  EXPECT_EQ(screen->vaSpread->GetText(2, row), QStringLiteral("216"));
  screen->vaSpread->setActiveCell(2, row);
  screen->uscHotrow_KeyClick(1);
  EXPECT_EQ(rowForm.handedBack, QStringList{QStringLiteral("9=215.75")});
  EXPECT_TRUE(deleted(screen));
}

TEST_P(MasterSearch, StopsAtMaxLine) {
  // With MaxLine 3 the list stops after three rows and warns once; F1 stays enabled for the rows
  // shown.
  values.MaxLine = 3;
  QPointer<frmSchMst> screen = open(ProdCd);
  EXPECT_EQ(search(*screen, {}, {}, {}), (QStringList{QStringLiteral("P0000001"), QStringLiteral("P0000002"),
                                                      QStringLiteral("P0000003")}));
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::TooManyRows)});
  EXPECT_TRUE(screen->uscHotrow->keyEnabled(1));
  screen->close();
}

TEST_P(MasterSearch, DecidesOnlyAListedRowAndHandsBackByType) {
  QPointer<frmSchMst> screen = open(ProdCd);
  // Nothing is listed yet: F1 does nothing.
  screen->lsDecide();
  EXPECT_TRUE(screen->isVisible());
  // P0000004 to P0000006 lists three rows, so the second row is P0000005.
  search(*screen, QStringLiteral("P0000004"), QStringLiteral("P0000006"), {});
  screen->vaSpread->setActiveCell(2, 2);
  screen->vaSpread_DblClick(2, 2);
  EXPECT_EQ(rowForm.handedBack, QStringList{QStringLiteral("6=P0000005")});
  EXPECT_TRUE(deleted(screen));

  // A date field searches by name only and hands nothing back.
  rowForm.handedBack.clear();
  screen = open(ShipYmd, QStringLiteral("20240601"));
  // The date field does not copy its input text into From.
  EXPECT_TRUE(screen->imTxtFrom->Text().isEmpty());
  EXPECT_EQ(search(*screen, QStringLiteral("P0000001"), {}, QStringLiteral("机")), QStringList{});
  EXPECT_EQ(search(*screen, QStringLiteral("P0000001"), {}, QStringLiteral("ボード")),
            QStringList{QStringLiteral("P0000010")});
  int enter = Controls::VbKeyReturn;
  // Enter in the grid closes the date field's screen without handing anything back.
  screen->vaSpread_KeyPress(enter);
  EXPECT_TRUE(rowForm.handedBack.isEmpty());
  EXPECT_TRUE(deleted(screen));
}

TEST_P(MasterSearch, KeysClearSortAndCloseAsTheScreenSays) {
  QPointer<frmSchMst> screen = open(ProdCd, QStringLiteral("P0000001"));
  screen->imTxtName->setText(QStringLiteral("本"));
  screen->searchInput_LostFocus(frmSchMst::TxtName);
  int f11 = Controls::VbKeyF1 + 10;
  // The form ignores F11 and leaves the key code and the name untouched; F5 is consumed and
  // zeroed.
  screen->Form_KeyDown(f11, 0);
  EXPECT_EQ(f11, Controls::VbKeyF1 + 10);
  EXPECT_EQ(screen->imTxtName->Text(), QStringLiteral("本"));
  int f5 = Controls::VbKeyF1 + 4;
  screen->Form_KeyDown(f5, 0);
  EXPECT_EQ(f5, 0);
  // The bar's F11 clears the input left last, here the name; the bar losing focus does not change
  // that, so a second F11 leaves From alone.
  screen->uscHotrow_KeyClick(11);
  EXPECT_TRUE(screen->imTxtName->Text().isEmpty());
  EXPECT_EQ(screen->imTxtFrom->Text(), QStringLiteral("P0000001"));
  screen->uscHotrow_LostFocus();
  screen->uscHotrow_KeyClick(11);
  EXPECT_EQ(screen->imTxtFrom->Text(), QStringLiteral("P0000001"));

  search(*screen, QStringLiteral("P0000001"), QStringLiteral("P0000003"), {});
  // The first header double-click sorts ascending, the second descending (order 2), and a click on
  // another column starts again ascending (order 1).
  screen->vaSpread_DblClick(2, 0);
  EXPECT_EQ(codes(*screen).first(), QStringLiteral("P0000001"));
  screen->vaSpread_DblClick(2, 0);
  EXPECT_EQ(screen->mintSortOrder, 2);
  EXPECT_EQ(codes(*screen).first(), QStringLiteral("P0000003"));
  screen->vaSpread_DblClick(3, 0);
  EXPECT_EQ(screen->mintSortOrder, 1);
  EXPECT_EQ(screen->vaSpread->GetText(3, 1), QStringLiteral("オフィスチェア"));

  // The window's close button goes back to the row form without a value.
  screen->close();
  EXPECT_TRUE(deleted(screen));
  EXPECT_EQ(rowForm.shown, 1);
  EXPECT_TRUE(rowForm.handedBack.isEmpty());
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
}

TEST_P(MasterSearch, EnterMovesOnAndTheInputLeftIsTheOneCleared) {
  QPointer<frmSchMst> screen = open(ProdCd, QStringLiteral("P0000001"));
  // Real key events need an active window and processed events before focus is reliable.
  QApplication::setActiveWindow(screen);
  screen->imTxtFrom->editor()->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen->imTxtFrom->editor()->hasFocus());
  const QColor focused = screen->imTxtFrom->BackColor();
  // Return moves focus to To and records From as the input left last; the focused background moves
  // with the focus.
  QTest::keyClick(screen->imTxtFrom->editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen->imTxtTo->editor()->hasFocus());
  EXPECT_EQ(screen->imTxtFrom->Text(), QStringLiteral("P0000001"));
  EXPECT_EQ(screen->mintLastSrchCtl, frmSchMst::TxtFrom);
  EXPECT_EQ(screen->imTxtTo->BackColor(), focused);
  EXPECT_NE(screen->imTxtFrom->BackColor(), focused);
  screen->uscHotrow_KeyClick(11);
  EXPECT_TRUE(screen->imTxtFrom->Text().isEmpty());
  screen->close();
}

TEST_P(MasterSearch, AMasterWithoutNamesIsReportedOnce) {
  // A master query without a name column makes the list load fail; it writes one event naming the
  // method and leaves an empty, visible grid.
  values.FieldMntTbl[ProdCd].K_MREF_SQL = QStringLiteral("select PROD_CD from PRODUCT_MST");
  MstRef::openFieldCtl(values, QStringList(14, QString()), ProdCd);
  QPointer<frmSchMst> screen = open(ProdCd);
  EXPECT_FALSE(screen->lfGetListData());
  EXPECT_EQ(screen->vaSpread->MaxRows(), 0);
  EXPECT_TRUE(screen->vaSpread->isVisible());
  const QStringList events = fixture.events.texts();
  ASSERT_EQ(events.size(), 1);
  EXPECT_TRUE(events[0].contains(QStringLiteral("frmSchMst lfGetListData")));
  screen->close();
}

// The suffixes come from dialectName.
INSTANTIATE_TEST_SUITE_P(Dialects, MasterSearch, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

}  // namespace SchMstTest
