// Two user managers add users of the same names at the same time: each name is written once, and the manager
// that comes second hears that the name exists.
#include "TestSupport/DemoStore.h"
#include "TestSupport/LockstepPrograms.h"

#include <gtest/gtest.h>

namespace AddAtOnceTest {

TEST(AddAtOnceTest, TwoManagersAddingOneNameWriteItOnce) {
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

}  // namespace AddAtOnceTest
