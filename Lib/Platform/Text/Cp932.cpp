#include "Platform/Text/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;

ConverterPtr openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) throw std::runtime_error("コードページ 932 の変換器を使えません。");
  return c;
}

// Counts each character the converter writes as its substitute, which it then writes as ICU does.
void countSubstitution(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits, int32_t length,
                       UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    ++*static_cast<int*>(const_cast<void*>(context));
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, codePoint, reason, err);
}

// One converter per thread: ICU converters keep state and are not thread-safe. It writes "?" for a character
// the code page lacks and counts them in substituted.
struct Converter {
  Converter() : conv(openConverter()) {
    UErrorCode status = U_ZERO_ERROR;
    static const char question[] = "?";
    ucnv_setSubstChars(conv.get(), question, 1, &status);
    ucnv_setFromUCallBack(conv.get(), countSubstitution, &substituted, nullptr, nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("コードページ 932 の変換器を使えません。");
  }
  ConverterPtr conv;
  int substituted = 0;
};

Converter& converter() {
  thread_local Converter conv;
  return conv;
}

// A converter that stops at the first byte sequence it cannot map instead of substituting it, so that the
// check does not depend on which replacement character the table picks.
UConverter* checkingConverter() {
  thread_local ConverterPtr conv = [] {
    ConverterPtr c = openConverter();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("コードページ 932 の変換器を使えません。");
    return c;
  }();
  return conv.get();
}

// The code page's own character for the form a Linux desk writes of it. The table maps these forms only one
// way, as fallbacks (or not at all, for ¢ £ ¬, whose forms it keeps for the JIS code points).
char16_t codePageForm(char16_t c) {
  switch (c) {
    case 0x301C: return 0xFF5E;  // 〜 → ～
    case 0x2212: return 0xFF0D;  // − → －
    case 0x2016: return 0x2225;  // ‖ → ∥
    case 0x2014: return 0x2015;  // — → ―
    case 0x00A2: return 0xFFE0;  // ¢ → ￠
    case 0x00A3: return 0xFFE1;  // £ → ￡
    case 0x00AC: return 0xFFE2;  // ¬ → ￢
    default: return c;
  }
}

// Only a unit that some code decodes to, or a Linux form, can keep a code: a unit keeps one only where the code
// reads back as its code page form. The decoder names them from every byte and byte pair at a fraction of the cost
// of encoding each of the 65,536 units, which every program start would pay.
std::vector<char16_t> unitsWithCode() {
  QByteArray bytes;
  bytes.reserve(3 * 0x10000);
  for (int lead = 0; lead < 0x100; ++lead) {
    if (lead == '\n') continue;
    bytes += char(lead);
    bytes += '\n';
    if (!Cp932::isLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      bytes += char(lead);
      bytes += char(trail);
      bytes += '\n';
    }
  }
  std::vector<bool> seen(0x10000, false);
  for (const QChar c : Cp932::decode(bytes)) seen[c.unicode()] = true;
  std::vector<char16_t> units;
  for (char32_t u = 0; u < 0x10000; ++u) {
    const bool linuxForm = codePageForm(char16_t(u)) != u;
    if ((seen[u] || linuxForm) && !QChar::isSurrogate(u) && u != u'\n') units.push_back(char16_t(u));
  }
  return units;
}

QByteArray convert(const QString& text, int& substituted) {
  Converter& c = converter();
  ucnv_reset(c.conv.get());
  c.substituted = 0;
  UErrorCode status = U_ZERO_ERROR;
  const auto* src = reinterpret_cast<const UChar*>(text.utf16());
  QByteArray out(text.size() * 2 + 4, Qt::Uninitialized);
  const int32_t n = ucnv_fromUChars(c.conv.get(), out.data(), out.size(), src, text.size(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("コードページ 932 への変換に失敗しました。");
  out.resize(n);
  substituted = c.substituted;
  return out;
}

qsizetype charWidth(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

char32_t charAt(QStringView text, qsizetype i) {
  return charWidth(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

// The codes hold ASCII as it is, where the converter writes three controls otherwise.
bool convertedOtherwise(char16_t unit) { return unit == 0x1A || unit == 0x1C || unit == 0x7F; }

// One character without a code, at index at of its text, as the converter writes it; returns the end of its bytes.
// Kept out of the encoder's loop, whose values then stay in registers.
Q_NEVER_INLINE char* convertCharacter(QStringView character, qsizetype at, char* out,
                                      Cp932::Substitutions* substitutions) {
  int substituted = 0;
  const QByteArray bytes = convert(Cp932::codePageForms(character.toString()), substituted);
  out = std::copy(bytes.cbegin(), bytes.cend(), out);
  if (substitutions && substituted > 0) {
    if (substitutions->count == 0) {
      substitutions->first = charAt(character, 0);
      substitutions->firstAt = at;
    }
    substitutions->count += substituted;
  }
  return out;
}

}  // namespace

namespace Cp932 {

QByteArray encode(const QString& text, Substitutions* substitutions) {
  if (substitutions) *substitutions = {};
  if (text.isEmpty()) return {};
  QByteArray out(2 * text.size(), Qt::Uninitialized);
  out.resize(encodeInto(text, out.data(), substitutions) - out.constData());
  return out;
}

// The code page has no shift states, so each character is written on its own: by its code, or, where it has none
// (one the code page lacks or holds only as another), as the converter writes it.
char* encodeInto(QStringView text, char* out, Substitutions* substitutions) {
  if (substitutions) *substitutions = {};
  static const std::array<quint16, 0x10000>& table = unitCodes();
  const quint16* const codes = table.data();
  const char16_t* const begin = text.utf16();
  const char16_t* const end = begin + text.size();
  for (const char16_t* unit = begin; unit != end;) {
    const quint16 code = codes[*unit];
    if (code - 0x80u < NoCode - 0x80u) {
      // Two bytes always fit, the second of a single byte's being written over.
      const bool twoBytes = code > 0xFF;
      out[0] = char(twoBytes ? code >> 8 : code);
      out[1] = char(code & 0xFF);
      out += twoBytes ? 2 : 1;
      ++unit;
    } else if (code < 0x80 && !convertedOtherwise(*unit)) {
      *out++ = char(code);
      ++unit;
    } else {
      const qsizetype at = unit - begin;
      const qsizetype width = charWidth(text, at);
      out = convertCharacter(text.sliced(at, width), at, out, substitutions);
      unit += width;
    }
  }
  return out;
}

// One character for one, so an index of the result is one of the text; the text itself, not a copy, when it holds
// no Linux form.
QString codePageForms(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const char16_t c = std::as_const(out).at(i).unicode();
    const char16_t form = codePageForm(c);
    if (form != c) out[i] = QChar(form);
  }
  return out;
}

bool hasTwoFormCharacter(const QString& text) {
  static const QString ownForms = QStringLiteral("～－∥―￠￡￢");
  return std::any_of(text.cbegin(), text.cend(),
                     [](QChar c) { return codePageForm(c.unicode()) != c.unicode() || ownForms.contains(c); });
}

QString decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  UConverter* conv = converter().conv.get();
  ucnv_reset(conv);
  UErrorCode status = U_ZERO_ERROR;
  QString out(bytes.size() + 2, Qt::Uninitialized);
  const int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), out.size(), bytes.constData(),
                                  bytes.size(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("コードページ 932 からの変換に失敗しました。");
  out.resize(n);
  return out;
}

qsizetype firstChange(const QString& text) {
  if (decode(encode(text)) == text) return -1;
  // The code page has no shift states: a text reads back when each of its characters does.
  for (qsizetype i = 0; i < text.size(); i += charWidth(text, i)) {
    const QString one = text.mid(i, charWidth(text, i));
    if (decode(encode(one)) != one) return i;
  }
  return -1;
}

// The units go through the encoder and back in one text, each followed by a line feed: the encoder drops some
// (the default-ignorable ones), and a unit the code page lacks comes out as "?". The line feed itself is 0A in the
// code page, as in ASCII, and no trail byte is.
const std::array<quint16, 0x10000>& unitCodes() {
  static const std::array<quint16, 0x10000> codes = [] {
    std::array<quint16, 0x10000> table;
    table.fill(NoCode);
    table[u'\n'] = u'\n';
    const std::vector<char16_t> candidates = unitsWithCode();
    QString units;
    units.reserve(qsizetype(2 * candidates.size()));
    for (const char16_t u : candidates) {
      units += QChar(u);
      units += u'\n';
    }
    const QString forms = codePageForms(units);
    int substituted = 0;
    const QByteArray written = convert(forms, substituted);
    // What each unit came out as: its code, or NoCode; the codes kept go back through the decoder.
    std::vector<quint16> found;
    found.reserve(std::size_t(forms.size() / 2));
    QByteArray kept;
    kept.reserve(written.size());
    for (qsizetype at = 0, i = 0; at < written.size() && i < forms.size(); i += 2) {
      const qsizetype end = written.indexOf('\n', at);
      const QByteArrayView bytes = QByteArrayView(written).sliced(at, (end < 0 ? written.size() : end) - at);
      at = end < 0 ? written.size() : end + 1;
      const bool lost = bytes.isEmpty() || bytes.size() > 2 || (bytes == "?" && forms[i] != u'?');
      const auto lead = lost ? 0u : static_cast<unsigned char>(bytes[0]);
      const auto trail = bytes.size() == 2 ? static_cast<unsigned char>(bytes[1]) : 0u;
      found.push_back(lost ? NoCode : bytes.size() == 2 ? quint16(lead << 8 | trail) : quint16(lead));
      if (!lost) kept += bytes;
      kept += '\n';
    }
    // A unit keeps its code only when the code reads back as the unit's code page form.
    const QString back = decode(kept);
    for (qsizetype at = 0, i = 0; at < back.size() && std::size_t(i / 2) < found.size(); i += 2) {
      const qsizetype end = back.indexOf(u'\n', at);
      const QStringView unit = QStringView(back).sliced(at, (end < 0 ? back.size() : end) - at);
      at = end < 0 ? back.size() : end + 1;
      if (unit.size() == 1 && unit[0] == forms[i]) table[units[i].unicode()] = found[std::size_t(i / 2)];
    }
    // The code page keeps ASCII as it is; ICU's converter swaps three controls (1A, 1C, 7F), which would order
    // them apart from the byte the database compares.
    for (char16_t u = 0; u < 0x80; ++u) table[u] = u;
    return table;
  }();
  return codes;
}

QString codePointName(char32_t c) {
  return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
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
