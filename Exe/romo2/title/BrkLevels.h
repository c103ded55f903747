#pragma once
// The ten control-break levels of a title as the break dialog edits them: each level's list of break items,
// the chosen item and the blank line after its subtotal; the lists cascade, so a higher level breaks on a field
// at or above the one of the level below it.
#include "romo2/base/ModFnc.h"
#include "TitleStore/PtnData.h"

#include <QList>
#include <QStringList>

#include <array>

class BrkLevels {
 public:
  static constexpr int LevelCount = 10;

  struct Level {
    QStringList items;  // "", "最終表示(総合計等)", then the names of field rows 1..n; empty when not offered
    int index = -1;     // the chosen item, -1 none
    bool blankLine = false;
  };

  explicit BrkLevels(QList<KomokuRow> rows) : m_rows(std::move(rows)) {}

  // Fills every level from the title's break settings; the levels after the first that shows nothing stay
  // empty.
  void load(const FixedArray<qint32, 10>& brkFldNo, const FixedArray<qint16, 10>& brkSpcLine);

  // Rebuilds the list of level (1..10) and chooses the item of break field number brkFldNo (0 the final level,
  // above 0 a field's sequence); returns the chosen index, 0 when nothing but the empty item fits.
  int SetBrkList(int level, qint32 brkFldNo);
  // After the choice of level changed: the following levels keep their choice while it is still offered.
  void RefreshBrkList(int level);
  // The user chose item index of level.
  void choose(int level, int index);
  // A tick on the blank-line box of level; refused (false) when the level has no item chosen.
  bool tickBlankLine(int level, bool ticked);

  // The break field number the chosen item of level stands for: -1 none, 0 the final level, else the sequence.
  qint32 brkFldNoOf(int level) const;
  // 0 when the chosen levels cover every level of a vertical total; else the highest total level, which
  // "設　定" names in its refusal.
  qint16 missingTotalLevel(const RecTable<VSumRec>& vsum) const;
  // Writes the break settings and the break field and blank line of every vertical total; false (nothing
  // written) when missingTotalLevel refuses.
  bool SaveBrkSet(PtnData& ptn) const;

  const Level& level(int level) const { return m_levels.at(static_cast<std::size_t>(level - 1)); }

 private:
  Level& at(int level) { return m_levels.at(static_cast<std::size_t>(level - 1)); }

  QList<KomokuRow> m_rows;
  std::array<Level, LevelCount> m_levels{};
};

// The caption of the final level in the break lists.
inline constexpr char16_t kFinalLevelItem[] = u"最終表示(総合計等)";
