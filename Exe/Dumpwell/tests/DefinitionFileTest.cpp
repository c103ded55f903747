// Titles of the demo database written out as definition CSV files, in both dialects: the readers, the files
// byte for byte, the cells that must keep their line whole, and the run's handling of failing titles.
#include "Dumpwell/DsinCsv.h"
#include "Dumpwell/DsinOutputRun.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString dialectName(Db::Dialect dialect) { return dialect == Db::Dialect::Oracle ? "ora" : "sql"; }

class DefinitionFileTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  DefinitionFileTest() : demo(GetParam()) {
    values.store = demo.store;
    values.session = demo.session;
    // A title saved with nothing in it: no fields, totals, conditions, joins, breaks or print settings.
    demo.exec("INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, UP_DATE, SEQ_NO, VALID_FG) "
              "VALUES ('admin', 9, '空のタイトル', '2024-07-05 09:00:00', 9, '1')");
  }

  // Chooses titles as the screen does: owner, number and the file-safe name.
  void choose(std::initializer_list<std::tuple<QString, qint64, QString>> titles) {
    values.DsinSelTbl.clear();
    for (const auto& [owner, number, name] : titles) {
      values.DsinSelTbl.push_back({owner, number, ModDsinInf::FncFileNmCnv(name)});
    }
  }

  QByteArray written(const QString& name) const {
    QFile file(QDir(out.path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString golden(const QString& name) const {
    return QStringLiteral(DUMPWELL_TEST_DATA) + u'/' + dialectName(GetParam()) + u'/' + name;
  }

  QByteArray goldenBytes(const QString& name) const {
    QFile file(golden(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  ScriptedMessageService boxes;
  DemoStore demo;
  DumpwellValues values;
  TempDir out;
};

TEST_P(DefinitionFileTest, ReadersLoadARichTitleWithTheCatalogueNames) {
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::PfncGetVSumTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetCndTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetJoinTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetPrnTbl(values, "admin", 1));
  const DsinStores& s = values.stores;
  EXPECT_EQ(s.DsinSelFldCnt(), 9);
  EXPECT_EQ(s.VSumTbl().count(), 8);
  EXPECT_EQ(s.CndTbl().count(), 2);
  EXPECT_EQ(s.DsinJoinCnt(), 3);
  EXPECT_FALSE(s.DsinSelFldTbl(1).strFNmme.isEmpty());
  EXPECT_FALSE(s.DsinSelFldTbl(1).strKType.isEmpty());
  EXPECT_EQ(s.DsinSelFldTbl(8).intFldType, 1);
  EXPECT_FALSE(s.DsinJoinTbl(1).strFFNmme.isEmpty());
  EXPECT_FALSE(s.DsinJoinTbl(1).strTKNmme.isEmpty());
  EXPECT_EQ(s.PrnSet().intOrientation, 2);
  EXPECT_EQ(s.PrnSet().intLineWide, 1);
  EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_P(DefinitionFileTest, ReadersOfAnEmptyTitleLeaveNothingOfThePreviousTitle) {
  for (qint64 number : {1, 9}) {
    ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::PfncGetVSumTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetCndTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetJoinTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetPrnTbl(values, "admin", number));
  }
  const DsinStores& s = values.stores;
  EXPECT_EQ(s.DsinSelFldCnt(), 0);
  EXPECT_EQ(s.VSumTbl().count(), 0);
  EXPECT_EQ(s.CndTbl().count(), 0);
  EXPECT_EQ(s.DsinJoinCnt(), 0);
  // The settings of a new title, not the landscape page of title 1.
  EXPECT_EQ(s.PrnSet().intOrientation, 1);
  EXPECT_EQ(s.PrnSet().intTitlePos, 2);
  EXPECT_EQ(s.PrnSet().strTitleNm, "");
}

TEST_P(DefinitionFileTest, ReadersKeepFieldsMissingFromTheCatalogueAndQuoteTheOwner) {
  demo.exec("UPDATE SEL_FLD_TBL SET TBL_NO = '099' WHERE USER_ID = 'admin' AND PTN_NO = 1 AND SEQ = 1");
  demo.exec("UPDATE PTN_TBL SET USER_ID = 'o''brien' WHERE USER_ID = 'power' AND PTN_NO = 1;"
            "UPDATE SEL_FLD_TBL SET USER_ID = 'o''brien' WHERE USER_ID = 'power' AND PTN_NO = 1");
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 9);
  EXPECT_EQ(values.stores.DsinSelFldTbl(1).strTblNm, "");
  EXPECT_EQ(values.stores.DsinSelFldTbl(1).strKType, "");
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "o'brien", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 5);
}

TEST_P(DefinitionFileTest, AReaderMeetingANullWhereAValueIsRequiredFailsWithItsBox) {
  demo.exec("UPDATE SEL_FLD_TBL SET SRT_ORD = NULL WHERE USER_ID = 'admin' AND PTN_NO = 1 AND SEQ = 2");
  EXPECT_FALSE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 0);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(boxes.lastMessage().title, "設定情報出力");
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf pFncGetSelFldTbl\r\n"));

  demo.exec("UPDATE VSUM_TBL SET CTSYU = NULL WHERE USER_ID = 'admin' AND PTN_NO = 1 AND VSUM_NO = 1");
  EXPECT_FALSE(ModDsinInf::PfncGetVSumTbl(values, "admin", 1));
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf PfncGetVSumTbl\r\n"));
}

TEST_P(DefinitionFileTest, GoldenFilesOfARichTitleAndAnEmptyOne) {
  choose({{"admin", 1, "担当者別売上明細"}, {"admin", 9, "空のタイトル"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_TRUE(run.failedTitles().isEmpty());
  EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join('\n').toStdString();
  for (const QString& name : {QStringLiteral("担当者別売上明細_admin.CSV"), QStringLiteral("空のタイトル_admin.CSV")}) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = written(name);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(Cp932::isValid(bytes));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, goldenBytes(name)) << "written: " << QDir(out.path()).filePath(name).toStdString()
                                        << "\ngolden: " << golden(name).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, DefinitionFileTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param).toStdString(); });

}  // namespace
