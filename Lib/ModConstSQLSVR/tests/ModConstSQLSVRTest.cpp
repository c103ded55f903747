#include "Platform/Db/DbErrors.h"
#include "TestSupport/EngineFile.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace ModConstSQLSVRTest {

using namespace ModConstSQLSVR;

TEST(fncBracketName, QuotesEachDottedPart) {
  const struct {
    const char* name;
    const char* bracketed;
  } cases[] = {{"SALES.dbo.ORDERS", "[SALES].[dbo].[ORDERS]"},
               {"a.b.c.d", "[a].[b].[c.d]"},
               {"dbo.ORDERS", "[dbo].[ORDERS]"},
               {"ORDERS", "[ORDERS]"},
               {"S.dbo.OR]DERS", "[S].[dbo].[OR]]DERS]"},
               {"売上.dbo.受注", "[売上].[dbo].[受注]"}};
  for (const auto& c : cases) EXPECT_EQ(fncBracketName(QString::fromUtf8(c.name)), QString::fromUtf8(c.bracketed));
}

class fncOpenRecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString path = m_dir.file(QStringLiteral("romo_ss.db"));
    makeEngineFile(path, {QStringLiteral("CREATE TABLE ITEM (CODE INTEGER PRIMARY KEY, NAME TEXT)"),
                          QStringLiteral("INSERT INTO ITEM VALUES (1, '鉛筆'), (2, 'ノート')")});
    m_cn.setConnectionTimeout(3);
    m_cn.Open(adoConnectionString(path), kEngineUser, kEnginePassword);
  }
  TempDir m_dir;
  Db::AdoConnection m_cn;
};

TEST_F(fncOpenRecordsetTest, StatementWithoutRowsGivesAnOpenRecordsetAtEof) {
  const auto rs = fncOpenRecordset(m_cn, QStringLiteral("SELECT CODE FROM [ROMO].[dbo].[ITEM] WHERE CODE > 9"));
  EXPECT_TRUE(rs->isOpen());
  EXPECT_TRUE(rs->Eof());
  EXPECT_TRUE(rs->Bof());
}

TEST_F(fncOpenRecordsetTest, RowsReadForwardAndAgainFromTheFirst) {
  const auto rs = fncOpenRecordset(m_cn, QStringLiteral("SELECT CODE, NAME FROM [ROMO].[dbo].[ITEM] ORDER BY CODE"));
  QStringList names;
  for (; !rs->Eof(); rs->MoveNext()) names << rs->Fields(QStringLiteral("name")).Value().toString();
  EXPECT_EQ(names, QStringList({QStringLiteral("鉛筆"), QStringLiteral("ノート")}));
  rs->MoveFirst();
  EXPECT_EQ(rs->Fields(0).Value().toInt(), 1);
  rs->Close();
}

TEST_F(fncOpenRecordsetTest, ReadSeesTheConnectionsOpenTransaction) {
  m_cn.BeginTrans();
  m_cn.Execute(QStringLiteral("INSERT INTO [ROMO].[dbo].[ITEM] (CODE, NAME) VALUES (3, 'ペン')"));
  const auto rs = fncOpenRecordset(m_cn, QStringLiteral("SELECT COUNT(*) FROM [ROMO].[dbo].[ITEM]"));
  EXPECT_EQ(rs->Fields(0).Value().toInt(), 3);
  m_cn.RollbackTrans();
}

TEST_F(fncOpenRecordsetTest, RefusedStatementRaisesIntoTheCallerWithTheServerErrors) {
  try {
    fncOpenRecordset(m_cn, QStringLiteral("SELECT * FROM [ROMO].[dbo].[NO_TABLE]"));
    FAIL() << "no error";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Db::ErrAdoCommand);
  }
  EXPECT_EQ(m_cn.Errors().Count(), 1);
}

}  // namespace ModConstSQLSVRTest
