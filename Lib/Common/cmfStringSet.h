#pragma once
// The system's keyed string cipher (the stored form of user passwords) and two string services: the
// full-width form of a text and a text fitted to a width in code page 932 bytes.
#include <QString>
#include <QVariant>

namespace Common {

class cmfStringSet {
 public:
  // The text HanZenCnv converts in place.
  const QString& StringValue() const { return m_stringValue; }
  void setStringValue(const QString& value) { m_stringValue = value; }
  // Width in bytes for StringSet.
  qint16 SetColumn() const { return m_setColumn; }
  void setSetColumn(int value);
  // The value StringSet fits.
  const QVariant& CheckString() const { return m_checkString; }
  void setCheckString(const QVariant& value) { m_checkString = value; }

  // Four upper-case hexadecimal digits per character: the enciphered low byte, then the high byte unchanged.
  // Throws Vb::VbError 380 when the cipher setting is malformed.
  QString Encrypt(const QString& EncryptText) const;
  // The inverse of Encrypt for texts of single-byte characters. Throws Vb::VbError 13 for a pair of digits
  // that is not hexadecimal.
  QString Decrypt(const QString& DecryptString) const;
  // The symmetric form: one character per character; a second call restores texts below code 256.
  QString EncryptDecrypt(const QString& EncryptDecryptText) const;
  // Half-width blanks become full-width, other single-byte characters are dropped, "，" becomes "、".
  // False after a reported failure, StringValue then unchanged.
  bool HanZenCnv();
  // CheckString without trailing blanks, padded or cut to exactly SetColumn bytes in code page 932. A
  // double-byte character that the cut would halve becomes a blank. Throws Vb::VbError 5 for a negative
  // SetColumn.
  QString StringSet() const;

 private:
  QString m_stringValue;
  qint16 m_setColumn = 0;
  QVariant m_checkString;
};

}  // namespace Common
