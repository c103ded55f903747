/*
 * Implements the named input checks over the field (komoku), condition (jyoken) and join grids and
 * the print settings. IN_CHK dispatches a key to a helper and wraps a boolean result with when, so
 * every refusal carries the screen's message. The bracket and value checks also name the cell to
 * activate. outputChecks gives the ordered key list for the output function keys. The grids are
 * walked from row 1 to MaxRows throughout.
 */
#include "romo2/title/KensakChecks.h"

#include "romo2/title/KensakCodes.h"
#include "romo2/title/KensakTransfer.h"
#include "romo2/base/ModFnc.h"
#include "Formula/Expression.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"

#include <QVariant>

namespace Kensak {

namespace {

const QString NotNumber = QStringLiteral("数値型で入力して下さい。");
const QString NotDate = QStringLiteral("日付型で入力して下さい。");

// Table numbers are compared with the grids' F_NO text, so 5 must become "005" before comparing.
QString threeDigits(int number) { return Vb::format(static_cast<double>(number), QStringLiteral("000")); }

bool numeric(const QString& text) { return Vb::isNumeric(QVariant(text)); }
bool date(const QString& text) { return Vb::isDate(QVariant(text)); }

// The message for one value of a condition by its field's type code; empty when the value is acceptable.
QString valueFault(const QString& type, const QString& value) {
  // An empty value is never faulted here; the JYOKENCHI check reports missing values separately.
  if (value.isEmpty()) return {};
  if (type == u"00") return numeric(value) ? QString() : NotNumber;
  if (type == u"20") {
    if (value.size() != 8) return QStringLiteral("8桁(年4桁、月2桁、日2桁)で入力してください。");
    if (!numeric(value)) return NotNumber;
    // Type "20" takes eight digits as YYYYMMDD and tests them as YYYY/MM/DD.
    return date(value.left(4) + u'/' + value.mid(4, 2) + u'/' + value.right(2)) ? QString() : NotDate;
  }
  if (type == u"22") {
    if (value.size() != 6) return QStringLiteral("6桁(年4桁、月2桁)で入力してください。");
    if (!numeric(value)) return NotNumber;
    // Type "22" is a year and month only, so day 01 is appended to make a testable date.
    return date(value.left(4) + u'/' + value.mid(4, 2) + QStringLiteral("/01")) ? QString() : NotDate;
  }
  if (type == u"21") {
    if (!numeric(value)) return NotNumber;
    // The number with a "/" before its last four and its last two digits ("#0/00/00").
    QString digits = QString::number(qRound64(Vb::parseNumber(value).value_or(0))).rightJustified(5, u'0');
    digits.insert(digits.size() - 4, u'/');
    digits.insert(digits.size() - 2, u'/');
    return date(digits) ? QString() : NotDate;
  }
  return {};
}

// Only these types get the order test of a range in Chk_JyokenType.
bool rangeChecked(const QString& type) { return type == u"00" || type == u"20" || type == u"21" || type == u"22"; }

// The first field row whose sequence is seq; 0 when none.
int rowOfSeq(const GridRows& komoku, qint32 seq) { return Find_KomokuSeq(komoku, seq); }

// Counts rows whose DspFlg choice is 1, the "表示" item of DspFlgList.
int shownRows(const GridRows& komoku) {
  int shown = 0;
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    if (komoku.choice(Komoku::DspFlg, row) == 1) ++shown;
  }
  return shown;
}

CheckResult kakko(const GridRows& jyoken) {
  const std::pair<int, QChar> columns[] = {{Jyoken::StPrt, u'('}, {Jyoken::EnPrt, u')'}};
  for (const auto& [col, bracket] : columns) {
    for (int row = 1; row <= jyoken.MaxRows(); ++row) {
      if (jyoken.blank(col, row)) continue;
      const QString text = jyoken.cell(col, row);
      // Each non-blank bracket cell may hold only its own bracket, repeated. "((" passes in StPrt,
      // but "()" refuses at that cell. All StPrt cells are checked before any EnPrt cell.
      if (std::any_of(text.begin(), text.end(), [bracket = bracket](QChar c) { return c != bracket; })) {
        return CheckResult::refuse(QStringLiteral("検索条件の括弧入力で半角括弧以外の文字が入力されています。"), col, row);
      }
    }
  }
  return {};
}

bool bracketsBalance(const GridRows& jyoken) {
  QStringList open;
  QStringList close;
  for (int row = 1; row <= jyoken.MaxRows(); ++row) {
    if (!jyoken.blank(Jyoken::StPrt, row)) open << jyoken.cell(Jyoken::StPrt, row);
    if (!jyoken.blank(Jyoken::EnPrt, row)) close << jyoken.cell(Jyoken::EnPrt, row);
  }
  // Only non-blank cells are collected, in row order; ChkParenBalance decides whether the two
  // lists balance.
  return ModFnc::ChkParenBalance(open, close);
}

bool valuesPresent(const GridRows& jyoken) {
  for (int row = 1; row <= jyoken.MaxRows(); ++row) {
    const int needed = valuesNeeded(jyoken.choice(Jyoken::Stm, row));
    // The number of value cells that must be filled follows the operator; null operators such as
    // code 8 need none.
    if (needed >= 1 && jyoken.cell(Jyoken::StmVal1, row).isEmpty()) return false;
    if (needed >= 2 && jyoken.cell(Jyoken::StmVal2, row).isEmpty()) return false;
  }
  return true;
}

bool connectivesRight(const GridRows& jyoken) {
  const int n = jyoken.MaxRows();
  if (n == 0) return true;
  int connected = 0;
  for (int row = 1; row <= n; ++row) {
    if (jyoken.choice(Jyoken::StmChg, row) > 0) ++connected;
  }
  // Every row but the last must have a connective, and the last must have none. With 3 rows, rows
  // 1 and 2 set and row 3 unset gives connected 2 == n - 1. The count alone would accept a gap
  // plus a set last row, so row n is tested on its own.
  return connected == n - 1 && jyoken.choice(Jyoken::StmChg, n) <= 0;
}

bool selChk(const CheckContext& context) {
  const Grids& grids = context.grids;
  // With any join row, tables may be mixed. Without one, only the first field row whose type is
  // not "1" decides, and it must belong to the current table; later rows are not examined.
  if (grids.join.MaxRows() > 0) return true;
  for (int row = 1; row <= grids.komoku.MaxRows(); ++row) {
    if (grids.komoku.cell(Komoku::FldType, row) == u"1") continue;
    return context.currentTable >= 0 && threeDigits(context.currentTable) == grids.komoku.cell(Komoku::F_NO, row);
  }
  return true;
}

bool joinChk(const CheckContext& context) {
  const GridRows& join = context.grids.join;
  if (join.MaxRows() == 0) return true;
  // Join rows exist but the table list has no current item, which refuses.
  if (context.currentTable < 0) return false;
  const QString table = threeDigits(context.currentTable);
  for (int row = 1; row <= join.MaxRows(); ++row) {
    if (join.cell(Join::FTblNo, row) == table || join.cell(Join::TTblNo, row) == table) return true;
  }
  return false;
}

bool prnChk(const CheckContext& context) {
  const PrnRec& prn = context.prnSet;
  // A zero lngOutFmt passes without looking at the rows. Otherwise it is enough that lngOutFmt or
  // lngNPage matches the sequence of any field row.
  if (prn.lngOutFmt == 0) return true;
  const GridRows& komoku = context.grids.komoku;
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    const qint32 seq = komoku.whole(Komoku::Seq, row);
    if (seq == prn.lngOutFmt || seq == prn.lngNPage) return true;
  }
  return false;
}

bool prnGrp(const CheckContext& context) {
  if (context.prnSet.intHeadTy == 0) return true;
  const int row = rowOfSeq(context.grids.komoku, context.prnSet.lngOutFmt);
  // rowOfSeq gives 0 when no row has that sequence, which refuses.
  return row != 0 && context.grids.komoku.cell(Komoku::GrpFlg, row) == u"1";
}

bool prnSort(const CheckContext& context) {
  // Passes when intHeadTy is 1 or when no page-break field is set.
  if (context.prnSet.intHeadTy == 1 || context.prnSet.lngNPage == 0) return true;
  const int row = rowOfSeq(context.grids.komoku, context.prnSet.lngNPage);
  // The page-break field must be a sort key: a row without any choice is not sorted either.
  return row != 0 && context.grids.komoku.choice(Komoku::SrtDesc, row) > 0;
}

bool joinHit(const GridRows& komoku, const GridRows& join) {
  if (join.MaxRows() > 0) return true;
  QString reference;
  bool first = true;
  for (int row = 1; row <= komoku.MaxRows(); ++row) {
    // Unlike selChk, every row whose type reads as 0 is compared, which skips calculated items.
    // All of them must share the table of the first such row.
    if (komoku.whole(Komoku::FldType, row) != 0) continue;
    const QString table = komoku.cell(Komoku::F_NO, row);
    if (first) {
      reference = table;
      first = false;
    } else if (table != reference) {
      return false;
    }
  }
  return true;
}

CheckResult when(bool passed, const QString& message) {
  return passed ? CheckResult{} : CheckResult::refuse(message);
}

}  // namespace

QStringList outputChecks(int key) {
  QStringList keys{QStringLiteral("KOMOKSU"),    QStringLiteral("KAKKO"),      QStringLiteral("KAKKOSU"),
                   QStringLiteral("JYOKENCHI"),  QStringLiteral("TYPECHKALL"), QStringLiteral("ANDORCHK"),
                   QStringLiteral("PRNCHK"),     QStringLiteral("PRNGRPCHK"),  QStringLiteral("PRNSORTCHK"),
                   QStringLiteral("JOINHITCHK"), QStringLiteral("DISPCHK")};
  // Keys 6, 7 and 8 append MAXDISPCHK as the twelfth check; any other key gets the first eleven.
  if (key == 6 || key == 7 || key == 8) keys << QStringLiteral("MAXDISPCHK");
  return keys;
}

CheckResult IN_CHK(const QString& key, const CheckContext& context) {
  const Grids& grids = context.grids;
  const GridRows& komoku = grids.komoku;
  const GridRows& jyoken = grids.jyoken;
  // Each branch returns, so exactly one check runs per key. A key not listed falls through and
  // passes.
  if (key == u"KOMOKSU") return when(komoku.MaxRows() >= 1, QStringLiteral("抽出項目がありません。"));
  if (key == u"LSTKEN") {
    if (!context.joinSourceChosen) return CheckResult::refuse(QStringLiteral("結合元を選択して下さい。"));
    return when(context.joinTargetChosen, QStringLiteral("結合先を選択して下さい。"));
  }
  if (key == u"KOMOKUMAX") {
    // Passes while the grid is below MaxGridRows, i.e. while one more row may still be added.
    return when(komoku.MaxRows() < MaxGridRows, QStringLiteral("抽出項目にこれ以上追加できません。"));
  }
  if (key == u"JYOKENMAX") {
    return when(jyoken.MaxRows() < MaxGridRows, QStringLiteral("検索条件にこれ以上追加できません。"));
  }
  if (key == u"SELCHK") {
    return when(selChk(context), QStringLiteral("結合設定が無い時は、他のテーブル名を選択できません。"));
  }
  if (key == u"JOINCHK") return when(joinChk(context), QStringLiteral("結合設定でテーブル名が選択されていません。"));
  if (key == u"KAKKO") return kakko(jyoken);
  if (key == u"KAKKOSU") return when(bracketsBalance(jyoken), QStringLiteral("括弧数の数が不一致です。"));
  if (key == u"JYOKENCHI") return when(valuesPresent(jyoken), QStringLiteral("条件値が未入力です。"));
  if (key == u"ANDORCHK") return when(connectivesRight(jyoken), QStringLiteral("連結の設定に誤りがあります。"));
  if (key == u"JOINDEL") {
    // Chk_JoinDel returns true when the row must stay, hence the negation; YOKODEL below does the
    // same.
    return when(!Chk_JoinDel(grids), QStringLiteral("抽出項目で設定されている為、削除できません。\r\n"
                                                    "削除を行うには、抽出項目を削除して下さい。"));
  }
  if (key == u"YOKODEL") {
    return when(!Chk_KomokuDel(grids), QStringLiteral("検索条件で設定されている為、削除できません。\r\n"
                                                      "削除を行うには、検索条件を削除して下さい。"));
  }
  // TYPECHK examines only the active row, while TYPECHKALL stops at the first failing row and
  // returns its cell.
  if (key == u"TYPECHK") return Chk_JyokenType(jyoken, jyoken.ActiveRow());
  if (key == u"TYPECHKALL") {
    for (int row = 1; row <= jyoken.MaxRows(); ++row) {
      CheckResult result = Chk_JyokenType(jyoken, row);
      if (!result.passed) return result;
    }
    return {};
  }
  if (key == u"PRNCHK") return when(prnChk(context), QStringLiteral("帳票設定画面で抽出項目に無い項目が設定されています。"));
  if (key == u"PRNGRPCHK") {
    return when(prnGrp(context), QStringLiteral("抽出項目のグルーピングと帳票設定画面のヘッダ部指定「有り」で、\r\n"
                                                "選択されている項目が一致しません。"));
  }
  if (key == u"PRNSORTCHK") {
    return when(prnSort(context), QStringLiteral("抽出項目のソート順と帳票設定画面の改ページで、\r\n"
                                                 "選択されている項目が一致しません。"));
  }
  if (key == u"JOINHITCHK") {
    return when(joinHit(komoku, grids.join), QStringLiteral("抽出項目の項目名で違うテーブル名が設定されています。"));
  }
  if (key == u"DISPCHK") {
    return when(shownRows(komoku) >= 1,
                QStringLiteral("抽出項目の表示状態は、全ての項目を「非表示」に設定できません。"));
  }
  if (key == u"MAXDISPCHK") {
    return when(shownRows(komoku) <= 254, QStringLiteral("抽出項目で設定できる「表示」数は、最大254です。"));
  }
  return {};
}

CheckResult IN_CHK_JOIN(const QString& key, int selectedTables, const GridRows& join) {
  // Passes with up to two selected tables.
  if (key == u"TBLSU") return when(selectedTables <= 2, QStringLiteral("テーブル名は、２つ以上選択できません。"));
  if (key == u"LCNT") return when(join.MaxRows() < MaxGridRows, QStringLiteral("結合設定にこれ以上追加できません。"));
  return {};
}

CheckResult Chk_JyokenType(const GridRows& jyoken, int row) {
  const QString type = jyoken.cell(Jyoken::K_TYPE, row);
  const QString first = jyoken.cell(Jyoken::StmVal1, row);
  const QString second = jyoken.cell(Jyoken::StmVal2, row);
  QString fault = valueFault(type, first);
  if (!fault.isEmpty()) return CheckResult::refuse(fault, Jyoken::StmVal1, row);
  fault = valueFault(type, second);
  if (!fault.isEmpty()) return CheckResult::refuse(fault, Jyoken::StmVal2, row);
  // A range is in order once both ends are given; the check of missing values is a check of its own.
  if (rangeChecked(type) && jyoken.choice(Jyoken::Stm, row) == 6 && !first.isEmpty() && !second.isEmpty() &&
      Vb::parseNumber(first).value_or(0) > Vb::parseNumber(second).value_or(0)) {
    return CheckResult::refuse(QStringLiteral("範囲指定に誤りがあります。"), Jyoken::StmVal2, row);
  }
  return {};
}

bool Chk_KomokuDel(const Grids& grids) {
  const qint32 seq = grids.komoku.whole(Komoku::Seq, grids.komoku.ActiveRow());
  // A row with sequence 0 is never guarded.
  if (seq == 0) return false;
  for (int row = 1; row <= grids.jyoken.MaxRows(); ++row) {
    if (grids.jyoken.whole(Jyoken::SelFldNo, row) == seq) return true;
  }
  return false;
}

bool Chk_JoinDel(const Grids& grids) {
  const GridRows& join = grids.join;
  const int active = join.ActiveRow();
  const QString from = join.cell(Join::FTblNo, active);
  const QString to = join.cell(Join::TTblNo, active);
  for (int row = 1; row <= join.MaxRows(); ++row) {
    if (row == active) continue;
    const QString f = join.cell(Join::FTblNo, row);
    const QString t = join.cell(Join::TTblNo, row);
    // Another join row linking the same two tables in either direction keeps them joined, so
    // deleting this one is allowed.
    if ((f == from && t == to) || (f == to && t == from)) return false;
  }
  int fromRows = 0;
  int toRows = 0;
  for (int row = 1; row <= grids.komoku.MaxRows(); ++row) {
    const QString table = grids.komoku.cell(Komoku::F_NO, row);
    if (table == from) ++fromRows;
    if (table == to) ++toRows;
  }
  // Field rows on both tables need this join, so deletion is refused.
  if (fromRows > 0 && toRows > 0) return true;
  // When neither table has field rows, the source table is sought. When only the target lacks
  // them, the target is sought, and any condition row on it refuses the deletion.
  const QString sought = fromRows == 0 ? from : to;
  for (int row = 1; row <= grids.jyoken.MaxRows(); ++row) {
    if (grids.jyoken.cell(Jyoken::F_NO, row) == sought) return true;
  }
  return false;
}

bool Chk_YokoRef(const GridRows& komoku, int row) {
  // A calculated item itself is never protected by this test.
  if (komoku.whole(Komoku::FldType, row) == 1) return false;
  const qint32 seq = komoku.whole(Komoku::Seq, row);
  for (int other = 1; other <= komoku.MaxRows(); ++other) {
    if (komoku.whole(Komoku::FldType, other) != 1) continue;
    for (const QString& digits : Formula::fieldReferences(komoku.cell(Komoku::CalStr, other))) {
      // References are compared as whole numbers with the row's sequence, so a reference of 12
      // does not match sequence 1.
      if (digits.toLong() == seq) return true;
    }
  }
  return false;
}

}  // namespace Kensak
