#include "romo2/base/ModFnc.h"
#include "TestSupport/TitleRecords.h"

#include <gtest/gtest.h>

namespace ModFncTest {

TEST(ModFnc, CaptionsOfCodes) {
  const std::pair<qint16, const char*> types[] = {{0, "数値"},  {10, "文字"}, {11, "文字"},   {12, "文字"},
                                                  {20, "日付"}, {21, "日付"}, {22, "その他"}, {1, "その他"}};
  for (const auto& [code, name] : types) EXPECT_EQ(ModFnc::GetTypeName(code), QString::fromUtf8(name)) << code;
  const std::pair<qint16, const char*> kinds[] = {{1, "合計"}, {2, "合計"}, {3, "合計"},   {4, ""},
                                                  {5, "平均"}, {6, "件数"}, {7, "計算式"}, {0, ""}};
  for (const auto& [kind, name] : kinds) EXPECT_EQ(ModFnc::GetSumKindName(kind), QString::fromUtf8(name)) << kind;
}

TEST(ModFnc, SqlQuoteDoublesApostrophes) {
  const StoreContext store;
  EXPECT_EQ(ModFnc::SqlQuote(store, "O'Brien"), "'O''Brien'");
  EXPECT_EQ(ModFnc::SqlQuote(store, ""), "NULL");
  EXPECT_EQ(ModFnc::SqlQuote(store, "''"), "''''''");
}

TEST(ModFnc, PlainTextHelpers) {
  EXPECT_EQ(ModFnc::TrimNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")), "ab");
  EXPECT_EQ(ModFnc::TrimNull("abc"), "abc");
  EXPECT_TRUE(ModFnc::InStrFound("V1", "V12"));
  EXPECT_FALSE(ModFnc::InStrFound("V1", ""));
  EXPECT_FALSE(ModFnc::InStrFound("v1", "V1"));
}

RecTable<VSumRec> totals(std::initializer_list<std::tuple<qint16, qint16, qint16, const char*>> rows) {
  RecTable<VSumRec> table;
  for (const auto& [no, level, kind, calc] : rows) {
    VSumRec rec = TitleRecords::total(no, level, 0, kind);
    rec.strCalStr = QString::fromUtf8(calc);
    table.append(rec);
  }
  return table;
}

TEST(ModFnc, VerticalTotalIndexAndRemoval) {
  RecTable<VSumRec> vsum = totals({{4, 1, 1, ""}, {9, 1, 1, ""}, {12, 2, 7, "V1"}});
  EXPECT_EQ(ModFnc::GetVsumIndex(vsum, 9), 2);
  EXPECT_EQ(ModFnc::GetVsumIndex(vsum, 0), 0);
  EXPECT_EQ(ModFnc::GetVsumIndex(vsum, 5), 0);
  ModFnc::DelVsumRec(vsum, 1);
  ASSERT_EQ(vsum.count(), 2);
  EXPECT_EQ(vsum(1).intVsumNo, 9);
  EXPECT_EQ(vsum(2).intVsumNo, 12);
  ModFnc::DelVsumRec(vsum, 2);
  EXPECT_EQ(vsum.count(), 1);
  EXPECT_THROW(ModFnc::DelVsumRec(vsum, 2), Vb::VbError);
}

// Rows of the field grid: seq, and the totals shown in total columns 8 (slot 1) and 9 (slot 2).
QList<KomokuRow> grid() {
  QList<KomokuRow> rows(4);
  rows[0].seq = QStringLiteral(" 1 ");
  rows[1].seq = QStringLiteral("12");
  rows[2].seq = QStringLiteral("3");
  rows[3].seq = QStringLiteral("4");
  rows[2].vsumNo(1) = QStringLiteral("20");  // column 8 of field 3: calculated total of level 1
  rows[3].vsumNo(2) = QStringLiteral("21");  // column 9 of field 4: calculated total of level 2
  return rows;
}

TEST(ModFnc, CalculatedTotalOfAColumnUsesLevelColumnMinus7) {
  const RecTable<VSumRec> vsum = totals({{20, 1, 7, "V12*2"}, {21, 2, 7, "V4+V1"}, {22, 1, 1, ""}});
  const QList<KomokuRow> rows = grid();
  EXPECT_EQ(ModFnc::GetVsumCalExp(vsum, 8, rows[2]), "V12*2");
  EXPECT_EQ(ModFnc::GetVsumCalExp(vsum, 9, rows[3]), "V4+V1");
  EXPECT_EQ(ModFnc::GetVsumCalExp(vsum, 9, rows[2]), "0");
  KomokuRow sumRow;
  sumRow.vsumNo(1) = QStringLiteral("22");
  EXPECT_EQ(ModFnc::GetVsumCalExp(vsum, 8, sumRow), "0");
  sumRow.vsumNo(1) = QStringLiteral("abc");
  EXPECT_EQ(ModFnc::GetVsumCalExp(vsum, 8, sumRow), "0");
}

TEST(ModFnc, FieldsUsedByCalculatedTotalsAreFoundByWholeReference) {
  const RecTable<VSumRec> vsum = totals({{20, 1, 7, "V12*2"}, {21, 2, 7, "V4+V1"}});
  const QList<KomokuRow> rows = grid();
  EXPECT_TRUE(ModFnc::IsKomokuInCalExp(vsum, rows, 2));   // V12 at level 1
  EXPECT_TRUE(ModFnc::IsKomokuInCalExp(vsum, rows, 1));   // V1 at level 2, not because of V12
  EXPECT_FALSE(ModFnc::IsKomokuInCalExp(vsum, rows, 3));  // field 3 is named by nobody
  EXPECT_FALSE(ModFnc::IsKomokuInCalExp(vsum, rows, 4));  // only its own total names V4
  EXPECT_TRUE(ModFnc::IsKomokuInVsumExp(vsum, 8, rows, 2));
  EXPECT_FALSE(ModFnc::IsKomokuInVsumExp(vsum, 9, rows, 2));
  EXPECT_FALSE(ModFnc::IsKomokuInVsumExp(vsum, 8, rows, 1));
  EXPECT_TRUE(ModFnc::IsKomokuInVsumExp(vsum, 9, rows, 1));
}

TEST(ModFnc, ParenBalanceCountsBothColumns) {
  EXPECT_TRUE(ModFnc::ChkParenBalance({"((", "", "(", "  "}, {"", ")", "))", ""}));
  EXPECT_FALSE(ModFnc::ChkParenBalance({"((", ""}, {")", ""}));
  EXPECT_TRUE(ModFnc::ChkParenBalance({}, {}));
}

}  // namespace ModFncTest
