#pragma once
// What the report format dialog and its header and footer dialog decide without widgets: the header and
// page-break items taken from the search screen's field grid, the fixed lists with the codes they store, where a
// stored code stands in a list, and how a number box is corrected when it is left.
#include "PreviewWork/PageLists.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <vector>

namespace ReportFormat {

using PageLists::ListItem;

// One row of the search screen's field grid (one extracted field, in field order), as far as the dialog reads it.
struct FieldRow {
  QString name;           // the display name (column 1)
  int sortDirection = 0;  // the chosen position of the sort direction (column 4): 0 none, 1 ascending, 2 descending
  bool grouped = false;   // the grouping mark (column 5)
  qint32 seq = 0;         // the field number lngSeq (column 27)
};

// An item of the header or page-break list: the field's name and its number.
struct FieldItem {
  QString text;
  qint32 seq = 0;
  friend bool operator==(const FieldItem&, const FieldItem&) = default;
};

// The header items: the leading rows that carry the grouping mark, up to the first that does not.
std::vector<FieldItem> headerItems(const std::vector<FieldRow>& rows);
// The page-break items: every row that is a sort key, ascending or descending, in row order.
std::vector<FieldItem> pageBreakItems(const std::vector<FieldRow>& rows);

inline constexpr std::array<ListItem, 2> TitlePosItems{{{u"中央", 2}, {u"左", 1}}};
inline constexpr std::array<ListItem, 8> TitleFontItems{{
    {u"6", 6}, {u"8", 8}, {u"10", 10}, {u"12", 12}, {u"14", 14}, {u"16", 16}, {u"18", 18}, {u"20", 20}}};
inline constexpr std::array<ListItem, 3> CndPrintItems{{{u"行わない", 0}, {u"全ページ", 1}, {u"１ページ目のみ", 2}}};
inline constexpr std::array<ListItem, 3> DateFormatItems{{
    {u"yyyy/mm/dd", 0}, {u"yyyy年mm月dd日", 1}, {u"平成ee年mm月dd日", 2}}};
inline constexpr std::array<ListItem, 4> TimeFormatItems{{
    {u"HH:MM:SS", 0}, {u"HH時MM分SS秒", 1}, {u"HH:MM", 2}, {u"HH時MM分", 3}}};

// The defaults shown for a stored code that is not in the list.
inline constexpr int TitleFontDefault = 2;  // "10"
inline constexpr int FontDefault = 7;       // "ＭＳ ゴシック 10"
inline constexpr int ZoomDefault = 2;       // "100"

// The fixed items of a header or footer text, which the preview server replaces on every page: page number,
// total pages, output date, output time.
inline constexpr std::array<QStringView, 4> FixedItemTokens{u"&[PAGE_NO]", u"&[TOTAL_PAGE]", u"&[OUT_DATE]",
                                                            u"&[OUT_TIME]"};

// The position of the first item holding the value, else fallback.
template <std::size_t N>
int positionOf(const std::array<ListItem, N>& items, int value, int fallback) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i].value == value) return static_cast<int>(i);
  }
  return fallback;
}

// The body font item of a stored font: the first whose size is the stored size and whose text contains the
// stored name; else FontDefault.
int fontPosition(const QString& fontName, int fontSize);

// How a number box is corrected when it is left: its range, and what it then holds when its text is not a
// number, is above the range or below it.
struct BoxRule {
  qint32 min;
  qint32 max;
  qint32 notNumber;
  qint32 aboveMax;
  qint32 belowMin;
};
inline constexpr BoxRule CopiesRule{1, 99, 1, 99, 1};
inline constexpr BoxRule StartPageRule{0, 100000, 100000, 100000, 1};
inline constexpr BoxRule EndPageRule{0, 100000, 1, 100000, 1};
inline constexpr BoxRule MarginRule{10, 50, 10, 50, 10};
inline constexpr int CopiesDigits = 2;
inline constexpr int PageDigits = 6;
inline constexpr int MarginStep = 5;

// The number a box holds once the rule has corrected its text.
qint32 corrected(const BoxRule& rule, const QString& text);
// The margin stored from a margin box: its number when that is at least the least margin, else the least margin.
qint32 storedMargin(const QString& text);

}  // namespace ReportFormat
