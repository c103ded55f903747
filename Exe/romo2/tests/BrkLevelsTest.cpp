// The break levels: the cascading lists, the choice kept while it is still offered, the blank-line boxes and
// the level rule of "設　定".
#include "romo2/title/BrkLevels.h"

#include <gtest/gtest.h>

namespace BrkLevelsTest {

// Field rows 1..4 with sequences 11, 12, 13, 14.
QList<KomokuRow> fieldRows() {
  QList<KomokuRow> rows;
  for (int k = 1; k <= 4; ++k) {
    KomokuRow row;
    row.dspNm = QStringLiteral("表.項目%1").arg(k);
    row.seq = QString::number(10 + k);
    rows.append(row);
  }
  return rows;
}

FixedArray<qint32, 10> breaks(std::initializer_list<qint32> fields) {
  // Every level starts at -1 and the given fields fill levels 1, 2, … in order; the levels after
  // them keep -1.
  FixedArray<qint32, 10> brk(-1);
  int level = 1;
  for (qint32 field : fields) brk(level++) = field;
  return brk;
}

// Number and level are alike, so total(n), appended as the n-th, is VSumTbl(n) in the checks
// below.
VSumRec total(qint16 level) {
  VSumRec rec;
  rec.intVsumNo = level;
  rec.intVsumLvl = level;
  rec.intCtsyu = 1;
  return rec;
}

TEST(BrkLevels, LoadShowsEachLevelAgainstTheGridAsItIs) {
  BrkLevels levels(fieldRows());
  FixedArray<qint16, 10> blank;
  blank(1) = 1;
  blank(3) = 1;
  // Level 1 offers the empty item, the final item and rows 1 to 4: a field of row r sits at index
  // r + 1, 0 at index 1 and -1 at index 0.
  levels.load(breaks({13, 11, 0, -1}), blank);
  const QString finalItem = QString::fromUtf16(kFinalLevelItem);
  EXPECT_EQ(levels.level(1).items.size(), 6);
  EXPECT_EQ(levels.level(1).index, 4) << "the field of row 3";
  EXPECT_TRUE(levels.level(1).blankLine);
  EXPECT_EQ(levels.level(2).items, QStringList({"", finalItem, "表.項目1", "表.項目2", "表.項目3"}))
      << "the field of level 1 and the ones above it";
  EXPECT_EQ(levels.level(2).index, 2) << "the field of row 1";
  // Each level offers only the rows up to the one chosen before it: level 2 chose row 1, so level
  // 3 offers row 1 alone.
  EXPECT_EQ(levels.level(3).items, QStringList({"", finalItem, "表.項目1"}));
  EXPECT_EQ(levels.level(3).index, 1);
  EXPECT_TRUE(levels.level(3).blankLine);
  // After the final item only the empty and final items remain; -1 picks the empty item, and the
  // levels after it get no items.
  EXPECT_EQ(levels.level(4).items, QStringList({"", finalItem}));
  EXPECT_EQ(levels.level(4).index, 0) << "the empty item";
  for (int level = 5; level <= 10; ++level) {
    EXPECT_TRUE(levels.level(level).items.isEmpty()) << level;
    EXPECT_EQ(levels.level(level).index, -1) << level;
  }
}

TEST(BrkLevels, FieldNoLongerInTheGridShowsTheEmptyItemAndEndsTheLevels) {
  BrkLevels levels(fieldRows());
  // Field 99 is in no row, so level 2 takes the empty item and field 11 never reaches level 3.
  levels.load(breaks({12, 99, 11}), FixedArray<qint16, 10>());
  EXPECT_EQ(levels.level(1).index, 3);
  EXPECT_EQ(levels.level(2).index, 0);
  EXPECT_TRUE(levels.level(3).items.isEmpty());
}

TEST(BrkLevels, ChoosingTheEmptyItemEmptiesTheLevelsAfterIt) {
  PtnData ptn;
  FixedArray<qint16, 10> blank(1);
  BrkLevels levels(fieldRows());
  levels.load(breaks({14, 13, 12, 0}), blank);
  // Index 0 is the empty item: it clears level 2's blank line and all later levels, while level 1
  // keeps field 14 and its blank line.
  levels.choose(2, 0);
  EXPECT_FALSE(levels.level(2).blankLine);
  for (int level = 3; level <= 10; ++level) {
    EXPECT_TRUE(levels.level(level).items.isEmpty()) << level;
    EXPECT_FALSE(levels.level(level).blankLine) << level;
  }
  ASSERT_TRUE(levels.SaveBrkSet(ptn));
  EXPECT_EQ(ptn.BrkFldNo(1), 14);
  EXPECT_EQ(ptn.BrkSpcLine(1), 1);
  for (int level = 2; level <= 10; ++level) EXPECT_EQ(ptn.BrkFldNo(level), -1) << level;
}

TEST(BrkLevels, AFollowingLevelKeepsItsChoiceOnlyWhileItIsOffered) {
  struct Case {
    int level1Row;    // row chosen anew at level 1
    qint32 expected;  // what level 2 (field of row 2) then stands for
  } cases[] = {{4, 12}, {3, 12}, {2, 12}, {1, -1}};
  for (const Case& c : cases) {
    BrkLevels levels(fieldRows());
    levels.load(breaks({14, 12}), FixedArray<qint16, 10>(1));
    // Choosing index row + 1: level 2's row 2 stays offered while level 1's row is 2 or higher;
    // with row 1 it falls to -1 and loses its blank line.
    levels.choose(1, c.level1Row + 1);
    EXPECT_EQ(levels.brkFldNoOf(2), c.expected) << c.level1Row;
    EXPECT_EQ(levels.level(2).blankLine, c.expected > 0) << c.level1Row;
  }
}

TEST(BrkLevels, BlankLineNeedsAnItem) {
  BrkLevels levels(fieldRows());
  // Level 1 holds the final item and level 2 the empty item, where a tick is refused but an untick
  // is accepted.
  levels.load(breaks({0}), FixedArray<qint16, 10>());
  EXPECT_TRUE(levels.tickBlankLine(1, true)) << "the final level may have its blank line";
  EXPECT_FALSE(levels.tickBlankLine(2, true));
  EXPECT_FALSE(levels.level(2).blankLine);
  EXPECT_TRUE(levels.tickBlankLine(2, false));
}

TEST(BrkLevels, EveryTotalLevelNeedsItsBreakAndAllBelow) {
  struct Case {
    std::initializer_list<qint32> fields;
    std::initializer_list<qint16> totalLevels;
    qint16 missing;
  } cases[] = {
      {{11}, {1, 3}, 3},     {{11, 11, 0}, {1, 3}, 0}, {{}, {}, 0}, {{}, {1}, 1}, {{0}, {1}, 0},
      {{12, 99, 0}, {2}, 2}, {{14, 13}, {2, 2, 1}, 0},
  };
  for (const Case& c : cases) {
    PtnData ptn;
    for (qint16 level : c.totalLevels) ptn.VSumTbl.append(total(level));
    const PtnData before = ptn;
    BrkLevels levels(fieldRows());
    levels.load(breaks(c.fields), FixedArray<qint16, 10>());
    // Gives the level of a total whose break, or an earlier break, is empty, else 0: {11} misses
    // level 3, {12, 99, 0} stops at 2, and the final item 0 counts as a break.
    EXPECT_EQ(levels.missingTotalLevel(ptn.VSumTbl), c.missing);
    EXPECT_EQ(levels.SaveBrkSet(ptn), c.missing == 0);
    if (c.missing != 0) {
      EXPECT_TRUE(ptn == before) << "a refusal writes nothing";
    }
  }
}

TEST(BrkLevels, SaveGivesEveryTotalTheBreakOfItsLevel) {
  PtnData ptn;
  ptn.VSumTbl.append(total(1));
  ptn.VSumTbl.append(total(2));
  BrkLevels levels(fieldRows());
  levels.load(breaks({13, 0}), FixedArray<qint16, 10>());
  levels.tickBlankLine(2, true);
  ASSERT_TRUE(levels.SaveBrkSet(ptn));
  // Each total takes its level's field and blank line: total(2) gets the final item 0 and the tick
  // made at level 2.
  EXPECT_EQ(ptn.VSumTbl(1).lngBrkFldNo, 13);
  EXPECT_EQ(ptn.VSumTbl(1).intSpcLine, 0);
  EXPECT_EQ(ptn.VSumTbl(2).lngBrkFldNo, 0);
  EXPECT_EQ(ptn.VSumTbl(2).intSpcLine, 1);
}

}  // namespace BrkLevelsTest
