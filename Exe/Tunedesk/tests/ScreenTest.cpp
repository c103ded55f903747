// The parameter screen on the demo databases of both dialects: loading a table, saving an edit with F1, a save
// that fails in its last statement, the delete mode and a load that stops early.
#include "Tunedesk/tests/TunedeskFixture.h"

#include "Hotrow/uscHotrow.h"
#include "Kindmark/frmKindmark.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/Fonts.h"
#include "Platform/Controls/Frame3D.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/SpreadHeader.h"
#include "Platform/Controls/TextInput.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/ScreenBoxes.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/TypedKeys.h"
#include "Tunedesk/TunedeskValues.h"
#include "Tunedesk/frmTunedesk.h"
#include "Wardmap/frmWardmap.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QStringList FourTables = {"FILE_TBL", "KFIELD_TBL", "MTTINF_TBL", "MTFINF_TBL"};

class ScreenTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  void SetUp() override {
    // The screen is laid out in the fonts the program uses.
    Fonts::installSubstitutions();
    ASSERT_EQ(fixture.start(values, fixture.arguments(GetParam(), "admin", "3")), modMain::StartResult::ScreenShown);
    screen = std::make_unique<frmTunedesk>(values);
    screen->ShowForm();
  }

  QString path() const { return fixture.databasePath(GetParam()); }
  QString physical(const QString& table) const {
    return (GetParam() == Db::Dialect::Oracle ? "ROMO." : "ROMODB.dbo.") + table;
  }
  void pick(const QString& table) {
    const int index = screen->cboTBL->findText(physical(table));
    ASSERT_GE(index, 0) << table.toStdString();
    screen->cboTBL->setCurrentIndex(index);
    screen->cboTBL_Click();
  }
  // Every row of the four tables, in key order.
  QList<Rows> snapshot() const {
    QList<Rows> tables;
    for (const QString& table : FourTables) tables << rowsOf(sqliteRows(path(), "select * from " + table + " order by 1, 2"));
    return tables;
  }
  Rows rowsOf001(const QString& table, const QString& key) const {
    return rowsOf(sqliteRows(path(), "select * from " + table + " where " + key + " = '001' order by 1, 2"));
  }
  QString cell(int row, int col) const { return screen->vaSpread->GetText(col, row); }
  // The grid row of a physical field name, 0 when none.
  int rowOfField(const QString& field) const {
    for (int row = 1; row <= screen->vaSpread->MaxRows(); ++row) {
      if (cell(row, frmTunedesk::ColField) == field) return row;
    }
    return 0;
  }

  TunedeskFixture fixture;
  TunedeskValues values;
  std::unique_ptr<frmTunedesk> screen;
};

TEST_P(ScreenTest, PickingATableFillsTheHeaderAndTheGrid) {
  EXPECT_EQ(screen->windowTitle(), modMain::windowTitle());
  EXPECT_EQ(screen->cboTBL->count(), 5);
  EXPECT_EQ(screen->cboPrtPtnNm->count(), 4);
  EXPECT_EQ(screen->imContainer1->isVisibleTo(screen.get()), GetParam() == Db::Dialect::Oracle);
  pick("CUSTOMER_MST");
  EXPECT_EQ(screen->currentTableNo, "001");
  EXPECT_EQ(screen->mode, frmTunedesk::ModeChange);
  EXPECT_EQ(screen->ImNMME->Text(), "顧客マスタ");
  EXPECT_EQ(screen->ImFTGT->Text(), "1222");
  EXPECT_TRUE(screen->chkMntOK->isChecked());
  EXPECT_TRUE(screen->chkDelOK->isEnabled());
  EXPECT_EQ(screen->cboPrtPtnNm->currentText(), "顧客一覧");
  EXPECT_TRUE(screen->cboPrtPtnNm->isEnabled());
  const Rows fields = rowsOf(sqliteRows(path(), "select K_NMME, K_FIELD, K_TYPE, K_NOSQ from KFIELD_TBL "
                                                "where K_NO = '001' order by K_NOSQ"));
  ASSERT_EQ(screen->vaSpread->MaxRows(), fields.size());
  for (int row = 1; row <= fields.size(); ++row) {
    EXPECT_EQ(cell(row, frmTunedesk::ColName), fields[row - 1][0]);
    EXPECT_EQ(cell(row, frmTunedesk::ColField), fields[row - 1][1]);
    EXPECT_EQ(cell(row, frmTunedesk::ColType), fields[row - 1][2]);
    EXPECT_EQ(cell(row, frmTunedesk::ColLoadedType), fields[row - 1][2]);
    EXPECT_EQ(cell(row, frmTunedesk::ColSeq), fields[row - 1][3]);
  }
  EXPECT_EQ(cell(1, frmTunedesk::ColKey), "○");

  pick("V_SALES_MONTHLY");
  EXPECT_EQ(screen->lblTableViewNM->text(), "ビ　ュ　ー　物　理　名");
  EXPECT_EQ(screen->lblNMME->text(), "ビ　ュ　ー　名　称");
  EXPECT_FALSE(screen->chkMntOK->isChecked());
  EXPECT_EQ(screen->cboPrtPtnNm->currentIndex(), -1);
  pick("CUSTOMER_MST");
  EXPECT_EQ(screen->lblNMME->text(), "テ　ー　ブ　ル　名　称");

  keepPicture(screen.get(), GetParam() == Db::Dialect::Oracle ? "tunedesk_ora.png" : "tunedesk_sql.png");
  expectNothingCutOff(screen.get());
  const auto* header = dynamic_cast<const Controls::SpreadHeader*>(
      screen->vaSpread->findChild<QTableWidget*>()->horizontalHeader());
  ASSERT_NE(header, nullptr);
  for (int section = 0; section < header->count(); ++section) {
    if (header->isSectionHidden(section)) continue;
    EXPECT_TRUE(header->captionWordsWhole(section)) << screen->vaSpread->GetText(section + 1, 0).toStdString();
  }
}

TEST_P(ScreenTest, SavingAnEditChangesExactlyTheEditedRows) {
  pick("CUSTOMER_MST");
  const QList<Rows> before = snapshot();
  modSprFunc::psSprSetText(*screen->vaSpread, 2, frmTunedesk::ColName, "得意先'名");
  modSprFunc::psSprSetText(*screen->vaSpread, 2, frmTunedesk::ColDspSeq, "");
  screen->ImNMME->setText("顧客マスタ（改）");
  fixture.messages.queueAnswer(Ui::Yes);
  screen->uscHotrow_KeyClick(1);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
  EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Question);
  EXPECT_EQ(screen->cboTBL->currentIndex(), -1);
  EXPECT_EQ(screen->vaSpread->MaxRows(), 0);

  QList<Rows> after = snapshot();
  const Rows names = rowsOf(sqliteRows(path(), "select K_NMME from KFIELD_TBL where K_NO = '001' and K_NOSQ = '002'"));
  EXPECT_EQ(names, Rows({{"得意先'名"}}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select F_NMME from FILE_TBL where F_NO = '001'")), Rows({{"顧客マスタ（改）"}}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select K_DSPSEQ from MTFINF_TBL where K_NO = '001' and K_SEQ = '002'")),
            Rows({{"<null>"}}));
  // Put the three edited values back: nothing else may differ.
  sqliteExec(path(), QStringLiteral("update FILE_TBL set F_NMME = '%1' where F_NO = '001';"
                                    "update KFIELD_TBL set K_NMME = '%2' where K_NO = '001' and K_NOSQ = '002';"
                                    "update MTFINF_TBL set K_DSPSEQ = %3 where K_NO = '001' and K_SEQ = '002'")
                         .arg("顧客マスタ", before[1][1][3], before[3][1][3]));
  EXPECT_EQ(snapshot(), before);
}

TEST_P(ScreenTest, AFailureInTheLastStatementLeavesAllFourTablesUnchanged) {
  pick("CUSTOMER_MST");
  const int last = screen->vaSpread->MaxRows();
  const QString lastSeq = cell(last, frmTunedesk::ColSeq);
  sqliteExec(path(), "create trigger refuse_last before insert on MTFINF_TBL when new.K_SEQ = '" + lastSeq +
                         "' begin select raise(abort, 'refused'); end");
  const QList<Rows> before = snapshot();
  modSprFunc::psSprSetText(*screen->vaSpread, 1, frmTunedesk::ColName, "変更した名前");
  screen->ImNMME->setText("変更した表");
  screen->chkDelOK->setChecked(false);
  fixture.messages.queueAnswer(Ui::Yes);
  screen->lsHotrow_1();
  ASSERT_GE(fixture.messages.messages().size(), 2);
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.startsWith("データベースアクセスエラー。\r\ninsert into MTFINF_TBL")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("'" + lastSeq + "'"));
  // The database's reason follows the statement.
  EXPECT_TRUE(shown.contains("refused")) << shown.toStdString();
  EXPECT_EQ(snapshot(), before);
  // The screen keeps the edits, to be corrected and saved again.
  EXPECT_EQ(screen->ImNMME->Text(), "変更した表");
  EXPECT_EQ(screen->vaSpread->MaxRows(), last);
}

TEST_P(ScreenTest, ASaveRefusedForDeletedJournalsShowsAndLogsTheEnginesReason) {
  pick("CUSTOMER_MST");
  const QList<Rows> before = snapshot();
  screen->ImNMME->setText("変更した表");
  // A program that took itself for the last user deleted the journals this program writes into.
  for (const char* journal : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(path() + QLatin1String(journal)));
  fixture.messages.queueAnswer(Ui::Yes);
  screen->lsHotrow_1();
  const QString reason = path() + "-wal は他のプログラムに削除されました。";
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(reason)) << shown.toStdString();
  EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  const QString logged = fixture.events.texts().join(u'\n');
  EXPECT_TRUE(logged.contains("frmTunedesk lfUpdateDB") && logged.contains(reason)) << logged.toStdString();
  EXPECT_EQ(screen->ImNMME->Text(), "変更した表");
  EXPECT_EQ(snapshot(), before);
}

TEST_P(ScreenTest, DeleteModeRemovesOnlyTheMaintenanceSettings) {
  const Rows catalogue = rowsOf001("KFIELD_TBL", "K_NO");
  screen->Opt_Click(2);
  pick("CUSTOMER_MST");
  EXPECT_EQ(screen->mode, frmTunedesk::ModeDelete);
  EXPECT_FALSE(screen->fmeGrid->isEnabled());
  EXPECT_FALSE(screen->imContainer2->isEnabled());
  screen->ImNMME->setText("");
  screen->lsHotrow_1();
  EXPECT_EQ(fixture.messages.texts(), QStringList({"削除します。よろしいですか。"}));
  EXPECT_EQ(rowsOf001("MTTINF_TBL", "F_NO").size(), 1) << "No is the default answer";
  fixture.messages.queueAnswer(Ui::Yes);
  screen->Opt_Click(2);
  pick("CUSTOMER_MST");
  screen->lsHotrow_1();
  EXPECT_EQ(rowsOf001("MTTINF_TBL", "F_NO"), Rows());
  EXPECT_EQ(rowsOf001("MTFINF_TBL", "K_NO"), Rows());
  EXPECT_EQ(rowsOf001("KFIELD_TBL", "K_NO"), catalogue);
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select F_NMME, F_FTGT from FILE_TBL where F_NO = '001'")),
            Rows({{"顧客マスタ", "1222"}}));

  screen->Opt_Click(1);
  pick("CUSTOMER_MST");
  EXPECT_FALSE(screen->chkMntOK->isChecked());
  EXPECT_EQ(cell(1, frmTunedesk::ColDsp), "0");
  EXPECT_EQ(cell(1, frmTunedesk::ColMref), "なし");
}

// The demo's tables as they were made pass the checks of F1 untouched: the save asks its question.
TEST_P(ScreenTest, EveryDemoTablePassesTheChecksAsItStands) {
  for (const char* table : {"CUSTOMER_MST", "PRODUCT_MST", "SALES_TBL", "TANTO_MST", "V_SALES_MONTHLY"}) {
    SCOPED_TRACE(table);
    pick(table);
    fixture.messages.clear();
    screen->lsHotrow_1();
    EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
  }
}

TEST_P(ScreenTest, ALoadThatStopsEarlyLeavesNothingOfThePreviousTable) {
  // The table left the catalogue after the list was read: nothing to load, nothing said.
  pick("CUSTOMER_MST");
  sqliteExec(path(), "delete from FILE_TBL where F_NO = '002'");
  const QList<Rows> before = snapshot();
  pick("PRODUCT_MST");
  EXPECT_EQ(fixture.messages.messages().size(), 0);
  EXPECT_EQ(screen->ImNMME->Text(), "");
  EXPECT_FALSE(screen->chkMntOK->isChecked());
  EXPECT_EQ(screen->vaSpread->MaxRows(), 0);
  screen->lsHotrow_1();
  EXPECT_EQ(fixture.messages.texts(), QStringList({"入力エラーです。"}));
  EXPECT_EQ(snapshot(), before);

  // The fields cannot be read after the header was: the header goes too, so F1 cannot drop their settings.
  pick("CUSTOMER_MST");
  fixture.messages.clear();
  sqliteExec(path(), "alter table MTFINF_TBL rename to MTFINF_AWAY");
  pick("SALES_TBL");
  ASSERT_GE(fixture.messages.messages().size(), 1);
  EXPECT_TRUE(fixture.messages.lastMessage().text.startsWith("実行時エラー：")) << fixture.messages.lastMessage().text.toStdString();
  EXPECT_EQ(screen->ImNMME->Text(), "");
  EXPECT_EQ(screen->vaSpread->MaxRows(), 0);
  sqliteExec(path(), "alter table MTFINF_AWAY rename to MTFINF_TBL");
  EXPECT_EQ(snapshot(), before);
}

TEST_P(ScreenTest, StoredSqlIsCheckedBeforeAnythingIsWritten) {
  pick("CUSTOMER_MST");
  const QList<Rows> before = snapshot();
  modSprFunc::psSprSetText(*screen->vaSpread, 2, frmTunedesk::ColMrefSql, "select 1 from T; delete from USERINFO_TBL");
  screen->lsHotrow_1();
  EXPECT_EQ(fixture.messages.texts(), QStringList({"「マスタ参照ＳＱＬ」にはSELECT文を１つだけ入力してください。"}));
  EXPECT_EQ(screen->vaSpread->ActiveRow(), 2);
  EXPECT_EQ(screen->vaSpread->ActiveCol(), frmTunedesk::ColMrefSql);
  EXPECT_EQ(snapshot(), before);
}

// The names' columns hold 40 code page bytes where their boxes take 40 characters: F1 refuses a longer name (one
// stored before the boxes took only what fits), naming the field, the limit and the size, and leads to it; nothing is
// written (the server would refuse the write in its own words, naming no field).
TEST_P(ScreenTest, ANameLongerThanItsColumnsBytesIsRefusedBeforeTheWrite) {
  pick("CUSTOMER_MST");
  const QList<Rows> before = snapshot();
  const QString tooLong(25, QChar(u'顧'));
  screen->ImNMME->setText(tooLong);
  TypedKeys::focusInto(*screen->vaSpread);
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(),
            QStringList({"「テーブル名称」が長すぎます。半角40文字（全角20文字）までですが、半角50文字分あります。"
                         "短くしてください。"}));
  EXPECT_TRUE(screen->ImNMME->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(snapshot(), before);

  fixture.messages.clear();
  screen->ImNMME->setText(QString(20, QChar(u'顧')));
  const int credit = rowOfField("CREDIT_LIMIT");
  ASSERT_GT(credit, 0);
  screen->vaSpread->SetText(frmTunedesk::ColName, credit, tooLong);
  TypedKeys::focusInto(*screen->vaSpread);
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(),
            QStringList({"フィールド（CREDIT_LIMIT）の「フィールド名称」が長すぎます。半角40文字（全角20文字）までですが、"
                         "半角50文字分あります。短くしてください。"}));
  EXPECT_EQ(screen->vaSpread->ActiveRow(), credit);
  EXPECT_EQ(screen->vaSpread->ActiveCol(), frmTunedesk::ColName);
  EXPECT_EQ(snapshot(), before);
}

// The names and the default go into columns of 40 and 500 code page bytes: what is pasted into their box or cell is
// cut to the whole characters that fit, and so is what is typed.
TEST_P(ScreenTest, ThePasteIntoANameOrTheDefaultTakesWhatFitsItsColumn) {
  pick("CUSTOMER_MST");
  const int credit = rowOfField("CREDIT_LIMIT");
  ASSERT_GT(credit, 0);
  const struct {
    int col;  // 0: the table's name
    int fits;
  } cases[] = {{0, 20}, {frmTunedesk::ColName, 20}, {frmTunedesk::ColDefault, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    if (c.col == 0) {
      TypedKeys::focusInto(*screen->ImNMME);
    } else {
      TypedKeys::focusInto(*screen->vaSpread);
      screen->vaSpread->editCell(c.col, credit);
    }
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QString(c.fits + 5, QChar(u'顧')));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QString(c.fits, QChar(u'顧')));
    TypedKeys::typeKeys(QStringLiteral("顧"));
    EXPECT_EQ(editor->text(), QString(c.fits, QChar(u'顧')));
    TypedKeys::pressKey(Qt::Key_Backspace);
    TypedKeys::typeKeys(QStringLiteral("a"));
    EXPECT_EQ(editor->text(), QString(c.fits - 1, QChar(u'顧')) + u'a');
  }
  EXPECT_EQ(screen->ImNMME->Text(), QString(19, QChar(u'顧')) + u'a');
}

// A catalogue carried over with a default that is now refused: F1 names the field and leads into its default cell,
// where the user types a default that passes, and F1 then saves the table.
TEST_P(ScreenTest, ARefusedStoredDefaultIsNamedAndMendedInItsCell) {
  sqliteExec(path(), "update MTFINF_TBL set K_DEFAULT = 'USER', K_DEFTYPE = 1, K_DEFAPLID = 1 "
                     "where K_NO = '001' and K_SEQ = '002'");
  const QString field = rowsOf(sqliteRows(path(), "select K_FIELD from KFIELD_TBL where K_NO = '001' and K_NOSQ = '002'"))[0][0];
  pick("CUSTOMER_MST");
  const int row = rowOfField(field);
  ASSERT_GT(row, 0);
  const QList<Rows> before = snapshot();
  TypedKeys::focusInto(*screen->ImNMME);
  TypedKeys::pressKey(Qt::Key_F1);
  ASSERT_EQ(fixture.messages.texts().size(), 1);
  EXPECT_EQ(fixture.messages.texts()[0], ParamChecks::defaultSqlRefused(screen->gridRow(row)));
  EXPECT_TRUE(fixture.messages.texts()[0].contains(u'「' + cell(row, frmTunedesk::ColName) + QStringLiteral("」（") +
                                                   field + u'）'));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(screen->vaSpread->ActiveRow(), row);
  EXPECT_EQ(screen->vaSpread->ActiveCol(), frmTunedesk::ColDefault);

  fixture.messages.clear();
  screen->vaSpread->editCell(frmTunedesk::ColDefault, row);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  TypedKeys::typeKeys("'X'");
  fixture.messages.queueAnswer(Ui::Yes);
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select K_DEFAULT from MTFINF_TBL where K_NO = '001' and K_SEQ = '002'")),
            Rows({{"'X'"}}));
}

// A default is held to its column's own type: the demo's date column takes the year 1700 on both servers (SQL
// Server's DATETIME2(0) as well as Oracle's DATE), where the datetime the date code stands for would not.
TEST_P(ScreenTest, ADefaultItsOwnColumnHoldsIsSaved) {
  sqliteExec(path(), "update MTFINF_TBL set K_DEFAULT = '17000101', K_DEFTYPE = 0, K_DEFAPLID = 1 where K_NO = '001' "
                     "and K_SEQ = (select K_NOSQ from KFIELD_TBL where K_NO = '001' and K_FIELD = 'REG_DATE')");
  pick("CUSTOMER_MST");
  ASSERT_GT(rowOfField("REG_DATE"), 0);
  TypedKeys::focusInto(*screen->ImNMME);
  fixture.messages.queueAnswer(Ui::Yes);
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
}

// Runs the steps on the modal dialog of type T once it is open.
template <typename T>
void onDialog(const std::function<void(T&)>& steps) {
  QTimer::singleShot(0, [steps] {
    auto* form = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    steps(*form);
  });
}

TEST_P(ScreenTest, SpaceOpensThePickersOnTheirCodes) {
  pick("CUSTOMER_MST");
  screen->ImFTGT->setText("12");
  QString fieldWhileOpen;
  int third = -1;
  onDialog<Wardmap::frmWardmap>([&](Wardmap::frmWardmap& form) {
    fieldWhileOpen = screen->ImFTGT->Text();
    third = form.chosenDigit(3);
    form.uscHotrow_KeyClick(1);
  });
  int key = ' ';
  screen->ImFTGT_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(fieldWhileOpen, "1200");
  EXPECT_EQ(third, 0);
  EXPECT_EQ(screen->ImFTGT->Text(), "1200");

  // A grid security string is not filled before the dialog; the back key returns it padded with blanks,
  // which the Enter check then refuses.
  modSprFunc::psSprSetText(*screen->vaSpread, 1, frmTunedesk::ColSecurity, "12");
  modSprFunc::psSprActiveCell(*screen->vaSpread, 1, frmTunedesk::ColSecurity);
  QString passed;
  onDialog<Wardmap::frmWardmap>([&](Wardmap::frmWardmap& form) {
    passed = cell(1, frmTunedesk::ColSecurity);
    form.uscHotrow_KeyClick(2);
  });
  int code = ' ';
  screen->vaSpread_KeyDown(code, 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(passed, "12");
  EXPECT_EQ(cell(1, frmTunedesk::ColSecurity), "12  ");
  screen->lsEditCol(1, frmTunedesk::ColSecurity);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"入力エラーです。"}));

  // A type that is no code opens the type dialog on the number type.
  modSprFunc::psSprSetText(*screen->vaSpread, 1, frmTunedesk::ColType, "99");
  modSprFunc::psSprActiveCell(*screen->vaSpread, 1, frmTunedesk::ColType);
  QString chosen;
  onDialog<Kindmark::frmKindmark>([&](Kindmark::frmKindmark& form) {
    chosen = form.chosenCode();
    form.uscHotrow_KeyClick(1);
  });
  code = ' ';
  screen->vaSpread_KeyDown(code, 0);
  EXPECT_EQ(chosen, "00");
  EXPECT_EQ(cell(1, frmTunedesk::ColType), "00");
}

// Space in a cell being typed opens the picker on the typed code, and the picker's answer stays in the cell once it
// is left: the editor does not write the typed code over it.
TEST_P(ScreenTest, SpaceOpensThePickerOnTheCodeJustTypedAndItsAnswerStays) {
  pick("CUSTOMER_MST");
  const int row = rowOfField("CUST_NM");
  ASSERT_GT(row, 0);
  const auto typeInto = [this, row](int col, const QString& keys) {
    TypedKeys::focusInto(*screen->vaSpread);
    screen->vaSpread->editCell(col, row);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypedKeys::typeKeys(keys);
  };
  QString passed;
  typeInto(frmTunedesk::ColType, "21");
  onDialog<Kindmark::frmKindmark>([&](Kindmark::frmKindmark& form) {
    passed = cell(row, frmTunedesk::ColType);
    form.optBtn_Click(12);
    form.uscHotrow_KeyClick(1);
  });
  // The screen has the keyboard back once the picker has closed.
  const auto leaveCell = [this] {
    QApplication::setActiveWindow(screen.get());
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    TypedKeys::pressKey(Qt::Key_Tab);
  };
  TypedKeys::pressKey(Qt::Key_Space);
  EXPECT_EQ(passed, "21");
  leaveCell();
  EXPECT_EQ(cell(row, frmTunedesk::ColType), "12");

  typeInto(frmTunedesk::ColSecurity, "12");
  onDialog<Wardmap::frmWardmap>([&](Wardmap::frmWardmap& form) {
    passed = cell(row, frmTunedesk::ColSecurity);
    form.uscHotrow_KeyClick(2);
  });
  TypedKeys::pressKey(Qt::Key_Space);
  EXPECT_EQ(passed, "12");
  const QString answer = cell(row, frmTunedesk::ColSecurity);
  EXPECT_EQ(answer, "12  ");
  leaveCell();
  EXPECT_EQ(cell(row, frmTunedesk::ColSecurity), answer);
  EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u'|').toStdString();
}

using TypedKeys::focusInto;
using TypedKeys::pressKey;

TEST_P(ScreenTest, TypedKeysReachTheInputsAndTheGridAndF1StillSaves) {
  pick("CUSTOMER_MST");
  for (const QString& keys : TypedKeys::textSamples()) {
    screen->ImNMME->setText(QString());
    focusInto(*screen->ImNMME);
    TypedKeys::typeKeys(keys);
    EXPECT_EQ(screen->ImNMME->Text(), keys) << keys.toStdString();
  }
  // The security input takes digits only.
  screen->ImFTGT->setText(QString());
  focusInto(*screen->ImFTGT);
  TypedKeys::typeKeys(QStringLiteral("1-2ｱ𠮷'22"));
  EXPECT_EQ(screen->ImFTGT->Text(), "1222");

  // A cell typed and left by Enter keeps what was typed; Enter moves on to the next cell.
  const QString query = "select CUST_CD, CUST_NM from CUSTOMER_MST where PREF_NM = '東京都' and CUST_CD <> 'a,(b)'";
  QStringList cellTexts = TypedKeys::textSamples();
  cellTexts << query;
  for (const QString& keys : cellTexts) {
    modSprFunc::psSprSetText(*screen->vaSpread, 2, frmTunedesk::ColMrefSql, "");
    modSprFunc::psSprActiveCell(*screen->vaSpread, 2, frmTunedesk::ColMrefSql);
    focusInto(*screen->vaSpread);
    TypedKeys::typeKeys(keys);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(cell(2, frmTunedesk::ColMrefSql), keys);
    EXPECT_EQ(screen->vaSpread->ActiveCol(), frmTunedesk::ColDefault);
  }
  EXPECT_TRUE(fixture.messages.texts().isEmpty()) << fixture.messages.texts().join(u'|').toStdString();

  // F1 writes what was typed.
  screen->ImNMME->setText(QString());
  focusInto(*screen->ImNMME);
  TypedKeys::typeKeys("Tom's [顧客]");
  fixture.messages.queueAnswer(Ui::Yes);
  pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select F_NMME from FILE_TBL where F_NO = '001'")), Rows({{"Tom's [顧客]"}}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select K_MREF_SQL from MTFINF_TBL where K_NO = '001' and K_SEQ = '002'")),
            Rows({{query}}));
}

// F1 on the keyboard finds the cell being typed still open: the save checks and writes what the cell shows.
TEST_P(ScreenTest, F1ChecksAndSavesTheCellAsTyped) {
  pick("CUSTOMER_MST");
  const int credit = rowOfField("CREDIT_LIMIT");
  ASSERT_GT(credit, 0);
  const auto typeInto = [this, credit](int col, const QString& keys) {
    focusInto(*screen->vaSpread);
    screen->vaSpread->editCell(col, credit);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypedKeys::typeKeys(keys);
  };
  const QList<Rows> before = snapshot();
  const QString security = cell(credit, frmTunedesk::ColSecurity);
  typeInto(frmTunedesk::ColSecurity, "3333");
  pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList{QString::fromUtf16(ParamChecks::InputError)});
  EXPECT_EQ(snapshot(), before);

  fixture.messages.clear();
  typeInto(frmTunedesk::ColName, "与信'限度");
  modSprFunc::psSprSetText(*screen->vaSpread, credit, frmTunedesk::ColSecurity, security);
  fixture.messages.queueAnswer(Ui::Yes);
  pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select K_NMME from KFIELD_TBL where K_NO = '001' and K_FIELD = 'CREDIT_LIMIT'")),
            Rows({{"与信'限度"}}));
}

// The user turns to another program while typing a field's name and comes back: the cell is still being typed, so
// Escape puts the stored name back before F1 saves, and Enter or F1 itself save what was typed.
TEST_P(ScreenTest, ACellTypedAcrossASwitchToAnotherProgramIsCancelledByEscape) {
  const QString nameQuery = "select K_NMME from KFIELD_TBL where K_NO = '001' and K_FIELD = 'CREDIT_LIMIT'";
  const QString stored = rowsOf(sqliteRows(path(), nameQuery))[0][0];
  const struct {
    const char* name;
    Qt::Key key;
    QString saved;
  } cases[] = {
      {"Escape", Qt::Key_Escape, stored},
      {"Enter", Qt::Key_Return, "ESC5"},
      {"F1", Qt::Key_F1, "ESC5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A save ends with the screen back at its start.
    pick("CUSTOMER_MST");
    const int credit = rowOfField("CREDIT_LIMIT");
    ASSERT_GT(credit, 0);
    fixture.messages.clear();
    modSprFunc::psSprSetText(*screen->vaSpread, credit, frmTunedesk::ColName, stored);
    modSprFunc::psSprActiveCell(*screen->vaSpread, credit, frmTunedesk::ColName);
    focusInto(*screen->vaSpread);
    screen->vaSpread->editCell(frmTunedesk::ColName, credit);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypedKeys::typeKeys("ESC5");
    ASSERT_TRUE(TypedKeys::visitAnotherWindow(*screen));
    fixture.messages.queueAnswer(Ui::Yes);
    pressKey(c.key);
    if (c.key != Qt::Key_F1) pressKey(Qt::Key_F1);
    EXPECT_EQ(fixture.messages.texts(), QStringList({"更新します。よろしいですか。"}));
    EXPECT_EQ(rowsOf(sqliteRows(path(), nameQuery)), Rows({{c.saved}}));
  }
}

TEST_P(ScreenTest, EnterChecksTheTextTypedInTheCell) {
  pick("CUSTOMER_MST");
  const int credit = rowOfField("CREDIT_LIMIT");
  ASSERT_GT(credit, 0);
  ASSERT_EQ(cell(credit, frmTunedesk::ColType), "00");
  const struct {
    int col;
    const char* keys;
    const char16_t* message;
    int nextCol;
  } cases[] = {
      {frmTunedesk::ColType, "10", ParamChecks::TypeChangeRefused, frmTunedesk::ColType},
      {frmTunedesk::ColType, "99", ParamChecks::InputError, frmTunedesk::ColType},
      {frmTunedesk::ColSecurity, "3333", ParamChecks::InputError, frmTunedesk::ColSecurity},
      {frmTunedesk::ColSecurity, "0122", nullptr, frmTunedesk::ColDsp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    fixture.messages.clear();
    modSprFunc::psSprSetText(*screen->vaSpread, credit, c.col, "");
    modSprFunc::psSprActiveCell(*screen->vaSpread, credit, c.col);
    focusInto(*screen->vaSpread);
    TypedKeys::typeKeys(QString::fromLatin1(c.keys));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(fixture.messages.texts(),
              c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList()) << c.keys;
    EXPECT_EQ(screen->vaSpread->ActiveCol(), c.nextCol);
  }
}

TEST_P(ScreenTest, ABoxOfTheEnterCheckClosedByItsButtonLeavesTheScreenAndTheCell) {
  pick("CUSTOMER_MST");
  const int credit = rowOfField("CREDIT_LIMIT");
  ASSERT_GT(credit, 0);
  // The box comes while the cell's editor is open; the editor closes with the key.
  ScreenBoxes boxes;
  const struct {
    int row;
    int col;
    const char* keys;
    const char16_t* message;
  } cases[] = {
      {1, frmTunedesk::ColSecurity, "3333", ParamChecks::InputError},
      {credit, frmTunedesk::ColType, "10", ParamChecks::TypeChangeRefused},
      {credit, frmTunedesk::ColType, "99", ParamChecks::InputError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    boxes.clear();
    modSprFunc::psSprSetText(*screen->vaSpread, c.row, c.col, "");
    modSprFunc::psSprActiveCell(*screen->vaSpread, c.row, c.col);
    focusInto(*screen->vaSpread);
    TypedKeys::typeKeys(QString::fromLatin1(c.keys));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf16(c.message)});
    EXPECT_TRUE(screen->isVisible());
    const QModelIndex index = screen->vaSpread->table()->model()->index(c.row - 1, c.col - 1);
    EXPECT_EQ(screen->vaSpread->table()->indexWidget(index), nullptr);
    EXPECT_EQ(cell(c.row, c.col), QString::fromLatin1(c.keys));
    EXPECT_EQ(screen->vaSpread->ActiveRow(), c.row);
    EXPECT_EQ(screen->vaSpread->ActiveCol(), c.col);
  }
  // The edits are still the screen's: F1 writes them once they pass.
  modSprFunc::psSprSetText(*screen->vaSpread, credit, frmTunedesk::ColType, "00");
  modSprFunc::psSprSetText(*screen->vaSpread, 1, frmTunedesk::ColSecurity, "0122");
  screen->ImNMME->setText("顧客マスタ（改）");
  boxes.clear();
  screen->uscHotrow_KeyClick(1);
  EXPECT_EQ(boxes.texts(), QStringList({"更新します。よろしいですか。"}));
  EXPECT_EQ(rowsOf(sqliteRows(path(), "select F_NMME from FILE_TBL where F_NO = '001'")), Rows({{"顧客マスタ（改）"}}));
}

// Enter held on the table box with no table chosen says so once, not again at each repeat.
TEST_P(ScreenTest, EnterHeldOnTheEmptyTableBoxSaysSoOnce) {
  for (const TypedKeys::Repeat form : {TypedKeys::Repeat::Marked, TypedKeys::Repeat::SameMoment}) {
    fixture.messages.clear();
    screen->cboTBL->setCurrentIndex(-1);
    focusInto(*screen->cboTBL);
    EXPECT_TRUE(TypedKeys::holdKey(Qt::Key_Return, 10, form));
    EXPECT_EQ(fixture.messages.texts(), QStringList{QString::fromUtf16(ParamChecks::InputError)});
  }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, ScreenTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         dialectName);

}  // namespace
