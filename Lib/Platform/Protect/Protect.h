#pragma once
// Protection of a secret written into a file, so that only the writing user's account can read it back.
//
// The protected form is "ROMO1:" followed by the base64 of a random nonce and the secretbox of the text's
// UTF-8 bytes under the user's key (SecretKeyFile.h). It holds only letters, digits, "+", "/", "=" and ":",
// so it survives as a profile file value, and it takes 6 + 4 * ceil((40 + n) / 3) characters for n bytes
// of text (122 for a 15-character Japanese password).
#include <QString>

namespace Protect {

// The protected form of the text; the key file is made on first use. Throws Vb::VbError 75 when the key
// file cannot be made or is not safe to use.
QString protect(const QString& text);

// True when the value carries the mark of the protected form.
bool isProtected(const QString& value);

// The text behind a value: a protected value is opened with the user's key, any other value is the text
// itself (files written by hand or by programs that store it plain). A protected value that does not open
// (damaged, no usable key file, or protected under another key: another user's, or one kept elsewhere) sets ok
// to false, gives the empty text and, when error is given, which of these and the key file named; it is never
// taken as the text itself.
QString unprotect(const QString& value, bool* ok, QString* error = nullptr);

}  // namespace Protect
