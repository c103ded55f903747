#pragma once
// The fixed lists of a report's page settings, shared by the main program's report format dialog and the
// preview server's page settings dialogs: paper, body font, preview zoom and ruled-line style, each item's
// text as the lists show it and the code the print settings hold.
#include <QStringView>

#include <array>

namespace PageLists {

struct ListItem {
  QStringView text;
  int value;
};

inline constexpr QStringView MinchoName = u"ＭＳ 明朝";
inline constexpr QStringView GothicName = u"ＭＳ ゴシック";

// The platform's paper codes: 8 A3, 9 A4, 12 JIS B4, 13 JIS B5.
inline constexpr std::array<ListItem, 4> PaperItems{{
    {u"A3 297 x 420 mm", 8},
    {u"A4 210 x 297 mm", 9},
    {u"B4 257 x 354 mm", 12},
    {u"B5 182 x 257 mm", 13},
}};

// Body font and size: the first five items are Mincho, the last five Gothic.
inline constexpr int MinchoItemCount = 5;
inline constexpr std::array<ListItem, 10> FontItems{{
    {u"ＭＳ 明朝　　  6", 6},
    {u"ＭＳ 明朝　　  8", 8},
    {u"ＭＳ 明朝　　 10", 10},
    {u"ＭＳ 明朝　　 11", 11},
    {u"ＭＳ 明朝　　 12", 12},
    {u"ＭＳ ゴシック  6", 6},
    {u"ＭＳ ゴシック  8", 8},
    {u"ＭＳ ゴシック 10", 10},
    {u"ＭＳ ゴシック 11", 11},
    {u"ＭＳ ゴシック 12", 12},
}};

// Preview zoom in percent.
inline constexpr std::array<ListItem, 7> ZoomItems{{
    {u"120", 120},
    {u"110", 110},
    {u"100", 100},
    {u"90", 90},
    {u"80", 80},
    {u"70", 70},
    {u"60", 60},
}};

inline constexpr std::array<ListItem, 5> LineTypeItems{{
    {u"実線", 0},
    {u"鎖線", 1},
    {u"点線", 2},
    {u"一点鎖線", 3},
    {u"二点鎖線", 4},
}};

// The font name of a body font item: Mincho for the first five, Gothic for the others.
constexpr QStringView fontNameOf(int position) { return position < MinchoItemCount ? MinchoName : GothicName; }

}  // namespace PageLists
