/*
 * Keeps the ten break-level lists over the title's field rows in step: each level offers only the
 * rows up to the one chosen on the level below, so the lists are rebuilt in ascending level order.
 * brkFldNoOf maps a chosen index back to a break field number, and SaveBrkSet writes those numbers
 * once missingTotalLevel accepts the levels.
 */
#include "romo2/title/BrkLevels.h"

#include "Platform/Vb/VbConvert.h"

namespace {

// The bound of the first level's list; in practice every field row.
constexpr int FirstLevelBound = 500;

}  // namespace

void BrkLevels::load(const FixedArray<qint32, 10>& brkFldNo, const FixedArray<qint16, 10>& brkSpcLine) {
  for (int i = 1; i <= LevelCount; ++i) {
    // A zero return stops the fill, so this call leaves the later levels as they were.
    if (SetBrkList(i, brkFldNo(i)) == 0) return;
    at(i).blankLine = brkSpcLine(i) != 0;
  }
}

int BrkLevels::SetBrkList(int level, qint32 brkFldNo) {
  if (level > LevelCount) return 0;
  Level& current = at(level);
  current.items.clear();
  current.index = -1;
  // Index k+1 shows row k, so if the level below chose row 3 (index 4) the bound is 3 and rows
  // 1..3 are offered. Its index 1 gives bound 0, which leaves only the two fixed items; its index
  // 0 or -1 gives a negative bound and an empty list.
  const int bound = level == 1 ? FirstLevelBound : this->level(level - 1).index - 1;
  if (bound < 0) return 0;
  current.items << QString() << QString::fromUtf16(kFinalLevelItem);
  const int shown = std::min<qsizetype>(bound, m_rows.size());
  int chosen = brkFldNo == 0 ? 1 : 0;
  for (int k = 1; k <= shown; ++k) {
    const KomokuRow& row = m_rows.at(k - 1);
    current.items << row.dspNm;
    if (chosen == 0 && brkFldNo > 0 && Vb::val(row.seq) == brkFldNo) chosen = k + 1;
  }
  current.index = chosen;
  return chosen;
}

void BrkLevels::RefreshBrkList(int level) {
  if (this->level(level).index < 2) at(level).blankLine = false;
  for (int i = level + 1; i <= LevelCount; ++i) {
    // The order matters because each rebuild reads its bound from the level rebuilt just before
    // it. The argument reads the old choice before SetBrkList clears it.
    if (SetBrkList(i, brkFldNoOf(i)) <= 0) at(i).blankLine = false;
  }
}

void BrkLevels::choose(int level, int index) {
  at(level).index = index;
  RefreshBrkList(level);
}

bool BrkLevels::tickBlankLine(int level, bool ticked) {
  if (ticked && this->level(level).index <= 0) {
    at(level).blankLine = false;
    return false;
  }
  at(level).blankLine = ticked;
  return true;
}

qint32 BrkLevels::brkFldNoOf(int level) const {
  const int index = this->level(level).index;
  if (index <= 0) return -1;
  if (index == 1) return 0;
  return Vb::cLng(Vb::val(m_rows.value(index - 2).seq));
}

qint16 BrkLevels::missingTotalLevel(const RecTable<VSumRec>& vsum) const {
  int set = 0;
  while (set < LevelCount && level(set + 1).index > 0) ++set;
  qint16 highest = 0;
  for (const VSumRec& rec : vsum) highest = std::max(highest, rec.intVsumLvl);
  return set < highest ? highest : 0;
}

bool BrkLevels::SaveBrkSet(PtnData& ptn) const {
  if (missingTotalLevel(ptn.VSumTbl) != 0) return false;
  for (int j = 1; j <= LevelCount; ++j) {
    ptn.BrkFldNo(j) = brkFldNoOf(j);
    ptn.BrkSpcLine(j) = level(j).blankLine ? 1 : 0;
  }
  for (int i = 1; i <= ptn.VSumCnt(); ++i) {
    VSumRec& rec = ptn.VSumTbl(i);
    rec.lngBrkFldNo = ptn.BrkFldNo(rec.intVsumLvl);
    rec.intSpcLine = ptn.BrkSpcLine(rec.intVsumLvl);
  }
  return true;
}
