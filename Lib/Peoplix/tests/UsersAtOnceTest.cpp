// Two user managers at the same time: adding users of the same names writes each name once, and the manager that
// comes second hears that the name exists; taking the last two administrators out of their group, or deleting
// them, leaves one, and the manager that comes second hears that he is the last.
#include "TestSupport/DemoStore.h"
#include "TestSupport/LockstepPrograms.h"

#include <gtest/gtest.h>

namespace UsersAtOnceTest {

TEST(UsersAtOnceTest, TwoManagersAddingOneNameWriteItOnce) {
  constexpr int Rounds = 20;
  // The second manager's list was loaded with the first one's (both take the same next id), or later, after
  // others had added users (its next id lies further on).
  const struct {
    Db::Dialect dialect;
    const char* skipped;
  } cases[] = {{Db::Dialect::Oracle, "0"}, {Db::Dialect::SqlServer, "0"}, {Db::Dialect::Oracle, "50"},
               {Db::Dialect::SqlServer, "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("dialect %1, ids skipped %2").arg(int(c.dialect)).arg(c.skipped).toStdString());
    DemoStore demo(c.dialect);
    const qlonglong before = demo.rows("SELECT COUNT(*) FROM USERINFO_TBL")[0][0].toLongLong();
    LockstepPrograms programs;
    const QString mode = QString::number(int(c.dialect));
    const QString count = QString::number(Rounds);
    ASSERT_TRUE(
        programs.start(USER_ADDER, {{demo.path, mode, "new", count, "0"}, {demo.path, mode, "new", count, c.skipped}}));
    // Each round both managers add the same name at once.
    QStringList unexpected;
    for (int round = 1; round <= Rounds; ++round) {
      const QStringList lines = programs.step();
      const QString name = QStringLiteral("new") + QString::number(round);
      if (lines.count("ADDED " + name) != 1 || lines.count("TAKEN " + name) != 1) unexpected << lines;
    }
    ASSERT_TRUE(programs.finish());
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM USERINFO_TBL")[0][0].toLongLong(), before + Rounds);
    EXPECT_EQ(demo.rows("SELECT COUNT(DISTINCT UI_USERNAME) FROM USERINFO_TBL")[0][0].toLongLong(), before + Rounds);
  }
}

TEST(UsersAtOnceTest, TwoManagersTakingAwayTheLastTwoAdministratorsLeaveOne) {
  constexpr int Rounds = 10;
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    for (const char* action : {"group", "delete"}) {
      SCOPED_TRACE(QStringLiteral("dialect %1, %2").arg(int(dialect)).arg(action).toStdString());
      DemoStore demo(dialect);
      demo.exec("UPDATE USERINFO_TBL SET UI_SECURITYGROUP = '2' WHERE UI_SECURITYGROUP = '3'");
      LockstepPrograms programs;
      const QString mode = QString::number(int(dialect));
      ASSERT_TRUE(programs.start(ADMINISTRATOR_LEAVER,
                                 {{demo.path, mode, action, "0901"}, {demo.path, mode, action, "0902"}}));
      // Each round both managers take away one of the two administrators at once.
      QStringList unexpected;
      for (int round = 1; round <= Rounds; ++round) {
        demo.exec("DELETE FROM USERINFO_TBL WHERE UI_USERID IN ('0901', '0902');"
                  "INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_PASSWORD, UI_SECURITYGROUP, UI_SETSUMEI, "
                  "UI_DELFG, UI_SECPATTERN) VALUES ('0901', 'admin1', 'x', '3', '', '0', '0'), "
                  "('0902', 'admin2', 'x', '3', '', '0', '0')");
        const QStringList lines = programs.step();
        if (lines.count("DONE") != 1 || lines.count("LAST") != 1) unexpected << lines;
        EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM USERINFO_TBL WHERE UI_SECURITYGROUP = '3'")[0][0].toLongLong(), 1)
            << round;
      }
      ASSERT_TRUE(programs.finish());
      EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    }
  }
}

}  // namespace UsersAtOnceTest
