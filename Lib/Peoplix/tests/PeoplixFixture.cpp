/*
 * Gives each test a fresh demo database of its dialect, hands it to a user manager and reads the
 * database back through the process's one module. That module is shared by every test, so the
 * destructor empties what a test left in it.
 */
#include "Peoplix/tests/PeoplixFixture.h"


#include "Logon/ModLogon.h"
#include "Platform/Controls/Fonts.h"

PeoplixTest::PeoplixTest() : fixture(GetParam()), module(Peoplix::PeoplixMain()) {
  Fonts::installSubstitutions();
  manager.setDataBase(fixture.database());
  manager.setDBMode(kind());
  manager.DataBaseset();
}

PeoplixTest::~PeoplixTest() {
  // The module state lives for the process: the next test starts without this one's database and user.
  module.CurDataBase = {};
  module.CurDBMode = 0;
  module.SelUserID.clear();
  module.SelUserName.clear();
  module.SelPassword.clear();
  module.SelSetsumei.clear();
  module.SelSecPattern = module.SelSecurityGroup = module.SelDelFg = module.PropatyMode = 0;
  module.CallerName.clear();
  module.SelfService = false;
}

void PeoplixTest::callAs(const QString& caller) {
  // The previous test's destructor left CurDBMode at 0, so it is set again to this test's dialect.
  module.CurDBMode = kind();
  module.CallerName = caller;
}

bool PeoplixTest::logsOn(const QString& userName, const QString& password) {
  Logon::ModLogon logon;
  return Logon::checkLogon(logon, fixture.database(), fixture.kind(), userName, password).has_value();
}

QString PeoplixTest::value(const QString& sql, const QString& column) {
  const auto set = module.query(kind(), sql);
  // Bof and Eof together mean no row. A query the database refuses never gets here: query throws
  // Vb::VbError 91 instead.
  if (set->Bof() && set->Eof()) return QStringLiteral("<none>");
  set->MoveFirst();
  return Logon::textOf(set->Fields(column).Value());
}

int PeoplixTest::rows(const QString& sql) {
  const auto set = module.query(kind(), sql);
  int count = 0;
  if (set->Bof() && set->Eof()) return 0;
  // Counted by walking from the first row to Eof. The empty set has already returned 0 before
  // MoveFirst.
  for (set->MoveFirst(); !set->Eof(); set->MoveNext()) ++count;
  return count;
}

// Suffixes each instantiated test with its dialect's name.
std::string dialectTestName(const ::testing::TestParamInfo<Db::Dialect>& info) { return dialectName(info.param); }
