#pragma once
// Unique temporary file names in the manner of GetTempFileName, made where no one else can interfere.
#include <QString>

namespace Os {

// Creates a new empty file "<prefix><six random letters or digits>.TMP" (mode 0600) in the private temp
// folder and returns its path. Only the first three characters of the prefix are used, as on Windows.
// Throws Vb::VbError 75 when no file can be made.
QString createTempFile(const QString& prefix);

// Copies source into dest, which is created anew with mode 0600: an existing file or link of that name is
// never written through. False when dest exists or the copy fails; a partly written dest is removed.
bool copyFileExclusive(const QString& source, const QString& dest);

}  // namespace Os
