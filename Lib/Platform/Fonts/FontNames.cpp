/*
 * Maps the Windows Japanese font names, in full-width and ASCII spellings, to IPA families.
 * installSubstitutions registers every pair with QFont, and familyFor looks up one name by
 * scanning the table.
 */
#include "Platform/Fonts/FontNames.h"

#include <QFont>

#include <array>
#include <utility>

namespace Fonts {

namespace {

const std::array<std::pair<const char16_t*, const char16_t*>, 8> kTable{{
    {u"ＭＳ ゴシック", u"IPAGothic"},
    {u"ＭＳ 明朝", u"IPAMincho"},
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"MS Gothic", u"IPAGothic"},
    {u"MS Mincho", u"IPAMincho"},
    {u"MS PGothic", u"IPAPGothic"},
    {u"MS PMincho", u"IPAPMincho"},
}};

}  // namespace

void installSubstitutions() {
  for (const auto& [windows, here] : kTable) QFont::insertSubstitution(QString::fromUtf16(windows), QString::fromUtf16(here));
}

QString familyFor(const QString& windowsName) {
  for (const auto& [windows, here] : kTable)
    if (windowsName == QString::fromUtf16(windows)) return QString::fromUtf16(here);
  return windowsName;
}

}  // namespace Fonts
