#pragma once
// VB's text functions that differ from QString's: blank trimming and byte widths in code page 932.
#include <QString>

namespace Vb {

// Trim, LTrim, RTrim: only the half-width blank U+0020 is removed; full-width blanks and tabs stay.
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);

// LenB of the code page 932 form: a half-width character counts 1, a full-width one 2.
int lenB(const QString& text);
// LeftB of the code page 932 form: the longest prefix of at most the given bytes; a double-byte character
// that the limit would cut in half is left out. A negative count throws VbError 5.
QString leftB(const QString& text, int bytes);

// StrConv with vbWide for the characters of code page 932's ASCII half: U+0021..U+007E become their full-width
// forms and the blank U+0020 the full-width blank; every other character stays.
QString strConvWide(const QString& text);

}  // namespace Vb
