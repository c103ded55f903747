#pragma once
// Code page 932 (Microsoft's Shift-JIS) at the file and byte-width boundaries.
#include <QByteArray>
#include <QString>

namespace Cp932 {

// A character the code page lacks becomes "?" (one byte), as on Windows.
QByteArray encode(const QString& text);
// Undecodable bytes become U+FFFD.
QString decode(const QByteArray& bytes);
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
