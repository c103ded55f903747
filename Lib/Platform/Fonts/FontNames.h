#pragma once
// The Japanese fonts of the screens and reports: the Windows font names the system uses are taken by the
// IPA fonts, so that text keeps its fixed pitch (a half-width character is half a full-width one).
#include <QString>

namespace Fonts {

// Registers the substitutions; every program calls it once at start-up, after the application object exists.
void installSubstitutions();
// The family that a Windows font name stands for here ("ＭＳ ゴシック" gives "IPAGothic"); other names unchanged.
QString familyFor(const QString& windowsName);

}  // namespace Fonts
