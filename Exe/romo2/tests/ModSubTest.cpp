/*
 * Checks ModSub's splitting of a calculation expression against a fixed field table, and that
 * ClearVsumTbl empties a totals table. An operand "V" plus a seq names a field of the table.
 */
#include "romo2/base/ModSub.h"

#include <gtest/gtest.h>

namespace ModSubTest {

KomokuRow row(const char* name, const char* seq, qint16 type = 0) {
  KomokuRow r;
  r.dspNm = QString::fromUtf8(name);
  r.seq = QString::fromUtf8(seq);
  r.fldType = type;
  return r;
}

CalTokRec token(const char* st, const char* dsp, const char* en, const char* ope, const char* val) {
  return CalTokRec{QString::fromUtf8(st), QString::fromUtf8(dsp), QString::fromUtf8(en), QString::fromUtf8(ope),
                   QString::fromUtf8(val)};
}

// Seq "3" appears twice; the split below expects V3 to show 売上, the type-0 row, not the type-1 row
// listed first.
const QList<KomokuRow> kRows = {row("計算", "3", 1), row("売上", "3"), row("原価", "12"), row("数量", "5"),
                                row("単価", "6")};

TEST(ModSub, SplitCalExpGivesOneTokenPerOperand) {
  // Each token holds an opening bracket, the display name, a closing bracket, the operator that
  // follows, and the raw operand. A plain number shows as itself. Tokens count from 1, and the
  // index after the last gives an empty record.
  const CalTokTbl tokens = ModSub::SplitCalExp("(V3+V12)/100", kRows);
  EXPECT_EQ(tokens(1), token("(", "売上", "", "+", "V3"));
  EXPECT_EQ(tokens(2), token("", "原価", ")", "/", "V12"));
  EXPECT_EQ(tokens(3), token("", "100", "", "", "100"));
  EXPECT_EQ(tokens(4), CalTokRec());
}

TEST(ModSub, SplitCalExpErrors) {
  try {
    // A "V" with no number after it is refused as a type mismatch.
    ModSub::SplitCalExp("V+1", kRows);
    ADD_FAILURE();
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrTypeMismatch);
  }
  QString tooLong = QStringLiteral("1");
  // "1" plus 500 "+1" makes 501 operands, which overflows the table; chopped(2) leaves 500, which
  // fits.
  for (int i = 0; i < 500; ++i) tooLong += QStringLiteral("+1");
  try {
    ModSub::SplitCalExp(tooLong, kRows);
    ADD_FAILURE();
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrSubscript);
  }
  EXPECT_NO_THROW(ModSub::SplitCalExp(tooLong.chopped(2), kRows));
}

TEST(ModSub, ClearVsumTblEmptiesTheTotals) {
  RecTable<VSumRec> vsum;
  VSumRec rec;
  rec.intVsumNo = 3;
  vsum.append(rec);
  ModSub::ClearVsumTbl(vsum);
  EXPECT_EQ(vsum.count(), 0);
}

}  // namespace ModSubTest
