// Control breaks and vertical totals of the detail run: the break test against the previous row, the
// accumulators with their rounding, the total lines and the widening of the columns.
#include "Formula/Expression.h"
#include "Platform/Text/Cp932.h"
#include "romo2/run/ModGetKenData.h"
#include "romo2/base/ModSub.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ModGetKenData {

namespace {

const VSumRec* findVsum(const PtnData& ptn, qint16 vsumNo) {
  for (const VSumRec& vsum : ptn.VSumTbl) {
    if (vsum.intVsumNo == vsumNo) return &vsum;
  }
  return nullptr;
}

// 10 to the power decimals as the 32-bit integer the rounding divides by.
Vb::Decimal powerOfTen(int decimals, qint16 kind) {
  if (decimals > 9) throw Vb::VbError(Vb::ErrOverflow);
  if (decimals < 0) {
    if (kind >= TrcTruncate && kind <= TrcHalfUp) throw Vb::VbError(Vb::ErrDivisionByZero);
    return Vb::Decimal(1);
  }
  qint32 d = 1;
  for (int k = 0; k < decimals; ++k) d *= 10;
  return Vb::Decimal(d);
}

// The value of a number text (digits and points after at most one "-"). Texts of up to 18 digits, which is
// every text CStr makes of a double or a 64-bit integer, are read without the general parser.
std::optional<Vb::Decimal> numberOf(const QString& text) {
  static const std::array<Vb::Decimal, 19> scales = [] {
    std::array<Vb::Decimal, 19> powers;
    for (int s = 0; s < 19; ++s) {
      const QString power = s == 0 ? QStringLiteral("1") : QStringLiteral("0.") + QString(s - 1, u'0') + u'1';
      powers[static_cast<std::size_t>(s)] = *Vb::Decimal::fromString(power);
    }
    return powers;
  }();
  const bool negative = text.startsWith(u'-');
  qint64 mantissa = 0;
  int digits = 0;
  int scale = -1;
  for (qsizetype k = negative ? 1 : 0; k < text.size(); ++k) {
    const QChar c = text[k];
    if (c == u'.') {
      if (scale >= 0) return std::nullopt;
      scale = 0;
      continue;
    }
    if (++digits > 18) return Vb::Decimal::fromString(text);
    mantissa = mantissa * 10 + (c.unicode() - u'0');
    if (scale >= 0) ++scale;
  }
  if (digits == 0) return std::nullopt;
  return Vb::Decimal(negative ? -mantissa : mantissa) * scales[static_cast<std::size_t>(std::max(scale, 0))];
}

// The whole number of a value: an integer, or a text of at most 18 digits after at most one "-" and without a
// point (as CStr makes of a 64-bit integer, or a code or date in digits).
std::optional<qint64> wholeNumberOf(const QVariant& value, const QString& text) {
  if (value.typeId() == QMetaType::LongLong) return *static_cast<const qint64*>(value.constData());
  const qsizetype start = text.startsWith(u'-') ? 1 : 0;
  if (text.size() - start > 18 || text.size() == start) return std::nullopt;
  qint64 n = 0;
  for (qsizetype k = start; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return start == 0 ? n : -n;
}

// The length of an integer's text, its minus sign counted.
qint32 integerWidth(qint64 n) {
  qint32 width = n < 0 ? 2 : 1;
  for (quint64 rest = n < 0 ? 0 - quint64(n) : quint64(n); rest >= 10; rest /= 10) ++width;
  return width;
}

int significantDigits(const QString& plain) {
  int digits = 0;
  bool leading = true;
  for (QChar c : plain) {
    if (c < u'0' || c > u'9') continue;
    if (leading && c == u'0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

}  // namespace

Vb::Decimal roundValue(const Vb::Decimal& x, int decimals, qint16 kind) {
  const Vb::Decimal d = powerOfTen(decimals, kind);
  switch (kind) {
    case TrcTruncate:
      return (x * d).floor() / d;
    case TrcRoundUp: {
      const Vb::Decimal magnitude = x.isNegative() ? -x : x;
      const Vb::Decimal ceiling = -(-(magnitude * d)).floor();
      return x.isNegative() ? -(ceiling / d) : ceiling / d;
    }
    case TrcHalfUp: {
      static const Vb::Decimal half = Vb::Decimal(5) / Vb::Decimal(10);
      return (x * d + half).floor() / d;
    }
    default:
      return x;
  }
}

QString totalText(const Vb::Decimal& value) {
  const QString plain = value.toString();
  if (significantDigits(plain) <= 15) return plain;
  return Vb::cStr(value.toDouble());
}

int getKomokuPos(const PtnData& ptn, qint32 seq) {
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    if (ptn.SelFldTbl(i).lngSeq == seq) return i;
  }
  return 0;
}

void setBrkLevelPos(KenRun& run) {
  const PtnData& ptn = run.Pv.Ptn;
  run.BrkPos.fill(-1);
  std::vector<const VSumRec*> byNumber;
  for (const VSumRec& vsum : ptn.VSumTbl) byNumber.push_back(&vsum);
  std::stable_sort(byNumber.begin(), byNumber.end(),
                   [](const VSumRec* a, const VSumRec* b) { return a->intVsumNo < b->intVsumNo; });
  for (const VSumRec* vsum : byNumber) {
    if (run.BrkPos(vsum->intVsumLvl) == -1) {
      run.BrkPos(vsum->intVsumLvl) = static_cast<qint16>(getKomokuPos(ptn, vsum->lngBrkFldNo));
    }
  }
  const auto items = static_cast<std::size_t>(ptn.SelFldCnt());
  run.TotalVal.assign(items, {});
  run.PrevVal.assign(items, QString());
  run.TotalCnt.fill(0);

  run.PrevCnt = 0;
  for (int level = 1; level <= 10; ++level) run.PrevCnt = std::max<int>(run.PrevCnt, run.BrkPos(level));
  run.SumItem.assign(items, false);
  int shown = 0;
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    const SelFldRec& item = ptn.SelFldTbl(i);
    // Counts and calculated totals read no sum of the item's own values.
    for (int level = 1; level <= 10; ++level) {
      const VSumRec* vsum = item.intVsumNo(level) > 0 ? findVsum(ptn, item.intVsumNo(level)) : nullptr;
      if (vsum && vsum->intCtsyu != SumKindCount && vsum->intCtsyu != SumKindCalc) {
        run.SumItem[static_cast<std::size_t>(i - 1)] = true;
      }
    }
    // The page columns of a total line show the previous values of the leading shown items.
    if (item.intDspFlg == 1 && shown < run.FixColCnt) {
      ++shown;
      run.PrevCnt = std::max(run.PrevCnt, i);
    }
  }
}

void chkBreak(KenRun& run, qint32& line, qint32 row) {
  if (row == 0) {
    for (int level = 1; level <= 10; ++level) {
      if (run.BrkPos(level) != -1) run.TotalCnt[static_cast<std::size_t>(level)] = 1;
    }
    for (int i = 1; i <= run.PrevCnt; ++i) run.PrevVal[static_cast<std::size_t>(i - 1)] = currentText(run, i);
    run.TotalCnt[0] = 1;
  } else {
    const bool end = isEof(run);
    for (int level = 1; level <= 10; ++level) {
      const qint16 pos = run.BrkPos(level);
      if (pos == -1) continue;
      auto& count = run.TotalCnt[static_cast<std::size_t>(level)];
      if (pos > 0) {
        if (isBreak(run, level)) {
          putBrkLine(run, level, line, end);
          count = 1;
          for (ItemTotals& totals : run.TotalVal) totals.restart(static_cast<std::size_t>(level));
        } else {
          ++count;
        }
      } else if (end) {
        putBrkLine(run, level, line, true);
      }
    }
    ++run.TotalCnt[0];
  }
  // After the last row every level has written its line; nothing is left to add up or compare.
  if (isEof(run)) return;
  addTotals(run);
  saveBrkValues(run);
}

namespace {

// Texts the database takes as one value stay in one group: the two forms of a character that code page 932 holds
// once, as the database groups and orders them.
bool sameGroupValue(const QString& a, const QString& b) {
  return a == b || Cp932::codePageForms(a) == Cp932::codePageForms(b);
}

}  // namespace

bool isBreak(const KenRun& run, int level) {
  if (isEof(run)) return true;
  for (int p = 1; p <= run.BrkPos(level); ++p) {
    if (!sameGroupValue(currentText(run, p), run.PrevVal[static_cast<std::size_t>(p - 1)])) return true;
  }
  return false;
}

void saveBrkValues(KenRun& run) {
  if (isEof(run)) return;
  for (int i = 1; i <= run.PrevCnt; ++i) {
    const QString& text = currentText(run, i);
    QString& previous = run.PrevVal[static_cast<std::size_t>(i - 1)];
    if (previous != text) previous = text;
  }
}

void addTotals(KenRun& run) {
  const bool nullSpoils = run.Pv.IniSumMode == 1;
  for (int i = 1; i <= run.Pv.Ptn.SelFldCnt(); ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    const bool sums = run.SumItem[k];
    // Widths go to the preview's columns only: a CSV run, and an item that is not shown, take the sums alone.
    const bool widen = run.OutToPreview && run.Pv.Ptn.SelFldTbl(i).intDspFlg == 1;
    if (!sums && !widen) continue;
    ItemTotals& totals = run.TotalVal[k];
    const QVariant& value = currentValue(run, i);
    const QString& text = currentText(run, i);
    if (!isNumText(value, text)) {
      if (nullSpoils) totals.addNull();
      continue;
    }
    // An integer is taken as it is; any other number as the text CStr gave it, which is what the line shows.
    const int decimals = run.ColDecimals(i);
    const std::optional<qint64> whole = wholeNumberOf(value, text);
    // Rounding to 0 to 9 places keeps a whole number as it is, so its width is read from the number itself.
    if (whole && decimals >= 0 && decimals <= 9) {
      if (sums) totals.add(roundValue(Vb::Decimal(*whole), decimals, run.ColTrcFlg(i)));
      if (widen) run.ColWidth(i) = std::max(run.ColWidth(i), integerWidth(*whole));
      continue;
    }
    const std::optional<Vb::Decimal> x = whole ? Vb::Decimal(*whole) : numberOf(text);
    if (!x) throw Vb::VbError(Vb::ErrOverflow);
    const Vb::Decimal rounded = roundValue(*x, decimals, run.ColTrcFlg(i));
    if (sums) totals.add(rounded);
    if (widen) {
      const qint32 width = static_cast<qint32>(rounded.fix().toString().size());
      if (run.ColWidth(i) < width) run.ColWidth(i) = width;
    }
  }
}

void putBrkLine(KenRun& run, int level, qint32& line, bool end) {
  const PtnData& ptn = run.Pv.Ptn;
  const auto items = static_cast<std::size_t>(ptn.SelFldCnt());
  std::vector<QString> values(items);
  std::vector<QString> titles(items);
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    const qint16 vsumNo = ptn.SelFldTbl(i).intVsumNo(level);
    if (vsumNo > 0) getTotalValue(run, i, level, vsumNo, values, titles);
  }
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    const qint16 vsumNo = ptn.SelFldTbl(i).intVsumNo(level);
    if (vsumNo > 0) preCrtCalExp(run, i, vsumNo, values);
  }

  QStringList texts;
  QStringList pageTexts;
  for (int i = 1; i <= ptn.SelFldCnt(); ++i) {
    const SelFldRec& item = ptn.SelFldTbl(i);
    if (item.intDspFlg != 1) continue;
    const auto k = static_cast<std::size_t>(i - 1);
    const QString& text = values[k].isEmpty() ? titles[k] : values[k];
    texts << text;
    if (pageTexts.size() < run.FixColCnt) pageTexts << run.PrevVal[k];
    if (item.strKType != u"00" && !item.strKType.isEmpty()) continue;
    qint32 width = 0;
    if (!titles[k].isEmpty()) {
      width = Cp932::byteLength(text) - run.ColDecimals(i) - 1;
    } else {
      const qsizetype point = text.indexOf(u'.');
      width = static_cast<qint32>(point < 0 ? text.size() : point);
    }
    if (run.ColWidth(i) < width) run.ColWidth(i) = width;
  }
  ++line;
  writeLine(run, line, texts, pageTexts, true);

  if (ptn.BrkSpcLine(level) != 1) return;
  if (end) {
    bool laterLevel = false;
    for (int later = level + 1; later <= 10; ++later) laterLevel = laterLevel || run.BrkPos(later) >= 0;
    if (!laterLevel) return;
  }
  ++line;
  writeLine(run, line, QStringList(texts.size(), QString()), pageTexts, true);
}

void getTotalValue(KenRun& run, int i, int level, qint16 vsumNo, std::vector<QString>& values,
                   std::vector<QString>& titles) {
  const PtnData& ptn = run.Pv.Ptn;
  const VSumRec* vsum = findVsum(ptn, vsumNo);
  if (!vsum) return;
  const int a = vsum->lngBrkFldNo == 0 ? 0 : level;
  const auto k = static_cast<std::size_t>(i - 1);
  const TotalValue total = run.TotalVal[k].at(static_cast<std::size_t>(a));
  const qint32 count = run.TotalCnt[static_cast<std::size_t>(a)];
  if (vsum->intCtsyu >= 1 && vsum->intCtsyu <= 4) {
    values[k] = total.isNull ? QString() : totalText(total.value);
  } else if (vsum->intCtsyu == SumKindAverage) {
    values[k] = total.isNull ? QString() : totalText(total.value / Vb::Decimal(count));
  } else if (vsum->intCtsyu == SumKindCount) {
    values[k] = QString::number(count);
  }

  if (ptn.PrnSet.intOutKb == OutTotalsOnly && a > 0) {
    for (int p = 1; p <= run.BrkPos(a); ++p) {
      if (ptn.SelFldTbl(p).intDspFlg == 1)
        titles[static_cast<std::size_t>(p - 1)] = run.PrevVal[static_cast<std::size_t>(p - 1)];
    }
  } else {
    const int pos = getKomokuPos(ptn, vsum->lngTtlPos);
    if (pos >= 1) titles[static_cast<std::size_t>(pos - 1)] = vsum->strTtlNm;
  }
}

void preCrtCalExp(KenRun& run, int i, qint16 vsumNo, std::vector<QString>& values) {
  const VSumRec* vsum = findVsum(run.Pv.Ptn, vsumNo);
  if (!vsum || vsum->intCtsyu != SumKindCalc) return;
  const auto k = static_cast<std::size_t>(i - 1);
  try {
    values[k] = totalText(setCalExpValues(run.Pv.Ptn, vsum->strCalStr, values));
  } catch (const Vb::VbError& e) {
    // The line is written on with an empty total; the log keeps the reason.
    values[k] = QString();
    ModSub::LogWrite(run.Pv, run.Pv.LogPrefix + kPreCrtCalExp.toString(), QStringLiteral("ERR"),
                     ErrInfo::fromVbError(e));
  }
}

Vb::Decimal setCalExpValues(const PtnData& ptn, const QString& expression, const std::vector<QString>& values) {
  const std::optional<Formula::Expression> formula = Formula::Expression::parse(expression);
  if (!formula) throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式が正しくありません: ") + expression);
  return formula->evaluate([&](const QString& digits) {
    bool ok = false;
    const qint32 itemNo = digits.toInt(&ok);
    const int itemPos = ok ? getKomokuPos(ptn, itemNo) : 0;
    if (itemPos == 0) return Vb::Decimal(0);
    const std::optional<Vb::Decimal> value = Vb::Decimal::fromString(values[static_cast<std::size_t>(itemPos - 1)]);
    if (!value) throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("計算式を評価できません: ") + expression);
    return *value;
  });
}

}  // namespace ModGetKenData
