// Two programs save new titles for one user at the same time: each title takes its own number, so none is refused.
#include "TestSupport/DemoStore.h"
#include "TestSupport/LockstepPrograms.h"

#include <gtest/gtest.h>

namespace SaveAtOnceTest {

TEST(SaveAtOnceTest, TwoProgramsSavingForOneUserSaveEveryTitle) {
  constexpr int Rounds = 20;
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    SCOPED_TRACE(int(dialect));
    DemoStore demo(dialect);
    const qlonglong before = demo.rows("SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'guest'")[0][0].toLongLong();
    LockstepPrograms programs;
    const QString mode = QString::number(int(dialect));
    const QString count = QString::number(Rounds);
    ASSERT_TRUE(programs.start(TITLE_SAVER,
                               {{demo.path, mode, "guest", "A", count}, {demo.path, mode, "guest", "B", count}}));
    // Each round both programs start a save at once.
    QStringList failed;
    for (int round = 1; round <= Rounds; ++round) {
      for (const QString& line : programs.step()) {
        if (!line.startsWith("SAVED ")) failed << line;
      }
    }
    ASSERT_TRUE(programs.finish());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
    EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'guest'")[0][0].toLongLong(),
              before + 2 * Rounds);
    EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM SEL_FLD_TBL WHERE USER_ID = 'guest' AND PTN_NO > 1")[0][0].toLongLong(),
              2 * Rounds * 100);
  }
}

}  // namespace SaveAtOnceTest
