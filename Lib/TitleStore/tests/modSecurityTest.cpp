// Permissions by security string and level, the user's level, and the checks of stored demo titles.
#include "TestSupport/DemoStore.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/modSecurity.h"

#include <gtest/gtest.h>

namespace {

struct PermissionCase {
  const char* securityString;
  qint16 level;
  bool found;
  qint16 permission;
};

TEST(GetPermission, DigitAtLevelPlusOne) {
  const PermissionCase cases[] = {
      {"1020", 0, true, 1}, {"1020", 1, true, 0}, {"1020", 2, true, 2}, {"1020", 3, true, 0},
      {"2", 0, true, 2},    {"2", 1, true, 0},    {"2", 3, true, 0},    {"", 0, false, 0},
      {"", 3, false, 0},    {"11111", 0, false, 0}, {"11111", 3, false, 0}, {"", -1, false, 0},
  };
  for (const PermissionCase& c : cases) {
    qint16 permission = 9;
    EXPECT_EQ(modSecurity::getPermission(c.level, QString::fromUtf8(c.securityString), permission), c.found)
        << c.securityString << " level " << c.level;
    EXPECT_EQ(permission, c.permission) << c.securityString << " level " << c.level;
  }
}

TEST(GetPermission, NonDigitAndNegativeLevelAreRunTimeErrors) {
  qint16 permission = 0;
  try {
    modSecurity::getPermission(1, "1a", permission);
    ADD_FAILURE() << "a letter read as a digit";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrTypeMismatch);
  }
  try {
    modSecurity::getPermission(-1, "12", permission);
    ADD_FAILURE() << "a negative level accepted";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrInvalidCall);
  }
}

class SecurityOnDemo : public testing::TestWithParam<Db::Dialect> {
 protected:
  SecurityOnDemo() : demo(GetParam()) {}

  qint16 level(const QString& user, bool expectFound = true) {
    qint16 level = 99;
    EXPECT_EQ(modSecurity::getSecPattern(demo.store, user, level), expectFound) << user.toStdString();
    return level;
  }

  bool allChecks(const QString& user, int no) {
    ptn.PtnHdr.lngPtnNo = no;
    return modSecurity::chkSelSecurity(demo.store, ptn, user) && modSecurity::chkCndSecurity(demo.store, ptn, user) &&
           modSecurity::chkJoinSecurity(demo.store, ptn, user);
  }

  DemoStore demo;
  PtnData ptn;
};

TEST_P(SecurityOnDemo, LevelOfEachUserUnknownAndNull) {
  EXPECT_EQ(level("admin"), 3);
  EXPECT_EQ(level("power"), 2);
  EXPECT_EQ(level("yamada"), 1);
  EXPECT_EQ(level("suzuki"), 0);
  EXPECT_EQ(level("nobody", false), 99);
  // A crafted name is a literal, never SQL.
  EXPECT_EQ(level("x' OR '1'='1", false), 99);
  demo.exec("UPDATE USERINFO_TBL SET UI_SECPATTERN = NULL WHERE UI_USERNAME = 'power';"
            "UPDATE USERINFO_TBL SET UI_USERNAME = 'O''Neil' WHERE UI_USERNAME = 'yamada'");
  EXPECT_EQ(level("power"), 0);
  EXPECT_EQ(level("O'Neil"), 1);
}

TEST_P(SecurityOnDemo, PermittedByLevelOfTheUser) {
  // SALES_TBL is "0122": level 0 may not read it, levels 1 to 3 may.
  EXPECT_FALSE(modSecurity::isPermitted(demo.store, "suzuki", "0122"));
  EXPECT_TRUE(modSecurity::isPermitted(demo.store, "yamada", "0122"));
  EXPECT_FALSE(modSecurity::isPermitted(demo.store, "nobody", "0122"));
  EXPECT_TRUE(modSecurity::isPermitted(demo.store, "nobody", "1"));
  EXPECT_FALSE(modSecurity::isPermitted(demo.store, "admin", ""));
  EXPECT_FALSE(modSecurity::isPermitted(demo.store, "admin", "22222"));
  EXPECT_FALSE(modSecurity::isPermitted(demo.store, "admin", "222"));
}

TEST_P(SecurityOnDemo, OwnersMayReadTheirDemoTitles) {
  EXPECT_TRUE(allChecks("admin", 1));
  EXPECT_TRUE(allChecks("admin", 2));
  EXPECT_TRUE(allChecks("power", 2));
  EXPECT_TRUE(allChecks("yamada", 1));
  EXPECT_TRUE(allChecks("guest", 1));
}

TEST_P(SecurityOnDemo, TitleTheUserMayNotReadIsRefused) {
  // admin/1 reads SALES_TBL ("0122"): refused at level 0, whether set, NULL or the user unknown.
  demo.exec("UPDATE USERINFO_TBL SET UI_SECPATTERN = '0' WHERE UI_USERNAME = 'admin'");
  ptn.PtnHdr.lngPtnNo = 1;
  EXPECT_FALSE(modSecurity::chkSelSecurity(demo.store, ptn, "admin"));
  EXPECT_FALSE(modSecurity::chkCndSecurity(demo.store, ptn, "admin"));
  EXPECT_FALSE(modSecurity::chkJoinSecurity(demo.store, ptn, "admin"));
  demo.exec("UPDATE USERINFO_TBL SET UI_SECPATTERN = NULL WHERE UI_USERNAME = 'admin'");
  EXPECT_FALSE(modSecurity::chkSelSecurity(demo.store, ptn, "admin"));
  demo.exec("DELETE FROM USERINFO_TBL WHERE UI_USERNAME = 'admin'");
  EXPECT_FALSE(modSecurity::chkSelSecurity(demo.store, ptn, "admin"));
}

TEST_P(SecurityOnDemo, FieldSecurityRefusesAConditionAndAJoinOnAProtectedField) {
  // COST_PRICE of PRODUCT_MST has field security "0012": yamada (level 1) may not use it.
  const auto cost = demo.rows("SELECT K_NO, K_NOSQ FROM KFIELD_TBL WHERE K_FIELD = 'COST_PRICE'");
  ASSERT_EQ(cost.size(), 1);
  const QString no = cost[0][0].toString();
  const QString seq = cost[0][1].toString();
  demo.exec(QStringLiteral("INSERT INTO CND_TBL (USER_ID, PTN_NO, ODR, ST_PRT_CNT, FLD_TYPE, TBL_NO, FLD_NO, STM, "
                           "EN_PRT_CNT, STM_CHG) VALUES ('yamada', 1, 99, 0, 0, '%1', '%2', 9, 0, 0)")
                .arg(no, seq));
  ptn.PtnHdr.lngPtnNo = 1;
  EXPECT_TRUE(modSecurity::chkSelSecurity(demo.store, ptn, "yamada"));
  EXPECT_FALSE(modSecurity::chkCndSecurity(demo.store, ptn, "yamada"));
  demo.exec(QStringLiteral("INSERT INTO JOIN_TBL (USER_ID, PTN_NO, ODR, F_TBL_NO, F_FLD_NO, T_TBL_NO, T_FLD_NO, "
                           "JOIN_FLG) VALUES ('yamada', 1, 99, '003', '001', '%1', '%2', 0)")
                .arg(no, seq));
  EXPECT_FALSE(modSecurity::chkJoinSecurity(demo.store, ptn, "yamada"));
  // power (level 2) may.
  demo.exec("UPDATE CND_TBL SET USER_ID = 'power', PTN_NO = 1 WHERE ODR = 99");
  ptn.PtnHdr.lngPtnNo = 1;
  EXPECT_TRUE(modSecurity::chkCndSecurity(demo.store, ptn, "power"));
}

TEST_P(SecurityOnDemo, CalculatedFieldsOnlyPassWithoutCatalogue) {
  demo.exec("INSERT INTO SEL_FLD_TBL (USER_ID, PTN_NO, SEQ, SEL_ORD, FLD_TYPE, CAL_STR, SRT_ORD, SRT_DESC, DSP_FLG, "
            "GRP_FLG) VALUES ('suzuki', 7, 1, 1, 1, '1+2', 0, 0, 1, 0)");
  EXPECT_TRUE(allChecks("suzuki", 7));
}

INSTANTIATE_TEST_SUITE_P(BothDialects, SecurityOnDemo, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace
