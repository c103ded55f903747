#include "ReportEngine/ValueFormat.h"

#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"
#include "ReportEngine/EraDate.h"
#include "ReportEngine/ServerError.h"
#include "ReportEngine/mod_Pindle_Sub.h"

#include <QDate>
#include <QVariant>

#include <algorithm>
#include <array>

namespace mod_Func_Sub {

namespace {

// The number rounded by the column's rounding kind and decimals, in its general text form, then edited by the
// column's format kind.
QString formattedNumber(const QString& text, const typColInfo& column) {
  const QVariant rounded =
      mod_Pindle_Sub::gfncRoundVal(QVariant(Vb::cDbl(QVariant(text))), column.intRound, column.intDecimal);
  const QString general = Vb::cStr(rounded);
  const int decimals = std::max<int>(column.intDecimal, 0);
  switch (column.intFormat) {
    case 0:
      return Vb::format(QVariant(general), Vb::numberPattern(decimals, false));
    case 1: {
      QString pattern(std::max<qint32>(column.lngWidth, 0), QLatin1Char('0'));
      if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
      return Vb::format(QVariant(general), pattern);
    }
    case 2:
      return Vb::format(QVariant(general), Vb::numberPattern(decimals, true));
    case 3:
      // The yen sign of the code page (5C) stands in front of the grouped form; in a format pattern it would
      // quote the next character.
      return QLatin1Char('\\') + Vb::format(QVariant(general), Vb::numberPattern(decimals, true));
    default:
      return general;
  }
}

// The date of the stored eight digits "yyyymmdd" (or six "yyyymm", as the first of the month); invalid when
// the digits name no real day.
QDate storedDate(const QString& digits) {
  const int day = digits.size() >= 8 ? digits.mid(6, 2).toInt() : 1;
  return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), day);
}

void formatDate(QString& text, qint16 kind) {
  text = Vb::format(QVariant(text), QStringLiteral("00000000"));
  if (kind < 1 || kind > 6) return;
  if (Vb::val(text) == 0) {
    text.clear();
    return;
  }
  const QString year = text.left(4);
  const QString month = text.mid(4, 2);
  const QString day = text.mid(6, 2);
  const QChar slash(u'/');
  switch (kind) {
    case 1:
      text = year + slash + month + slash + day;
      return;
    case 2:
      text = year + slash + month;
      return;
    case 3:
      text = month + slash + day;
      return;
    default:
      break;
  }
  // Digits that name no real day are left as they stand: there is no era date to show for them.
  const QDate date = storedDate(text);
  if (!date.isValid()) return;
  if (kind == 4) text = EraDate::yearMonthDay(date);
  else if (kind == 5) text = EraDate::yearMonth(date);
  else text = EraDate::monthDay(date);
}

void formatYearMonth(QString& text, qint16 kind) {
  text = Vb::format(QVariant(text), QStringLiteral("000000"));
  if (kind != 2 && kind != 5) return;
  if (Vb::val(text) == 0) {
    text.clear();
    return;
  }
  if (kind == 2) {
    text = text.left(4) + QLatin1Char('/') + text.mid(4, 2);
    return;
  }
  const QDate date = storedDate(text);
  if (date.isValid()) text = EraDate::yearMonth(date);
}

}  // namespace

void gfncgetstrLenB(PreviewValues& pv, const QString& text, qint16& length) {
  try {
    length = Vb::cInt(static_cast<double>(Vb::lenB(text)));
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  gfncgetstrLenB"));
  }
}

void subDataFormat(PreviewValues& pv, QString& text, const typColInfo& column) {
  try {
    // Only numbers written in single-byte characters are edited: full-width digits pass the number test but
    // stay as they are.
    if (Vb::lenB(text) != text.size() || !Vb::isNumeric(QVariant(text))) return;
    switch (column.intKind) {
      case 1:
        text = formattedNumber(text, column);
        break;
      case 2:
        if (text.size() < 9) formatDate(text, column.intFormat);
        break;
      case 3:
        if (text.size() < 7) formatYearMonth(text, column.intFormat);
        break;
      default:
        break;
    }
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  subDataFormat"));
  }
}

void subOverChk(PreviewValues& pv, QString& text, const typColInfo& column) {
  try {
    const qint16 room = column.intMaxLenB;
    if (column.intKind == 1) {
      // The high-order digits and the yen sign give way first.
      if (Vb::lenB(text) > room) {
        if (room < 0) throw Vb::VbError(Vb::ErrInvalidCall);
        text = text.right(room);
      }
    } else if (column.intKind != 2 && column.intKind != 3) {
      // Text is cut on a character boundary.
      if (Vb::lenB(text) > room) text = Vb::leftB(text, room);
    }
  } catch (const Vb::VbError& e) {
    serverError(pv, e, QStringLiteral("mod_Func_Sub  subOverChk"));
  }
}

float fncZoomFontSize(qint16 zoom, qint16 fontSize) {
  struct Row {
    qint16 size;
    std::array<float, 7> byZoom;  // 60 % to 120 %
  };
  static constexpr std::array<Row, 5> table{{
      {6, {5.5F, 4.75F, 5.5F, 5.25F, 5.5F, 5.5F, 5.5F}},
      {8, {7.5F, 6.75F, 7.5F, 7.0F, 7.5F, 7.5F, 7.5F}},
      {10, {9.5F, 9.0F, 9.5F, 9.5F, 9.25F, 9.5F, 9.5F}},
      {11, {10.5F, 10.5F, 10.25F, 10.25F, 10.5F, 10.5F, 10.5F}},
      {12, {11.25F, 11.5F, 11.5F, 11.5F, 11.5F, 11.5F, 11.25F}},
  }};
  const auto row = std::find_if(table.begin(), table.end(), [fontSize](const Row& r) { return r.size == fontSize; });
  if (row == table.end()) return fontSize;
  // A zoom between or beyond the menu's steps takes the nearest step.
  const int step = std::clamp((zoom + 5) / 10, 6, 12);
  return row->byZoom[static_cast<std::size_t>(step - 6)];
}

}  // namespace mod_Func_Sub
