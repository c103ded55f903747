/*
 * Seals a text with libsodium's secretbox under the per-user key and writes it as Mark plus
 * base64, and opens such a value again. unprotect reads the key without creating it and reports
 * failures through ok and error instead of throwing. Byte copies of the text are wiped after use.
 */
#include "Platform/Protect/Protect.h"

#include "Platform/Protect/SecretKeyFile.h"
#include "Platform/Vb/VbError.h"

#include <QByteArray>

#include <sodium.h>

namespace Protect {

namespace {

const QString Mark = QStringLiteral("ROMO1:");

// A 24-byte nonce plus a 16-byte MAC makes 40 bytes, which is the size of an empty text's box.
constexpr qsizetype Overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

// ok must point to a bool; error may be null.
QString fail(bool* ok, QString* error, const QString& reason) {
  *ok = false;
  if (error) *error = reason;
  return {};
}

}  // namespace

QString protect(const QString& text) {
  SecretKey key;
  loadKey(key, true);
  QByteArray plain = text.toUtf8();
  // The box is the nonce, then the MAC and ciphertext: "abc" gives 43 bytes, which is 66
  // characters with Mark.
  QByteArray box(Overhead + plain.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  const auto* message = reinterpret_cast<const unsigned char*>(plain.constData());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, message, static_cast<unsigned long long>(plain.size()),
                        nonce, key.data());
  sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
  return Mark + QString::fromLatin1(box.toBase64());
}

bool isProtected(const QString& value) { return value.startsWith(Mark); }

QString unprotect(const QString& value, bool* ok, QString* error) {
  // The value comes back untouched, no key is read, and error is left as it is.
  if (!isProtected(value)) {
    *ok = true;
    return value;
  }
  const auto decoded =
      QByteArray::fromBase64Encoding(value.mid(Mark.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() < Overhead)
    return fail(ok, error, QStringLiteral("保護されたパスワードが壊れています。"));
  SecretKey key;
  try {
    // Reading never creates a key; a refusal here becomes the error text.
    loadKey(key, false);
  } catch (const Vb::VbError& e) {
    return fail(ok, error, e.description());
  }
  const QByteArray& box = decoded.decoded;
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
  const auto boxed = static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES);
  QByteArray plain(box.size() - Overhead, Qt::Uninitialized);
  auto* message = reinterpret_cast<unsigned char*>(plain.data());
  // Nonzero when the MAC fails, which means altered bytes or another key.
  if (crypto_secretbox_open_easy(message, nonce + crypto_secretbox_NONCEBYTES, boxed, nonce, key.data()) != 0)
    return fail(ok, error,
                QStringLiteral("保護されたパスワードを、このユーザーの鍵（%1）で復元できません。"
                               "他のユーザーまたは他の鍵で保護されています。")
                    .arg(keyFilePath()));
  *ok = true;
  const QString text = QString::fromUtf8(plain);
  sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
  return text;
}

}  // namespace Protect
