#include "Platform/Controls/Fonts.h"

namespace Fonts {

QFont gothic(double pointSize) {
  QFont font(familyFor(QStringLiteral("ＭＳ ゴシック")));
  font.setPointSizeF(pointSize);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace Fonts
