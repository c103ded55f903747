/*
 * Pins the exact count and select statements that ModCrtSQL builds from sample titles, for both
 * the Oracle (mode 0) and SQL Server (mode 1) dialects, and checks the errors it raises on bad
 * input. Expected texts are written once, without a dialect, and expanded per mode before
 * comparison. Each title is built for its mode and read through a TestCatalogue of the same mode,
 * wrapped in a SqlSource. Further tests cover refused number values and calculation texts, missing
 * references, the limit on distinct tables, name quoting, and how often the catalogue is
 * consulted.
 */
#include "romo2/sql/ModCrtSQL.h"
#include "romo2/tests/SqlTestTitles.h"
#include "TestSupport/TitleRecords.h"
#include "Platform/Vb/VbError.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;
using TitleRecords::calcCondition;
using TitleRecords::calcField;
using TitleRecords::fieldCondition;

namespace ModCrtSQLTest {

// Expected texts are written once for both dialects: {SA} is a table reference, {SA.AMT} a column reference.
QString expand(const char* pattern, qint16 dbMode) {
  // Matches {TABLE} or {TABLE.COLUMN}; group 2 is empty for a bare table.
  static const QRegularExpression ref(QStringLiteral(R"(\{(\w+)(?:\.(\w+))?\})"));
  QString text = QString::fromUtf8(pattern);
  QRegularExpressionMatch m;
  // Each pass replaces the first remaining match; the replacements contain no braces, so the loop
  // ends once every reference is rewritten.
  while ((m = ref.match(text)).hasMatch()) {
    const QString table = m.captured(1);
    const QString column = m.captured(2);
    // Worked example: {SA.AMT} becomes "R"."SA"."AMT" in mode 0 and [D].[o].[SA].[AMT] in mode 1.
    QString replacement =
        dbMode == 0 ? QStringLiteral("\"R\".\"%1\"").arg(table) : QStringLiteral("[D].[o].[%1]").arg(table);
    if (!column.isEmpty())
      replacement += dbMode == 0 ? QStringLiteral(".\"%1\"").arg(column) : QStringLiteral(".[%1]").arg(column);
    text.replace(m.capturedStart(), m.capturedLength(), replacement);
  }
  return text;
}

// build creates the title for a given mode, and sumMode goes into the SqlSource. The four texts
// are patterns for expand: the count and then the select statement, first for Oracle and then for
// SQL Server.
struct Golden {
  const char* name;
  std::function<PtnData(qint16)> build;
  qint16 sumMode;
  const char* oracleCount;
  const char* oracleSelect;
  const char* sqlServerCount;
  const char* sqlServerSelect;
};

// Differences the goldens pin: Oracle lists joined tables with commas and writes the joins in
// WHERE, with (+) on the outer side, while SQL Server writes JOINs in FROM. SQL Server adds
// COLLATE Japanese_BIN to LIKE. Dates go through TO_DATE or CONVERT. Divisors are guarded by
// decode or CASE, so zero and NULL give NULL. Calculated values are wrapped in nvl or ISNULL with
// sumMode 0 but not with sumMode 1.
const Golden kGolden[] = {
    {"NoJoinsNoConditions", noJoinsNoConditions, 0, "SELECT COUNT(*) FROM {SA}", "SELECT {SA.ID},{SA.NOTE} FROM {SA}",
     "SELECT COUNT(*) FROM {SA}", "SELECT {SA.ID},{SA.NOTE} FROM {SA}"},
    {"InnerJoinTableOutsideJoinsAndCondition", innerJoinAndOtherTable, 0,
     "SELECT COUNT(*) FROM {SA}, {CU}, {PR} WHERE ({SA.CID} = {CU.CID}) AND ({CU.NM} = '山田')",
     "SELECT {SA.ID},{CU.NM},{PR.PNM} FROM {SA}, {CU}, {PR} WHERE ({SA.CID} = {CU.CID}) AND ({CU.NM} = '山田')",
     "SELECT COUNT(*) FROM   {SA} INNER JOIN  {CU} ON ( {SA.CID} =  {CU.CID}), {PR} WHERE ({CU.NM} = '山田')",
     "SELECT {SA.ID},{CU.NM},{PR.PNM} FROM   {SA} INNER JOIN  {CU} ON ( {SA.CID} =  {CU.CID}), {PR} "
     "WHERE ({CU.NM} = '山田')"},
    {"OuterJoinsKeepingSourceAndTarget", outerJoins, 0,
     "SELECT COUNT(*) FROM {SA}, {CU}, {PR} WHERE ({SA.CID} = {CU.CID}(+) AND {PR.PID}(+) = {SA.ID})",
     "SELECT {SA.ID} FROM {SA}, {CU}, {PR} WHERE ({SA.CID} = {CU.CID}(+) AND {PR.PID}(+) = {SA.ID})",
     "SELECT COUNT(*) FROM  ( {SA} LEFT JOIN  {CU} ON ( {SA.CID} =  {CU.CID}))  LEFT JOIN  {PR} ON ( {PR.PID} =  "
     "{SA.ID})",
     "SELECT {SA.ID} FROM  ( {SA} LEFT JOIN  {CU} ON ( {SA.CID} =  {CU.CID}))  LEFT JOIN  {PR} ON ( {PR.PID} =  "
     "{SA.ID})"},
    {"EveryOperatorConnectivesAndBrackets", everyOperator, 0,
     "SELECT COUNT(*) FROM {SA} WHERE ((({SA.AMT} = 5 AND  {SA.AMT} <> -1.5) OR  {SA.AMT} < 10 AND  {SA.AMT} > +0 AND  "
     "{SA.AMT} <= 100.5 AND  {SA.AMT} >= .5 AND  {SA.AMT} BETWEEN 1 AND 9 AND  {SA.AMT} LIKE '1%' AND  "
     "{SA.AMT} IS NULL OR  {SA.AMT} IS NOT NULL))",
     "SELECT {SA.ID} FROM {SA} WHERE ((({SA.AMT} = 5 AND  {SA.AMT} <> -1.5) OR  {SA.AMT} < 10 AND  {SA.AMT} > +0 AND  "
     "{SA.AMT} <= 100.5 AND  {SA.AMT} >= .5 AND  {SA.AMT} BETWEEN 1 AND 9 AND  {SA.AMT} LIKE '1%' AND  "
     "{SA.AMT} IS NULL OR  {SA.AMT} IS NOT NULL))",
     "SELECT COUNT(*) FROM {SA} WHERE ((({SA.AMT} = 5 AND  {SA.AMT} <> -1.5) OR  {SA.AMT} < 10 AND  {SA.AMT} > +0 AND  "
     "{SA.AMT} <= 100.5 AND  {SA.AMT} >= .5 AND  {SA.AMT} BETWEEN 1 AND 9 AND  {SA.AMT} LIKE '1%' COLLATE Japanese_BIN "
     "AND  {SA.AMT} IS NULL OR  {SA.AMT} IS NOT NULL))",
     "SELECT {SA.ID} FROM {SA} WHERE ((({SA.AMT} = 5 AND  {SA.AMT} <> -1.5) OR  {SA.AMT} < 10 AND  {SA.AMT} > +0 AND  "
     "{SA.AMT} <= 100.5 AND  {SA.AMT} >= .5 AND  {SA.AMT} BETWEEN 1 AND 9 AND  {SA.AMT} LIKE '1%' COLLATE Japanese_BIN "
     "AND  {SA.AMT} IS NULL OR  {SA.AMT} IS NOT NULL))"},
    {"TextDateAndDateTimeValuesWithApostrophes", quotedValues, 0,
     "SELECT COUNT(*) FROM {SA} WHERE ({SA.NOTE} = 'O''Neil' AND  {SA.NOTE} LIKE '%O''N%' AND  {SA.DAY} >= "
     "'2024/01/31' "
     "AND  {SA.DT} BETWEEN TO_DATE('20240101','YYYYMMDD') AND TO_DATE('2024''0131','YYYYMMDD'))",
     "SELECT TO_CHAR({SA.DT},'YYYYMMDD'),{SA.NOTE} FROM {SA} WHERE ({SA.NOTE} = 'O''Neil' AND  {SA.NOTE} LIKE '%O''N%' "
     "AND  {SA.DAY} >= '2024/01/31' AND  {SA.DT} BETWEEN TO_DATE('20240101','YYYYMMDD') AND "
     "TO_DATE('2024''0131','YYYYMMDD'))",
     "SELECT COUNT(*) FROM {SA} WHERE ({SA.NOTE} = 'O''Neil' AND  {SA.NOTE} LIKE '%O''N%' COLLATE Japanese_BIN AND  "
     "{SA.DAY} >= '2024/01/31' AND  {SA.DT} BETWEEN CONVERT(varchar(8),'20240101',112) AND "
     "CONVERT(varchar(8),'2024''0131',112))",
     "SELECT CONVERT(varchar(8),{SA.DT},112),{SA.NOTE} FROM {SA} WHERE ({SA.NOTE} = 'O''Neil' AND  {SA.NOTE} LIKE "
     "'%O''N%' COLLATE Japanese_BIN AND  {SA.DAY} >= '2024/01/31' AND  {SA.DT} BETWEEN "
     "CONVERT(varchar(8),'20240101',112) AND CONVERT(varchar(8),'2024''0131',112))"},
    {"CalculatedFieldsWrappedSortedAndTested", calculatedFields, 0,
     "SELECT COUNT(*) FROM {SA} WHERE (nvl(({SA.AMT}+{SA.ID})*1.08,0) > 100 AND  "
     "nvl({SA.AMT}/decode({SA.ID},NULL,NULL,0,NULL,{SA.ID}),0) IS NULL)",
     "SELECT {SA.AMT},{SA.ID},{SA.CID},nvl({SA.AMT}/decode({SA.ID},NULL,NULL,0,NULL,{SA.ID}),0),"
     "nvl({SA.AMT}/decode(({SA.ID}-{SA.CID}),NULL,NULL,0,NULL,({SA.ID}-{SA.CID})),0),nvl(({SA.AMT}+{SA.ID})*1.08,0),'' "
     "FROM {SA} WHERE (nvl(({SA.AMT}+{SA.ID})*1.08,0) > 100 AND  "
     "nvl({SA.AMT}/decode({SA.ID},NULL,NULL,0,NULL,{SA.ID}),0) IS NULL) "
     "ORDER BY {SA.AMT}, nvl({SA.AMT}/decode({SA.ID},NULL,NULL,0,NULL,{SA.ID}),0) DESC",
     "SELECT COUNT(*) FROM {SA} WHERE (ISNULL(({SA.AMT}+{SA.ID})*1.08,0) > 100 AND  "
     "ISNULL({SA.AMT}/(CASE {SA.ID} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE {SA.ID} END),0) IS NULL)",
     "SELECT {SA.AMT},{SA.ID},{SA.CID},ISNULL({SA.AMT}/(CASE {SA.ID} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE {SA.ID} "
     "END),0),"
     "ISNULL({SA.AMT}/(CASE ({SA.ID}-{SA.CID}) WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE ({SA.ID}-{SA.CID}) END),0),"
     "ISNULL(({SA.AMT}+{SA.ID})*1.08,0),'' FROM {SA} WHERE (ISNULL(({SA.AMT}+{SA.ID})*1.08,0) > 100 AND  "
     "ISNULL({SA.AMT}/(CASE {SA.ID} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE {SA.ID} END),0) IS NULL) "
     "ORDER BY {SA.AMT}, ISNULL({SA.AMT}/(CASE {SA.ID} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE {SA.ID} END),0) DESC"},
    {"NestedDivisionWithSumModeOne", nestedDivision, 1, "SELECT COUNT(*) FROM {SA}",
     "SELECT {SA.AMT},{SA.ID},{SA.AMT}/decode(({SA.ID}/decode({SA.AMT},NULL,NULL,0,NULL,{SA.AMT})),NULL,NULL,0,NULL,"
     "({SA.ID}/{SA.AMT})) FROM {SA}",
     "SELECT COUNT(*) FROM {SA}",
     "SELECT {SA.AMT},{SA.ID},{SA.AMT}/(CASE ({SA.ID}/(CASE {SA.AMT} WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE "
     "{SA.AMT} "
     "END)) WHEN NULL THEN NULL WHEN 0 THEN NULL ELSE ({SA.ID}/{SA.AMT}) END) FROM {SA}"},
    {"SortKeysInFieldOrderGroupingAndHiddenFields", sortAndGrouping, 0, "SELECT COUNT(*) FROM {SA}, {CU}",
     "SELECT {SA.ID},{CU.NM},TO_CHAR({SA.DT},'YYYYMMDD') FROM {SA}, {CU} ORDER BY {SA.ID}, {CU.NM} DESC, {SA.DT}",
     "SELECT COUNT(*) FROM {SA}, {CU}",
     "SELECT {SA.ID},{CU.NM},CONVERT(varchar(8),{SA.DT},112) FROM {SA}, {CU} ORDER BY {SA.ID}, {CU.NM} DESC, {SA.DT}"},
};

// Points into kGolden, which lives for the whole run, and adds the mode to test it in.
struct GoldenParam {
  const Golden* golden;
  qint16 dbMode;
};

// Shows the case in failure messages as its name and dialect.
void PrintTo(const GoldenParam& p, std::ostream* os) {
  *os << p.golden->name << (p.dbMode == 0 ? " Oracle" : " SQL Server");
}

class GoldenSql : public testing::TestWithParam<GoldenParam> {};

TEST_P(GoldenSql, CountAndFullStatementAreExact) {
  const Golden& g = *GetParam().golden;
  const qint16 db = GetParam().dbMode;
  // The title is built per mode, because the builder is given the mode as well.
  const PtnData ptn = g.build(db);
  TestCatalogue catalogue(db);
  // Db::Dialect(db) turns mode 0 or 1 into the dialect enum; both statements are built from the
  // same source.
  const SqlSource source{ptn, Db::Dialect(db), g.sumMode, catalogue};
  EXPECT_EQ(ModCrtSQL::crtCountSQL(source), expand(db == 0 ? g.oracleCount : g.sqlServerCount, db));
  EXPECT_EQ(ModCrtSQL::crtSelectSQL(source), expand(db == 0 ? g.oracleSelect : g.sqlServerSelect, db));
}

// Each golden yields two parameters, mode 0 and then mode 1, so the eight goldens run as sixteen
// tests.
std::vector<GoldenParam> goldenParams() {
  std::vector<GoldenParam> params;
  for (const Golden& g : kGolden) {
    params.push_back({&g, 0});
    params.push_back({&g, 1});
  }
  return params;
}

INSTANTIATE_TEST_SUITE_P(Titles, GoldenSql, testing::ValuesIn(goldenParams()),
                         [](const testing::TestParamInfo<GoldenParam>& info) {
                           // Test names join the golden's name and the dialect, for example
                           // NoJoinsNoConditions_Oracle.
                           return std::string(info.param.golden->name) +
                                  (info.param.dbMode == 0 ? "_Oracle" : "_SqlServer");
                         });

// Builds the full statement of a title with one number condition of the given operator and value.
QString numberCondition(qint16 db, qint16 stm, const QString& value) {
  // Starts from the plain title, whose field 01/03 appears as SA.AMT in the expected texts, and
  // adds one condition on it with the value in both value slots.
  PtnData ptn = noJoinsNoConditions(db);
  ptn.CndTbl.append(fieldCondition("01", "03", stm, value, value));
  TestCatalogue catalogue(db);
  return ModCrtSQL::crtSelectSQL(SqlSource{ptn, Db::Dialect(db), 0, catalogue});
}

TEST(ModCrtSQL, NumberConditionValuesThatAreNoNumberAreRefused) {
  for (const qint16 db : {0, 1}) {
    // Every text here must fail with ErrTypeMismatch: letters, a thousands separator, an empty
    // value, two dots, a double sign, an exponent, a leading blank, a bare sign, SQL text and
    // full-width digits.
    for (const char* value : {"12a", "1,000", "", "1.2.3", "--1", "1e5", " 12", "-", "1 OR 1=1", "１２"}) {
      for (const qint16 stm : {StmEqual, StmRange, StmGreaterEqual}) {
        try {
          numberCondition(db, stm, QString::fromUtf8(value));
          // Reached only when no error was thrown.
          ADD_FAILURE() << "accepted " << value;
        } catch (const Vb::VbError& e) {
          EXPECT_EQ(e.number(), Vb::ErrTypeMismatch) << value;
        }
      }
    }
  }
}

TEST(ModCrtSQL, NullTestsOnANumberFieldNeedNoValue) {
  // IS NULL and IS NOT NULL accept an empty value on a number field.
  EXPECT_EQ(numberCondition(0, StmIsNull, ""),
            expand("SELECT {SA.ID},{SA.NOTE} FROM {SA} WHERE ({SA.AMT} IS NULL)", 0));
  EXPECT_EQ(numberCondition(1, StmIsNotNull, ""),
            expand("SELECT {SA.ID},{SA.NOTE} FROM {SA} WHERE ({SA.AMT} IS NOT NULL)", 1));
  // LIKE on a number field takes its value as text: the apostrophe is doubled, and SQL Server adds
  // the collation.
  EXPECT_EQ(numberCondition(1, StmLike, "1'0"),
            expand("SELECT {SA.ID},{SA.NOTE} FROM {SA} WHERE ({SA.AMT} LIKE '1''0' COLLATE Japanese_BIN)", 1));
}

TEST(ModCrtSQL, CraftedCalculationTextsAreRefusedWherevertheyStand) {
  // Each text must be refused both as a selected calculated field and when it is reached only
  // through a condition. The texts are a subquery, a statement separator, two kinds of comment,
  // quoted text, blanks between terms, an unbalanced bracket, a function call and 10,000 nested
  // brackets.
  const QStringList crafted = {
      u"1,(SELECT UI_PASSWORD FROM USERINFO_TBL)"_s,
      u"V1;DELETE FROM PTN_TBL"_s,
      u"V1--"_s,
      u"V1/*x*/"_s,
      u"V1+'a'"_s,
      u"V1 + V2"_s,
      u"V1)"_s,
      u"nvl(V1,0)"_s,
      QString(10000, u'(') + u"V1/V1"_s + QString(10000, u')'),
  };
  for (const qint16 db : {0, 1}) {
    for (const QString& text : crafted) {
      // Each check uses its own catalogue and requires ErrInvalidCall specifically.
      const auto refused = [&](const PtnData& ptn) {
        TestCatalogue catalogue(db);
        try {
          ModCrtSQL::crtSelectSQL(SqlSource{ptn, Db::Dialect(db), 0, catalogue});
          ADD_FAILURE() << "accepted " << text.left(40).toStdString();
        } catch (const Vb::VbError& e) {
          EXPECT_EQ(e.number(), Vb::ErrInvalidCall) << text.left(40).toStdString();
        }
      };
      PtnData asField = noJoinsNoConditions(db);
      asField.SelFldTbl.append(calcField(3, text));
      refused(asField);

      PtnData asCondition = noJoinsNoConditions(db);
      SelFldRec hidden = calcField(3, text);
      asCondition.CndTbl.append(calcCondition(3, StmIsNull, ""));
      asCondition.SelFldTbl.append(hidden);
      TestCatalogue catalogue(db);
      // The count statement selects no fields, so here the text can reach the SQL only through the
      // condition; any VbError is accepted.
      EXPECT_THROW(ModCrtSQL::crtCountSQL(SqlSource{asCondition, Db::Dialect(db), 0, catalogue}), Vb::VbError)
          << text.left(40).toStdString();
    }
  }
}

TEST(ModCrtSQL, ReferencesToMissingFieldsAreErrors) {
  PtnData unknownOperand = noJoinsNoConditions(0);
  // V99 names no field of the title.
  unknownOperand.SelFldTbl.append(calcField(3, "V1+V99"));
  PtnData vanishedCalcField = noJoinsNoConditions(0);
  // The condition points at calculated field 42, which SelFldTbl lacks.
  vanishedCalcField.CndTbl.append(calcCondition(42, StmIsNull, ""));
  for (const PtnData* ptn : {&unknownOperand, &vanishedCalcField}) {
    TestCatalogue catalogue(0);
    try {
      ModCrtSQL::crtSelectSQL(SqlSource{*ptn, Db::Dialect::Oracle, 0, catalogue});
      ADD_FAILURE();
    } catch (const Vb::VbError& e) {
      // Both missing references surface as ErrSubscript from the full statement.
      EXPECT_EQ(e.number(), Vb::ErrSubscript);
    }
  }
}

TEST(ModCrtSQL, MoreThan500DistinctTablesAreAnError) {
  PtnData ptn;
  // Each join brings two new tables, S and T, so 251 joins reach 502 distinct tables, past the
  // limit of 500.
  for (int i = 0; i < 251; ++i) {
    const QString source = QStringLiteral("S%1").arg(i);
    const QString target = QStringLiteral("T%1").arg(i);
    ptn.JoinTbl.append(TitleRecords::join(source, source, QString(), target, target, QString(), JoinInner));
  }
  TestCatalogue catalogue(0);
  EXPECT_THROW(ModCrtSQL::getFromList(SqlSource{ptn, Db::Dialect::Oracle, 0, catalogue}), Vb::VbError);
  ptn.JoinTbl.removeAt(251);
  EXPECT_NO_THROW(ModCrtSQL::getFromList(SqlSource{ptn, Db::Dialect::Oracle, 0, catalogue}));
}

TEST(ModCrtSQL, NamesDoubleEmbeddedQuotesAndBrackets) {
  // Oracle splits at the first dot only, so O.T.X becomes two quoted parts; embedded double quotes
  // are doubled.
  EXPECT_EQ(ModCrtSQL::quoteTblName("OWN.TAB", Db::Dialect::Oracle), "\"OWN\".\"TAB\"");
  EXPECT_EQ(ModCrtSQL::quoteTblName("TAB", Db::Dialect::Oracle), "\"TAB\"");
  EXPECT_EQ(ModCrtSQL::quoteTblName("O.T.X", Db::Dialect::Oracle), "\"O\".\"T.X\"");
  EXPECT_EQ(ModCrtSQL::quoteColumn("O\"W.T\"B", "C\"1", Db::Dialect::Oracle), "\"O\"\"W\".\"T\"\"B\".\"C\"\"1\"");
  // SQL Server brackets each dot-separated part and doubles a closing bracket inside a name.
  EXPECT_EQ(ModCrtSQL::quoteTblName("db.dbo.T", Db::Dialect::SqlServer), "[db].[dbo].[T]");
  EXPECT_EQ(ModCrtSQL::quoteColumn("d]b.dbo.T", "C]1", Db::Dialect::SqlServer), "[d]]b].[dbo].[T].[C]]1]");
}

TEST(ModCrtSQL, EachConditionOnACatalogueFieldLooksItUpOnce) {
  PtnData ptn = noJoinsNoConditions(0);
  // The first condition's AND connective joins it to the second.
  ptn.CndTbl.append(fieldCondition("01", "03", StmEqual, "1", "", StmChgAnd));
  // 09/99 is unknown to the catalogue, so its column is written as two empty quoted names instead
  // of raising an error.
  ptn.CndTbl.append(fieldCondition("09", "99", StmIsNull, ""));
  TestCatalogue catalogue(0);
  EXPECT_EQ(ModCrtSQL::getCndWhere(SqlSource{ptn, Db::Dialect::Oracle, 0, catalogue}), expand(" {SA.AMT} = 1 AND  \"\".\"\" IS NULL", 0));
  // One lookup per condition: two conditions give two lookups.
  EXPECT_EQ(catalogue.lookups, 2);
  EXPECT_EQ(ModCrtSQL::getKFieldName(catalogue, "02", "02"), "得意先名");
  // An unknown field gives an empty name.
  EXPECT_EQ(ModCrtSQL::getKFieldName(catalogue, "02", "09"), "");
}

TEST(ModCrtSQL, CatalogueStatementsQuoteTheNumbers) {
  // The apostrophe in the table number is doubled inside the quoted literal.
  EXPECT_EQ(KFieldCatalogue::getKFieldStatement("0'1", "02", Db::Dialect::Oracle),
            "SELECT K_TBL, K_FIELD, K_TYPE FROM KFIELD_TBL WHERE K_NO = '0''1' AND K_NOSQ = '02'");
  EXPECT_EQ(KFieldCatalogue::getKFieldNameStatement("01", "02", Db::Dialect::SqlServer),
            "SELECT K_NMME FROM KFIELD_TBL WHERE K_NO = '01' AND K_NOSQ = '02'");
}

}  // namespace ModCrtSQLTest
