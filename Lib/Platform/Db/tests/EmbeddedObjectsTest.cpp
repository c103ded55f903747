#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DbErrors.h"
#include "TestSupport/EngineFile.h"
#include "TestSupport/FileSizeLimit.h"
#include "Platform/Db/OraDatabase.h"
#include "TestSupport/TempDir.h"
#include "TestSupport/VbErrorNumber.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbVariant.h"

#include <gtest/gtest.h>

namespace EmbeddedObjectsTest {

using namespace Db;

class EmbeddedObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = m_dir.file(QStringLiteral("romo.db"));
    makeEngineFile(m_path, {QStringLiteral("CREATE TABLE ITEM (CODE INTEGER PRIMARY KEY, NAME TEXT, NOTE TEXT)"),
                            QStringLiteral("INSERT INTO ITEM VALUES (1, '鉛筆', NULL), (2, 'ノート', 'b')"),
                            // One column whose values change kind and length from row to row.
                            QStringLiteral("CREATE TABLE MIXED (SEQ INTEGER PRIMARY KEY, V)"),
                            QStringLiteral("INSERT INTO MIXED VALUES (1, 'abc  '), (2, '東京  '), (3, ''), (4, 'ab'), "
                                           "(5, NULL), (6, 42), (7, 2.5), (8, '大阪府'), (9, 'x'), (10, X'00FF')"),
                            QStringLiteral("CREATE TABLE DAYS (ID INTEGER PRIMARY KEY, D DATE, DT DATETIME, "
                                           "SD SMALLDATETIME, NM VARCHAR(20))")});
  }
  std::shared_ptr<OraDatabase> oracle(OraSession& session) const {
    return session.OpenDatabase(m_path, kEngineUser + u'/' + kEnginePassword, 0);
  }
  std::shared_ptr<AdoConnection> ado() const {
    auto cn = std::make_shared<AdoConnection>();
    cn->setConnectionTimeout(3);
    cn->Open(adoConnectionString(m_path), kEngineUser, kEnginePassword);
    return cn;
  }
  TempDir m_dir;
  QString m_path;
};

// A program learns a column's type from the field of any set that reads it, an empty one included.
TEST_F(EmbeddedObjects, FieldsGiveTheirColumnsDeclaredTypesWithoutARow) {
  const QStringList expected{QStringLiteral("DATE"), QStringLiteral("DATETIME"), QStringLiteral("SMALLDATETIME"),
                             QStringLiteral("VARCHAR(20)"), QString()};
  const auto typesOf = [](const Recordset& set) {
    QStringList types;
    for (int i = 0; i < set.Fields().Count(); ++i) types << set.Fields(i).declaredType();
    return types;
  };
  OraSession session;
  const auto oracleSet = oracle(session)->CreateDynaset(
      QStringLiteral("select D, DT, SD, NM, ID + 1 PLUS from DAYS where 1 = 0"), 0);
  ASSERT_TRUE(oracleSet->Eof());
  EXPECT_EQ(typesOf(*oracleSet), expected);
  const auto cn = ado();
  const auto sqlServerSet = cn->Execute(QStringLiteral("select D, DT, SD, NM, ID + 1 PLUS from DAYS where 1 = 0"));
  ASSERT_TRUE(sqlServerSet->Eof());
  EXPECT_EQ(typesOf(*sqlServerSet), expected);
  EXPECT_EQ(errorNumberOf([&] { sqlServerSet->Fields(0).Value(); }), ErrNoCurrentRecord);
}

TEST_F(EmbeddedObjects, WrongPasswordOrMissingFileRefusesTheOpen) {
  OraSession session;
  EXPECT_THROW(session.OpenDatabase(m_path, kEngineUser + QStringLiteral("/wrong"), 0), Vb::VbError);
  EXPECT_THROW(session.OpenDatabase(QStringLiteral("file:") + m_dir.file(QStringLiteral("none.db")),
                                    kEngineUser + u'/' + kEnginePassword, 0),
               Vb::VbError);
  AdoConnection cn;
  EXPECT_THROW(cn.Open(adoConnectionString(m_path), kEngineUser, QStringLiteral("wrong")), Vb::VbError);
  EXPECT_EQ(cn.Errors().Count(), 1);
  EXPECT_FALSE(cn.isOpen());
}

TEST_F(EmbeddedObjects, OracleRowLockedElsewhereGivesServerError54) {
  OraSession first;
  OraSession second;
  const auto a = oracle(first);
  const auto b = oracle(second);
  a->BeginTrans();
  const auto locked = a->CreateDynaset(QStringLiteral("select NAME from ITEM where CODE = 1 for update nowait "), 14);
  EXPECT_EQ(locked->Fields(0).Value().toString(), QStringLiteral("鉛筆"));
  b->BeginTrans();
  EXPECT_THROW(b->CreateDynaset(QStringLiteral("select NAME from ITEM where CODE = 1 for update nowait "), 14),
               Vb::VbError);
  EXPECT_EQ(b->LastServerErr(), 54);
  b->Rollback();
  a->Rollback();
  b->LastServerErrReset();
  b->BeginTrans();
  b->CreateDynaset(QStringLiteral("select NAME from ITEM where CODE = 1 for update nowait "), 14);
  EXPECT_EQ(b->LastServerErr(), 0);
  b->Rollback();
}

TEST_F(EmbeddedObjects, SqlServerRowLockedElsewhereGivesError1222) {
  const auto a = ado();
  const auto b = ado();
  a->Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  a->BeginTrans();
  a->Execute(QStringLiteral("select NAME from ITEM WITH(ROWLOCK,UPDLOCK)  where CODE = 2"));
  b->Execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  b->BeginTrans();
  EXPECT_THROW(b->Execute(QStringLiteral("select NAME from ITEM WITH(ROWLOCK,UPDLOCK)  where CODE = 2")),
               Vb::VbError);
  ASSERT_GE(b->Errors().Count(), 1);
  const auto error = b->Execute(QStringLiteral("SELECT @@error"));
  EXPECT_EQ(error->Fields(0).Value().toInt(), 1222);
  b->RollbackTrans();
  a->CommitTrans();
}

// A database folder without room refuses a write with the server's general error, which names the file and why.
TEST_F(EmbeddedObjects, AFullDiskIsTheGeneralErrorNamingTheFileAndWhy) {
  const QString why = m_path + QStringLiteral(" は、ファイルの大きさの上限を超えるため書き込めません。");
  const QString update = QStringLiteral("UPDATE ITEM SET NOTE = '") + QString(300000, u'x') + u'\'';
  OraSession session;
  const auto db = oracle(session);
  const auto cn = ado();
  {
    const FileSizeLimit full(64 * 1024);
    EXPECT_THROW(db->ExecuteSQL(update), Vb::VbError);
    EXPECT_THROW(cn->Execute(update), Vb::VbError);
  }
  EXPECT_EQ(db->LastServerErr(), 600);
  EXPECT_TRUE(db->LastServerErrText().contains(why)) << db->LastServerErrText().toStdString();
  ASSERT_EQ(cn->Errors().Count(), 1);
  EXPECT_EQ(cn->Errors().Item(0).NativeError(), 50000);
  EXPECT_EQ(cn->Errors().Item(0).Description(), why);
}

TEST_F(EmbeddedObjects, NullsAndCommittedChangesReadBack) {
  OraSession session;
  const auto db = oracle(session);
  const auto set = db->CreateDynaset(QStringLiteral("SELECT CODE, NOTE FROM ITEM ORDER BY CODE"), 4);
  EXPECT_TRUE(Vb::isNull(set->Fields(QStringLiteral("Note")).Value()));
  session.BeginTrans();
  EXPECT_EQ(db->ExecuteSQL(QStringLiteral("UPDATE ITEM SET NOTE = 'z'")), 2);
  session.CommitTrans();
  const auto again = db->CreateDynaset(QStringLiteral("SELECT NOTE FROM ITEM WHERE CODE = 1"), 4);
  EXPECT_EQ(again->Fields(0).Value().toString(), QStringLiteral("z"));
}

TEST_F(EmbeddedObjects, ValuesReadBackWhateverTheRowBeforeHeldInTheirColumn) {
  const QVariant expected[] = {QStringLiteral("abc"), QStringLiteral("東京"), QStringLiteral(""),
                               QStringLiteral("ab"), Vb::null(), qlonglong(42), 2.5, QStringLiteral("大阪府"),
                               QStringLiteral("x"), QByteArray("\x00\xFF", 2)};
  OraSession session;
  const auto set = oracle(session)->CreateDynaset(QStringLiteral("SELECT SEQ, V FROM MIXED ORDER BY SEQ"), 0);
  for (const QVariant& want : expected) {
    ASSERT_FALSE(set->Eof());
    const int seq = set->Fields(0).Value().toInt();
    const QVariant& got = set->Fields(1).Value();
    EXPECT_EQ(got.metaType(), want.metaType()) << "row " << seq;
    EXPECT_EQ(got, want) << "row " << seq;
    EXPECT_EQ(Vb::isNull(got), Vb::isNull(want)) << "row " << seq;
    set->MoveNext();
  }
  EXPECT_TRUE(set->Eof());

  Recordset kept;
  kept.Open(QStringLiteral("SELECT V FROM MIXED ORDER BY SEQ"), *ado());
  const QVariant first = kept.Fields(0).Value();
  const Field field = kept.Fields(0);
  kept.MoveNext();
  EXPECT_EQ(first.toString(), QStringLiteral("abc  ")) << "a copy keeps its value when the set moves on";
  EXPECT_EQ(field.Value().toString(), QStringLiteral("東京  ")) << "a field follows its set";
}

}  // namespace EmbeddedObjectsTest
