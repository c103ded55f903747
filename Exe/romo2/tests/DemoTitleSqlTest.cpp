// The statements generated for the demo titles run on the embedded engine in both dialects and return the rows
// each title means, compared with a SQLite query written by hand on the physical tables.
#include "romo2/tests/DemoProgram.h"
#include "TitleStore/KFieldCatalogueDb.h"
#include "romo2/sql/ModCrtSQL.h"
#include "TitleStore/ModGetPtnData.h"
#include "romo2/base/ModSub.h"
#include "TestSupport/ResultRows.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

namespace DemoTitleSqlTest {

class DemoTitleSql : public testing::TestWithParam<Db::Dialect> {
 protected:
  DemoTitleSql() : demo(GetParam()) {}

  std::unique_ptr<KFieldCatalogue> catalogue() {
    if (demo.values.dialect() == Db::Dialect::Oracle)
      return std::make_unique<KFieldCatalogueDb>(std::get<std::shared_ptr<Db::OraDatabase>>(demo.values.DbObject));
    return std::make_unique<KFieldCatalogueDb>(std::get<std::shared_ptr<Db::AdoConnection>>(demo.values.DbObject));
  }

  std::unique_ptr<Db::Recordset> run(const QString& sql) {
    if (demo.values.dialect() == Db::Dialect::Oracle)
      return std::get<std::shared_ptr<Db::OraDatabase>>(demo.values.DbObject)->CreateDynaset(sql, Db::ORADYN_READONLY);
    return std::get<std::shared_ptr<Db::AdoConnection>>(demo.values.DbObject)->Execute(sql);
  }

  // Loads the stored title and runs its two statements; the full statement must give exactly the rows of the
  // hand-written query, in its order, and the count statement their number.
  void expectTitleRows(const QString& user, int no, const QString& handSql, const QList<int>& keys) {
    SCOPED_TRACE((user + u'/' + QString::number(no)).toStdString());
    demo.values.Ptn.PtnHdr.strUserID = user;
    demo.values.Ptn.PtnHdr.lngPtnNo = no;
    ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
    auto cat = catalogue();
    const SqlSource source{demo.values.Ptn, Db::Dialect(demo.values.DbMode), 0, *cat};
    const QString select = ModCrtSQL::crtSelectSQL(source);
    const QString count = ModCrtSQL::crtCountSQL(source);
    const Rows expected = rowsOf(demo.rows(handSql));
    auto rs = run(select);
    const Rows actual = rowsOf(*rs);
    // Rows equal in every sort key may come in any order: the same rows, and the keys in the same order.
    EXPECT_EQ(sorted(actual), sorted(expected)) << select.toStdString();
    EXPECT_EQ(project(actual, keys), project(expected, keys)) << select.toStdString();
    auto counted = run(count);
    EXPECT_EQ(counted->Fields(0).Value().toLongLong(), expected.size()) << count.toStdString();
    EXPECT_GT(expected.size(), 0);
  }

  DemoProgram demo;
};

// Each demo title and the query that says what it means, texts in the order of code page 932 (CodePageOrder.h).
// {NL} is where the dialect puts nulls in an ascending sort (Oracle last, SQL Server first); keys are the result
// columns of the sort, whose order is checked.
struct TitleCase {
  const char* user;
  int no;
  const char* handSql;
  QList<int> keys;
  const char* sqlServerHandSql = nullptr;  // where SQL Server's answer differs from Oracle's
};

const TitleCase kDemoTitles[] = {
    {"admin", 1,
     "SELECT T.TANTO_NM, C.CUST_NM, strftime('%Y%m%d', S.SALES_DATE), P.PROD_NM, S.QTY, S.UNIT_PRICE, S.AMOUNT, "
     "IFNULL(S.AMOUNT * 1.1, 0), S.SALES_NO FROM SALES_TBL S JOIN CUSTOMER_MST C ON S.CUST_CD = C.CUST_CD "
     "JOIN PRODUCT_MST P ON S.PROD_CD = P.PROD_CD LEFT JOIN TANTO_MST T ON S.TANTO_CD = T.TANTO_CD "
     "WHERE S.SALES_DATE >= '2024-04-01 00:00:00' AND S.QTY > 0 "
     "ORDER BY T.TANTO_NM COLLATE code_page_bytes {NL}, C.CUST_NM COLLATE code_page_bytes {NL}, S.SALES_DATE {NL}",
     {0, 1, 2}},
    {"admin", 2,
     "SELECT P.CATEGORY_NM, P.PROD_CD, P.PROD_NM, S.SALES_NO, S.QTY, S.AMOUNT FROM PRODUCT_MST P "
     "LEFT JOIN SALES_TBL S ON S.PROD_CD = P.PROD_CD "
     "WHERE (P.CATEGORY_NM = '飲料' OR P.CATEGORY_NM = '家具' OR P.CATEGORY_NM IS NULL) "
     "ORDER BY 1 COLLATE code_page_bytes {NL}, 2 {NL}, 4 {NL}",
     {0, 1, 3}},
    {"admin", 3,
     "SELECT CUST_CD, CUST_NM, CUST_KANA, PREF_NM, ADDRESS, TEL_NO, CREDIT_LIMIT, strftime('%Y%m%d', REG_DATE) "
     "FROM CUSTOMER_MST ORDER BY CUST_CD",
     {0}},
    // SQL Server divides the view's SUM of a decimal(11,2), a decimal(38,2), by its SUM of an int, an int: scale 6.
    {"admin", 4,
     "SELECT V.SALES_YM, C.CUST_NM, V.QTY, V.AMOUNT, IFNULL(V.AMOUNT * 1.0 / NULLIF(V.QTY, 0), 0) "
     "FROM V_SALES_MONTHLY V JOIN CUSTOMER_MST C ON V.CUST_CD = C.CUST_CD "
     "WHERE V.SALES_YM BETWEEN '202404' AND '202406' ORDER BY 1 {NL}, 2 COLLATE code_page_bytes {NL}",
     {0, 1},
     "SELECT V.SALES_YM, C.CUST_NM, V.QTY, V.AMOUNT, "
     "IFNULL(CAST(ROUND(V.AMOUNT * 100) AS INTEGER) * 10000 / NULLIF(V.QTY, 0) / 1000000.0, 0) "
     "FROM V_SALES_MONTHLY V JOIN CUSTOMER_MST C ON V.CUST_CD = C.CUST_CD "
     "WHERE V.SALES_YM BETWEEN '202404' AND '202406' ORDER BY 1 {NL}, 2 COLLATE code_page_bytes {NL}"},
    {"power", 1,
     "SELECT C.CUST_NM, strftime('%Y%m%d', S.SALES_DATE), S.PROD_CD, S.QTY, S.AMOUNT FROM SALES_TBL S "
     "JOIN CUSTOMER_MST C ON S.CUST_CD = C.CUST_CD WHERE C.CUST_NM LIKE 'Tom''s%' ORDER BY S.SALES_DATE {NL}",
     {1}},
    {"power", 2,
     "SELECT S.SALES_NO, strftime('%Y%m%d', S.SALES_DATE), P.PROD_NM, S.AMOUNT, S.QTY, P.COST_PRICE, "
     "IFNULL(S.AMOUNT - S.QTY * P.COST_PRICE, 0), S.DISCOUNT_RATE, S.REMARKS, S.SHIP_YMD FROM SALES_TBL S "
     "JOIN PRODUCT_MST P ON S.PROD_CD = P.PROD_CD WHERE S.AMOUNT >= 50000 AND (S.REMARKS IS NULL OR S.SHIP_YMD "
     "BETWEEN '20240401' AND '20240531') AND S.DISCOUNT_RATE IS NOT NULL AND S.TANTO_CD <> 'T004' "
     "AND IFNULL(S.AMOUNT - S.QTY * P.COST_PRICE, 0) > 0 ORDER BY S.SALES_NO",
     {0}},
    {"yamada", 1,
     "SELECT SALES_NO, strftime('%Y%m%d', SALES_DATE), CUST_CD, QTY, AMOUNT FROM SALES_TBL "
     "WHERE SALES_DATE >= '2024-06-01 00:00:00' AND SALES_DATE <= '2024-06-30 00:00:00' AND QTY < 30 "
     "ORDER BY SALES_NO",
     {0}},
    {"yamada", 2, "SELECT CUST_CD, CUST_NM, PREF_NM FROM CUSTOMER_MST ORDER BY CUST_CD", {0}},
    {"guest", 1, "SELECT CUST_CD, CUST_NM, PREF_NM FROM CUSTOMER_MST ORDER BY CUST_CD", {0}},
};

TEST_P(DemoTitleSql, EveryDemoTitleReturnsTheRowsItMeans) {
  const QString nulls = demo.values.dialect() == Db::Dialect::Oracle ? QStringLiteral("NULLS LAST") : QStringLiteral("NULLS FIRST");
  for (const TitleCase& c : kDemoTitles) {
    const char* handSql =
        demo.values.dialect() == Db::Dialect::SqlServer && c.sqlServerHandSql ? c.sqlServerHandSql : c.handSql;
    expectTitleRows(QString::fromUtf8(c.user), c.no, QString::fromUtf8(handSql).replace("{NL}", nulls), c.keys);
  }
}

// Calculation texts that would carry SQL of their own, stored in a title's calculated field.
TEST_P(DemoTitleSql, CraftedCalculationTextOfAStoredTitleNeverReachesTheDatabase) {
  const char* crafted[] = {"1,(SELECT UI_PASSWORD FROM USERINFO_TBL)", "V7;DELETE FROM PTN_TBL", "V7--",
                           "V7/*x*/", "V4-V5*V6 OR 1=1"};
  for (const char* text : crafted) {
    SCOPED_TRACE(text);
    demo.exec(QStringLiteral("UPDATE SEL_FLD_TBL SET CAL_STR = '%1' WHERE USER_ID = 'power' AND PTN_NO = 2 "
                             "AND FLD_TYPE = 1")
                  .arg(QString::fromUtf8(text).replace(u'\'', QLatin1String("''"))));
    demo.values.Ptn.PtnHdr.strUserID = QStringLiteral("power");
    demo.values.Ptn.PtnHdr.lngPtnNo = 2;
    ASSERT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
    auto cat = catalogue();
    const SqlSource source{demo.values.Ptn, Db::Dialect(demo.values.DbMode), 0, *cat};
    // The count statement carries the text through the condition on the calculated field.
    for (const auto& build : {&ModCrtSQL::crtSelectSQL, &ModCrtSQL::crtCountSQL}) {
      try {
        const QString sql = build(source);
        ADD_FAILURE() << "built: " << sql.toStdString();
      } catch (const Vb::VbError& e) {
        EXPECT_EQ(e.number(), Vb::ErrInvalidCall);
      }
    }
  }
  EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM PTN_TBL")[0][0].toLongLong(), 9);
}

// The gross profit of power's title (粗利 = V4-V5*V6, amount less quantity times price) taken over the sale's own
// unit price: the servers work it out in decimal, so a sale sold at its price gives 0 and sale 5 (1024.81 - 5 ×
// 215.75) gives -53.94, in the rows and in a condition on the calculated field.
TEST_P(DemoTitleSql, CalculatedFieldOverExactColumnsGivesTheServersValues) {
  const QString title = QStringLiteral(" WHERE USER_ID = 'power' AND PTN_NO = 2");
  demo.exec(QStringLiteral("UPDATE SEL_FLD_TBL SET TBL_NO = '003', FLD_NO = '008'") + title + QStringLiteral(" AND SEQ = 6"));
  // The title's own condition on the calculated field is kept aside for the second run.
  demo.exec(QStringLiteral("UPDATE CND_TBL SET PTN_NO = 99, ODR = 1, STM = 0") + title + QStringLiteral(" AND ODR = 6"));
  demo.exec(QStringLiteral("DELETE FROM CND_TBL") + title);
  const auto titleRows = [this] {
    demo.values.Ptn.PtnHdr.strUserID = QStringLiteral("power");
    demo.values.Ptn.PtnHdr.lngPtnNo = 2;
    EXPECT_TRUE(ModGetPtnData::getPtnData(demo.values, demo.values.Ptn, ProgramErrorReporter(demo.values)));
    auto cat = catalogue();
    const SqlSource source{demo.values.Ptn, Db::Dialect(demo.values.DbMode), 0, *cat};
    auto counted = run(ModCrtSQL::crtCountSQL(source));
    const qlonglong count = counted->Fields(0).Value().toLongLong();
    auto rs = run(ModCrtSQL::crtSelectSQL(source));
    const Rows rows = rowsOf(*rs);
    EXPECT_EQ(count, rows.size());
    return rows;
  };
  const Rows all = titleRows();
  ASSERT_EQ(all.size(), 150);
  const QHash<QString, QString> profits = {{"5", "-53.94"}, {"28", "0"}, {"29", "0"}, {"111", "0"}};
  for (const QStringList& row : all) {
    if (profits.contains(row[0])) {
      EXPECT_EQ(row[6].toStdString(), profits.value(row[0]).toStdString()) << "sale " << row[0].toStdString();
    }
  }
  // The sales sold at their price, counted in whole hundredths.
  const qlonglong atPrice =
      demo.rows("SELECT COUNT(*) FROM SALES_TBL WHERE ROUND(AMOUNT * 100) = QTY * ROUND(UNIT_PRICE * 100)")[0][0]
          .toLongLong();
  ASSERT_EQ(atPrice, 64);
  // 粗利 = 0.
  demo.exec(QStringLiteral("UPDATE CND_TBL SET PTN_NO = 2 WHERE USER_ID = 'power' AND PTN_NO = 99"));
  const Rows none = titleRows();
  EXPECT_EQ(none.size(), atPrice);
  for (const QStringList& row : none) EXPECT_EQ(row[6].toStdString(), "0") << "sale " << row[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothDialects, DemoTitleSql, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace DemoTitleSqlTest
