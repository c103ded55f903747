#pragma once
// Code page 932 (Microsoft's Shift-JIS) at the file and byte-width boundaries.
#include <QByteArray>
#include <QString>

#include <array>

namespace Cp932 {

// The characters an encoding could not keep, each written as "?": how many, and the first of them with its index
// in the text.
struct Substitutions {
  int count = 0;
  char32_t first = 0;
  qsizetype firstAt = -1;
};

// The text in the code page. A Linux desk writes its own forms of some characters the code page holds (〜 U+301C,
// − U+2212, ‖ U+2016, — U+2014, ¢ U+00A2, £ U+00A3, ¬ U+00AC): each is written as the code page's own character
// (～ － ∥ ― ￠ ￡ ￢), the one Windows writes for the key the user typed. A character the code page lacks becomes "?"
// (one byte), as on Windows; substitutions, when given, receives how many did and which came first.
QByteArray encode(const QString& text, Substitutions* substitutions = nullptr);
// encode's bytes written at out, which has room for two bytes a UTF-16 unit (all of which it may write over);
// returns the end of them. For a writer that puts text after text in one buffer.
char* encodeInto(QStringView text, char* out, Substitutions* substitutions = nullptr);
// Undecodable bytes become U+FFFD. The code page's own characters come out (～ for 81 60), as on Windows.
QString decode(const QByteArray& bytes);
// The text with each Linux form written as the code page's own character, one character for one: the one form of
// the two that the code page, and so a file, a Windows peer or a server's code page column, holds as one
// character. Texts are compared in this form wherever one may have come through the code page, so that a
// condition read from a file finds what was typed on this desk (the text itself when it holds no Linux form).
QString codePageForms(const QString& text);
// True when the text holds a character of either form of those pairs (〜 or ～, − or －, ‖ or ∥, — or ―, ¢ or ￠,
// £ or ￡, ¬ or ￢).
bool hasTwoFormCharacter(const QString& text);
// The index of the first character of the text that its code page form does not give back as it was (one the
// code page lacks, or holds only in its own form), or -1 when decode(encode(text)) is the text.
qsizetype firstChange(const QString& text);
// "U+301C": a character named so that any file or log can hold its name.
QString codePointName(char32_t c);
// The code of each UTF-16 unit in the code page, by which texts that may have come through it are compared and
// ordered: a single byte as its value, a double-byte character as lead byte * 256 + trail byte, and a Linux form as
// its code page character's, so that only the two forms of such a character share a code. NoCode for a unit the
// code page lacks, or gives back as another character (and for each surrogate). Worked out once, by the encoder,
// for the units the decoder gives.
inline constexpr quint16 NoCode = 0xFFFF;
const std::array<quint16, 0x10000>& unitCodes();
// True when every byte belongs to a character of the code page: no illegal byte, no double-byte code that
// names no character, no lead byte cut off at the end.
bool isValid(const QByteArray& bytes);
// Number of bytes the text takes in code page 932.
int byteLength(const QString& text);
// True when the character takes two bytes in code page 932.
bool isDoubleByte(QChar c);
// True when the byte starts a double-byte character.
bool isLeadByte(unsigned char b);

}  // namespace Cp932
