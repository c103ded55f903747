#include "Common/cmfDispMessage.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

#include <algorithm>

namespace ModDsinInf {

namespace {

QString doubledQuotes(QString text) { return text.replace(u'"', QLatin1String("\"\"")); }

// A part of a digits text as a number; a part that is no number is VB's type mismatch.
qint16 digitsPart(const QString& part) { return Vb::cInt(QVariant(part)); }

// The length of the sample value n digits (and d decimals) with thousands separators.
qint32 separatedWidth(qint32 n, bool decimals, qint32 d) {
  if (n == 0 && !decimals) return 0;
  const qint32 integer = std::max(n, 1);
  qint32 width = integer + (integer - 1) / 3;
  if (decimals && d > 0) width += 1 + d;
  return width;
}

}  // namespace

QString pFncGetTypeNm(const QString& typeCode) {
  if (typeCode == u"00") return QStringLiteral("数値");
  if (typeCode == u"10" || typeCode == u"11" || typeCode == u"12") return QStringLiteral("文字");
  if (typeCode == u"20" || typeCode == u"21") return QStringLiteral("日付");
  if (typeCode == u"22") return QStringLiteral("日付(年月)");
  return QStringLiteral("その他");
}

QString pFncGetEditNm(qint16 editPtn) {
  switch (editPtn) {
    case 0: return QStringLiteral("編集なし");
    case 1: return QStringLiteral("001234");
    case 2: return QStringLiteral("1,234");
    case 3: return QStringLiteral("\\1,234");
    case 4: return QStringLiteral("yyyy/mm/dd");
    case 5: return QStringLiteral("yyyy/mm");
    case 6: return QStringLiteral("mm/dd");
    case 7: return QStringLiteral("平成99年99月99日");
    case 8: return QStringLiteral("平成99年99月");
    default: return QString();
  }
}

QString pFncGetHasuNm(qint16 trcFlg) {
  switch (trcFlg) {
    case 1: return QStringLiteral("切捨て");
    case 2: return QStringLiteral("切上げ");
    case 3: return QStringLiteral("四捨五入");
    default: return QString();
  }
}

QString pFncGetSyuNm(qint16 ctsyu) {
  switch (ctsyu) {
    case 1:
    case 2:
    case 3:
    case 4: return QStringLiteral("合計");
    case 5: return QStringLiteral("平均");
    case 6: return QStringLiteral("件数");
    case 7: return QStringLiteral("計算式");
    default: return QString();
  }
}

QString pFncGetStmNm(qint16 stm, const QString& value1, const QString& value2) {
  const QString v1 = doubledQuotes(value1);
  const QString v2 = doubledQuotes(value2);
  switch (stm) {
    case StmEqual: return QStringLiteral("＝") + v1;
    case StmNotEqual: return QStringLiteral("≠") + v1;
    case StmLess: return QStringLiteral("＜") + v1;
    case StmGreater: return QStringLiteral("＞") + v1;
    case StmLessEqual: return QStringLiteral("≦") + v1;
    case StmGreaterEqual: return QStringLiteral("≧") + v1;
    case StmRange: return v1 + QStringLiteral("～") + v2;
    case StmLike: return v1 + QStringLiteral("含む");
    case StmIsNull: return QStringLiteral("null");
    case StmIsNotNull: return QStringLiteral("非null");
    default: return QString();
  }
}

QString pFncGetKakko(qint16 side, qint16 count) {
  if (count <= 0) return QString();
  if (side == 0) return QString(count, u'(');
  if (side == 1) return QString(count, u')');
  return QString();
}

qint32 pFncGetHyojiKeta(const QString& typeCode, qint16 editPtn, const QString& keta,
                        Common::cmfDispMessage& message) {
  try {
    if (typeCode == u"12") return 4000;
    if (typeCode == u"10" || typeCode == u"11") return digitsPart(keta.left(5));
    const qint32 n = digitsPart(keta.left(5));
    const bool decimals = keta.right(2) != u"00";
    const qint32 d = digitsPart(keta.right(2));
    switch (editPtn) {
      case 0:
      case 1: return decimals ? n + 1 + d : n;
      case 2: return separatedWidth(n, decimals, d);
      case 3: return separatedWidth(n, decimals, d) + 1;
      case 4: return 10;
      case 5: return 7;
      case 6: return 5;
      case 7: return 11;
      case 8: return 8;
      default: break;
    }
    if (typeCode == u"20" || typeCode == u"21" || typeCode == u"22") return n;
    return 0;
  } catch (const Vb::VbError& error) {
    message.setMessageString(QStringLiteral("ModDsinInf pFncGetHyojiKeta\r\n") + error.description());
    message.DispMsgCritical();
    return 0;
  }
}

}  // namespace ModDsinInf
