#include "DbCon/modAngou.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbError.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The longest text whose first shift still fits the byte that holds it.
constexpr qsizetype MaxLength = 255;

// Codes are held in int: a code read from bytes lies in -32512 .. 255 and a shift is at most 255, so a
// shifted code stays well inside the signed 16-bit range and can never overflow it.
using Codes = std::vector<int>;

Codes splitCodes(const QByteArray& bytes) {
  Codes codes;
  codes.reserve(static_cast<size_t>(bytes.size()));
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (Cp932::isLeadByte(byte) && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[++i]);
      codes.push_back(static_cast<qint16>(static_cast<quint16>(byte << 8 | trail)));
    } else {
      codes.push_back(byte);
    }
  }
  return codes;
}

Codes codesOf(const QByteArray& bytes) {
  Codes codes = splitCodes(bytes);
  if (codes.size() > static_cast<size_t>(MaxLength)) throw Vb::VbError(Vb::ErrOverflow);
  return codes;
}

QByteArray bytesOf(const Codes& codes) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(codes.size()) * 2);
  for (const int code : codes) {
    if (code >= 0 && code <= 255) {
      bytes.append(static_cast<char>(code));
    } else {
      const auto word = static_cast<quint16>(code);
      bytes.append(static_cast<char>(word >> 8));
      bytes.append(static_cast<char>(word & 0xFF));
    }
  }
  return bytes;
}

// Position is counted from 1: odd positions are shifted by their distance from the end, even ones by their
// own number.
int shiftAt(size_t position, size_t length) {
  return static_cast<int>(position % 2 == 1 ? length - position + 1 : position);
}

}  // namespace

namespace modAngou {

QByteArray pfEncode(const QByteArray& text) {
  Codes codes = codesOf(text);
  std::reverse(codes.begin(), codes.end());
  for (size_t i = 0; i < codes.size(); ++i) codes[i] -= shiftAt(i + 1, codes.size());
  return bytesOf(codes);
}

QByteArray pfDecode(const QByteArray& text) {
  Codes codes = codesOf(text);
  for (size_t i = 0; i < codes.size(); ++i) codes[i] += shiftAt(i + 1, codes.size());
  std::reverse(codes.begin(), codes.end());
  return bytesOf(codes);
}

QString pfEncode(const QString& text) { return Cp932::decode(pfEncode(Cp932::encode(text))); }

QString pfDecode(const QString& text) { return Cp932::decode(pfDecode(Cp932::encode(text))); }

bool isReversible(const QByteArray& plain) { return pfDecode(pfEncode(plain)) == plain; }

int storableLength(const QByteArray& plain) {
  int longest = MaxLength;
  const Codes codes = splitCodes(plain);
  for (const int code : std::set<int>(codes.begin(), codes.end())) {
    for (int shift = 1; shift <= longest; ++shift) {
      const QByteArray bytes = bytesOf({code - shift});
      // Followed by another character, the shifted code must still read back alone.
      const bool heldWhole = splitCodes(bytes + 'x') == Codes{code - shift, 'x'};
      if (!heldWhole || bytes.contains('\0') || bytes.contains('\r') || bytes.contains('\n')) {
        longest = shift - 1;
        break;
      }
    }
  }
  return longest;
}

}  // namespace modAngou
