// Keys typed as a keyboard sends them, on every screen of the program that sees the keys before its controls:
// punctuation, symbols, kana and characters outside code page 932 reach the inputs, and the function keys still
// act.
#include "Hotrow2/uscHotrow2.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/RowkeepScreens.h"
#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmRegData.h"
#include "Rowkeep/frmSchMst.h"
#include "Rowkeep/frmTblList.h"
#include "Platform/Vb/VbConvert.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/TypedKeys.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Db::Dialect;
using TypedKeys::typeKeys;

// A text typed and what the input then holds.
struct Typed {
  QString keys;
  QString kept;
};

// What any text input keeps whole.
std::vector<Typed> textCases() {
  std::vector<Typed> cases;
  for (const QString& sample : TypedKeys::textSamples()) cases.push_back({sample, sample});
  cases.push_back({QStringLiteral("Tom's 100% a_b"), QStringLiteral("Tom's 100% a_b")});
  return cases;
}

// The master search screen on show, or null.
frmSchMst* shownMasterSearch() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* search = qobject_cast<frmSchMst*>(window); search != nullptr && search->isVisible()) return search;
  }
  return nullptr;
}

class Typing : public testing::TestWithParam<Dialect> {
 protected:
  QString table(const char* name) const {
    return GetParam() == Dialect::Oracle ? QString::fromLatin1(name) : QStringLiteral("ROMODB.dbo.") + name;
  }
  // The input given the focus in its active window.
  static void focus(QWidget& input) {
    TypedKeys::focusInto(input);
    ASSERT_TRUE(input.isAncestorOf(QApplication::focusWidget()) || &input == QApplication::focusWidget());
  }
  static void press(Qt::Key key) { TypedKeys::pressKey(key); }
  QList<QVariantList> rows(const QString& sql) const { return sqliteRows(fixture.databasePath(GetParam()), sql); }

  RowkeepFixture fixture;
  RowkeepValues values;
  RowkeepScreens screens{values};
};

TEST_P(Typing, TableListKeysStillOpenTheDataList) {
  fixture.open(values, GetParam());
  screens.showTableList();
  frmTblList& list = *screens.tableList();
  focus(*list.vaSpread);
  typeKeys(QStringLiteral("-'%ｱ𠮷"));
  press(Qt::Key_F1);
  ASSERT_NE(screens.dataList(), nullptr);
  EXPECT_TRUE(screens.dataList()->isVisible());
}

// The list takes the keyboard as it opens, on its first row: Down and Up move the row shown selected, and F1 and
// Enter open the data list of that row.
TEST_P(Typing, TableListTakesTheArrowKeysAtOnce) {
  fixture.open(values, GetParam());
  screens.showTableList();
  frmTblList& list = *screens.tableList();
  QApplication::setActiveWindow(&list);
  QApplication::processEvents();
  ASSERT_TRUE(list.vaSpread->isAncestorOf(QApplication::focusWidget()));
  const auto shown = [&list] {
    const QModelIndexList rows = list.vaSpread->table()->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() + 1 : 0;
  };
  struct Step {
    Qt::Key key;
    int row;
    const char16_t* table;
  };
  for (const Step& step : {Step{Qt::Key_Down, 2, u"商品マスタ"}, Step{Qt::Key_Down, 3, u"売上明細"},
                           Step{Qt::Key_Up, 2, u"商品マスタ"}, Step{Qt::Key_Down, 3, u"売上明細"}}) {
    press(step.key);
    EXPECT_EQ(list.vaSpread->ActiveRow(), step.row);
    EXPECT_EQ(shown(), step.row);
    EXPECT_EQ(values.CurTblInfo.F_NMME, QString::fromUtf16(step.table));
  }
  for (Qt::Key open : {Qt::Key_F1, Qt::Key_Return}) {
    press(open);
    ASSERT_NE(screens.dataList(), nullptr);
    EXPECT_TRUE(screens.dataList()->isVisible());
    EXPECT_EQ(values.CurTblInfo.F_NMME, QStringLiteral("売上明細"));
    screens.dataList()->close();
    QApplication::setActiveWindow(&list);
    QApplication::processEvents();
  }
}

TEST_P(Typing, DataListSearchInputsKeepWhatIsTyped) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("CUSTOMER_MST"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  for (const Typed& c : textCases()) {
    list.imTxtFrom->setText(QString());
    focus(*list.imTxtFrom);
    typeKeys(c.keys);
    EXPECT_EQ(list.imTxtFrom->Text(), c.kept) << c.keys.toStdString();
  }
  // F2 searches with the name as typed.
  list.imTxtFrom->setText(QString());
  focus(*list.imTxtFrom);
  typeKeys(QStringLiteral("O'Neil %"));
  press(Qt::Key_F2);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::NoData)});
  EXPECT_EQ(list.imTxtFrom->Text(), QStringLiteral("O'Neil %"));
  list.close();

  // A date search input takes its digits and slashes and refuses the rest.
  values.releaseDatabase();
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("SALES_TBL"));
  screens.openDataList();
  frmDatList& sales = *screens.dataList();
  for (const Typed& c : std::vector<Typed>{{QStringLiteral("2024/06/01"), QStringLiteral("2024/06/01")},
                                           {QStringLiteral("2024ｱア𠮷-x/06'/01"), QStringLiteral("2024/06/01")}}) {
    sales.imDateFrom->setValue(QVariant());
    focus(*sales.imDateFrom);
    typeKeys(c.keys);
    focus(*sales.imDateTo);
    EXPECT_EQ(sales.imDateFrom->Value().toDate(), QDate::fromString(c.kept, QStringLiteral("yyyy/MM/dd")))
        << c.keys.toStdString();
  }
}

// Every command of the data list settles the search input being typed in first, whichever way it is given: F2
// and F7 by their keys, F2 by its button or by Enter on it, also after another window had the keyboard. A date as
// typed is the condition; a date the input cannot take shows the range message and stops the command: the list
// stays as it was and nothing is deleted; going back, by F12 or the close box, stops there too. Enter reaches the
// button only once the focus is on it, so the input was left, and checked, before: it takes only dates the input
// takes.
TEST_P(Typing, DataListCommandsSearchWithTheDateAsTypedOrStopAtARefusal) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("SALES_TBL"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  const auto listed = [&list] {
    QStringList numbers;
    for (int row = 1; row <= list.vaSpread->MaxRows(); ++row) numbers << list.vaSpread->GetText(2, row);
    return numbers;
  };
  const auto soldOn = [this](const char* day) {
    QStringList numbers;
    for (const QVariantList& row : rows(QStringLiteral("select SALES_NO from SALES_TBL where substr(SALES_DATE, 1, 10) "
                                                       "= '%1' order by SALES_NO")
                                            .arg(QLatin1String(day)))) {
      numbers << Vb::cStr(row.first());
    }
    return numbers;
  };
  const auto count = [this] { return rows(QStringLiteral("select count(*) from SALES_TBL")).first().first().toInt(); };
  enum class Command { KeyF2, ButtonF2, EnterOnF2, KeyF7, KeyF12, CloseBox };
  const struct {
    const char* typed;
    Command command;
    bool anotherWindow;
    const char* day;  // null: refused
  } cases[] = {{"20240410", Command::KeyF2, false, "2024-04-10"},
               {"20240411", Command::KeyF2, true, "2024-04-11"},
               {"20240413", Command::ButtonF2, false, "2024-04-13"},
               {"20240416", Command::ButtonF2, true, "2024-04-16"},
               {"20240415", Command::EnterOnF2, false, "2024-04-15"},
               {"2024/04/14", Command::KeyF7, true, "2024-04-14"},
               {"20241340", Command::KeyF2, false, nullptr},
               {"20241340", Command::KeyF2, true, nullptr},
               {"20241340", Command::ButtonF2, false, nullptr},
               {"20240231", Command::ButtonF2, true, nullptr},
               {"2024/02/30", Command::KeyF7, false, nullptr},
               {"20241340", Command::KeyF12, false, nullptr},
               {"20240231", Command::KeyF12, true, nullptr},
               {"20241340", Command::CloseBox, false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " command " << int(c.command)
                                    << (c.anotherWindow ? " after a switch" : ""));
    const QStringList before = listed();
    const QString shown = list.imDateFrom->Text();
    const int rowCount = count();
    focus(*list.imDateFrom);
    static_cast<QLineEdit*>(list.imDateFrom->editor())->selectAll();
    typeKeys(QString::fromLatin1(c.typed));
    if (c.anotherWindow) {
      ASSERT_TRUE(TypedKeys::visitAnotherWindow(list));
      ASSERT_TRUE(list.imDateFrom->editor()->hasFocus());
    }
    fixture.messages.clear();
    switch (c.command) {
      case Command::KeyF2:
        press(Qt::Key_F2);
        break;
      case Command::ButtonF2:
        QTest::mouseClick(list.uscHotrow->cmdBtn(2), Qt::LeftButton);
        break;
      case Command::EnterOnF2:
        focus(*list.uscHotrow->cmdBtn(2));
        press(Qt::Key_Return);
        break;
      case Command::KeyF7:
        if (c.day != nullptr) fixture.messages.queueAnswer(Ui::Yes);
        press(Qt::Key_F7);
        break;
      case Command::KeyF12:
        press(Qt::Key_F12);
        break;
      case Command::CloseBox:
        list.close();
        break;
    }
    if (c.day == nullptr) {
      EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::DateRange)});
      ASSERT_EQ(screens.dataList(), &list);
      EXPECT_TRUE(list.isVisible());
      EXPECT_EQ(listed(), before);
      EXPECT_EQ(list.imDateFrom->Text(), shown);
      EXPECT_EQ(count(), rowCount);
      continue;
    }
    EXPECT_EQ(listed(), soldOn(c.day));
    EXPECT_EQ(list.imDateFrom->Text(), QString::fromLatin1(c.day).replace(u'-', u'/'));
  }
}

TEST_P(Typing, RowFormStoresWhatIsTypedAndF1SavesIt) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("CUSTOMER_MST"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  enum Field { Name = 3, Tel = 7, Credit = 8, Registered = 9 };
  const auto clear = [form](int i) {
    if (auto* text = form->imText[std::size_t(i)]) text->setText(QString());
    if (auto* number = form->imNumber[std::size_t(i)]) number->setValue(QVariant());
    if (auto* date = form->imDate[std::size_t(i)]) date->setValue(QVariant());
  };
  const auto input = [form](int i) -> QWidget* {
    if (auto* text = form->imText[std::size_t(i)]) return text;
    if (auto* number = form->imNumber[std::size_t(i)]) return number;
    return form->imDate[std::size_t(i)];
  };
  struct FieldCase {
    int field;
    Typed typed;
  };
  std::vector<FieldCase> cases;
  for (const Typed& c : textCases()) cases.push_back({Name, c});
  cases.push_back({Tel, {QStringLiteral("03-1234.5'6"), QStringLiteral("03-1234.5'6")}});
  // The number input refuses what is no part of a number of its digits: here a decimal point.
  cases.push_back({Credit, {QStringLiteral("-500.5"), QStringLiteral("-5005")}});
  cases.push_back({Credit, {QStringLiteral("1a2ｱア𠮷,3"), QStringLiteral("123")}});
  cases.push_back({Registered, {QStringLiteral("2024/03/05"), QStringLiteral("2024/03/05")}});
  cases.push_back({Registered, {QStringLiteral("2024ｱア𠮷-x/03'/05"), QStringLiteral("2024/03/05")}});
  for (const FieldCase& c : cases) {
    clear(c.field);
    focus(*input(c.field));
    typeKeys(c.typed.keys);
    focus(*form->uscHotrow);
    EXPECT_EQ(form->mstrFieldValue[c.field], c.typed.kept) << c.field << ' ' << c.typed.keys.toStdString();
  }

  // Typed in full and saved with F1.
  const std::vector<std::pair<int, QString>> row = {{2, QStringLiteral("Z0001")},
                                                    {Name, QStringLiteral("Tom's 100%_ｱｲ𠮷")},
                                                    {Tel, QStringLiteral("03-1234.5'6")},
                                                    {Credit, QStringLiteral("-500")}};
  for (const auto& [field, keys] : row) {
    clear(field);
    focus(*input(field));
    typeKeys(keys);
  }
  fixture.messages.clear();
  fixture.messages.queueAnswer(Ui::Yes);
  press(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
  const QList<QVariantList> saved =
      rows(QStringLiteral("select CUST_NM, TEL_NO, CREDIT_LIMIT from CUSTOMER_MST where CUST_CD = 'Z0001'"));
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0][0].toString(), QStringLiteral("Tom's 100%_ｱｲ𠮷"));
  EXPECT_EQ(saved[0][1].toString(), QStringLiteral("03-1234.5'6"));
  EXPECT_EQ(saved[0][2].toLongLong(), -500);
}

TEST_P(Typing, MasterSearchKeepsWhatIsTypedAndHandsTheCodeBackByKeys) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("SALES_TBL"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  constexpr int ProdCd = 6;
  focus(*form->imText[ProdCd]);
  press(Qt::Key_F2);
  frmSchMst* search = shownMasterSearch();
  ASSERT_NE(search, nullptr);
  for (const Typed& c : textCases()) {
    search->imTxtName->setText(QString());
    focus(*search->imTxtName);
    typeKeys(c.keys);
    EXPECT_EQ(search->imTxtName->Text(), c.kept) << c.keys.toStdString();
  }
  search->imTxtName->setText(QString());
  focus(*search->imTxtFrom);
  typeKeys(QStringLiteral("P0000002"));
  press(Qt::Key_F2);
  ASSERT_GE(search->vaSpread->MaxRows(), 1);
  modSprFunc::psSprActiveCell(*search->vaSpread, 1, 1);
  const QString code = search->vaSpread->GetText(2, 1);
  EXPECT_EQ(code, QStringLiteral("P0000002"));
  focus(*search->vaSpread);
  press(Qt::Key_F1);
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->imText[ProdCd]->Text(), code);
  // The code is the field's value at once, before the field is ever left.
  EXPECT_EQ(form->mstrFieldValue[ProdCd], code);
}

// F2 on the keyboard finds a number field still entered: its master search starts from the code as typed, not from
// the code the field held when it was last left.
TEST_P(Typing, MasterSearchOfANumberFieldStartsFromTheCodeAsTyped) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("SALES_TBL"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  constexpr int Qty = 8;
  values.FieldMntTbl[Qty].K_MREF = 2;
  values.FieldMntTbl[Qty].K_MREF_SQL =
      QStringLiteral("select SALES_NO, CUST_CD from SALES_TBL where SALES_NO <= 12 order by SALES_NO");
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  Controls::NumberInput* quantity = form->imNumber[Qty];
  ASSERT_NE(quantity, nullptr);

  focus(*quantity);
  typeKeys(QStringLiteral("3"));
  focus(*form->uscHotrow);
  ASSERT_EQ(form->mstrFieldValue[Qty], QStringLiteral("3")) << "left holding 3";
  focus(*quantity);
  static_cast<QLineEdit*>(quantity->editor())->selectAll();
  typeKeys(QStringLiteral("7"));
  press(Qt::Key_F2);
  frmSchMst* search = shownMasterSearch();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->imTxtFrom->Text(), QStringLiteral("7"));
  search->close();
}

// The data lists on show.
int shownDataLists() {
  int shown = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<frmDatList*>(window) != nullptr && window->isVisible()) ++shown;
  }
  return shown;
}

// Enter held on the table list opens its data list once, and the repeats open no row form there.
TEST_P(Typing, EnterHeldOnTheTableListOpensOnlyTheDataList) {
  fixture.open(values, GetParam());
  for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
    RowkeepScreens held(values);
    held.showTableList();
    focus(*held.tableList()->vaSpread);
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, 10, form));
    ASSERT_NE(held.dataList(), nullptr);
    EXPECT_EQ(shownDataLists(), 1);
    EXPECT_EQ(held.dataList()->rowForm(), nullptr) << "a repeat opened the row form";
    held.dataList()->close();
  }
}

// F12 held on the data list closes it and goes no further: the table list stays.
TEST_P(Typing, F12HeldOnTheDataListClosesOnlyIt) {
  fixture.open(values, GetParam());
  for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
    RowkeepScreens held(values);
    held.showTableList();
    focus(*held.tableList()->vaSpread);
    press(Qt::Key_F1);
    ASSERT_NE(held.dataList(), nullptr);
    focus(*held.dataList()->vaSpread);
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_F12, 10, form));
    EXPECT_EQ(held.dataList(), nullptr);
    EXPECT_TRUE(held.tableList()->isVisible()) << "a repeat closed the table list";
  }
}

// The code column holds six code page bytes: typing six full-width characters into its box keeps the three that
// fit, and the row saves with them.
TEST_P(Typing, RowFormBoxHoldsWhatItsColumnsBytesHold) {
  fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table("CUSTOMER_MST"));
  screens.openDataList();
  frmDatList& list = *screens.dataList();
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  for (const auto& [field, keys] :
       {std::pair{2, QStringLiteral("ＺＺ０００１")}, std::pair{3, QStringLiteral("全角の名前")}}) {
    focus(*form->imText[std::size_t(field)]);
    typeKeys(keys);
  }
  focus(*form->uscHotrow);
  EXPECT_EQ(form->mstrFieldValue[2], QStringLiteral("ＺＺ０"));
  fixture.messages.clear();
  fixture.messages.queueAnswer(Ui::Yes);
  press(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
  EXPECT_EQ(rows(QStringLiteral("select CUST_CD from CUSTOMER_MST where CUST_NM = '全角の名前'")),
            (QList<QVariantList>{{QVariant(QStringLiteral("ＺＺ０"))}}));
}

INSTANTIATE_TEST_SUITE_P(BothDialects, Typing, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

}  // namespace
