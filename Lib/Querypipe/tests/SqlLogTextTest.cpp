#include "Querypipe/SqlLogText.h"

#include <gtest/gtest.h>

namespace {

TEST(sqlLogText, HidesTheLiteralComparedWithOrAssignedToThePassword) {
  const struct {
    const char* sql;
    const char* logged;
  } cases[] = {
      {"SELECT * FROM USERINFO_TBL WHERE UI_USERNAME='taro' AND UI_PASSWORD='0041004200'",
       "SELECT * FROM USERINFO_TBL WHERE UI_USERNAME='taro' AND UI_PASSWORD='***'"},
      {"select * from USERINFO_TBL U where U.ui_password = 'it''s' ", "select * from USERINFO_TBL U where U.ui_password = '***' "},
      {"SELECT 1 FROM USERINFO_TBL WHERE 'pw' = U.UI_PASSWORD", "SELECT 1 FROM USERINFO_TBL WHERE '***' = U.UI_PASSWORD"},
      {"UPDATE USERINFO_TBL SET UI_PASSWORD = N'new' WHERE UI_USERID = 3",
       "UPDATE USERINFO_TBL SET UI_PASSWORD = '***' WHERE UI_USERID = 3"},
      {"SELECT * FROM [USERINFO_TBL] WHERE [UI_PASSWORD]<>'x'", "SELECT * FROM [USERINFO_TBL] WHERE [UI_PASSWORD]<>'***'"},
      {"SELECT UI_USERNAME FROM USERINFO_TBL WHERE UI_USERNAME = 'UI_PASSWORD'",
       "SELECT UI_USERNAME FROM USERINFO_TBL WHERE UI_USERNAME = 'UI_PASSWORD'"},
      {"UPDATE PTN_TBL SET PTN_NM = 'x'", "UPDATE PTN_TBL SET PTN_NM = 'x'"},
      {"SELECT * FROM USERINFO_TBL WHERE UI_PASSWORD = 'unterminated", "SELECT * FROM USERINFO_TBL WHERE ***"},
  };
  for (const auto& c : cases) EXPECT_EQ(Querypipe::sqlLogText(QString::fromUtf8(c.sql)), QString::fromUtf8(c.logged));
}

}  // namespace
