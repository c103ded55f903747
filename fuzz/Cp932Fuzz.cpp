// Code page 932 conversions on any bytes and any UTF-16 text, including lone surrogates.
#include "Platform/Text/Cp932.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

namespace {

void checkText(const QString& text) {
  const QByteArray encoded = Cp932::encode(text);
  if (Cp932::byteLength(text) != encoded.size()) Fuzz::fail(QStringLiteral("byteLength differs from encode"));
  if (!Cp932::isValid(encoded)) Fuzz::fail(QStringLiteral("encode gave bytes that are not code page 932"));
  for (const QChar c : text) Cp932::isDoubleByte(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = Fuzz::bytes(data, size);
  const QString decoded = Cp932::decode(bytes);
  const bool valid = Cp932::isValid(bytes);
  if (valid && decoded.contains(QChar::ReplacementCharacter))
    Fuzz::fail(QStringLiteral("valid bytes decoded to a replacement character"));
  for (const char b : bytes) Cp932::isLeadByte(static_cast<unsigned char>(b));
  checkText(decoded);
  QString units(qsizetype(size / 2), Qt::Uninitialized);
  std::memcpy(units.data(), data, size_t(units.size()) * sizeof(QChar));
  checkText(units);
  return 0;
}
