#include "Common/cmfStringSet.h"

#include "Common/CipherSetting.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Vb/VbVariant.h"
#include "Common/modMain.h"

#include <limits>

namespace Common {

namespace {

// The key code that meets character i of a text.
int keyCode(const CipherSetting& setting, qsizetype i) { return setting.key.at(i % setting.key.size()).unicode(); }

int hexPair(const QString& digits) {
  bool ok = false;
  const int value = digits.toInt(&ok, 16);
  // toInt accepts a sign and blanks that "&H" does not.
  if (!ok || digits.front() == QLatin1Char('+') || digits.front() == QLatin1Char('-') || digits.front().isSpace() ||
      digits.back().isSpace())
    throw Vb::VbError(Vb::ErrTypeMismatch);
  return value;
}

QString convertToFullWidth(const QString& text) {
  // The walk's position is a 16-bit Integer.
  if (text.size() > std::numeric_limits<qint16>::max()) throw Vb::VbError(Vb::ErrOverflow);
  QString result;
  for (QChar c : text) {
    if (!Cp932::isDoubleByte(c)) {
      if (c == QLatin1Char(' ')) result += QChar(0x3000);
      continue;
    }
    result += c == QChar(0xFF0C) ? QChar(0x3001) : c;
  }
  return result;
}

}  // namespace

void cmfStringSet::setSetColumn(int value) { m_setColumn = modMain::toInteger(value); }

QString cmfStringSet::Encrypt(const QString& EncryptText) const {
  const CipherSetting setting = cipherSetting();
  QString result;
  result.reserve(EncryptText.size() * 4);
  for (qsizetype i = 0; i < EncryptText.size(); ++i) {
    const int t = EncryptText.at(i).unicode();
    const int cl = (keyCode(setting, i) + setting.offset) ^ (t & 0xFF);
    result += QStringLiteral("%1%2").arg(cl, 2, 16, QLatin1Char('0')).arg(t >> 8, 2, 16, QLatin1Char('0')).toUpper();
  }
  return result;
}

QString cmfStringSet::Decrypt(const QString& DecryptString) const {
  const CipherSetting setting = cipherSetting();
  QString result;
  // Pairs 0, 2, 4, ... are the low bytes; the high bytes in between are skipped.
  for (qsizetype pos = 0, q = 0; pos < DecryptString.size(); pos += 4, ++q) {
    const int b = hexPair(DecryptString.mid(pos, 2));
    const int c = (keyCode(setting, q) + setting.offset) ^ b;
    result += Cp932::decode(QByteArray(1, static_cast<char>(c)));
  }
  return result;
}

QString cmfStringSet::EncryptDecrypt(const QString& EncryptDecryptText) const {
  const CipherSetting setting = cipherSetting();
  QString result;
  result.reserve(EncryptDecryptText.size());
  for (qsizetype i = 0; i < EncryptDecryptText.size(); ++i) {
    const int tl = EncryptDecryptText.at(i).unicode() & 0xFF;
    result += QChar(static_cast<char16_t>(((keyCode(setting, i) - setting.offset) ^ tl) & 0xFF));
  }
  return result;
}

bool cmfStringSet::HanZenCnv() {
  if (m_stringValue.isEmpty()) return true;
  try {
    m_stringValue = convertToFullWidth(m_stringValue);
    return true;
  } catch (const Vb::VbError& error) {
    modMain::errorReport(QStringLiteral("cmfStringSet HanZenCnv"), error);
    return false;
  }
}

QString cmfStringSet::StringSet() const {
  if (m_setColumn < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  const QString text = Vb::isNullOrEmpty(m_checkString) ? QString() : Vb::cStr(m_checkString);
  QByteArray bytes = Cp932::encode(Vb::rtrim(text) + QString(m_setColumn, QLatin1Char(' '))).left(m_setColumn);
  // A lead byte left alone at the end is the first half of a cut character.
  qsizetype i = 0;
  while (i < bytes.size()) {
    if (Cp932::isLeadByte(static_cast<unsigned char>(bytes.at(i)))) {
      if (i + 1 == bytes.size()) {
        bytes[i] = ' ';
        break;
      }
      i += 2;
    } else {
      ++i;
    }
  }
  return Cp932::decode(bytes);
}

}  // namespace Common
