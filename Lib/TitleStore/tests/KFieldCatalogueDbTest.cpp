#include "Platform/Db/AdoConnection.h"
#include "TestSupport/EngineFile.h"
#include "TitleStore/KFieldCatalogueDb.h"
#include "Platform/Db/OraDatabase.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

class CatalogueOnTheEngine : public testing::Test {
 protected:
  void SetUp() override {
    m_path = m_dir.file(QStringLiteral("romo.db"));
    makeEngineFile(m_path,
                   {QStringLiteral("CREATE TABLE KFIELD_TBL (K_NO TEXT, K_NOSQ TEXT, K_TBL TEXT, K_FIELD TEXT, "
                                   "K_TYPE TEXT, K_NMME TEXT, K_KETA TEXT, K_FFLAG TEXT)"),
                    QStringLiteral("INSERT INTO KFIELD_TBL VALUES ('01', '02', 'ROMO.SALES', 'AMOUNT', '00', '金額', "
                                   "'0000900', '1'), ('0''1', '1', 'ROMO.ODD', 'NAME', NULL, NULL, NULL, NULL)")});
  }

  // Lookups of a field that exists, one with an apostrophe in its number and Null columns, and one missing.
  static void expectLookups(KFieldCatalogue& catalogue) {
    EXPECT_EQ(catalogue.getKField("01", "02"),
              (KFieldInfo{QStringLiteral("ROMO.SALES"), QStringLiteral("AMOUNT"), QStringLiteral("00")}));
    EXPECT_EQ(catalogue.getKFieldName("01", "02"), "金額");
    EXPECT_EQ(catalogue.getKField("0'1", "1"),
              (KFieldInfo{QStringLiteral("ROMO.ODD"), QStringLiteral("NAME"), QString()}));
    EXPECT_EQ(catalogue.getKField("01", "99"), KFieldInfo());
    EXPECT_EQ(catalogue.getKFieldName("01", "99"), "");
  }

  TempDir m_dir;
  QString m_path;
};

TEST_F(CatalogueOnTheEngine, OracleReadsThroughADynaset) {
  Db::OraSession session;
  KFieldCatalogueDb catalogue(session.OpenDatabase(m_path, kEngineUser + u'/' + kEnginePassword, 0));
  expectLookups(catalogue);
}

TEST_F(CatalogueOnTheEngine, SqlServerReadsThroughTheRecordsetOpener) {
  auto connection = std::make_shared<Db::AdoConnection>();
  connection->Open(adoConnectionString(m_path), kEngineUser, kEnginePassword);
  KFieldCatalogueDb catalogue(connection);
  expectLookups(catalogue);
}

TEST_F(CatalogueOnTheEngine, AFailingQueryReadsAsAMissingField) {
  makeEngineFile(m_dir.file(QStringLiteral("empty.db")), {});
  Db::OraSession session;
  KFieldCatalogueDb catalogue(
      session.OpenDatabase(m_dir.file(QStringLiteral("empty.db")), kEngineUser + u'/' + kEnginePassword, 0));
  EXPECT_EQ(catalogue.getKField("01", "02"), KFieldInfo());
  EXPECT_EQ(catalogue.getKFieldName("01", "02"), "");
}

}  // namespace
