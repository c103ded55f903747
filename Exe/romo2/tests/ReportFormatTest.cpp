// The report format dialog's rules without widgets: item lists from the field grid, the body font item of a
// stored font, and the corrections of the number boxes.
#include "romo2/title/ReportFormat.h"

#include <gtest/gtest.h>

namespace {

using ReportFormat::FieldItem;
using ReportFormat::FieldRow;

TEST(ReportFormatTest, HeaderItemsAreTheLeadingGroupedRowsAndPageBreakItemsTheSortKeys) {
  // For this test, the fields of a row are a name, a number, a grouped flag and a value.
  const std::vector<FieldRow> rows{{QStringLiteral("A"), 0, true, 5},
                                   {QStringLiteral("B"), 2, true, 9},
                                   {QStringLiteral("C"), 1, false, 3},
                                   {QStringLiteral("D"), 0, true, 4},
                                   {QStringLiteral("E"), -1, false, 6}};
  // Header items stop at the first ungrouped row, so D is left out even though it is grouped.
  // Page-break items are B and C, the rows whose number is above zero.
  EXPECT_EQ(ReportFormat::headerItems(rows), (std::vector<FieldItem>{{QStringLiteral("A"), 5}, {QStringLiteral("B"), 9}}));
  EXPECT_EQ(ReportFormat::pageBreakItems(rows),
            (std::vector<FieldItem>{{QStringLiteral("B"), 9}, {QStringLiteral("C"), 3}}));
  // A first row that is not grouped gives no header items, even though a grouped row follows it.
  EXPECT_TRUE(ReportFormat::headerItems({{QStringLiteral("C"), 1, false, 3}, {QStringLiteral("A"), 0, true, 5}}).empty());
}

TEST(ReportFormatTest, StoredFontSelectsItsItemElseGothic10) {
  struct Case {
    const char* name;
    QString font;
    int size;
    int position;
  };
  // Mincho 11 gives item 3 and Gothic 6 gives item 5. A size that is not listed, or any other
  // font, falls back to item 7.
  for (const Case& c : std::vector<Case>{{"Mincho 11", QStringLiteral("ＭＳ 明朝"), 11, 3},
                                         {"Gothic 6", QStringLiteral("ＭＳ ゴシック"), 6, 5},
                                         {"Gothic 9 is not listed", QStringLiteral("ＭＳ ゴシック"), 9, 7},
                                         {"another font", QStringLiteral("ＭＳ Ｐゴシック"), 10, 7}}) {
    EXPECT_EQ(ReportFormat::fontPosition(c.font, c.size), c.position) << c.name;
  }
}

TEST(ReportFormatTest, NumberBoxCorrections) {
  struct Case {
    const char* name;
    ReportFormat::BoxRule rule;
    QString text;
    qint32 value;
  };
  using namespace ReportFormat;
  // Copies are kept within 1 to 99, and empty becomes 1. An empty start page becomes 100000 and a
  // negative one becomes 1, yet 0 stays 0. An empty end page becomes 1, and anything above 100000
  // is cut to 100000. A margin that is not a number or is under 10 becomes 10, and one over 50
  // becomes 50.
  for (const Case& c : std::vector<Case>{{"copies empty", CopiesRule, QString(), 1},
                                         {"copies 0", CopiesRule, QStringLiteral("0"), 1},
                                         {"copies 100", CopiesRule, QStringLiteral("100"), 99},
                                         {"copies 99", CopiesRule, QStringLiteral("99"), 99},
                                         {"start empty", StartPageRule, QString(), 100000},
                                         {"start -3", StartPageRule, QStringLiteral("-3"), 1},
                                         {"start 0", StartPageRule, QStringLiteral("0"), 0},
                                         {"end empty", EndPageRule, QString(), 1},
                                         {"end 100001", EndPageRule, QStringLiteral("100001"), 100000},
                                         {"margin x", MarginRule, QStringLiteral("x"), 10},
                                         {"margin 9", MarginRule, QStringLiteral("9"), 10},
                                         {"margin 55", MarginRule, QStringLiteral("55"), 50},
                                         {"margin 10", MarginRule, QStringLiteral("10"), 10}}) {
    EXPECT_EQ(corrected(c.rule, c.text), c.value) << c.name;
  }
  // Storing enforces only the lower bound: 60 stays 60, while 4 and empty become 10.
  EXPECT_EQ(storedMargin(QStringLiteral("60")), 60) << "only the least margin is enforced when storing";
  EXPECT_EQ(storedMargin(QStringLiteral("4")), 10);
  EXPECT_EQ(storedMargin(QString()), 10);
}

}  // namespace
