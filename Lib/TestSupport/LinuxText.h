#pragma once
// Text as a Linux desk types it, for every writer of a file in code page 932: the desk's own forms of
// characters the code page holds (written as the code page's character), and characters the code page lacks
// (written as "?", which a writer must report, or refuse where the file is read back).
#include <QByteArray>
#include <QString>

#include <ostream>

namespace LinuxText {

struct Case {
  const char* name;
  const char16_t* text;
  // The text's bytes in the code page.
  QByteArray bytes;
  // The first character the code page lacks, or 0 when it holds the whole text.
  char32_t lost;

  QString string() const { return QString::fromUtf16(text); }
};

inline const Case kCases[] = {
    {"WaveDash", u"〜", QByteArray("\x81\x60", 2), 0},
    {"MinusSign", u"−", QByteArray("\x81\x7C", 2), 0},
    {"DoubleVerticalLine", u"‖", QByteArray("\x81\x61", 2), 0},
    {"EmDash", u"—", QByteArray("\x81\x5C", 2), 0},
    {"Cent", u"¢", QByteArray("\x81\x91", 2), 0},
    {"Pound", u"£", QByteArray("\x81\x92", 2), 0},
    {"Not", u"¬", QByteArray("\x81\xCA", 2), 0},
    {"OutsideTheCodePage", u"𠮷", QByteArray("?"), 0x20BB7},
    {"Emoji", u"😀", QByteArray("?"), 0x1F600},
    {"CombiningMark", u"e\u0301", QByteArray("e?"), 0x0301},
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace LinuxText
