// The title list's rules without its screen: the keys a group may use in each mode, and its statements.
#include "romo2/title/TitleList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace TitleListTest {

using namespace TitleList;

// "1" on, "0" off, "-" unchanged, for F1 to F8.
std::string keysText(const KeyState& state) {
  // Each key is optional: "-" means the load leaves that key as it was.
  std::string text;
  for (const auto& key : state.keys) text += key ? (*key ? '1' : '0') : '-';
  return text;
}

// The plain on/off form, used for the array that `enabledKeys` returns.
std::string keysText(const std::array<bool, CommandKeys>& keys) {
  std::string text;
  for (const bool key : keys) text += key ? '1' : '0';
  return text;
}

// One load: the mode and group, whether the list is empty and whether every title is shown, with
// the expected keys and move buttons.
struct StateCase {
  qint16 mode;
  const char* group;
  bool noTitles;
  bool allShown;
  const char* keys;  // F1..F8
  bool moveButtons;
};

TEST(TitleListKeys, StateAfterEachLoadByModeGroupAndTitles) {
  // For example, mode 1 group "3" with every title shown turns F2 and F4 to F7 on and shows the
  // move buttons. When not all titles are shown, F7 goes off and the move buttons stay hidden. For
  // group "0", F2, F3, F6 and F8 are left unchanged.
  const StateCase cases[] = {
      {1, "0", true, true, "0--0000-", false},
      {1, "0", false, true, "1--11-0-", false},
      {1, "3", true, true, "-0-0000-", false},
      {1, "3", false, true, "-1-1111-", true},
      {1, "3", false, false, "-1-1110-", false},
      {1, "1", false, true, "-1-1111-", true},
      {2, "0", true, true, "0--00-0-", false},
      {2, "0", false, true, "1--11-0-", false},
      {2, "2", true, true, "00-0000-", false},
      {2, "2", false, true, "10-1101-", true},
      {2, "2", false, false, "10-1100-", false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.group << " noTitles " << c.noTitles
                                    << " allShown " << c.allShown);
    // Groups are given as Latin-1 text because the rules compare the group's text.
    const KeyState state = keyStateAfterLoad(c.mode, QString::fromLatin1(c.group), c.noTitles, c.allShown);
    EXPECT_EQ(keysText(state), c.keys);
    EXPECT_EQ(state.moveButtons, c.moveButtons);
  }
}

TEST(TitleListKeys, KeysOnAndOffByModeAndGroup) {
  struct Case {
    bool on;
    qint16 mode;
    const char* group;
    const char* keys;
  };
  // With keys off, only F8 is on in every mode and group. Group "0" in mode 1 gets the same keys
  // as any group in mode 2.
  const Case cases[] = {
      {true, 1, "3", "11011101"}, {true, 1, "1", "11011101"}, {true, 1, "0", "10011001"},
      {true, 2, "3", "10011001"}, {true, 2, "0", "10011001"}, {false, 1, "3", "00000001"},
      {false, 2, "0", "00000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " mode " << c.mode << " group " << c.group);
    EXPECT_EQ(keysText(enabledKeys(c.on, c.mode, QString::fromLatin1(c.group))), c.keys);
  }
}

TEST(TitleListKeys, CaptionsByMode) {
  // Twelve captions, indexed key - 1. A key with no function has an empty caption: F3 in both
  // modes, and F2 and F6 in report print mode.
  const QStringList search{"実　　行", "削　　除", "", "CSVﾌｧｲﾙ", "ﾌﾟﾚﾋﾞｭｰ ", "ﾊﾞｯﾁ\r\nﾌｧｲﾙ", "保　　存", "終　　了",
                           "", "", "", ""};
  const QStringList report{"実　　行", "", "", "CSVﾌｧｲﾙ", "ﾌﾟﾚﾋﾞｭｰ ", "", "保　　存", "終　　了", "", "", "", ""};
  for (int key = 1; key <= 12; ++key) {
    EXPECT_EQ(keyCaption(ModeSearch, key), search[key - 1]) << key;
    EXPECT_EQ(keyCaption(ModeReportPrint, key), report[key - 1]) << key;
  }
  EXPECT_EQ(caption(ModeSearch), QStringLiteral("タイトル一覧画面"));
  EXPECT_EQ(heading(ModeSearch), QStringLiteral("タイトル一覧"));
  EXPECT_EQ(caption(ModeReportPrint), QStringLiteral("帳票印刷一覧画面"));
  EXPECT_EQ(heading(ModeReportPrint), QStringLiteral("帳票印刷一覧"));
}

// Any group but a guest has the new-title row in the title list, whatever the group's text: the row count and
// the rows drawn follow the same rule.
TEST(TitleListKeys, NewTitleRowAndOwnTitlesByGroup) {
  // An empty group text counts as a non-guest too. The new-title row moves the first title to row
  // 2.
  for (const char* group : {"1", "2", "3", ""}) {
    EXPECT_TRUE(hasNewTitleRow(ModeSearch, QString::fromLatin1(group))) << group;
    EXPECT_EQ(firstTitleRow(ModeSearch, QString::fromLatin1(group)), 2) << group;
    EXPECT_FALSE(hasNewTitleRow(ModeReportPrint, QString::fromLatin1(group))) << group;
  }
  // Only group "0" lacks the new-title row, so its titles start at row 1.
  EXPECT_FALSE(hasNewTitleRow(ModeSearch, QStringLiteral("0")));
  EXPECT_EQ(firstTitleRow(ModeSearch, QStringLiteral("0")), 1);
  // Groups "0" and "1" and an empty group see only their own titles; groups "2" and "3" do not.
  EXPECT_TRUE(ownTitlesOnly(QStringLiteral("0")));
  EXPECT_TRUE(ownTitlesOnly(QStringLiteral("1")));
  EXPECT_TRUE(ownTitlesOnly(QString()));
  EXPECT_FALSE(ownTitlesOnly(QStringLiteral("2")));
  EXPECT_FALSE(ownTitlesOnly(QStringLiteral("3")));
}

TEST(TitleListSql, StatementsQuoteTheUserAndFollowTheDialect) {
  const StoreContext oracle;
  // Passing true adds the VALID_FG filter. The trailing space lets `ptnListSql` append its order
  // by directly.
  const QString condition = ptnCondition(oracle, QStringLiteral("o'neil"), true);
  EXPECT_EQ(condition, QStringLiteral("PTN_TBL where USER_ID ='o''neil' and VALID_FG = '1' "));
  EXPECT_EQ(ptnCondition(oracle, QStringLiteral("admin"), false), QStringLiteral("PTN_TBL where USER_ID ='admin' "));
  // Only the date formatting differs by dialect: to_char for Oracle and CONVERT style 111 for SQL
  // Server.
  EXPECT_EQ(ptnListSql(qint16(Db::Dialect::Oracle), condition),
            QStringLiteral("select USER_ID,PTN_no,PTN_nm,to_char(UP_DATE,'yyyy/mm/dd'), SEQ_NO, VALID_FG from "
                           "PTN_TBL where USER_ID ='o''neil' and VALID_FG = '1' order by SEQ_NO, User_ID, PTN_no "));
  EXPECT_EQ(ptnListSql(qint16(Db::Dialect::SqlServer), condition),
            QStringLiteral("select USER_ID,PTN_no,PTN_nm,CONVERT(varchar(10),UP_DATE,111), SEQ_NO, VALID_FG from "
                           "PTN_TBL where USER_ID ='o''neil' and VALID_FG = '1' order by SEQ_NO, User_ID, PTN_no "));
  // PTN_NO is compared as quoted text here.
  EXPECT_EQ(ptnLookupSql(oracle, QStringLiteral("o'neil"), QStringLiteral("3")),
            QStringLiteral("select PTN_NO, PTN_NM from PTN_TBL where USER_ID = 'o''neil' and PTN_NO = '3'"));
  // One DELETE per definition table, seven in all, PTN_TBL first and PRN_TBL last.
  const QStringList deletes = deleteSql(oracle, QStringLiteral("o'neil"), 3);
  ASSERT_EQ(deletes.size(), 7);
  EXPECT_EQ(deletes[0], QStringLiteral("DELETE FROM PTN_TBL WHERE USER_ID = 'o''neil' AND PTN_NO=3"));
  EXPECT_EQ(deletes[6], QStringLiteral("DELETE FROM PRN_TBL WHERE USER_ID = 'o''neil' AND PTN_NO=3"));
  // The order and the valid flag are both written as quoted text.
  EXPECT_EQ(
      orderSql(oracle, QStringLiteral("o'neil"), QStringLiteral("3"), 2, QStringLiteral("0")),
      QStringLiteral("UPDATE PTN_TBL SET SEQ_NO = '2', VALID_FG = '0' WHERE USER_ID = 'o''neil' AND PTN_NO = '3'"));
}

}  // namespace TitleListTest
