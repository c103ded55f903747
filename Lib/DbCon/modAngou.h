#pragma once
// The keyless scramble that keeps the user ID and password of a connection entry illegible in the file.
//
// It works on the code page 932 codes of the characters, so that every form written so far reads back
// unchanged: a lead byte (Cp932::isLeadByte) and the byte after it are one character, whose code is the two
// bytes read as a signed 16-bit number; any other byte, a lead byte at the very end included, is a character
// whose code is the byte's value. A shifted code from 0 to 255 is written as one byte, any other as two bytes
// (the high and low byte of its 16-bit form), whether or not it names a character of the code page.
#include <QByteArray>
#include <QString>

namespace modAngou {

// Both take and give code page 932 bytes and throw Vb::VbError 6 (overflow) for a text of more than 255
// characters, before producing anything.
QByteArray pfEncode(const QByteArray& text);
QByteArray pfDecode(const QByteArray& text);

// Text forms through code page 932, for callers that hold text. They are exact only while the enciphered
// side is code page 932 text; a caller that stores or reads the enciphered form uses the byte forms.
QString pfEncode(const QString& text);
QString pfDecode(const QString& text);

// True when pfDecode gives back the plain text from its enciphered form. Not so when a shifted code names no
// character and its bytes split differently when read back (a negative single-byte code, a half-width kana
// shifted onto a lead byte, a double-byte code shifted out of the lead-byte range).
bool isReversible(const QByteArray& plain);

// The most characters (at most 255) a text made of the characters of plain may hold, in any order, and still be
// enciphered to a form that isReversible and that holds no NUL, CR or LF: the shift of a character grows with the
// length of the text, and a code shifted too far names another character or a line end.
int storableLength(const QByteArray& plain);

}  // namespace modAngou
