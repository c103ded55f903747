// Two programs save new titles for one user at the same time: each title takes its own number, so none is refused;
// and a user owns a name once, however many programs save under it at once.
#include "TestSupport/DemoStore.h"
#include "TestSupport/LockstepPrograms.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Both programs looked the new name up and asked "登録してもよろしいですか？"; both users answer yes at once. The
// save that writes second finds the name taken and asks to overwrite it, as for any title of the name: yes
// replaces the other program's title in its number.
TEST(SaveAtOnceTest, TwoSavesOfOneNewNameLeaveOneTitleOfTheName) {
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    SCOPED_TRACE(int(dialect));
    DemoStore demo(dialect);
    const QString mode = QString::number(int(dialect));
    LockstepPrograms programs;
    ASSERT_TRUE(programs.start(TITLE_SAVER, {{demo.path, mode, "guest", "SAMENAME", "1", "asked"},
                                             {demo.path, mode, "guest", "SAMENAME", "1", "asked"}}));
    EXPECT_EQ(programs.step(), QStringList({"ASKED 登録してもよろしいですか？", "ASKED 登録してもよろしいですか？"}));
    QStringList answered = programs.step();
    const bool firstWrote = answered[0].startsWith("SAVED");
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, QStringList({"ASKED SAMENAME1に上書きしてもよろしいですか？", "SAVED SAMENAME1 2"}));
    EXPECT_EQ(programs.step(), firstWrote ? QStringList({"DONE", "SAVED SAMENAME1 2"})
                                          : QStringList({"SAVED SAMENAME1 2", "DONE"}));
    ASSERT_TRUE(programs.finish());
    EXPECT_EQ(demo.rows("SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = 'guest' AND PTN_NM = 'SAMENAME1'"),
              QList<QVariantList>({{2LL}}));
    // The title is whole, and only one title's rows are there.
    EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM SEL_FLD_TBL WHERE USER_ID = 'guest' AND PTN_NO > 1"),
              QList<QVariantList>({{100LL}}));
    EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM PRN_TBL WHERE USER_ID = 'guest' AND PTN_NO > 1"),
              QList<QVariantList>({{1LL}}));
  }
}

}  // namespace SaveAtOnceTest
