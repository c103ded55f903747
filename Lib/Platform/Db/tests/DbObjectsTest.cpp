#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/DbErrors.h"
#include "Platform/Db/tests/FakeBackend.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/VbErrorNumber.h"

#include <gtest/gtest.h>

namespace DbObjectsTest {

using namespace Db;

const QString kCustomers = QStringLiteral("SELECT CODE, NAME, NOTE FROM CUSTOMER");
const QString kNone = QStringLiteral("SELECT CODE FROM CUSTOMER WHERE 1 = 0");

// Three customers, one with a null note and one with trailing blanks in its name.
std::unique_ptr<FakeBackend> customers(Dialect dialect = Dialect::Oracle) {
  auto backend = std::make_unique<FakeBackend>(dialect);
  backend->tables.insert(kCustomers, FakeTable{{"CODE", "NAME", "NOTE"},
                                               {{1, QStringLiteral("東京商事  "), QStringLiteral("a")},
                                                {2, QStringLiteral("大阪物産"), Vb::null()},
                                                {3, QStringLiteral("名古屋"), QStringLiteral("c")}}});
  backend->tables.insert(kNone, FakeTable{{"CODE"}, {}});
  backend->statements.insert(QStringLiteral("UPDATE CUSTOMER SET NOTE = 'x'"), 3);
  return backend;
}

TEST(OraDynaset, EmptySetIsAtBothEndsAndHasNoCurrentRow) {
  OraDatabase db(customers());
  const auto set = db.CreateDynaset(kNone, 12);
  EXPECT_TRUE(set->Bof());
  EXPECT_TRUE(set->Eof());
  EXPECT_EQ(errorNumberOf([&] { set->Fields(0).Value(); }), ErrNoCurrentRecord);
  EXPECT_EQ(set->Fields(0).Name(), QStringLiteral("CODE")) << "a field without a row still names its column";
  EXPECT_EQ(errorNumberOf([&] { set->MoveNext(); }), ErrNoCurrentRecord);
  set->MoveFirst();
  set->MoveLast();
  EXPECT_TRUE(set->Eof());
  EXPECT_EQ(set->RecordCount(), 0);
  EXPECT_EQ(set->Fields().Count(), 1);
}

TEST(OraDynaset, ReadsForwardWithFieldsByPositionAndByNameWithoutCase) {
  OraDatabase db(customers());
  const auto set = db.CreateDynaset(kCustomers, 4);
  ASSERT_FALSE(set->Bof());
  ASSERT_FALSE(set->Eof());
  EXPECT_EQ(set->Fields().Count(), 3);
  EXPECT_EQ(set->Fields(0).Value().toInt(), 1);
  EXPECT_EQ(set->Fields(QStringLiteral("code")).Value().toInt(), 1);
  EXPECT_EQ(set->Fields().Item(QStringLiteral("Name")).Name(), QStringLiteral("NAME"));
  set->MoveNext();
  EXPECT_FALSE(set->Bof());
  EXPECT_TRUE(Vb::isNull(set->Fields(QStringLiteral("note")).Value()));
  set->MoveNext();
  set->MoveNext();
  EXPECT_TRUE(set->Eof());
  EXPECT_FALSE(set->Bof());
  EXPECT_EQ(errorNumberOf([&] { set->Fields(0).Value(); }), ErrNoCurrentRecord);
}

TEST(OraDynaset, UnknownFieldRaisesItemNotFound) {
  OraDatabase db(customers());
  const auto set = db.CreateDynaset(kCustomers, 4);
  EXPECT_EQ(errorNumberOf([&] { set->Fields(QStringLiteral("MISSING")); }), ErrItemNotFound);
  EXPECT_EQ(errorNumberOf([&] { set->Fields(3); }), ErrItemNotFound);
  EXPECT_EQ(errorNumberOf([&] { set->Fields(-1); }), ErrItemNotFound);
}

TEST(OraDynaset, MoveFirstRereadsAndMoveLastStandsOnTheLastRow) {
  auto backend = customers();
  FakeBackend* fake = backend.get();
  OraDatabase db(std::move(backend));
  const auto set = db.CreateDynaset(kCustomers, 6);
  set->MoveFirst();
  EXPECT_EQ(fake->log.size(), 1) << "MoveFirst on the first row runs nothing";
  set->MoveNext();
  set->MoveFirst();
  EXPECT_EQ(set->Fields(0).Value().toInt(), 1);
  EXPECT_FALSE(set->Bof());
  set->MoveLast();
  EXPECT_FALSE(set->Eof());
  EXPECT_EQ(set->Fields(0).Value().toInt(), 3);
  EXPECT_EQ(set->RecordCount(), 3);
  set->MoveNext();
  EXPECT_TRUE(set->Eof());
  set->MoveLast();
  EXPECT_EQ(set->Fields(QStringLiteral("NAME")).Value().toString(), QStringLiteral("名古屋"));
}

TEST(OraDynaset, FieldFollowsItsSetAndRefusesOnceTheRowOrTheSetIsGone) {
  OraDatabase db(customers());
  const auto set = db.CreateDynaset(kCustomers, 4);
  const Field code = set->Fields(0);
  set->MoveNext();
  EXPECT_EQ(code.Value().toInt(), 2);
  set->MoveNext();
  set->MoveNext();
  EXPECT_EQ(errorNumberOf([&] { code.Value(); }), ErrNoCurrentRecord);
  EXPECT_EQ(code.Name(), QStringLiteral("CODE"));
  set->Close();
  EXPECT_EQ(errorNumberOf([&] { code.Value(); }), ErrObjectClosed);
  EXPECT_EQ(errorNumberOf([&] { code.Name(); }), ErrObjectClosed);
}

TEST(OraDynaset, RecordCountBeforeTheEndKeepsThePosition) {
  OraDatabase db(customers());
  const auto set = db.CreateDynaset(kCustomers, 4);
  set->MoveNext();
  EXPECT_EQ(set->RecordCount(), 3);
  EXPECT_EQ(set->Fields(0).Value().toInt(), 2);
}

TEST(OraDynaset, TrailingBlanksAreStrippedUnlessTheOptionKeepsThem) {
  const struct {
    int options;
    QString name;
  } cases[] = {{0, QStringLiteral("東京商事")},     {4, QStringLiteral("東京商事")},
               {12, QStringLiteral("東京商事")},    {6, QStringLiteral("東京商事  ")},
               {14, QStringLiteral("東京商事  ")},  {22, QStringLiteral("東京商事  ")}};
  OraDatabase db(customers());
  for (const auto& c : cases) {
    const auto set = db.CreateDynaset(kCustomers, c.options);
    EXPECT_EQ(set->Fields(1).Value().toString(), c.name) << "options " << c.options;
  }
}

TEST(OraDatabase, RefusedStatementRaisesAndKeepsTheServerErrorUntilReset) {
  auto backend = customers();
  backend->refused.insert(QStringLiteral("SELECT * FROM LOCKED FOR UPDATE NOWAIT"), 54);
  OraDatabase db(std::move(backend));
  EXPECT_EQ(errorNumberOf([&] { db.CreateDynaset(QStringLiteral("SELECT * FROM LOCKED FOR UPDATE NOWAIT"), 14); }),
            ErrOraAutomation);
  EXPECT_EQ(db.LastServerErr(), 54);
  EXPECT_EQ(db.LastServerErrText(), QStringLiteral("ORA-00054: refused"));
  db.CreateDynaset(kCustomers, 4);
  EXPECT_EQ(db.LastServerErr(), 54) << "a later success leaves the error for the handler";
  db.LastServerErrReset();
  EXPECT_EQ(db.LastServerErr(), 0);
  EXPECT_TRUE(db.LastServerErrText().isEmpty());
  EXPECT_EQ(errorNumberOf([&] { db.ExecuteSQL(QStringLiteral("UPDATE NOWHERE")); }), ErrOraAutomation);
  EXPECT_EQ(db.LastServerErr(), 900);
}

TEST(OraDatabase, ExecuteSqlGivesRowsProcessedAndAcceptsASelect) {
  OraDatabase db(customers());
  EXPECT_EQ(db.ExecuteSQL(QStringLiteral("UPDATE CUSTOMER SET NOTE = 'x'")), 3);
  EXPECT_EQ(db.ExecuteSQL(kCustomers), 0);
  EXPECT_EQ(db.LastServerErr(), 0);
}

TEST(OraDatabase, FailureWhileReadingRowsIsAServerError) {
  auto backend = customers();
  backend->tables[kCustomers].failAtRow = 1;
  OraDatabase db(std::move(backend));
  const auto set = db.CreateDynaset(kCustomers, 4);
  EXPECT_EQ(errorNumberOf([&] { set->MoveNext(); }), ErrOraAutomation);
  EXPECT_EQ(db.LastServerErr(), 1722);
}

TEST(OraDatabase, TransactionsCommitAndRollBack) {
  auto backend = customers();
  FakeBackend* fake = backend.get();
  OraDatabase db(std::move(backend));
  db.Rollback();
  EXPECT_EQ(fake->rolledBack, 0) << "no transaction: nothing to roll back";
  EXPECT_EQ(errorNumberOf([&] { db.CommitTrans(); }), ErrOraAutomation);
  db.BeginTrans();
  EXPECT_EQ(errorNumberOf([&] { db.BeginTrans(); }), ErrOraAutomation);
  db.CommitTrans();
  EXPECT_EQ(fake->committed, 1);
  db.BeginTrans();
  db.Rollback();
  EXPECT_EQ(fake->rolledBack, 1);
  EXPECT_FALSE(fake->inTransaction());
}

TEST(AdoConnection, ExecuteGivesAnOpenRecordsetForRowsAndAClosedOneOtherwise) {
  AdoConnection cn(customers(Dialect::SqlServer), QStringLiteral("Provider=SQLOLEDB"));
  const auto rows = cn.Execute(kCustomers);
  ASSERT_TRUE(rows->isOpen());
  EXPECT_EQ(rows->Fields(QStringLiteral("name")).Value().toString(), QStringLiteral("東京商事  "))
      << "ADO keeps trailing blanks";
  qint64 affected = -1;
  const auto none = cn.Execute(QStringLiteral("UPDATE CUSTOMER SET NOTE = 'x'"), &affected);
  EXPECT_FALSE(none->isOpen());
  EXPECT_EQ(affected, 3);
  EXPECT_EQ(errorNumberOf([&] { none->Eof(); }), ErrObjectClosed);
}

TEST(AdoConnection, RefusedStatementFillsErrorsUntilCleared) {
  auto backend = customers(Dialect::SqlServer);
  backend->refused.insert(QStringLiteral("DELETE FROM LOCKED"), 1222);
  AdoConnection cn(std::move(backend), QString());
  EXPECT_EQ(cn.Errors().Count(), 0);
  EXPECT_EQ(errorNumberOf([&] { cn.Execute(QStringLiteral("DELETE FROM LOCKED")); }), ErrAdoCommand);
  ASSERT_EQ(cn.Errors().Count(), 1);
  EXPECT_EQ(cn.Errors().Item(0).NativeError(), 1222);
  EXPECT_EQ(cn.Errors().Item(0).Description(), QStringLiteral("ORA-01222: refused"));
  cn.Execute(kCustomers);
  EXPECT_EQ(cn.Errors().Count(), 1) << "a success leaves the collection as it was";
  cn.Errors().Clear();
  EXPECT_EQ(cn.Errors().Count(), 0);
  EXPECT_EQ(errorNumberOf([&] { cn.Errors().Item(0); }), ErrItemNotFound);
}

TEST(AdoConnection, RecordsetOpensOnTheConnectionAndClosedObjectsRefuse) {
  AdoConnection cn(customers(Dialect::SqlServer), QString());
  Recordset rs;
  EXPECT_EQ(errorNumberOf([&] { rs.MoveNext(); }), ErrObjectClosed);
  rs.Open(kCustomers, cn, adOpenDynamic);
  EXPECT_EQ(rs.Fields(2).Value().toString(), QStringLiteral("a"));
  rs.Close();
  EXPECT_EQ(errorNumberOf([&] { rs.Fields(0); }), ErrObjectClosed);
  cn.Close();
  EXPECT_EQ(errorNumberOf([&] { cn.Execute(kCustomers); }), ErrObjectClosed);
  EXPECT_EQ(cn.Errors().Count(), 0);
}

TEST(AdoConnection, TransactionsCommitAndRollBack) {
  auto backend = customers(Dialect::SqlServer);
  FakeBackend* fake = backend.get();
  AdoConnection cn(std::move(backend), QString());
  cn.RollbackTrans();
  EXPECT_EQ(errorNumberOf([&] { cn.CommitTrans(); }), ErrAdoNoTransaction);
  cn.BeginTrans();
  cn.CommitTrans();
  cn.BeginTrans();
  cn.RollbackTrans();
  EXPECT_EQ(fake->committed, 1);
  EXPECT_EQ(fake->rolledBack, 1);
}

TEST(DbLink, RowReturningStatementsAreToldByTheirFirstWord) {
  const struct {
    const char* sql;
    bool rows;
  } cases[] = {{"SELECT 1", true},         {"  select @@error", true},      {"(SELECT 1) UNION (SELECT 2)", true},
               {"with a as (select 1) select * from a", true},          {"-- note\nSELECT 1", true},
               {"/* x */ select 1", true}, {"SET LOCK_TIMEOUT 0", false},    {"UPDATE T SET A = 1", false},
               {"INSERT INTO T SELECT * FROM U", false},                {"", false}, {"SELECTED", false}};
  for (const auto& c : cases) EXPECT_EQ(returnsRows(QString::fromUtf8(c.sql)), c.rows) << c.sql;
}

}  // namespace DbObjectsTest
