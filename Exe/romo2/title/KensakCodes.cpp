/*
 * Converts between the tab-separated drop-down lists and their codes. It keeps the condition
 * grid's connective column consistent as rows are added, moved or deleted, and decides which cells
 * and function keys are open in each screen mode. valuesNeeded is the single rule from operator
 * code to value cells, and Set_JyokenLock and jyokenLocked both derive from it. Changing an
 * operator's value count therefore changes clearing and locking together.
 */
#include "romo2/title/KensakCodes.h"

#include "Platform/Vb/VbConvert.h"

namespace Kensak {

namespace {

// The list is split on every call, and an item's position is its code. AndOrList splits into "",
// "AND" and "OR ", so code 0 is the empty item.
QStringList items(QStringView list) { return list.toString().split(u'\t'); }

// The connective of a row counts as set when an item other than the empty one is chosen.
bool hasConnective(const GridRows& jyoken, int row) { return jyoken.choice(Jyoken::StmChg, row) > 0; }

void setAnd(GridRows& jyoken, int row) { jyoken.setCell(Jyoken::StmChg, row, 1); }

}  // namespace

QString Get_StmNm(int code) {
  const QStringList names = items(StmList);
  return code >= 0 && code < names.size() ? names.at(code) : QString();
}

qint16 Get_StmNo(const QString& text) {
  const qsizetype index = items(StmList).indexOf(text);
  // Unknown text maps to 0, the same code as "＝".
  return static_cast<qint16>(index < 0 ? 0 : index);
}

QString Get_AndOrNm(int code) {
  const QStringList names = items(AndOrList);
  return code >= 0 && code < names.size() ? names.at(code) : QString();
}

qint16 Get_AndOrNo(const QString& text) {
  if (text == u"AND") return 1;
  // The trailing space matches the item in AndOrList.
  if (text == u"OR ") return 2;
  return 0;
}

int valuesNeeded(int stm) {
  if (stm == 6) return 2;
  if ((stm >= 0 && stm <= 5) || stm == 7) return 1;
  return 0;
}

void Set_JyokenLock(GridRows& jyoken, int row, int stm) {
  const int needed = valuesNeeded(stm);
  // Clears the cells the operator does not use: operator 8 clears both values, 0 clears only the
  // second, and 6 keeps both.
  if (needed < 1) jyoken.setCell(Jyoken::StmVal1, row, QString());
  if (needed < 2) jyoken.setCell(Jyoken::StmVal2, row, QString());
}

bool jyokenLocked(const GridRows& jyoken, int col, int row, qint16 screenMode) {
  if (col == Jyoken::StmVal1 || col == Jyoken::StmVal2) {
    const int stm = jyoken.choice(Jyoken::Stm, row);
    return valuesNeeded(stm) < (col == Jyoken::StmVal1 ? 1 : 2);
  }
  // In search mode only the value cells can lock. In report-print mode, conditions on calculated
  // items (type 1) keep the listed cells open.
  if (screenMode != ReportPrintMode || jyoken.whole(Jyoken::FldType, row) == 1) return false;
  return col == Jyoken::StPrt || col == Jyoken::Stm || col == Jyoken::EnPrt || col == Jyoken::StmChg ||
         col == Jyoken::PrtFlg;
}

void Set_AndOr(GridRows& jyoken) {
  const int r = jyoken.ActiveRow();
  // The first row and an empty grid need no upkeep.
  if (r <= 1) return;
  // If the row above already links onward, the new row takes AND so it links to the next row.
  if (hasConnective(jyoken, r - 1)) {
    setAnd(jyoken, r);
  } else if (r == jyoken.MaxRows()) {
    // If the new row is last, the row above takes AND so it links to the new row, and the last row
    // keeps none.
    setAnd(jyoken, r - 1);
  } else if (jyoken.choice(Jyoken::StmChg, r + 1) < 0) {
    setAnd(jyoken, r + 1);
  } else {
    setAnd(jyoken, r);
  }
}

void Set_AndOrLast(GridRows& jyoken, QChar direction, int r) {
  const bool up = direction == u'U';
  const int upper = up ? r - 1 : r;
  // The row above the moved position gets AND if it had no connective. For example, "U" with r = 3
  // examines row 2, then clears row 3's connective if row 3 is now the last.
  if (upper >= 1 && upper <= jyoken.MaxRows() && !hasConnective(jyoken, upper)) setAnd(jyoken, upper);
  const int last = up ? r : r + 1;
  if (last >= 1 && last == jyoken.MaxRows()) jyoken.setCell(Jyoken::StmChg, last, 0);
}

QString rowColorName(const GridRows& komoku, int row) {
  return komoku.whole(Komoku::FldType, row) == 1 ? QStringLiteral("GRN") : QStringLiteral("BLUE");
}

QString Str_Fill(int count, QChar character) { return count > 0 ? QString(count, character) : QString(); }

qint16 Chk_00(const QString& typeCode) { return typeCode == u"00" ? 0 : 1; }

QString limitKeta(const QString& keta) {
  // The last two characters are the decimals. "0001007" has decimals 7 > 5 and becomes "0001005";
  // "0001003" is returned unchanged.
  if (Vb::val(keta.right(2)) > 5) return keta.left(5) + QStringLiteral("05");
  return keta;
}

KeyCaptions keyCaptions(qint16 screenMode) {
  if (screenMode == ReportPrintMode) {
    return {QString(), QString(), QString(), QString(), QString(), QStringLiteral("CSVﾌｧｲﾙ"), QString(),
            QStringLiteral("ﾌﾟﾚﾋﾞｭｰ "), QString(), QString(), QString(), QStringLiteral("終　　了")};
  }
  return {QStringLiteral("明細件数"), QString(), QStringLiteral("挿　　入"), QStringLiteral("削　　除"), QString(),
          QStringLiteral("CSVﾌｧｲﾙ"), QStringLiteral("ﾊﾞｯﾁ\r\nﾌｧｲﾙ"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ "),
          QStringLiteral("帳票設定"), QString(), QStringLiteral("保　　存"), QStringLiteral("終　　了")};
}

KeyFlags keyEnabled(qint16 screenMode, const QString& userLevel, bool full) {
  // Index i is F(i + 1), so on[5] is F6 and on[11] is F12.
  KeyFlags on{};
  if (screenMode == ReportPrintMode) {
    // In report-print mode F6 and F8 follow the full flag, and F12 is always on.
    on[5] = full;
    on[7] = full;
    on[11] = true;
    return on;
  }
  if (!full) {
    // During a preview only F3, F4 and F12 are on.
    on[2] = on[3] = on[11] = true;
    return on;
  }
  for (const int key : {1, 3, 4, 6, 7, 8, 9, 11, 12}) on[static_cast<std::size_t>(key - 1)] = true;
  // Group "0" loses F7 (index 6) and F11 (index 10) from the full set.
  if (userLevel == u"0") on[6] = on[10] = false;
  return on;
}

}  // namespace Kensak
