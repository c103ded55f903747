/*
 * Tests the master-reference helpers of MstRef in two ways. Some checks are pure: filling a
 * field's reference query with literals, scanning queries and list entries, and the master-search
 * row filter. Others run against the demo sales table in both dialects. The MasterRefs fixture
 * opens that table, loads its field catalogue and gives each test a field-value list plus a null
 * control per field. openFieldCtl fills a field's control with its master's rows. refreshAfter
 * drives lfSetMstRefField and records, by field index, every list it refills. Tests rewrite K_MREF
 * and K_MREF_SQL before these calls, so each one builds its own chain of dependent fields.
 */
#include "Rowkeep/MstRef.h"

#include "Platform/Db/OraDatabase.h"
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/tests/RowkeepFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Db::Dialect;

// A row form of fields A (text), B (text), N (number), D (date), X (an unknown type code), as index 2 to 6.
void setFiveFields(RowkeepValues& values) {
  // Both tables get seven slots so that indexes 0 and 1 exist unused and the five fields sit at 2
  // to 6, the same indexing the form's tables use; lfMakeMstRefSQL may read either table at a
  // field's index.
  values.FieldDefTbl.resize(7);
  values.FieldMntTbl.resize(7);
  const char* const names[] = {"A", "B", "N", "D", "X"};
  // Each type code pairs with the name at the same position, so placeholder [N] resolves through
  // type "00" and [X] through "99".
  const char* const types[] = {"10", "12", "00", "20", "99"};
  for (int i = 0; i < 5; ++i) {
    values.FieldDefTbl[std::size_t(i + 2)].K_FIELD = QString::fromLatin1(names[i]);
    values.FieldDefTbl[std::size_t(i + 2)].K_TYPE = QString::fromLatin1(types[i]);
  }
}

TEST(MstRefSql, PlaceholdersBecomeLiteralsInOnePass) {
  struct Case {
    const char* query;
    QStringList fieldValues;  // index 2 to 6: A, B, N, D, X
    const char* expected;
  };
  // Five empty values: with every field empty, each placeholder that names a field becomes null,
  // as the second case shows.
  const QStringList empty{{}, {}, {}, {}, {}};
  const Case cases[] = {
      {"select C, N from M", empty, "select C, N from M"},
      {"select C, N from M where P = [A]", empty, "select C, N from M where P = null"},
      {"select C, N from M where P = [A] and Q = [A]", {"ab", {}, {}, {}, {}},
       "select C, N from M where P = 'ab' and Q = 'ab'"},
      {"select C, N from M where P = [B]", {{}, "Tom's", {}, {}, {}}, "select C, N from M where P = 'Tom''s'"},
      {"select C, N from M where P = [N]", {{}, {}, "12.50", {}, {}}, "select C, N from M where P = 12.5"},
      // A number field's text that is no number reaches the query as null, never as SQL.
      {"select C, N from M where P = [N]", {{}, {}, "1 or 1=1", {}, {}}, "select C, N from M where P = null"},
      {"select C, N from M where P = [D]", {{}, {}, {}, "2024/06/01", {}}, "select C, N from M where P = '2024/06/01'"},
      // A type without a literal keeps its placeholder while it holds a value.
      {"select C, N from M where P = [X]", {{}, {}, {}, {}, "v"}, "select C, N from M where P = [X]"},
      {"select C, N from M where P = [X]", empty, "select C, N from M where P = null"},
      // Names are exact; bracketed text naming no field stays, as does a "[" without "]".
      {"select C, N from [dbo].[M] where [a] = [A]", {"x", {}, {}, {}, {}},
       "select C, N from [dbo].[M] where [a] = 'x'"},
      {"select C, N from M where P like '[A]%' and Q = '[", {"x", {}, {}, {}, {}},
       "select C, N from M where P like ''x'%' and Q = '["},
      {"select C, N from M where P = [[A]]", {"x", {}, {}, {}, {}}, "select C, N from M where P = ['x']"},
      // A typed value is never scanned again: another field's value cannot close its literal.
      {"select C, N from M where P = [A]", {"x[B]", " or 1=1 --", {}, {}, {}},
       "select C, N from M where P = 'x[B]'"},
      {"select C, N from M where P = [A] and Q = [B]", {"[B]", "'; delete from M --", {}, {}, {}},
       "select C, N from M where P = '[B]' and Q = '''; delete from M --'"},
  };
  RowkeepValues values;
  setFiveFields(values);
  for (const Case& c : cases) {
    // Two leading empty entries shift the case's values to indexes 2 to 6 so they line up with
    // FieldDefTbl.
    const QStringList fieldValues = QStringList{{}, {}} + c.fieldValues;
    EXPECT_EQ(MstRef::lfMakeMstRefSQL(values, fieldValues, QString::fromUtf8(c.query)), QString::fromUtf8(c.expected))
        << c.query;
  }
}

TEST(MstRefSql, ScannersFindPlaceholdersAndCodes) {
  struct Check {
    const char* query;
    const char* field;
    bool refers;
  };
  // A name matches only exactly and whole: "a" misses [A], [AB] misses A, and a quoted "[" opens
  // text that hides the later [A].
  const Check checks[] = {
      {"select C, N from M where P = [A]", "A", true},   {"select C, N from M where P = [A]", "a", false},
      {"select C, N from [M] where P = [A]", "A", true}, {"select C, N from M where P = '[' and Q = [A]", "A", false},
      {"select C, N from M", "A", false},                {"select C, N from M where P = [AB]", "A", false},
  };
  for (const Check& c : checks) {
    EXPECT_EQ(MstRef::lfChkSQLField(QString::fromUtf8(c.query), QString::fromUtf8(c.field)), c.refers) << c.query;
  }

  QString name = QStringLiteral("kept");
  qint32 end = -1;
  // Scanning from position 4 of "a [b] [cd]" skips "]" and finds "[cd]"; end is 10, one past the
  // closing bracket at 9.
  EXPECT_TRUE(MstRef::lfGetFieldStr(QStringLiteral("a [b] [cd]"), 4, name, end));
  EXPECT_EQ(name, QStringLiteral("cd"));
  EXPECT_EQ(end, 10);
  name = QStringLiteral("kept");
  // With no closing bracket the call fails and leaves name as it was; end still reads 10, the
  // value the first call left.
  EXPECT_FALSE(MstRef::lfGetFieldStr(QStringLiteral("a [b] [cd"), 4, name, end));
  EXPECT_EQ(name, QStringLiteral("kept"));
  EXPECT_EQ(end, 10);

  // The code is the text before the first separator: "A:B:C" gives "A", an entry without one is
  // its own code, and an entry that starts with it gives an empty code.
  const std::pair<const char*, const char*> codes[] = {{"C001:東都商事", "C001"}, {"A:B:C", "A"}, {"ABC", "ABC"},
                                                       {":名前", ""},             {"", ""}};
  for (const auto& [entry, code] : codes) {
    EXPECT_EQ(MstRef::lfGetComboCode(QString::fromUtf8(entry), QStringLiteral(":")), QString::fromUtf8(code)) << entry;
  }
  // The leading empty entry stands for an optional list's blank choice; a code matches only a
  // whole code, so "T00" finds nothing, and an empty code never matches the blank entry.
  const QStringList entries{QString(), QStringLiteral("T001:山田"), QStringLiteral("T002:鈴木")};
  EXPECT_EQ(MstRef::entryOfCode(entries, QStringLiteral("T002")), 2);
  EXPECT_EQ(MstRef::entryOfCode(entries, QStringLiteral("T00")), -1);
  EXPECT_EQ(MstRef::entryOfCode(entries, QString()), -1);
}

TEST(MstRefFilter, MasterSearchPassesTheRightRows) {
  struct Case {
    const char* type;
    QVariant code;
    const char* name;
    MstRef::SearchInputs inputs;
    bool passes;
  };
  // Turns the UTF-8 literals of the cases into QStrings for the search inputs.
  const auto s = [](const char* t) { return QString::fromUtf8(t); };
  // Among the number cases, a null code passes a lower bound of "0", and bounds of blanks only
  // impose no code test.
  const Case cases[] = {
      // Number codes compare as numbers, both ends of a range included; one bound alone is equality.
      {"00", 10, "x", {s("2"), s("10"), {}}, true},
      {"00", 11, "x", {s("2"), s("10"), {}}, false},
      {"00", 2, "x", {s("2"), s("10"), {}}, true},
      {"00", 1, "x", {s("2"), s("10"), {}}, false},
      {"00", 10, "x", {s("10"), {}, {}}, true},
      {"00", 100, "x", {s("10"), {}, {}}, false},
      {"00", 7, "x", {{}, s("7"), {}}, true},
      {"00", 6, "x", {{}, s("7"), {}}, false},
      {"00", QVariant(), "x", {s("0"), {}, {}}, true},
      {"00", 5, "x", {s(" "), s("  "), {}}, true},
      // Text codes compare as texts, case included.
      {"10", s("P0000002"), "x", {s("P0000002"), s("P0000004"), {}}, true},
      {"10", s("P0000005"), "x", {s("P0000002"), s("P0000004"), {}}, false},
      {"11", s("10"), "x", {s("2"), s("9"), {}}, false},
      {"12", s("p0000002"), "x", {s("P0000002"), {}, {}}, false},
      {"10", s("P0000002"), "x", {{}, s("P0000002"), {}}, true},
      {"10", s("P0000002"), "x", {s("P0000002 "), {}, {}}, false},
      // Part of the name, exactly; blanks are part of it too.
      {"10", s("A"), "業務用コーヒー豆 1kg", {{}, {}, s("コーヒー")}, true},
      {"10", s("A"), "業務用コーヒー豆 1kg", {{}, {}, s("紅茶")}, false},
      {"10", s("A"), "ボールペン 10本", {{}, {}, s(" ")}, true},
      {"10", s("A"), "オフィスチェア", {{}, {}, s(" ")}, false},
      {"10", s("A"), "Tom's", {{}, {}, s("tom")}, false},
      {"10", s("A"), nullptr, {{}, {}, s("a")}, false},
      // Date codes have no code test.
      {"20", s("20240601"), "x", {s("1"), s("2"), {}}, true},
  };
  for (const Case& c : cases) {
    // A null name is a QString-typed QVariant with no value, like a database null; no name part
    // matches it.
    const QVariant name = c.name ? QVariant(QString::fromUtf8(c.name)) : QVariant(QMetaType(QMetaType::QString));
    EXPECT_EQ(MstRef::masterRowMatches(QString::fromLatin1(c.type), c.code, name, c.inputs), c.passes)
        << c.type << " " << c.code.toString().toStdString() << " " << c.inputs.from.toStdString() << "~"
        << c.inputs.to.toStdString() << " '" << c.inputs.name.toStdString() << "'";
  }
}

// The sales table of the demo (fields SALES_NO 2 ... SHIP_YMD 13): CUST_CD (5) is a drop-down list of the
// customers, PROD_CD (6) a search field of the products.
class MasterRefs : public testing::TestWithParam<Dialect> {
 protected:
  // Indexes into the form's tables for the sales table's fields, as the catalogue loads them.
  enum Field { SalesYm = 4, CustCd = 5, ProdCd = 6, TantoCd = 7, Qty = 8, Remarks = 12, ShipYmd = 13 };

  void SetUp() override {
    // SQL Server's table is named with its database and schema prefix, Oracle's by its bare name.
    const QString table =
        GetParam() == Dialect::Oracle ? QStringLiteral("SALES_TBL") : QStringLiteral("ROMODB.dbo.SALES_TBL");
    fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table);
    // The sales table loads twelve fields, at indexes 2 to 13, hence the 14-slot value list and
    // control table below.
    ASSERT_EQ(FieldCatalogue::load(values, 13), 12);
    fieldValues = QStringList(14, QString());
    // Every control starts null; only openFieldCtl or a refresh fills one, and a test later relies
    // on an unopened one staying null.
    values.FieldCtlTbl.assign(14, nullptr);
  }

  FieldMntRec& mnt(int i) { return values.FieldMntTbl[std::size_t(i)]; }
  QStringList codes(int i) {
    QStringList list;
    // Dereferences the field's control, so this helper may only be called after that field's
    // master was opened.
    const MstRef::MasterRows& rows = *values.FieldCtlTbl[std::size_t(i)];
    for (std::size_t r = 0; r < rows.size(); ++r) list.append(rows.code(r).toString());
    return list;
  }
  int productCount() {
    // Reads the first column of the count query's first row; the refusal test compares it before
    // and after to show nothing was deleted.
    const auto set = RowkeepDb::openReadOnly(values, QStringLiteral("select count(*) from PRODUCT_MST"));
    return set->Fields(0).Value().toInt();
  }
  // Passes false as the layout flag; the callback keeps only the last entries given for a field
  // index.
  bool refreshAfter(int field, bool changed = true) {
    return MstRef::lfSetMstRefField(values, fieldValues, field, changed, false,
                                    [this](int i, const QStringList& entries) { refilled[i] = entries; });
  }

  RowkeepFixture fixture;
  RowkeepValues values;
  QStringList fieldValues;
  std::map<int, QStringList> refilled;
};

TEST_P(MasterRefs, ListsAndSearchFieldsReadTheirMasters) {
  // K_MREF 1 makes a drop-down list and 2 a search field.
  EXPECT_EQ(mnt(CustCd).K_MREF, 1);
  EXPECT_EQ(mnt(ProdCd).K_MREF, 2);
  // A required list has no empty entry; an optional one starts with it.
  const QStringList customers = MstRef::listEntries(values, fieldValues, CustCd);
  // The customer list is required, so its eight entries start at the first customer with no blank
  // entry.
  ASSERT_EQ(customers.size(), 8);
  EXPECT_EQ(customers[0], QStringLiteral("C00001:株式会社 東都商事"));
  EXPECT_EQ(customers[1], QStringLiteral("C00002:Tom's ベーカリー"));
  // Making the person in charge an optional list: its entries join the first and second columns,
  // so T001 shows its department, BUSHO_NM, and the third column is not used.
  mnt(TantoCd).K_MREF = 1;
  mnt(TantoCd).K_MREF_SQL = QStringLiteral("select TANTO_CD, BUSHO_NM, TANTO_NM from TANTO_MST order by TANTO_CD");
  const QStringList persons = MstRef::listEntries(values, fieldValues, TantoCd);
  EXPECT_EQ(persons, (QStringList{QString(), QStringLiteral("T001:営業一課"), QStringLiteral("T002:営業一課"),
                                  QStringLiteral("T003:営業二課"), QStringLiteral("T004:営業二課")}));

  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  const MstRef::MasterRows& products = *values.FieldCtlTbl[ProdCd];
  // The product master keeps code and name, its two columns.
  EXPECT_EQ(products.columnCount(), 2);
  ASSERT_EQ(int(products.size()), 11);
  EXPECT_EQ(products.name(0).toString(), QStringLiteral("業務用コーヒー豆 1kg"));
  EXPECT_TRUE(products.hasCode(QStringLiteral("P0000011")));
  // hasCode compares exactly: a trailing blank or lower case misses the stored code.
  EXPECT_FALSE(products.hasCode(QStringLiteral("P0000011 ")));
  EXPECT_FALSE(products.hasCode(QStringLiteral("p0000011")));

  // An empty master adds nothing and says nothing.
  QStringList none;
  // With the customer empty, [CUST_CD] becomes null, so the query selects no row.
  const QString byCustomer = QStringLiteral("select TANTO_CD, TANTO_NM from TANTO_MST where TANTO_CD = [CUST_CD]");
  EXPECT_FALSE(MstRef::lfMakeListCombo(values, fieldValues, TantoCd, byCustomer, none));
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  EXPECT_TRUE(fixture.events.texts().isEmpty());
}

TEST_P(MasterRefs, TypedValuesStayInsideTheirLiterals) {
  mnt(ProdCd).K_MREF_SQL =
      QStringLiteral("select PROD_CD, PROD_NM from PRODUCT_MST where PROD_NM = [CUST_CD] order by PROD_CD");
  // The customer value itself holds a placeholder; it is put in as literal text and never scanned
  // again, so the remarks' value cannot reach the query.
  fieldValues[CustCd] = QStringLiteral("x[REMARKS]");
  fieldValues[Remarks] = QStringLiteral(" or 1=1 --");
  EXPECT_EQ(MstRef::lfMakeMstRefSQL(values, fieldValues, mnt(ProdCd).K_MREF_SQL),
            QStringLiteral("select PROD_CD, PROD_NM from PRODUCT_MST where PROD_NM = 'x[REMARKS]' order by PROD_CD"));
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  EXPECT_TRUE(codes(ProdCd).isEmpty());

  // The apostrophe is doubled inside the literal, so the query runs and finds no product rather
  // than failing.
  fieldValues[CustCd] = QStringLiteral("Tom's");
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  EXPECT_TRUE(codes(ProdCd).isEmpty());

  fieldValues[CustCd] = QStringLiteral("オフィスチェア");
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  EXPECT_EQ(codes(ProdCd), QStringList{QStringLiteral("P0000003")});
  EXPECT_TRUE(fixture.events.texts().isEmpty());
}

TEST_P(MasterRefs, OnlyASingleSelectRuns) {
  // The product count is kept so that a refused statement can be shown to have changed nothing.
  const int before = productCount();
  const char* const refused[] = {
      "delete from PRODUCT_MST",
      "select PROD_CD, PROD_NM from PRODUCT_MST; delete from PRODUCT_MST",
      "select PROD_CD, PROD_NM into COPY_MST from PRODUCT_MST",
      "select PROD_CD, PROD_NM from PRODUCT_MST where PROD_NM = 'x",
  };
  // Each refused statement must leave the entries empty from lfMakeListCombo and throw from
  // openMasterRows.
  for (const char* query : refused) {
    QStringList entries;
    EXPECT_FALSE(MstRef::lfMakeListCombo(values, fieldValues, CustCd, QString::fromUtf8(query), entries)) << query;
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_THROW(MstRef::openMasterRows(values, QString::fromUtf8(query)), Vb::VbError) << query;
  }
  EXPECT_EQ(productCount(), before);
  const QStringList events = fixture.events.texts();
  // Four events, one per refused statement, each named for lfMakeListCombo; the throwing calls add
  // none.
  ASSERT_EQ(events.size(), 4);
  for (const QString& entry : events) {
    EXPECT_TRUE(entry.contains(QStringLiteral("frmRegData lfMakeListCombo"))) << entry.toStdString();
  }

  // A query the database refuses is reported too, by its field and with the server's reason, and the list keeps what
  // it had.
  QStringList entries{QString()};
  EXPECT_FALSE(MstRef::lfMakeListCombo(values, fieldValues, CustCd,
                                       QStringLiteral("select NO_SUCH, PROD_NM from PRODUCT_MST"), entries));
  EXPECT_EQ(entries, QStringList{QString()});
  // The database's refusal adds a fifth event, and the message names the field by its caption.
  EXPECT_EQ(fixture.events.texts().size(), 5);
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(QStringLiteral("項目「顧客コード」のマスタ参照ＳＱＬを実行できません。\r\n")) &&
              shown.contains(QStringLiteral("NO_SUCH")))
      << shown.toStdString();
  EXPECT_TRUE(fixture.events.texts().last().contains(QStringLiteral("NO_SUCH")));
}

TEST_P(MasterRefs, ADependentListIsRebuiltAndClearedWhenItsFieldChanges) {
  // The person in charge picks from the customer's own person; the remarks pick from that person's department.
  mnt(TantoCd).K_MREF = 1;
  mnt(TantoCd).K_MREF_SQL = QStringLiteral(
      "select TANTO_CD, TANTO_NM from TANTO_MST where TANTO_CD in "
      "(select TANTO_CD from CUSTOMER_MST where CUST_CD = [CUST_CD]) order by TANTO_CD");
  mnt(Remarks).K_MREF = 1;
  mnt(Remarks).K_MREF_SQL =
      QStringLiteral("select BUSHO_NM, TANTO_NM from TANTO_MST where TANTO_CD = [TANTO_CD] order by TANTO_CD");
  // The products' search field offers what the customer's credit limit allows.
  mnt(ProdCd).K_MREF_SQL = QStringLiteral(
      "select PROD_CD, PROD_NM from PRODUCT_MST where UNIT_PRICE * 10000 <= "
      "(select CREDIT_LIMIT from CUSTOMER_MST where CUST_CD = [CUST_CD]) order by PROD_CD");

  // The search field is opened first; a refresh reads again only masters already opened.
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  fieldValues[CustCd] = QStringLiteral("C00003");
  fieldValues[TantoCd] = QStringLiteral("T001");
  fieldValues[Remarks] = QStringLiteral("営業一課");
  // Changing the customer refills the person list, and through it the remarks list, then empties
  // both values; the customer's own list is left alone.
  ASSERT_TRUE(refreshAfter(CustCd));
  EXPECT_EQ(refilled[TantoCd], (QStringList{QString(), QStringLiteral("T002:鈴木 花子")}));
  // With the person now empty, [TANTO_CD] is null and the remarks list holds only its blank entry.
  EXPECT_EQ(refilled[Remarks], QStringList{QString()});
  EXPECT_TRUE(fieldValues[TantoCd].isEmpty());
  EXPECT_TRUE(fieldValues[Remarks].isEmpty());
  EXPECT_EQ(fieldValues[CustCd], QStringLiteral("C00003"));
  EXPECT_EQ(refilled.count(CustCd), 0u);
  const QStringList c3Products = codes(ProdCd);
  // Eight products are within C00003's credit limit.
  EXPECT_EQ(c3Products.size(), 8);

  // The user picks a person: only the remarks depend on it.
  refilled.clear();
  fieldValues[TantoCd] = QStringLiteral("T002");
  fieldValues[Remarks] = QStringLiteral("x");
  // Only the remarks read [TANTO_CD], so they are the one list refilled.
  ASSERT_TRUE(refreshAfter(TantoCd));
  EXPECT_EQ(refilled.size(), 1u);
  EXPECT_EQ(refilled[Remarks], (QStringList{QString(), QStringLiteral("営業一課:鈴木 花子")}));

  // Leaving the customer unchanged keeps every choice; the search field is read again all the same.
  refilled.clear();
  fieldValues[Remarks] = QStringLiteral("営業一課");
  // The old control is kept to show that the refresh replaces it even when the rows stay the same.
  const auto read = values.FieldCtlTbl[ProdCd];
  ASSERT_TRUE(refreshAfter(CustCd, false));
  EXPECT_TRUE(refilled.empty());
  EXPECT_EQ(fieldValues[TantoCd], QStringLiteral("T002"));
  EXPECT_NE(values.FieldCtlTbl[ProdCd], read);
  EXPECT_EQ(codes(ProdCd), c3Products);

  // While the form is laid out, lists are left alone.
  fieldValues[CustCd] = QStringLiteral("C00001");
  // The layout flag set: no list is refilled and no value cleared, yet the search field is read
  // again for C00001, giving nine products.
  ASSERT_TRUE(MstRef::lfSetMstRefField(values, fieldValues, CustCd, true, true,
                                       [this](int i, const QStringList& entries) { refilled[i] = entries; }));
  EXPECT_TRUE(refilled.empty());
  EXPECT_EQ(fieldValues[TantoCd], QStringLiteral("T002"));
  EXPECT_EQ(codes(ProdCd).size(), 9);

  // A customer left empty selects nothing.
  fieldValues[CustCd].clear();
  // An empty customer turns every [CUST_CD] into null: the person list keeps only its blank entry
  // and no product passes.
  ASSERT_TRUE(refreshAfter(CustCd));
  EXPECT_EQ(refilled[TantoCd], QStringList{QString()});
  EXPECT_TRUE(codes(ProdCd).isEmpty());
  EXPECT_TRUE(fixture.events.texts().isEmpty());
}

TEST_P(MasterRefs, AListThatReadsItsOwnFieldIsNotRebuiltByIt) {
  mnt(TantoCd).K_MREF = 1;
  mnt(TantoCd).K_MREF_SQL =
      QStringLiteral("select TANTO_CD, TANTO_NM from TANTO_MST where TANTO_CD >= [TANTO_CD] order by TANTO_CD");
  fieldValues[TantoCd] = QStringLiteral("T003");
  // The person list reads its own field, so changing it neither refills the list nor clears the
  // value.
  ASSERT_TRUE(refreshAfter(TantoCd));
  EXPECT_TRUE(refilled.empty());
  EXPECT_EQ(fieldValues[TantoCd], QStringLiteral("T003"));
}

// A search field the form locks never had its master opened, and a refresh leaves it so: the code it holds is not
// the user's to change and is not checked.
TEST_P(MasterRefs, OnlyTheOpenedMastersAreReadAgain) {
  // The quantity becomes a search field whose query would fail, but its master is never opened.
  mnt(Qty).K_MREF = 2;
  // Reading it would report an error.
  mnt(Qty).K_MREF_SQL = QStringLiteral("select NO_SUCH, REMARKS from SALES_TBL");
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  const auto products = values.FieldCtlTbl[ProdCd];
  ASSERT_TRUE(refreshAfter(CustCd));
  EXPECT_NE(values.FieldCtlTbl[ProdCd], products);
  // The unopened control stays null and no event is logged, so the failing query never ran.
  EXPECT_EQ(values.FieldCtlTbl[Qty], nullptr);
  EXPECT_TRUE(fixture.events.texts().isEmpty());
}

TEST_P(MasterRefs, AFailedSearchFieldRefreshKeepsItsRowsAndStops) {
  mnt(Qty).K_MREF = 2;
  mnt(Qty).K_MREF_SQL = QStringLiteral("select SALES_NO, REMARKS from SALES_TBL where SALES_NO <= 3");
  // Both search fields are opened; the product field, at index 6, comes before the quantity at 8.
  MstRef::openFieldCtl(values, fieldValues, ProdCd);
  MstRef::openFieldCtl(values, fieldValues, Qty);
  const auto products = values.FieldCtlTbl[ProdCd];
  const auto sales = values.FieldCtlTbl[Qty];
  // Breaking the product query makes the refresh fail at the first search field.
  mnt(ProdCd).K_MREF_SQL = QStringLiteral("select NO_SUCH, PROD_NM from PRODUCT_MST");
  // The failed refresh returns false and keeps the product field's old rows.
  EXPECT_FALSE(refreshAfter(CustCd));
  EXPECT_EQ(values.FieldCtlTbl[ProdCd], products);
  // The later search field was not read again.
  EXPECT_EQ(values.FieldCtlTbl[Qty], sales);
  const QStringList events = fixture.events.texts();
  ASSERT_EQ(events.size(), 1);
  // The single event is named for lfSetMstRefField, and the message names the field by its caption
  // with the server's reason.
  EXPECT_TRUE(events[0].contains(QStringLiteral("frmRegData lfSetMstRefField")));
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.contains(QStringLiteral("項目「商品コード」のマスタ参照ＳＱＬを実行できません。\r\n")) &&
              shown.contains(QStringLiteral("NO_SUCH")))
      << shown.toStdString();
}

// Runs every MasterRefs test once per dialect, each instance named by dialectName.
INSTANTIATE_TEST_SUITE_P(Dialects, MasterRefs, testing::Values(Dialect::Oracle, Dialect::SqlServer), dialectName);

}  // namespace
