#include "Hotrow2/uscHotrow2.h"
#include "ModSprFunc/modSprFunc.h"
#include "Platform/Controls/DateInput.h"
#include "Platform/Controls/NumberInput.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/TimeInput.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowSql.h"
#include "Rowkeep/RowStore.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/RowkeepScreens.h"
#include "Rowkeep/frmDatList.h"
#include "Rowkeep/frmRegData.h"
#include "Rowkeep/frmSchMst.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"
#include "TestSupport/TypedKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Db::Dialect;

class RowForm : public testing::TestWithParam<Dialect> {
 protected:
  // Opens the data list of a demo table.
  frmDatList& open(const QString& table, const QString& user = QStringLiteral("admin"),
                   const QString& password = QStringLiteral("admin123")) {
    const QString name = GetParam() == Dialect::Oracle ? table : QStringLiteral("ROMODB.dbo.") + table;
    fixture.open(values, GetParam(), user, password, name);
    screens.openDataList();
    return *screens.dataList();
  }
  // Makes the grid row whose column 2 shows key the active row.
  static void select(frmDatList& list, const QString& key) {
    for (int row = 1; row <= list.vaSpread->MaxRows(); ++row) {
      if (list.vaSpread->GetText(2, row) == key) {
        modSprFunc::psSprActiveCell(*list.vaSpread, row, 1);
        return;
      }
    }
    ADD_FAILURE() << "no row " << key.toStdString();
  }
  // The user types a value into field i and leaves it.
  void type(frmRegData& form, int i, const QString& value) {
    const QString& kind = values.FieldDefTbl[std::size_t(i)].K_TYPE;
    if (QComboBox* combo = form.Combo[std::size_t(i)]) {
      for (int item = 0; item < combo->count(); ++item) {
        if (combo->itemText(item).startsWith(value + u':')) combo->setCurrentIndex(item);
      }
    } else if (kind == u"00") {
      form.imNumber[std::size_t(i)]->setValue(value);
      form.imNumber_LostFocus(i);
    } else if (kind == u"21") {
      form.imDate[std::size_t(i)]->setValue(value.left(10));
      form.imTime[std::size_t(i)]->setValue(value.mid(11));
      form.imTime_LostFocus(i);
    } else if (kind == u"20" || kind == u"22") {
      form.imDate[std::size_t(i)]->setValue(value);
      form.imDate_LostFocus(i);
    } else {
      form.imText[std::size_t(i)]->setText(value);
      form.imText_LostFocus(i);
    }
  }
  QList<QVariantList> rows(const QString& sql) const { return sqliteRows(fixture.databasePath(GetParam()), sql); }
  // The ways the user gives the form a command of its key bar; the close box gives F12's.
  enum class Way { Key, Button, EnterOnButton, CloseBox };
  static void give(frmRegData& form, int key, Way way) {
    QWidget* button = form.uscHotrow->cmdBtn(key);
    switch (way) {
      case Way::Key:
        TypedKeys::pressKey(Qt::Key(Qt::Key_F1 + key - 1));
        break;
      case Way::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
      case Way::EnterOnButton:
        TypedKeys::focusInto(*button);
        TypedKeys::pressKey(Qt::Key_Return);
        break;
      case Way::CloseBox:
        form.close();
        break;
    }
  }
  // Another terminal locks the row of the open table whose first key is key; its answer: "LOCKED" while it holds
  // the row until told to release it, or the server's refusal ("ERROR 54", "ERROR 1222").
  QString lockElsewhere(QProcess& holder, const QString& key) {
    const QString where = ListSql::keyCondition(
        values.FieldDefTbl, [&key](int k) { return k == 2 ? key : QString(); }, GetParam());
    const QString table = FieldCatalogue::tableName(values);
    const QString lock = GetParam() == Dialect::Oracle
                             ? QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where +
                                   QStringLiteral(" for update nowait ")
                             : QStringLiteral("select * from ") + table + QStringLiteral(" WITH(ROWLOCK,UPDLOCK) where ") +
                                   where;
    holder.start(QStringLiteral(ROWKEEP_LOCK_HOLDER),
                 {fixture.databasePath(GetParam()),
                  GetParam() == Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1"), lock});
    if (!holder.waitForStarted(10000) || !holder.waitForReadyRead(30000)) return QStringLiteral("no answer");
    return QString::fromUtf8(holder.readLine()).trimmed();
  }
  // The master search window on screen, if one is.
  static frmSchMst* shownMasterSearch() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* search = qobject_cast<frmSchMst*>(window); search != nullptr && search->isVisible()) return search;
    }
    return nullptr;
  }
  // The row's values as the view mode of the form shows them, the date-times of both dialects alike.
  QStringList viewed(frmDatList& list, const QString& key) {
    select(list, key);
    list.lsKeyF4();
    frmRegData* form = list.rowForm();
    if (form == nullptr) return {};
    QStringList shown = form->mstrFieldValue;
    for (QString& value : shown) {
      if (value.size() == 19 && value[4] == u'-') value = value.replace(u'-', u'/');
    }
    form->lsBack();
    return shown;
  }

  RowkeepFixture fixture;
  RowkeepValues values;
  RowkeepScreens screens{values};
};

// A value of each field that fits it, or an empty text for a field the save fills itself. A list field takes the
// code of its first or second entry.
QString sample(const RowkeepValues& values, const frmRegData& form, int i, const QString& keyText, int round) {
  if (const QComboBox* combo = form.Combo[std::size_t(i)]) {
    const int first = combo->itemText(0).isEmpty() ? 1 : 0;
    return combo->itemText(first + round).section(u':', 0, 0);
  }
  const FieldDefRec& def = values.FieldDefTbl[std::size_t(i)];
  const FieldMntRec& mnt = values.FieldMntTbl[std::size_t(i)];
  if (mnt.K_AUTONUM == 1 || mnt.K_TNT == 1) return QString();
  if (def.K_KEY == 1) return keyText;
  if (mnt.K_MREF == 2) return round == 0 ? QStringLiteral("P0000001") : QStringLiteral("P0000002");
  if (def.K_TYPE == u"00")
    return def.K_KETA.mid(5, 2).toInt() > 0 ? QStringLiteral("%1.25").arg(round + 3) : QString::number(round + 3);
  if (def.K_TYPE == u"20") return round == 0 ? QStringLiteral("2024/03/05") : QStringLiteral("2025/12/31");
  if (def.K_TYPE == u"21")
    return round == 0 ? QStringLiteral("2024/03/05 07:08:09") : QStringLiteral("2024/03/05 23:59:58");
  if (def.K_TYPE == u"22") return round == 0 ? QStringLiteral("2024/03") : QStringLiteral("2026/11");
  // The column's width counts code page bytes, as the servers do.
  const int length = def.K_KETA.left(5).toInt();
  return Vb::leftB(round == 0 ? QStringLiteral("O'Neil 試験") : QStringLiteral("変更後"), length);
}

TEST_P(RowForm, EveryMaintainedTableAddsAndChangesARowAsTyped) {
  const struct {
    const char* table;
    const char* key;
  } tables[] = {{"CUSTOMER_MST", "Z00001"}, {"PRODUCT_MST", "Z0000001"}, {"SALES_TBL", ""}, {"TANTO_MST", "Z001"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    fixture.messages.clear();
    values.releaseDatabase();
    frmDatList& list = open(QString::fromLatin1(t.table));
    list.lsKeyF5();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(list.isVisible());
    const int count = int(values.FieldDefTbl.size());
    QStringList typed(count);
    for (int i = 2; i < count; ++i) {
      typed[i] = sample(values, *form, i, QString::fromLatin1(t.key), 0);
      if (!typed[i].isEmpty()) type(*form, i, typed[i]);
    }
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    ASSERT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
    // The form empties itself for the next row.
    EXPECT_TRUE(form->mstrFieldValue.join(QString()).isEmpty());
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
    ASSERT_TRUE(list.isVisible());

    // The numbered key of the sales is the next number after the largest.
    QString key = QString::fromLatin1(t.key);
    if (key.isEmpty()) {
      key = Vb::cStr(rows(QStringLiteral("select max(SALES_NO) from SALES_TBL")).first().first());
      typed[2] = key;
      EXPECT_EQ(key, QStringLiteral("151"));
    }
    QStringList shown = viewed(list, key);
    for (int i = 2; i < count; ++i) {
      const QString& kind = values.FieldDefTbl[std::size_t(i)].K_TYPE;
      const QString expected = kind == u"22" ? typed[i].left(7) : typed[i];
      if (!typed[i].isEmpty()) {
        EXPECT_EQ(shown.value(i), expected) << i;
      }
    }

    // Change every field that may change.
    select(list, key);
    list.lsKeyF6();
    form = list.rowForm();
    ASSERT_NE(form, nullptr);
    for (int i = 2; i < count; ++i) {
      if (values.FieldDefTbl[std::size_t(i)].K_KEY == 1 || values.FieldMntTbl[std::size_t(i)].K_EDT_OK == 0) continue;
      const QString value = sample(values, *form, i, key, 1);
      if (value.isEmpty()) continue;
      typed[i] = value;
      type(*form, i, value);
    }
    fixture.messages.clear();
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
    EXPECT_EQ(list.rowForm(), nullptr);
    shown = viewed(list, key);
    for (int i = 2; i < count; ++i) {
      const QString& kind = values.FieldDefTbl[std::size_t(i)].K_TYPE;
      const QString expected = kind == u"22" ? typed[i].left(7) : typed[i];
      if (!typed[i].isEmpty()) {
        EXPECT_EQ(shown.value(i), expected) << i;
      }
    }
    list.close();
  }
}

TEST_P(RowForm, DuplicateKeyWritesNothingAndKeepsTheValues) {
  frmDatList& list = open(QStringLiteral("TANTO_MST"));
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  type(*form, 2, QStringLiteral("T001"));
  type(*form, 3, QStringLiteral("二重"));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  const QStringList shown = fixture.messages.texts();
  ASSERT_EQ(shown.size(), 2);
  if (GetParam() == Dialect::Oracle) {
    EXPECT_EQ(shown[1], text(RowkeepMessages::DuplicateKey));
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
  } else {
    // SQL Server shows the database's own words.
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  }
  EXPECT_EQ(form->mstrFieldValue[3], QStringLiteral("二重"));
  EXPECT_EQ(rows(QStringLiteral("select TANTO_NM from TANTO_MST where TANTO_CD = 'T001'")).first().first().toString(),
            QStringLiteral("山田 太郎"));
}

// A default an older catalogue kept that the database no longer takes stops the save by the field's name, and a
// value typed into the field saves the row. A text too long for the column is told by its limit and size, as every
// text too long is, in both dialects.
TEST_P(RowForm, AStoredDefaultTheDatabaseRefusesNamesItsField) {
  const struct {
    const char* text;
    int sql;
    QString says;
  } defaults[] = {
      {"1 = 1", 1, QStringLiteral("項目「部署名」（BUSHO_NM）の既定値「1 = 1」は")},
      {"営業本部第一営業部第二課", 0,
       QStringLiteral("項目「部署名」（BUSHO_NM）の既定値「営業本部第一営業部第二課」が長すぎます。"
                      "半角20文字（全角10文字）までですが、半角24文字分あります。この項目に値を入力して")},
      {"'営業本部第一営業部第二課'", 1,
       QStringLiteral("項目「部署名」（BUSHO_NM）の既定値「'営業本部第一営業部第二課'」が返す値が長すぎます。"
                      "半角20文字（全角10文字）までですが、半角24文字分あります。この項目に値を入力して")},
  };
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("update MTFINF_TBL set K_DEFAULT = '1 = 1', K_DEFTYPE = 1, K_DEFAPLID = 3 where K_SEQ = "
                            "(select K_NOSQ from KFIELD_TBL where K_FIELD = 'BUSHO_NM') and K_NO = "
                            "(select K_NO from KFIELD_TBL where K_FIELD = 'BUSHO_NM')"));
  frmDatList& list = open(QStringLiteral("TANTO_MST"));
  ASSERT_EQ(values.FieldDefTbl[4].K_FIELD, QStringLiteral("BUSHO_NM"));
  ASSERT_EQ(values.FieldMntTbl[4].K_DEFAULT, QStringLiteral("1 = 1"));
  int code = 900;
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.text);
    values.FieldMntTbl[4].K_DEFAULT = QString::fromUtf8(d.text);
    values.FieldMntTbl[4].K_DEFTYPE = qint16(d.sql);
    fixture.messages.clear();
    list.lsKeyF5();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
    const QString key = QStringLiteral("T%1").arg(++code);
    type(*form, 2, key);
    type(*form, 3, QStringLiteral("新人"));
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    const QString shown = fixture.messages.lastMessage().text;
    EXPECT_TRUE(shown.startsWith(d.says) && shown.contains(QStringLiteral("この項目に値を入力して")))
        << shown.toStdString();
    EXPECT_TRUE(form->imText[4]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(rows(QStringLiteral("select 1 from TANTO_MST where TANTO_CD = '%1'").arg(key)).isEmpty());
    fixture.messages.clear();
    type(*form, 4, QStringLiteral("営業部"));
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
    EXPECT_EQ(rows(QStringLiteral("select BUSHO_NM from TANTO_MST where TANTO_CD = '%1'").arg(key)),
              (QList<QVariantList>{{QVariant(QStringLiteral("営業部"))}}));
    if (list.rowForm() != nullptr) {
      fixture.messages.queueAnswer(Ui::Yes);
      list.rowForm()->lsBack();
    }
    ASSERT_EQ(list.rowForm(), nullptr);
  }
}

// A fixed default is held to its column's own type: the demo's SQL Server DATETIME2(0) column takes the year 1700,
// which the datetime that the catalogue's date code stands for lacks, and so does Oracle's DATE.
TEST_P(RowForm, ADefaultDateItsOwnColumnHoldsIsSaved) {
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("update MTFINF_TBL set K_DEFAULT = '17000101', K_DEFTYPE = 0, K_DEFAPLID = 3 where K_NO = "
                            "'001' and K_SEQ = (select K_NOSQ from KFIELD_TBL where K_NO = '001' and K_FIELD = "
                            "'REG_DATE')"));
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
  type(*form, 2, QStringLiteral("C17001"));
  type(*form, 3, QStringLiteral("元禄商会"));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
  EXPECT_EQ(rows(QStringLiteral("select REG_DATE from CUSTOMER_MST where CUST_CD = 'C17001'")),
            (QList<QVariantList>{{QVariant(QStringLiteral("1700-01-01 00:00:00"))}}));
}

TEST_P(RowForm, RequiredAndMasterChecksStopTheSaveAtTheFirstField) {
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  form->lsRegister();
  // The numbered key passes; the sales date is the first required field.
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::RequiredField)});
  fixture.messages.clear();
  type(*form, 3, QStringLiteral("2024/07/01 10:00:00"));
  type(*form, 5, QStringLiteral("C00001"));
  type(*form, 6, QStringLiteral("P9999999"));
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::NotInMaster)});
  EXPECT_EQ(rows(QStringLiteral("select count(*) from SALES_TBL")).first().first().toLongLong(), 150);
}

TEST_P(RowForm, ChangeModeHoldsTheRowAgainstAnotherTerminal) {
  frmDatList& list = open(QStringLiteral("TANTO_MST"));
  const auto otherTerminal = [&](QProcess& holder) { return lockElsewhere(holder, QStringLiteral("T002")); };

  // This terminal holds the row in change mode: the other one is refused at once.
  select(list, QStringLiteral("T002"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  {
    QProcess holder;
    EXPECT_EQ(otherTerminal(holder),
              GetParam() == Dialect::Oracle ? QStringLiteral("ERROR 54") : QStringLiteral("ERROR 1222"));
    holder.waitForFinished(10000);
  }
  type(*form, 3, QStringLiteral("変更済"));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(list.rowForm(), nullptr);
  EXPECT_EQ(rows(QStringLiteral("select TANTO_NM from TANTO_MST where TANTO_CD = 'T002'")).first().first().toString(),
            QStringLiteral("変更済"));

  // The other terminal holds it: change mode is refused with the message and the list stays.
  QProcess holder;
  ASSERT_EQ(otherTerminal(holder), QStringLiteral("LOCKED"));
  fixture.messages.clear();
  select(list, QStringLiteral("T002"));
  list.lsKeyF6();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::RowInUse)});
  EXPECT_TRUE(list.isVisible());
  holder.write("release\n");
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  EXPECT_EQ(rows(QStringLiteral("select TANTO_NM from TANTO_MST where TANTO_CD = 'T002'")).first().first().toString(),
            QStringLiteral("変更済"));
}

TEST_P(RowForm, ClosingAsksInNewAndChangeModeAndReleasesTheLock) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  select(list, QStringLiteral("C00003"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("顧客マスタ 変更"));
  keepPicture(form, QStringLiteral("rowkeep_row_change.png"));
  fixture.messages.queueAnswer(Ui::No);
  form->lsBack();
  EXPECT_EQ(list.rowForm(), form);
  EXPECT_TRUE(form->isVisible());
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsBack();
  EXPECT_EQ(fixture.messages.texts(), (QStringList{text(RowkeepMessages::AskBack), text(RowkeepMessages::AskBack)}));
  EXPECT_TRUE(list.isVisible());
  // The lock went with the rollback: the row can be deleted.
  fixture.messages.clear();
  fixture.messages.queueAnswer(Ui::Yes);
  select(list, QStringLiteral("C00003"));
  list.lsKeyF7();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskDelete)});
  EXPECT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_CD = 'C00003'")).isEmpty());
}

TEST_P(RowForm, EscapeKeepsTheRowFormAndTheMasterSearchWithWhatWasTyped) {
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  select(list, list.vaSpread->GetText(2, 1));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  Controls::TextInput& product = *form->imText[6];
  TypedKeys::focusInto(*product.editor());
  TypedKeys::typeKeys(QStringLiteral("P9"));
  const QString typed = product.Text();
  TypedKeys::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(list.rowForm(), form);
  EXPECT_EQ(product.Text(), typed);
  EXPECT_TRUE(fixture.messages.texts().isEmpty()) << "Escape asks nothing; F12 asks";

  form->field_GotFocus(6, product);
  form->uscHotrow_KeyClick(2);
  frmSchMst* search = shownMasterSearch();
  ASSERT_NE(search, nullptr);
  TypedKeys::focusInto(*search->imTxtName->editor());
  TypedKeys::typeKeys(QStringLiteral("x"));
  TypedKeys::pressKey(Qt::Key_Escape);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->imTxtName->Text(), QStringLiteral("x"));
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  search->close();
  EXPECT_TRUE(form->isVisible()) << "the close box goes back to the row form";
}

TEST_P(RowForm, ViewModeWalksTheListWithoutSaving) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  select(list, QStringLiteral("C00001"));
  list.lsKeyF4();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("顧客マスタ 照会"));
  EXPECT_FALSE(form->uscHotrow->keyEnabled(3));
  EXPECT_TRUE(form->uscHotrow->keyEnabled(4));
  EXPECT_EQ(form->uscHotrow->keyCaption(4), QStringLiteral("F4:次ﾃﾞｰﾀ"));
  EXPECT_FALSE(form->imText[3]->isEnabled());
  keepPicture(form, QStringLiteral("rowkeep_row_view.png"));
  form->uscHotrow_KeyClick(4);
  EXPECT_EQ(form->mstrFieldValue[3], QStringLiteral("Tom's ベーカリー"));
  EXPECT_EQ(form->imText[3]->Text(), QStringLiteral("Tom's ベーカリー"));
  EXPECT_TRUE(form->uscHotrow->keyEnabled(3));
  // Saving and clearing are refused in view mode, whatever the keys say.
  form->uscHotrow->setKeyEnabled(1, true);
  form->lsRegister();
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  form->lsBack();
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  EXPECT_EQ(list.vaSpread->ActiveRow(), 2);
}

TEST_P(RowForm, NewModeLaysOutEveryFieldEditable) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("顧客マスタ 新規"));
  EXPECT_EQ(form->uscHotrow->keyCaption(1), QStringLiteral("F1:登録"));
  EXPECT_TRUE(form->uscHotrow->keyCaption(3).isEmpty());
  EXPECT_TRUE(form->imText[2]->isEnabled());
  EXPECT_TRUE(form->Label[2]->font().bold());
  EXPECT_FALSE(form->Label[4]->font().bold());
  EXPECT_TRUE(form->imText[6]->MultiLine());
  // A date-and-time field shows its time beside the date; the person in charge is a list with an empty entry.
  EXPECT_TRUE(form->imTime[9]->isVisibleTo(form));
  ASSERT_NE(form->Combo[10], nullptr);
  EXPECT_EQ(form->Combo[10]->itemText(0), QString());
  EXPECT_EQ(form->Combo[10]->currentIndex(), -1);
  keepPicture(form, QStringLiteral("rowkeep_row_new.png"));
  // Closing asks even when nothing was typed.
  fixture.messages.queueAnswer(Ui::Yes);
  form->close();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskBack)});
}

TEST_P(RowForm, TheFirstFieldThatTakesInputHasTheKeyboardWhenTheFormOpens) {
  frmDatList& list = open(QStringLiteral("TANTO_MST"));
  select(list, QStringLiteral("T001"));
  // Per mode: the key that opens the form and the field that then has the keyboard (0: none, all are locked).
  const struct {
    void (frmDatList::*command)();
    int field;
  } modes[] = {{&frmDatList::lsKeyF5, 2}, {&frmDatList::lsKeyF6, 3}, {&frmDatList::lsKeyF4, 0}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.field);
    list.activateWindow();
    (list.*mode.command)();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), form);
    for (int i = 2; i < int(values.FieldDefTbl.size()); ++i) {
      if (const Controls::TextInput* input = form->imText[std::size_t(i)]) {
        EXPECT_EQ(input->isAncestorOf(focus), i == mode.field) << i;
      }
    }
    if (mode.field == 0) {
      form->lsBack();
      continue;
    }
    // What is typed lands there, and Tab goes on to the next field.
    form->imText[std::size_t(mode.field)]->setText(QString());
    TypedKeys::typeKeys(QStringLiteral("Z9"));
    TypedKeys::pressKey(Qt::Key_Tab);
    EXPECT_EQ(form->imText[std::size_t(mode.field)]->Text(), QStringLiteral("Z9"));
    EXPECT_TRUE(form->imText[std::size_t(mode.field) + 1]->isAncestorOf(QApplication::focusWidget()));
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
  }
}

TEST_P(RowForm, MasterSearchHandsTheChosenCodeBack) {
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  list.lsKeyF5();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  // F2 opens the search only from a field with a searchable master.
  TypedKeys::focusInto(*form->imDate[3]);
  EXPECT_FALSE(form->uscHotrow->keyEnabled(2));
  TypedKeys::focusInto(*form->imText[6]);
  ASSERT_TRUE(form->uscHotrow->keyEnabled(2));
  form->uscHotrow_KeyClick(2);
  frmSchMst* search = shownMasterSearch();
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(form->isVisible());
  search->lsSearch();
  modSprFunc::psSprActiveCell(*search->vaSpread, 2, 1);
  search->lsDecide();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->imText[6]->Text(), QStringLiteral("P0000002"));
  // The field's value holds the code before the field is left: a save at once finds it.
  EXPECT_EQ(form->mstrFieldValue[6], QStringLiteral("P0000002"));
}

TEST_P(RowForm, AnUpdateOfMoreThanOneRowWritesNothing) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  select(list, QStringLiteral("C00001"));
  // Key marks that name a column several rows share (the person in charge T001); the code, which the user may
  // only read, is not written.
  values.FieldDefTbl[2].K_KEY = 0;
  values.FieldDefTbl[2].K_FFLAG = QStringLiteral("1221");
  values.FieldDefTbl[10].K_KEY = 1;
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  type(*form, 4, QStringLiteral("ｶﾜﾘ"));
  const QStringList refused{text(RowkeepMessages::AskRegister), text(RowkeepMessages::RowNotUpdated)};
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(), refused);
  EXPECT_EQ(list.rowForm(), form);
  // The second save locks the rows again before it writes, and is refused alike.
  fixture.messages.clear();
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(), refused);
  EXPECT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_KANA = 'ｶﾜﾘ'")).isEmpty());
}

// A save in change mode writes what the user changed, and with nothing to write it is a save all the same: the
// question, then the row free and the form closed, whatever the row holds.
TEST_P(RowForm, AChangeSavesWhatChangedAndClosesWhenNothingIsLeftToWrite) {
  enum Field { Kana = 4, Tel = 7, Person = 10 };
  const QString columns = QStringLiteral("CUST_KANA, TEL_NO, TANTO_CD");
  const QString read = QStringLiteral("select %1 from CUSTOMER_MST where CUST_CD = 'C00001'").arg(columns);
  const struct {
    const char* name;
    std::function<void(frmRegData&)> change;
    QVariantList stored;  // CUST_KANA, TEL_NO, TANTO_CD
  } cases[] = {
      {"nothing changed", [](frmRegData&) {}, {}},
      {"a field typed back",
       [this](frmRegData& form) {
         type(form, Kana, QStringLiteral("ｶﾜﾘ"));
         type(form, Kana, QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｳﾄｼｮｳｼﾞ"));
       },
       {}},
      {"only an empty field with a change default",
       [this](frmRegData& form) {
         values.FieldMntTbl[Tel].K_DEFAULT = QStringLiteral("03-0000-0000");
         values.FieldMntTbl[Tel].K_DEFAPLID = 2;
         type(form, Tel, QString());
       },
       {QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｳﾄｼｮｳｼﾞ"), QStringLiteral("03-0000-0000"), QStringLiteral("T001")}},
      {"only the operator field", [this](frmRegData&) { values.OperatorValue = QStringLiteral("T003"); },
       {QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｳﾄｼｮｳｼﾞ"), QStringLiteral("03-1234-5678"), QStringLiteral("T003")}},
      {"the operator field without an operator value", [](frmRegData&) {}, {}},
      {"one field changed", [this](frmRegData& form) { type(form, Kana, QStringLiteral("ｶﾜﾘ")); },
       {QStringLiteral("ｶﾜﾘ"), QStringLiteral("03-1234-5678"), QStringLiteral("T001")}},
  };
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  const QVariantList original = rows(read).value(0);
  ASSERT_EQ(original, (QVariantList{QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｳﾄｼｮｳｼﾞ"), QStringLiteral("03-1234-5678"),
                                    QStringLiteral("T001")}));
  // Every field of the row holds a value.
  ASSERT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_CD = 'C00001' and (CUST_KANA is null or "
                                  "PREF_NM is null or ADDRESS is null or TEL_NO is null or CREDIT_LIMIT is null or "
                                  "REG_DATE is null or TANTO_CD is null)"))
                  .isEmpty());
  const FieldMntRec tel = values.FieldMntTbl[Tel];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    values.FieldMntTbl[Tel] = tel;
    values.FieldMntTbl[Person].K_TNT = QLatin1String(c.name).contains(QLatin1String("operator")) ? 1 : 0;
    values.OperatorValue.clear();
    fixture.messages.clear();
    select(list, QStringLiteral("C00001"));
    list.lsKeyF6();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    c.change(*form);
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
    ASSERT_EQ(list.rowForm(), nullptr);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(rows(read).value(0), c.stored.isEmpty() ? original : c.stored);
    QProcess holder;
    EXPECT_EQ(lockElsewhere(holder, QStringLiteral("C00001")), QStringLiteral("LOCKED"));
    holder.write("release\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    sqliteExec(fixture.databasePath(GetParam()),
               QStringLiteral("update CUSTOMER_MST set CUST_KANA = '%1', TEL_NO = '%2', TANTO_CD = '%3' "
                              "where CUST_CD = 'C00001'")
                   .arg(original[0].toString(), original[1].toString(), original[2].toString()));
  }
}

// A price stored before its column's digits were narrowed is shown whole, in the list and in the form, not cut to
// its last digits.
TEST_P(RowForm, AnOldNumberPastItsDigitsIsShownWhole) {
  enum Field { UnitPrice = 5 };
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("update PRODUCT_MST set UNIT_PRICE = 123456789.5 where PROD_CD = 'P0000001'"));
  frmDatList& list = open(QStringLiteral("PRODUCT_MST"));
  ASSERT_EQ(values.FieldDefTbl[UnitPrice].K_FIELD, QStringLiteral("UNIT_PRICE"));
  select(list, QStringLiteral("P0000001"));
  const QString whole = QStringLiteral("123456789.50");
  EXPECT_EQ(list.vaSpread->GetText(UnitPrice, list.vaSpread->ActiveRow()), whole);
  EXPECT_GE(list.vaSpread->ColWidth(UnitPrice), whole.size());
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "change" : "view");
    select(list, QStringLiteral("P0000001"));
    change ? list.lsKeyF6() : list.lsKeyF4();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    Controls::NumberInput& price = *form->imNumber[UnitPrice];
    EXPECT_EQ(price.Text(), whole);
    EXPECT_GT(price.editor()->width(), QFontMetrics(price.editor()->font()).horizontalAdvance(whole));
    if (change) fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
    ASSERT_EQ(list.rowForm(), nullptr);
  }
}

// A column that takes no null while the catalogue leaves its field optional: the save is refused by the field's
// caption, the database's words beneath, with the keyboard in the field, in new and change mode alike.
TEST_P(RowForm, ANullTheColumnRefusesNamesTheFieldByItsCaption) {
  enum Field { Code = 2, Name = 3 };
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  ASSERT_EQ(values.FieldDefTbl[Name].K_FIELD, QStringLiteral("CUST_NM"));
  values.FieldDefTbl[Name].K_NULL = 0;
  values.FieldMntTbl[Name].K_IDS = 0;
  const QString name = rows(QStringLiteral("select CUST_NM from CUSTOMER_MST where CUST_CD = 'C00002'")).first().first().toString();
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "change" : "new");
    fixture.messages.clear();
    if (change) {
      select(list, QStringLiteral("C00002"));
      list.lsKeyF6();
    } else {
      list.lsKeyF5();
    }
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
    if (!change) type(*form, Code, QStringLiteral("Z00009"));
    type(*form, Name, QString());
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    const QString shown = fixture.messages.lastMessage().text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("項目「顧客名」はデータベースで入力が必須のため、空のままでは登録できません。"
                                                "値を入力してから登録してください。\r\n\r\n")) &&
                shown.contains(QStringLiteral("CUST_NM")))
        << shown.toStdString();
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_EQ(fixture.messages.texts().size(), 2);
    EXPECT_TRUE(form->imText[Name]->isAncestorOf(QApplication::focusWidget()));
    ASSERT_EQ(list.rowForm(), form);
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
    ASSERT_EQ(list.rowForm(), nullptr);
  }
  EXPECT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_CD = 'Z00009'")).isEmpty());
  EXPECT_EQ(rows(QStringLiteral("select CUST_NM from CUSTOMER_MST where CUST_CD = 'C00002'")),
            (QList<QVariantList>{{QVariant(name)}}));
}

// A save refused by the database frees the row, and another program may change it before the next save. That save
// writes what the user changed; a field he left as he read it, or typed back to it, keeps what the other program
// stored meanwhile.
TEST_P(RowForm, ASaveAfterARefusalKeepsWhatAnotherProgramStoredInFieldsTheUserDidNotChange) {
  enum Field { Name = 3, Tel = 7 };
  const QString elsewhere = QStringLiteral("011-222-3333");
  const QString typed = QStringLiteral("06-1111-2222");
  const struct {
    const char* name;
    QStringList typing;  // into 電話番号, in turn
    bool written;
  } cases[] = {
      {"left alone", {}, false},
      {"typed back", {typed, QStringLiteral("03-1234-5678")}, false},
      {"changed", {typed}, true},
  };
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  ASSERT_EQ(values.FieldDefTbl[Name].K_FIELD, QStringLiteral("CUST_NM"));
  ASSERT_EQ(values.FieldDefTbl[Tel].K_FIELD, QStringLiteral("TEL_NO"));
  // Optional in the catalogue, the column takes no null: an empty 顧客名 is refused by the database.
  values.FieldDefTbl[Name].K_NULL = 0;
  values.FieldMntTbl[Name].K_IDS = 0;
  const QString read = QStringLiteral("select CUST_NM, TEL_NO from CUSTOMER_MST where CUST_CD = 'C00001'");
  const QVariantList original = rows(read).value(0);
  ASSERT_EQ(original.value(1), QVariant(QStringLiteral("03-1234-5678")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.messages.clear();
    select(list, QStringLiteral("C00001"));
    list.lsKeyF6();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    for (const QString& value : c.typing) type(*form, Tel, value);
    type(*form, Name, QString());
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    EXPECT_TRUE(fixture.messages.lastMessage().text.contains(QStringLiteral("項目「顧客名」はデータベースで入力が必須")))
        << fixture.messages.lastMessage().text.toStdString();
    ASSERT_EQ(list.rowForm(), form);
    sqliteExec(fixture.databasePath(GetParam()),
               QStringLiteral("update CUSTOMER_MST set TEL_NO = '%1' where CUST_CD = 'C00001'").arg(elsewhere));
    type(*form, Name, original.value(0).toString());
    fixture.messages.clear();
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
    EXPECT_EQ(list.rowForm(), nullptr);
    const QVariantList stored = rows(read).value(0);
    EXPECT_EQ(stored.value(0), original.value(0));
    EXPECT_EQ(stored.value(1).toString().toStdString(), (c.written ? typed : elsewhere).toStdString());
    sqliteExec(fixture.databasePath(GetParam()),
               QStringLiteral("update CUSTOMER_MST set TEL_NO = '%1' where CUST_CD = 'C00001'")
                   .arg(original.value(1).toString()));
  }
}

// The database file removed under the program: a save of a new row or of a change names the file and says it is
// gone.
TEST_P(RowForm, ASaveIntoARemovedDatabaseFileSaysTheFileIsGone) {
  const QString path = fixture.databasePath(GetParam());
  // Another program removed the file; it is only kept aside here to be looked into afterwards.
  const QString aside = path + QStringLiteral(".removed");
  // A file kept in rollback-journal mode, where SQLite itself finds the file gone before the commit.
  sqliteExec(path, QStringLiteral("PRAGMA journal_mode=DELETE"));
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "change" : "new");
    fixture.messages.clear();
    if (change) {
      select(list, QStringLiteral("C00001"));
      list.lsKeyF6();
    } else {
      list.lsKeyF5();
    }
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    if (!change) type(*form, 2, QStringLiteral("Z00009"));
    type(*form, 3, QStringLiteral("ｶﾜﾘ"));
    ASSERT_TRUE(QFile::rename(path, aside));
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    const QString shown = fixture.messages.lastMessage().text;
    EXPECT_TRUE(shown.contains(path + QStringLiteral(" は他のプログラムに削除されました。"))) << shown.toStdString();
    EXPECT_EQ(list.rowForm(), form);
    ASSERT_TRUE(QFile::rename(aside, path));
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
    ASSERT_EQ(list.rowForm(), nullptr);
  }
  EXPECT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_NM = 'ｶﾜﾘ'")).isEmpty());
}

TEST_P(RowForm, AChangeRefusedForDeletedJournalsShowsAndLogsTheEnginesReason) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  select(list, QStringLiteral("C00001"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  type(*form, 4, QStringLiteral("ｶﾜﾘ"));
  // A program that took itself for the last user deleted the journals this program writes into.
  const QString path = fixture.databasePath(GetParam());
  for (const char* journal : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(path + QLatin1String(journal)));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  const QString reason = path + QStringLiteral("-wal は他のプログラムに削除されました。");
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(reason)) << shown.toStdString();
  const QString logged = fixture.events.texts().join(u'\n');
  EXPECT_TRUE(logged.contains(QStringLiteral("frmRegData lfUpdateData")) && logged.contains(reason))
      << logged.toStdString();
  EXPECT_EQ(list.rowForm(), form);
  EXPECT_TRUE(rows(QStringLiteral("select 1 from CUSTOMER_MST where CUST_KANA = 'ｶﾜﾘ'")).isEmpty());
}

// Values stored before the engine held values to their columns: a name of 80 bytes in a 40-byte column and a
// limit of eleven digits in a ten-digit one. Changing the telephone number alone saves it and keeps them; typing a
// name longer than the column is refused by the field's caption and limit before anything is written.
TEST_P(RowForm, AnOldValueTooLongForItsColumnNeverStopsSavingTheOthers) {
  const QString oldName = QString(40, QChar(u'長'));
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("update CUSTOMER_MST set CUST_NM = '%1', CREDIT_LIMIT = 99999999999 "
                            "where CUST_CD = 'C00001'")
                 .arg(oldName));
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  select(list, QStringLiteral("C00001"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(values.FieldDefTbl[3].K_FIELD, QStringLiteral("CUST_NM"));
  ASSERT_EQ(values.FieldDefTbl[7].K_FIELD, QStringLiteral("TEL_NO"));
  type(*form, 7, QStringLiteral("03-9999-0000"));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
  EXPECT_EQ(list.rowForm(), nullptr);
  EXPECT_EQ(rows(QStringLiteral("select CUST_NM, TEL_NO, CREDIT_LIMIT from CUSTOMER_MST where CUST_CD = 'C00001'")),
            (QList<QVariantList>{{QVariant(oldName), QVariant(QStringLiteral("03-9999-0000")),
                                  QVariant(99999999999LL)}}));

  fixture.messages.clear();
  select(list, QStringLiteral("C00001"));
  list.lsKeyF6();
  form = list.rowForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
  type(*form, 3, QString(21, QChar(u'新')));
  type(*form, 7, QStringLiteral("03-1111-2222"));
  form->lsRegister();
  EXPECT_EQ(fixture.messages.texts(),
            QStringList{QStringLiteral("項目「顧客名」が長すぎます。半角40文字（全角20文字）までですが、"
                                       "半角42文字分あります。短くしてから登録してください。")});
  EXPECT_TRUE(form->imText[3]->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(rows(QStringLiteral("select TEL_NO from CUSTOMER_MST where CUST_CD = 'C00001'")),
            (QList<QVariantList>{{QVariant(QStringLiteral("03-9999-0000"))}}));
}

// Each date-and-time field is held to the span of its own column's type before the save asks, and its value is
// written as that type, so the demo's SQL Server DATETIME2(0) column takes the years datetime lacks, with the time.
TEST_P(RowForm, ADateIsHeldToItsOwnColumnsTypeBeforeTheQuestion) {
  const bool sqlServer = GetParam() == Dialect::SqlServer;
  const QString path = fixture.databasePath(GetParam());
  // Fields 11 and up: one more date-and-time field for each further date type of the dialect.
  const QStringList extraTypes = sqlServer ? QStringList{QStringLiteral("DATETIME"), QStringLiteral("SMALLDATETIME"),
                                                         QStringLiteral("DATETIME2")}
                                           : QStringList{QStringLiteral("TIMESTAMP")};
  for (int n = 0; n < extraTypes.size(); ++n) {
    const QString column = QStringLiteral("D_%1").arg(n);
    const QString seq = QStringLiteral("%1").arg(10 + n, 3, 10, QLatin1Char('0'));
    sqliteExec(path, QStringLiteral("alter table CUSTOMER_MST add column %1 %2").arg(column, extraTypes[n]));
    sqliteExec(path, QStringLiteral("insert into KFIELD_TBL select K_NO, '%1', K_KEY, '%2', K_TBL, '%2', K_TYPE, "
                                    "K_KETA, K_FFLAG, K_NULL, K_DEF from KFIELD_TBL where K_NO = '001' and "
                                    "K_FIELD = 'REG_DATE'")
                         .arg(seq, column));
    sqliteExec(path, QStringLiteral("insert into MTFINF_TBL select K_NO, '%1', K_DSP, %2, K_EDT_OK, K_MLTLINE, K_IDS, "
                                    "K_SCH, K_TNT, K_MREF, K_MREF_SQL, '', 0, 0, K_SCHMODE, K_AUTONUM from MTFINF_TBL "
                                    "where K_NO = '001' and K_SEQ = '008'")
                         .arg(seq)
                         .arg(10 + n));
  }
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  const auto fieldOf = [this](const QString& column) {
    for (int i = 2; i < int(values.FieldDefTbl.size()); ++i)
      if (values.FieldDefTbl[std::size_t(i)].K_FIELD == column) return i;
    ADD_FAILURE() << "no field " << column.toStdString();
    return 0;
  };
  struct Case {
    const char* column;
    const char* typed;
    const char* stored;  // nothing for a refusal
    const char* span;    // the refusal's span
  };
  const std::vector<Case> cases =
      sqlServer ? std::vector<Case>{{"REG_DATE", "1700/01/01 12:34:56", "1700-01-01 12:34:56", ""},
                                    {"REG_DATE", "9999/12/31 23:59:59", "9999-12-31 23:59:59", ""},
                                    {"D_0", "1700/01/01 00:00:00", nullptr, "1753/01/01 ～ 9999/12/31"},
                                    {"D_0", "1752/12/31 23:59:59", nullptr, "1753/01/01 ～ 9999/12/31"},
                                    {"D_0", "1753/01/01 00:00:00", "1753-01-01 00:00:00", ""},
                                    {"D_0", "9999/12/31 23:59:59", "9999-12-31 23:59:59", ""},
                                    {"D_1", "1899/12/31 23:59:59", nullptr, "1900/01/01 ～ 2079/06/06 23:59:29"},
                                    {"D_1", "1900/01/01 00:00:00", "1900-01-01 00:00:00", ""},
                                    {"D_1", "2079/06/06 23:59:29", "2079-06-06 23:59:00", ""},
                                    {"D_1", "2079/06/06 23:59:30", nullptr, "1900/01/01 ～ 2079/06/06 23:59:29"},
                                    {"D_2", "1700/01/01 12:34:56", "1700-01-01 12:34:56", ""}}
                : std::vector<Case>{{"REG_DATE", "1700/01/01 12:34:56", "1700-01-01 12:34:56", ""},
                                    {"REG_DATE", "9999/12/31 23:59:59", "9999-12-31 23:59:59", ""},
                                    {"D_0", "1700/01/01 00:00:00", "1700-01-01 00:00:00", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.typed);
    const QString column = QString::fromLatin1(c.column);
    const QString read = QStringLiteral("select %1 from CUSTOMER_MST where CUST_CD = 'C00001'").arg(column);
    const QList<QVariantList> before = rows(read);
    const int field = fieldOf(column);
    fixture.messages.clear();
    select(list, QStringLiteral("C00001"));
    list.lsKeyF6();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }));
    type(*form, field, QString::fromLatin1(c.typed));
    if (c.stored != nullptr) fixture.messages.queueAnswer(Ui::Yes);
    form->lsRegister();
    if (c.stored != nullptr) {
      EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
      EXPECT_EQ(list.rowForm(), nullptr);
      const QList<QVariantList> stored = rows(read);
      ASSERT_EQ(stored.size(), 1);
      EXPECT_EQ(stored.first().value(0).toString(), QString::fromLatin1(c.stored));
      continue;
    }
    EXPECT_EQ(fixture.messages.texts(),
              QStringList{QStringLiteral("項目「%1」には%2の範囲の日付を入力してください。")
                              .arg(values.FieldDefTbl[std::size_t(field)].K_NMME, QString::fromUtf8(c.span))});
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_TRUE(form->imDate[std::size_t(field)]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(rows(read), before);
    ASSERT_EQ(list.rowForm(), form);
    fixture.messages.queueAnswer(Ui::Yes);
    form->lsBack();
    ASSERT_EQ(list.rowForm(), nullptr);
  }
}

TEST_P(RowForm, AChangeKeepsTheOperatorCodeAndFractionsItDidNotTouch) {
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("update SALES_TBL set SALES_DATE = '2024-04-01 10:00:00.250', TANTO_CD = 'T003' "
                            "where SALES_NO = 1"));
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  select(list, QStringLiteral("1"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  type(*form, 8, QStringLiteral("77"));
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsRegister();
  EXPECT_EQ(list.rowForm(), nullptr);
  EXPECT_EQ(rows(QStringLiteral("select QTY, TANTO_CD, SALES_DATE from SALES_TBL where SALES_NO = 1")),
            (QList<QVariantList>{{QVariant(77LL), QVariant(QStringLiteral("T003")),
                                  QVariant(QStringLiteral("2024-04-01 10:00:00.250"))}}));
}

TEST_P(RowForm, ADependentListLosesItsCodeWhenTheFieldItDependsOnChanges) {
  frmDatList& list = open(QStringLiteral("CUSTOMER_MST"));
  // The person in charge is chosen among those of the department named in the prefecture field.
  values.FieldMntTbl[10].K_MREF_SQL =
      QStringLiteral("select TANTO_CD, TANTO_NM from TANTO_MST where BUSHO_NM = [PREF_NM] order by TANTO_CD");
  select(list, QStringLiteral("C00001"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  const QString department =
      rows(QStringLiteral("select BUSHO_NM from TANTO_MST where TANTO_CD = 'T002'")).first().first().toString();
  type(*form, 5, department);
  QComboBox& persons = *form->Combo[10];
  EXPECT_EQ(persons.currentIndex(), -1);
  EXPECT_TRUE(form->mstrFieldValue[10].isEmpty());
  persons.setCurrentIndex(persons.count() - 1);
  EXPECT_FALSE(form->mstrFieldValue[10].isEmpty());
  fixture.messages.queueAnswer(Ui::Yes);
  form->lsBack();
}

// F1 settles the field being typed in first, whichever way it is given: the key, the key bar's button, or Enter on
// that button, also after the user turned to another window and back. A text the field's check refuses shows the
// check's message and nothing is written; a text it takes is what is saved. Enter reaches the button only once the
// focus is on it, so the field was left, and checked, before: it takes only texts the field takes.
TEST_P(RowForm, F1SavesWhatTheFieldShowsAndNothingAfterARefusal) {
  enum Field { SalesDate = 3, DiscountRate = 11, Remarks = 12, ShipYmd = 13 };
  const struct {
    int field;
    bool time;  // the time input of the date-and-time field
    const char* typed;
    const char* column;
    const char* saved;  // null: refused
  } cases[] = {
      {ShipYmd, false, "20240503", "SHIP_YMD", "20240503"},
      {ShipYmd, false, "20240231", "SHIP_YMD", nullptr},
      {SalesDate, true, "1230", "substr(SALES_DATE, 12, 8)", "12:30:00"},
      {SalesDate, true, "25:99:00", "SALES_DATE", nullptr},
      {DiscountRate, false, "0.25", "DISCOUNT_RATE", "0.25"},
      {DiscountRate, false, "5.5", "DISCOUNT_RATE", nullptr},
      {Remarks, false, "O'Neil 試験", "REMARKS", "O'Neil 試験"},
  };
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  // The discount rate takes three decimals and no integer digit.
  values.FieldDefTbl[DiscountRate].K_KETA = QStringLiteral("0000003");
  const auto stored = [this] { return rows(QStringLiteral("select * from SALES_TBL where SALES_NO = 1")); };
  const QString columns = QStringLiteral("SHIP_YMD, SALES_DATE, DISCOUNT_RATE, REMARKS");
  const QVariantList original = rows(QStringLiteral("select %1 from SALES_TBL where SALES_NO = 1").arg(columns)).first();
  // Each save is of a value the row did not hold before.
  const auto restore = [&] {
    QStringList literals;
    for (const QVariant& value : original) {
      literals << (value.isNull() ? QStringLiteral("null") : u'\'' + value.toString() + u'\'');
    }
    sqliteExec(fixture.databasePath(GetParam()),
               QStringLiteral("update SALES_TBL set (%1) = (%2) where SALES_NO = 1").arg(columns, literals.join(u',')));
  };
  for (const auto& c : cases) {
    for (const Way way : {Way::Key, Way::Button, Way::EnterOnButton}) {
      if (way == Way::EnterOnButton && c.saved == nullptr) continue;
      for (const bool anotherWindow : {false, true}) {
        if (way == Way::EnterOnButton && anotherWindow) continue;
        SCOPED_TRACE(testing::Message() << c.typed << " way " << int(way) << (anotherWindow ? " after a switch" : ""));
        const QList<QVariantList> before = stored();
        select(list, QStringLiteral("1"));
        list.lsKeyF6();
        frmRegData* form = list.rowForm();
        ASSERT_NE(form, nullptr);
        const std::size_t i = std::size_t(c.field);
        Controls::InputBase* input = c.time ? static_cast<Controls::InputBase*>(form->imTime[i])
                                   : form->imNumber[i] != nullptr ? static_cast<Controls::InputBase*>(form->imNumber[i])
                                   : form->imText[i] != nullptr   ? static_cast<Controls::InputBase*>(form->imText[i])
                                                                  : form->imDate[i];
        TypedKeys::focusInto(*input->editor());
        // The remarks are empty; the other fields are typed over.
        if (auto* line = qobject_cast<QLineEdit*>(input->editor())) line->selectAll();
        TypedKeys::typeKeys(QString::fromUtf8(c.typed));
        if (anotherWindow) {
          ASSERT_TRUE(TypedKeys::visitAnotherWindow(*form));
        }
        fixture.messages.clear();
        if (c.saved != nullptr) fixture.messages.queueAnswer(Ui::Yes);
        give(*form, 1, way);
        const QStringList shown = fixture.messages.texts();
        if (c.saved != nullptr) {
          EXPECT_EQ(shown, QStringList{text(RowkeepMessages::AskRegister)});
          EXPECT_EQ(list.rowForm(), nullptr);
          EXPECT_EQ(rows(QStringLiteral("select %1 from SALES_TBL where SALES_NO = 1").arg(QLatin1String(c.column)))
                        .value(0)
                        .value(0)
                        .toString(),
                    QString::fromUtf8(c.saved));
          restore();
          continue;
        }
        ASSERT_EQ(shown.size(), 1);
        if (c.field == DiscountRate) {
          EXPECT_TRUE(shown[0].endsWith(text(RowkeepMessages::NumberRange))) << shown[0].toStdString();
        } else {
          EXPECT_EQ(shown[0], text(c.time ? RowkeepMessages::TimeRange : RowkeepMessages::DateRange));
        }
        EXPECT_EQ(list.rowForm(), form);
        EXPECT_EQ(stored(), before);
        fixture.messages.queueAnswer(Ui::Yes);
        form->lsBack();
        ASSERT_EQ(list.rowForm(), nullptr);
      }
    }
  }
}

// Going back offers to leave without saving whatever the field being typed in holds, whichever way the user goes:
// the F12 key, the key bar's button, or the close box. Nothing typed is checked or stored on the
// way (a text the field's check refuses, an old number past its column's digits with one digit deleted), nor are the
// search fields' masters read again; No keeps the form with the typing as it was.
TEST_P(RowForm, GoingBackAsksWhateverTheFieldHolds) {
  enum Field { ProdCd = 6, Qty = 8, Remarks = 12, ShipYmd = 13 };
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  // A quantity stored before the column's digits were narrowed.
  values.FieldDefTbl[Qty].K_KETA = QStringLiteral("0000300");
  sqliteExec(fixture.databasePath(GetParam()), QStringLiteral("update SALES_TBL set QTY = 123456 where SALES_NO = 1"));
  const QString master = values.FieldMntTbl[ProdCd].K_MREF_SQL;
  const struct {
    int field;
    const char* typed;  // null: one digit deleted at the end
  } cases[] = {{Remarks, "O'Neil 試験"}, {ShipYmd, "20240231"}, {Qty, nullptr}};
  const auto stored = [this] { return rows(QStringLiteral("select QTY, REMARKS, SHIP_YMD from SALES_TBL where SALES_NO = 1")); };
  const QList<QVariantList> before = stored();
  for (const auto& c : cases) {
    // Enter on the button is left out: the focus reaches the button only by leaving the field, which checks it.
    for (const Way way : {Way::Key, Way::Button, Way::CloseBox}) {
      SCOPED_TRACE(testing::Message() << (c.typed != nullptr ? c.typed : "a digit deleted") << " way " << int(way));
      values.FieldMntTbl[ProdCd].K_MREF_SQL = master;
      select(list, QStringLiteral("1"));
      list.lsKeyF6();
      frmRegData* form = list.rowForm();
      ASSERT_NE(form, nullptr);
      // The product master was read as the form was laid out; from now on reading it fails.
      values.FieldMntTbl[ProdCd].K_MREF_SQL = QStringLiteral("select NO_SUCH, PROD_NM from PRODUCT");
      const std::size_t i = std::size_t(c.field);
      Controls::InputBase* input = form->imText[i] != nullptr     ? static_cast<Controls::InputBase*>(form->imText[i])
                                   : form->imNumber[i] != nullptr ? static_cast<Controls::InputBase*>(form->imNumber[i])
                                                                  : form->imDate[i];
      TypedKeys::focusInto(*input->editor());
      auto* line = qobject_cast<QLineEdit*>(input->editor());
      if (c.typed != nullptr) {
        if (line != nullptr) line->selectAll();
        TypedKeys::typeKeys(QString::fromUtf8(c.typed));
      } else {
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->text(), QStringLiteral("123456"));
        line->end(false);
        TypedKeys::pressKey(Qt::Key_Backspace);
        ASSERT_EQ(line->text(), QStringLiteral("12345"));
      }
      const QString typing = line != nullptr ? line->text() : QString();
      fixture.messages.clear();
      const qsizetype logged = fixture.events.texts().size();
      // The first time the user stays, the second he goes.
      if (way == Way::Key) {
        fixture.messages.queueAnswer(Ui::No);
        give(*form, 12, way);
        EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskBack)});
        ASSERT_EQ(list.rowForm(), form);
        if (line != nullptr) {
          EXPECT_EQ(line->text(), typing);
        }
        fixture.messages.clear();
      }
      fixture.messages.queueAnswer(Ui::Yes);
      give(*form, 12, way);
      EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskBack)});
      EXPECT_EQ(fixture.events.texts().mid(logged), QStringList());
      ASSERT_EQ(list.rowForm(), nullptr);
    }
  }
  EXPECT_EQ(stored(), before);
}

// Only what the user can change is checked against its master: a field locked in change mode keeps a code its
// master no longer holds, and the row can still be saved.
TEST_P(RowForm, ALockedFieldNeverRefusesTheSave) {
  enum Field { ProdCd = 6, Qty = 8, Remarks = 12 };
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  const QString code = rows(QStringLiteral("select PROD_CD from SALES_TBL where SALES_NO = 1")).first().first().toString();
  const struct {
    bool editable;
    bool inMaster;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.editable ? "editable" : "locked") << (c.inMaster ? ", in" : ", missing"));
    values.FieldMntTbl[ProdCd].K_EDT_OK = c.editable ? 1 : 0;
    values.FieldMntTbl[ProdCd].K_MREF_SQL =
        QStringLiteral("select PROD_CD, PROD_NM from PRODUCT_MST where PROD_CD %1 '%2' order by PROD_CD")
            .arg(c.inMaster ? QStringLiteral(">=") : QStringLiteral("<>"), code);
    select(list, QStringLiteral("1"));
    list.lsKeyF6();
    frmRegData* form = list.rowForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->imText[ProdCd]->isEnabled(), c.editable);
    // Leaving a field reads the search fields' masters again.
    TypedKeys::focusInto(*form->imNumber[Qty]->editor());
    static_cast<QLineEdit*>(form->imNumber[Qty]->editor())->selectAll();
    TypedKeys::typeKeys(QStringLiteral("9"));
    TypedKeys::focusInto(*form->imText[Remarks]->editor());
    form->imText[Remarks]->setText(QStringLiteral("checked"));
    const bool refused = c.editable && !c.inMaster;
    fixture.messages.clear();
    if (!refused) fixture.messages.queueAnswer(Ui::Yes);
    form->uscHotrow_KeyClick(1);
    EXPECT_EQ(fixture.messages.texts(),
              QStringList{text(refused ? RowkeepMessages::NotInMaster : RowkeepMessages::AskRegister)});
    EXPECT_EQ(rows(QStringLiteral("select REMARKS from SALES_TBL where SALES_NO = 1")).first().first().toString(),
              refused ? QString() : QStringLiteral("checked"));
    if (refused) {
      fixture.messages.queueAnswer(Ui::Yes);
      form->lsBack();
    }
    ASSERT_EQ(list.rowForm(), nullptr);
    sqliteExec(fixture.databasePath(GetParam()), QStringLiteral("update SALES_TBL set REMARKS = null where SALES_NO = 1"));
  }
}

// The master search of a number field hands back the code its master holds; the list shows it without decimals.
TEST_P(RowForm, MasterSearchHandsBackTheStoredNumberCode) {
  enum Field { UnitPrice = 9 };
  frmDatList& list = open(QStringLiteral("SALES_TBL"));
  values.FieldMntTbl[UnitPrice].K_MREF = 2;
  values.FieldMntTbl[UnitPrice].K_MREF_SQL =
      QStringLiteral("select UNIT_PRICE, PROD_NM from PRODUCT_MST where PROD_CD = 'P0000009'");
  select(list, QStringLiteral("1"));
  list.lsKeyF6();
  frmRegData* form = list.rowForm();
  ASSERT_NE(form, nullptr);
  TypedKeys::focusInto(*form->imNumber[UnitPrice]->editor());
  static_cast<QLineEdit*>(form->imNumber[UnitPrice]->editor())->selectAll();
  TypedKeys::typeKeys(QStringLiteral("1"));
  TypedKeys::pressKey(Qt::Key_F2);
  frmSchMst* search = shownMasterSearch();
  ASSERT_NE(search, nullptr);
  search->imTxtFrom->setText(QString());
  search->lsSearch();
  ASSERT_EQ(search->vaSpread->MaxRows(), 1);
  EXPECT_EQ(search->vaSpread->GetText(2, 1), QStringLiteral("216"));
  modSprFunc::psSprActiveCell(*search->vaSpread, 1, 1);
  search->uscHotrow_KeyClick(1);
  ASSERT_TRUE(form->isVisible());
  EXPECT_DOUBLE_EQ(form->imNumber[UnitPrice]->Value().toDouble(), 215.75);
  fixture.messages.queueAnswer(Ui::Yes);
  TypedKeys::focusInto(*form->imNumber[UnitPrice]->editor());
  TypedKeys::pressKey(Qt::Key_F1);
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::AskRegister)});
  EXPECT_DOUBLE_EQ(rows(QStringLiteral("select UNIT_PRICE from SALES_TBL where SALES_NO = 1")).first().first().toDouble(),
                   215.75);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, RowForm, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

class Numbering : public testing::TestWithParam<Dialect> {
 protected:
  void SetUp() override {
    fixture.open(values, GetParam());
    values.CurTblInfo.F_NO = QStringLiteral("004");
    ASSERT_EQ(FieldCatalogue::load(values, 6), 4);
    sqliteExec(fixture.databasePath(GetParam()), QStringLiteral("delete from TANTO_MST"));
  }
  void add(const QString& code) {
    sqliteExec(fixture.databasePath(GetParam()),
               QStringLiteral("insert into TANTO_MST (TANTO_CD, TANTO_NM) values ('%1', 'x')").arg(code));
  }
  RowkeepFixture fixture;
  RowkeepValues values;
};

TEST_P(Numbering, NextNumberOverTheNumericValues) {
  EXPECT_EQ(RowStore::lfMkSQLAutoNum(values, 2), QStringLiteral("1"));
  add(QStringLiteral("08"));
  add(QStringLiteral("9"));
  add(QStringLiteral("10"));
  EXPECT_EQ(RowStore::lfMkSQLAutoNum(values, 2), QStringLiteral("11"));
  values.FieldDefTbl[2].K_KETA = QStringLiteral("0000200");
  EXPECT_EQ(RowStore::lfMkSQLAutoNum(values, 2), QStringLiteral("11"));
  add(QStringLiteral("99"));
  EXPECT_EQ(RowStore::lfMkSQLAutoNum(values, 2), QString());
  EXPECT_EQ(fixture.messages.texts(),
            QStringList{text(RowkeepMessages::AutoNumberTooLarge) + QStringLiteral("\r\n項目名＝担当者コード")});
}

TEST_P(Numbering, ANonNumericValueStopsTheNumber) {
  add(QStringLiteral("A1"));
  EXPECT_EQ(RowStore::lfMkSQLAutoNum(values, 2), QString());
  ASSERT_EQ(fixture.messages.texts().size(), 1);
  if (GetParam() == Dialect::Oracle) {
    EXPECT_EQ(fixture.messages.texts().first(),
              text(RowkeepMessages::AutoNumberNotNumeric) + QStringLiteral("\r\n項目名＝担当者コード"));
  }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, Numbering, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

}  // namespace
