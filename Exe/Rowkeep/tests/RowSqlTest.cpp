/*
 * Checks the RowSql statement builders against exact SQL text. A parameterized table drives
 * fieldValue, which turns a typed value into the expression for its field type, dialect and mode;
 * other tests cover date-time casts to a column's type, refusal of values and defaults that would
 * carry SQL, and the insert, update and auto-number statements. The remaining tests cover when an
 * update writes a column, the next auto number, and checkInput's required and reference checks.
 */
#include "Platform/Vb/VbError.h"
#include "Rowkeep/RowSql.h"

#include <gtest/gtest.h>

namespace {

using Db::Dialect;
using RowSql::ChangeMode;
using RowSql::NewMode;

constexpr auto Ora = Dialect::Oracle;
constexpr auto Sql = Dialect::SqlServer;

// One row of the fieldValue table. Rows may end after expected; the fields that follow have
// defaults, and a longer row fills them in declaration order, so {..., "0", 0, 1} sets def "0",
// defType 0 and defApply 1.
struct ValueCase {
  const char* what;
  const char* type;
  Dialect dialect;
  // Holds NewMode, ChangeMode or ViewMode.
  qint16 mode;
  const char* value;
  // The exact text fieldValue must return; the view-mode row expects an empty string.
  const char* expected;
  // Maintenance settings of the field.
  qint16 autoNum = 0;
  // With 1 the value comes from the context's operator value, not the typed one: "typed" becomes
  // 'T001', or null when no operator value is given.
  qint16 tnt = 0;
  const char* def = "";
  // In the rows, 0 writes the default as the field's type writes a value (quoted text, to_date for
  // a date-time), while 1 writes it as it stands, such as sysdate.
  qint16 defType = 0;
  // In the rows, 1 fills an empty field in new mode but not in change mode, 2 fills it in change
  // mode, and 3 fills it in new mode.
  qint16 defApply = 0;
  const char* operatorValue = "";
  // 0 hides the field: a hidden numbered field takes the generated number even though 77 was
  // typed.
  qint16 dsp = 1;
};

// Date-times are written as their digits: 2024/03/05 07:08:09 becomes 20240305070809 under
// 'YYYYMMDDHH24MISS', and a date alone gets 000000 as its time. Type "22" keeps only the year and
// month, so 2024/03/05 gives '202403'.
const ValueCase valueCases[] = {
    {"text apostrophe doubled", "10", Ora, NewMode, "O'Neil", "'O''Neil'"},
    {"text blanks kept", "11", Sql, ChangeMode, "  a ", "'  a '"},
    {"empty text without default is null", "12", Ora, NewMode, "", "null"},
    {"number as typed", "00", Ora, NewMode, "-12.5", "-12.5"},
    {"empty number default new", "00", Sql, NewMode, "", "0", 0, 0, "0", 0, 1},
    {"empty number default not on change", "00", Sql, ChangeMode, "", "null", 0, 0, "0", 0, 1},
    {"change-only default on change", "10", Ora, ChangeMode, "", "'x'", 0, 0, "x", 0, 2},
    {"text sql default", "10", Ora, NewMode, "", "sysdate", 0, 0, "sysdate", 1, 3},
    {"text fixed default quoted", "10", Ora, NewMode, "", "'sysdate'", 0, 0, "sysdate", 0, 3},
    {"sql server default expression", "21", Sql, NewMode, "", "GETDATE()", 0, 0, "GETDATE()", 1, 1},
    {"today as yyyymmdd oracle", "20", Ora, NewMode, "", "TO_CHAR(SYSDATE,'YYYYMMDD')", 0, 0,
     "TO_CHAR(SYSDATE,'YYYYMMDD')", 1, 1},
    {"today as yyyymmdd sql server", "20", Sql, NewMode, "", "CONVERT(varchar(8),GETDATE(),112)", 0, 0,
     "CONVERT(varchar(8),GETDATE(),112)", 1, 1},
    {"date-time fixed default oracle", "21", Ora, NewMode, "", "to_date(20240101, 'YYYYMMDD')", 0, 0, "20240101", 0, 1},
    {"date-time fixed default sql server", "21", Sql, NewMode, "", "CONVERT(varchar(8),20240101,112)", 0, 0, "20240101",
     0, 1},
    {"date-time oracle", "21", Ora, ChangeMode, "2024/03/05 07:08:09", "to_date(20240305070809, 'YYYYMMDDHH24MISS')"},
    {"date-time sql server", "21", Sql, ChangeMode, "2024/03/05 07:08:09",
     "CONVERT(char(20),CAST('2024/03/05 07:08:09' as datetime),120)"},
    {"date-time as read on sql server", "21", Sql, ChangeMode, "2024-03-05 07:08:09",
     "CONVERT(char(20),CAST('2024-03-05 07:08:09' as datetime),120)"},
    {"date alone at midnight", "21", Ora, NewMode, "2004/05/06", "to_date(20040506000000, 'YYYYMMDDHH24MISS')"},
    {"date digits", "20", Sql, NewMode, "2024/03/05", "'20240305'"},
    {"year-month from a full date", "22", Ora, NewMode, "2024/03/05", "'202403'"},
    {"year-month as listed", "22", Sql, ChangeMode, "2024/03", "'202403'"},
    {"operator number", "00", Ora, ChangeMode, "99", "42", 0, 1, "", 0, 0, "42"},
    {"operator text beats typed", "10", Sql, NewMode, "typed", "'T001'", 0, 1, "", 0, 0, "T001"},
    {"operator non-number in number field", "00", Ora, NewMode, "", "'A1'", 0, 1, "", 0, 0, "A1"},
    {"no operator value is null", "10", Ora, NewMode, "typed", "null", 0, 1},
    {"numbered when empty", "00", Ora, NewMode, "", "1001", 1},
    {"numbered when hidden", "10", Sql, NewMode, "77", "1001", 1, 0, "", 0, 0, "", 0},
    {"typed number kept", "00", Sql, NewMode, "5", "5", 1},
    {"numbered text on change quoted", "10", Ora, ChangeMode, "77", "'77'", 1, 0, "", 0, 0, "", 0},
    {"view mode writes no default", "10", Ora, RowSql::ViewMode, "", "", 0, 0, "x", 0, 3},
};

// Empty fixture; it only carries the ValueCase parameter.
class FieldValue : public testing::TestWithParam<ValueCase> {};

TEST_P(FieldValue, WritesTheExpressionOfItsTypeAndDialect) {
  const ValueCase& c = GetParam();
  FieldDefRec def;
  def.K_TYPE = QString::fromLatin1(c.type);
  FieldMntRec mnt;
  mnt.K_DSP = c.dsp;
  // Every row describes an editable field.
  mnt.K_EDT_OK = 1;
  mnt.K_AUTONUM = c.autoNum;
  mnt.K_TNT = c.tnt;
  mnt.K_DEFAULT = QString::fromLatin1(c.def);
  mnt.K_DEFTYPE = c.defType;
  mnt.K_DEFAPLID = c.defApply;
  const RowSql::ValueContext context{c.dialect, c.mode, QString::fromLatin1(c.operatorValue)};
  // The column type is passed empty. The generator returns "1001", so every row that expects a
  // generated number expects 1001.
  EXPECT_EQ(RowSql::fieldValue(def, mnt, QString::fromUtf8(c.value), QString(), context, [] { return QStringLiteral("1001"); }),
            QString::fromUtf8(c.expected));
}

// Names each case after its description, since test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FieldValue, testing::ValuesIn(valueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             // The cast to unsigned char keeps std::isalnum defined for bytes
                             // above 127.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// On SQL Server a date-and-time value is cast to its column's own type; Oracle's statement does not depend on it.
TEST(FieldValue, ADateTimeIsCastToItsColumnsType) {
  // The column type is matched regardless of case, and a precision such as (3) does not change the
  // cast.
  const struct {
    Dialect dialect;
    const char* columnType;
    const char* expected;
  } cases[] = {
      // A DATE column keeps the time a file made before holds there, which a cast to date would drop.
      {Sql, "date", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime2),120)"},
      {Sql, "DATE", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime2),120)"},
      {Sql, "smalldatetime", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as smalldatetime),120)"},
      {Sql, "DATETIME2(3)", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime2),120)"},
      {Sql, "datetime", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime),120)"},
      // A column of no date type, or one whose type is not known, takes datetime as before.
      {Sql, "varchar(20)", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime),120)"},
      {Sql, "", "CONVERT(char(20),CAST('1700/01/01 00:00:00' as datetime),120)"},
      {Ora, "DATE", "to_date(17000101000000, 'YYYYMMDDHH24MISS')"},
  };
  FieldDefRec def;
  def.K_TYPE = QStringLiteral("21");
  // A default FieldMntRec and an empty generator: no row here takes a default or a number.
  const FieldMntRec mnt;
  for (const auto& c : cases) {
    const RowSql::ValueContext context{c.dialect, ChangeMode, QString()};
    EXPECT_EQ(RowSql::fieldValue(def, mnt, QStringLiteral("1700/01/01 00:00:00"), QString::fromLatin1(c.columnType),
                                 context, {}),
              QString::fromLatin1(c.expected));
  }
}

// Values and defaults that would carry SQL of their own are refused instead of written.
TEST(FieldValueRefuses, TextsThatAreNotTheirTypesValue) {
  // Each case has either a typed value or a default that is not its type's value, including SQL
  // operators or a subquery.
  const struct {
    const char* type;
    Dialect dialect;
    const char* value;
    const char* def;
    qint16 defType;
  } cases[] = {
      {"00", Ora, "1 or 1=1", "", 0},
      {"00", Ora, "", "1); delete from USERINFO_TBL --", 0},
      {"10", Sql, "", "(select UI_PASSWORD from USERINFO_TBL)", 1},
      {"21", Sql, "2024/01/01' as datetime),120); delete from X --", "", 0},
      {"21", Ora, "", "sysdate - 1", 0},
      {"20", Sql, "", "SYSDATE", 1},
  };
  for (const auto& c : cases) {
    FieldDefRec def;
    def.K_TYPE = QString::fromLatin1(c.type);
    FieldMntRec mnt;
    mnt.K_DSP = 1;
    mnt.K_DEFAULT = QString::fromLatin1(c.def);
    mnt.K_DEFTYPE = c.defType;
    // 3 lets the default apply in new mode, so a case with an empty value writes its default.
    mnt.K_DEFAPLID = 3;
    // defaultRefused is expected to report exactly the cases with an empty value, whose offending
    // text is the default.
    const RowSql::ValueContext context{c.dialect, NewMode, QString()};
    // A refused default is known before the save, so that the form can name its field.
    EXPECT_EQ(RowSql::defaultRefused(def, mnt, QString::fromLatin1(c.value), QString(), context).has_value(), c.value[0] == '\0')
        << c.def;
    // fieldValue must throw Vb::VbError with ErrTypeMismatch; returning any text fails the test.
    try {
      RowSql::fieldValue(def, mnt, QString::fromLatin1(c.value), QString(), context, {});
      ADD_FAILURE() << "accepted " << c.value << c.def;
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrTypeMismatch);
    }
  }
}

// A default whose value the field's column refuses would refuse every new row in the server's words: the save names
// the field instead.
TEST(FieldValueRefuses, ADefaultItsColumnDoesNotTake) {
  // With K_KETA "0000300", the table refuses 1000 and abcd but passes 999 and abc; 17000101 is
  // refused for a datetime column on SQL Server, whose datetime cannot hold the year 1700.
  const struct {
    const char* type;
    const char* keta;
    const char* def;
    qint16 defType;
    Dialect dialect;
    const char* columnType;
    bool refused;
  } cases[] = {
      {"00", "0001000", "'1e2'", 1, Sql, "", true},
      {"00", "0001000", "'1e2'", 1, Ora, "", false},
      // A fixed default is written as the field's type writes it: a number as it stands, a text quoted.
      {"00", "0000300", "1000", 0, Ora, "", true},
      {"00", "0000300", "999", 0, Sql, "", false},
      {"10", "0000300", "abcd", 0, Sql, "", true},
      {"10", "0000300", "abc", 0, Ora, "", false},
      {"21", "0000000", "17000101", 0, Sql, "", true},
      {"21", "0000000", "17000101", 0, Ora, "", false},
      // The column's own type holds where the database gives it: a DATETIME2 keeps the year 1700.
      {"21", "0000000", "17000101", 0, Sql, "DATETIME2(0)", false},
      {"21", "0000000", "17000101", 0, Sql, "datetime", true},
  };
  for (const auto& c : cases) {
    FieldDefRec def;
    def.K_TYPE = QString::fromLatin1(c.type);
    def.K_KETA = QString::fromLatin1(c.keta);
    FieldMntRec mnt;
    mnt.K_DSP = 1;
    mnt.K_DEFAULT = QString::fromLatin1(c.def);
    mnt.K_DEFTYPE = c.defType;
    mnt.K_DEFAPLID = 3;
    const RowSql::ValueContext context{c.dialect, NewMode, QString()};
    // The value is empty, so the default is what would be written; the column type decides the SQL
    // Server date-time cases.
    EXPECT_EQ(RowSql::defaultRefused(def, mnt, QString(), QString::fromLatin1(c.columnType), context).has_value(),
              c.refused)
        << c.type << " " << c.def << (c.dialect == Ora ? " Oracle" : " SQL Server");
  }
}

TEST(RowStatements, InsertAndUpdateOfTheWholeRow) {
  // Names arrive already quoted for their dialect and are used as given; columns and values are
  // joined with ", " in the order passed.
  EXPECT_EQ(RowSql::insertSql(QStringLiteral("\"ROMO\".\"T\""),
                              {QStringLiteral("\"K\""), QStringLiteral("\"A\""), QStringLiteral("\"B\"")},
                              {QStringLiteral("'k'"), QStringLiteral("1"), QStringLiteral("null")}),
            QStringLiteral("insert into \"ROMO\".\"T\" (\"K\", \"A\", \"B\") values ('k', 1, null)"));
  EXPECT_EQ(RowSql::updateSql(QStringLiteral("[db].[dbo].[T]"),
                              {QStringLiteral("[A] = 1"), QStringLiteral("[B] = null")}, QStringLiteral("[K] = 'k'")),
            QStringLiteral("update [db].[dbo].[T] set [A] = 1, [B] = null where [K] = 'k'"));
  // The largest number is wrapped in nvl or ISNULL so an empty table yields 0, and the column is
  // converted to a number first, since its values may be held as text.
  EXPECT_EQ(RowSql::autoNumberSql(QStringLiteral("\"ROMO\".\"T\""), QStringLiteral("\"N\""), Ora),
            QStringLiteral("select nvl(max(to_number(\"N\")), 0) MAX_VALUE from \"ROMO\".\"T\""));
  EXPECT_EQ(RowSql::autoNumberSql(QStringLiteral("[db].[dbo].[T]"), QStringLiteral("[N]"), Sql),
            QStringLiteral("select ISNULL(max(CAST([N] AS decimal)), 0) MAX_VALUE from [db].[dbo].[T]"));
}

// updateWrites takes the field, its settings, the current value, the value as read, a number and
// the context, and says whether the update sets the column.
TEST(RowStatements, UpdateKeepsWhatTheUserCannotOrDidNotChange) {
  FieldDefRec text;
  text.K_TYPE = QStringLiteral("10");
  FieldMntRec plain;
  FieldMntRec operatorField;
  operatorField.K_TNT = 1;
  FieldDefRec stamp;
  stamp.K_TYPE = QStringLiteral("21");
  const RowSql::ValueContext none{Sql, ChangeMode, QString()};
  // Supplies an operator value; none supplies none.
  const RowSql::ValueContext given{Sql, ChangeMode, QStringLiteral("T9")};
  EXPECT_TRUE(RowSql::updateWrites(text, plain, QStringLiteral("a"), QStringLiteral("b"), 2, none));
  // A value left as it was read is not written again; an empty one still takes its default.
  EXPECT_FALSE(RowSql::updateWrites(text, plain, QStringLiteral("a"), QStringLiteral("a"), 2, none));
  EXPECT_TRUE(RowSql::updateWrites(text, plain, QString(), QString(), 2, none));
  EXPECT_TRUE(RowSql::updateWrites(text, operatorField, QStringLiteral("T9"), QStringLiteral("T9"), 2, given));
  // With 1 as the fifth argument even a changed value is kept out of the update, where 2 lets it
  // in.
  EXPECT_FALSE(RowSql::updateWrites(text, plain, QStringLiteral("a"), QStringLiteral("b"), 1, none));
  // An operator field without an operator value is not written, even though it was emptied.
  EXPECT_FALSE(RowSql::updateWrites(text, operatorField, QString(), QStringLiteral("T1"), 2, none));
  EXPECT_TRUE(RowSql::updateWrites(text, operatorField, QString(), QStringLiteral("T1"), 2, given));
  // A date-time read as "yyyy-mm-dd hh:nn:ss" and left alone keeps the fractions it has in the table.
  EXPECT_FALSE(RowSql::updateWrites(stamp, plain, QStringLiteral("2024-03-05 07:08:09"),
                                    QStringLiteral("2024-03-05 07:08:09"), 2, none));
  // A date-time typed in the slash form one second later differs from the value read and is
  // written.
  EXPECT_TRUE(RowSql::updateWrites(stamp, plain, QStringLiteral("2024/03/05 07:08:10"),
                                   QStringLiteral("2024-03-05 07:08:09"), 2, none));
  EXPECT_TRUE(RowSql::updateWrites(stamp, plain, QString(), QStringLiteral("2024-03-05 07:08:09"), 2, none));
}

// A missing largest value counts as 0. "0000300" lets 998 become 999 but gives nullopt for 999 and
// for 12.5, while "0000400" lets 12.5 become 13.5; a string largest value is read as its number.
TEST(NextNumber, LargestPlusOneWithinTheIntegerDigits) {
  const struct {
    QVariant largest;
    const char* keta;
    std::optional<QString> next;
  } cases[] = {
      {QVariant(0), "0000800", QStringLiteral("1")},
      {QVariant(), "0000800", QStringLiteral("1")},
      {QVariant(10), "0000800", QStringLiteral("11")},
      {QVariant(998), "0000300", QStringLiteral("999")},
      {QVariant(999), "0000300", std::nullopt},
      {QVariant(12.5), "0000400", QStringLiteral("13.5")},
      {QVariant(12.5), "0000300", std::nullopt},
      {QVariant(QStringLiteral("99998")), "0000500", QStringLiteral("99999")},
  };
  for (const auto& c : cases) EXPECT_EQ(RowSql::nextNumber(c.largest, QString::fromLatin1(c.keta)), c.next) << c.keta;
}

// Five visible fields: field 2 is a numbered key, field 3 (K_IDS) must hold a value and has the
// default "0" for new rows, and field 4 (K_MREF 2) is a reference.
class CheckInput : public testing::Test {
 protected:
  void SetUp() override {
    defs.resize(5);
    mnts.resize(5);
    for (auto& m : mnts) m.K_DSP = 1;
    defs[2].K_KEY = 1;
    mnts[2].K_AUTONUM = 1;
    mnts[3].K_IDS = 1;
    mnts[3].K_DEFAULT = QStringLiteral("0");
    mnts[3].K_DEFAPLID = 1;
    mnts[4].K_MREF = 2;
  }
  // Visibility follows K_DSP, so changing mnts in a test takes effect; the lookup always fails, so
  // any filled reference is not found in its master.
  RowSql::CheckResult check(const QStringList& values, qint16 mode) {
    return RowSql::checkInput(
        defs, mnts, values, mode, [this](int k) { return mnts[std::size_t(k)].K_DSP == 1; }, [](int) { return false; });
  }
  std::vector<FieldDefRec> defs;
  std::vector<FieldMntRec> mnts;
};

TEST_F(CheckInput, RequiredFieldsAreFilledOrFilledByTheSave) {
  // New mode: the numbered key and the new-row default fill their fields.
  EXPECT_EQ(check({{}, {}, {}, {}, {}}, NewMode).fault, RowSql::CheckFault::None);
  // Change mode: the numbered key must hold a value, and a default for new rows does not fill the field.
  EXPECT_EQ(check({{}, {}, {}, {}, {}}, ChangeMode).field, 2);
  // With the key filled the check moves on: field 2 is reported ahead of field 3, and now field 3
  // is the one reported.
  const RowSql::CheckResult second = check({{}, {}, QStringLiteral("1"), {}, {}}, ChangeMode);
  EXPECT_EQ(second.fault, RowSql::CheckFault::Required);
  EXPECT_EQ(second.field, 3);
  // Blanks are a value.
  EXPECT_EQ(check({{}, {}, QStringLiteral("1"), QStringLiteral(" "), {}}, ChangeMode).fault, RowSql::CheckFault::None);
  // A hidden required field is never reported.
  mnts[3].K_DSP = 0;
  // With K_DSP 0 the visibility callback returns false for field 3.
  EXPECT_EQ(check({{}, {}, QStringLiteral("1"), {}, {}}, ChangeMode).fault, RowSql::CheckFault::None);
}

TEST_F(CheckInput, OnlyAFilledReferenceIsLookedUp) {
  // Field 4 is empty, so the lookup, which always fails, is not consulted.
  EXPECT_EQ(check({{}, {}, QStringLiteral("1"), QStringLiteral("1"), {}}, ChangeMode).fault, RowSql::CheckFault::None);
  // "001" is looked up and not found, so field 4 is reported.
  const RowSql::CheckResult result =
      check({{}, {}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("001")}, ChangeMode);
  EXPECT_EQ(result.fault, RowSql::CheckFault::NotInMaster);
  EXPECT_EQ(result.field, 4);
}

}  // namespace
