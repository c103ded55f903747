#include "Platform/Text/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <stdexcept>

namespace {

struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;

ConverterPtr openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) throw std::runtime_error("code page 932 converter is not available");
  return c;
}

// One converter per thread: ICU converters keep state and are not thread-safe.
UConverter* converter() {
  thread_local ConverterPtr conv = [] {
    ConverterPtr c = openConverter();
    UErrorCode status = U_ZERO_ERROR;
    static const char question[] = "?";
    ucnv_setSubstChars(c.get(), question, 1, &status);
    return c;
  }();
  return conv.get();
}

// A converter that stops at the first byte sequence it cannot map instead of substituting it, so that the
// check does not depend on which replacement character the table picks.
UConverter* checkingConverter() {
  thread_local ConverterPtr conv = [] {
    ConverterPtr c = openConverter();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("code page 932 converter is not available");
    return c;
  }();
  return conv.get();
}

}  // namespace

namespace Cp932 {

QByteArray encode(const QString& text) {
  if (text.isEmpty()) return {};
  UConverter* conv = converter();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  const auto* src = reinterpret_cast<const UChar*>(text.utf16());
  QByteArray out(text.size() * 2 + 4, Qt::Uninitialized);
  const int32_t n = ucnv_fromUChars(conv, out.data(), out.size(), src, text.size(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("code page 932 conversion failed");
  out.resize(n);
  return out;
}

QString decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  UConverter* conv = converter();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  QString out(bytes.size() + 2, Qt::Uninitialized);
  const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), out.size(), bytes.constData(),
                                  bytes.size(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("code page 932 conversion failed");
  out.resize(n);
  return out;
}

bool isValid(const QByteArray& bytes) {
  if (bytes.isEmpty()) return true;
  UConverter* conv = checkingConverter();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  QString out(bytes.size() + 2, Qt::Uninitialized);
  ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), out.size(), bytes.constData(), bytes.size(), &status);
  return U_SUCCESS(status);
}

int byteLength(const QString& text) { return encode(text).size(); }

bool isDoubleByte(QChar c) { return encode(QString(c)).size() == 2; }

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace Cp932
