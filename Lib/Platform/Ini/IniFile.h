#pragma once
// INI profile files with the semantics of the Windows ANSI profile functions: names compare without case,
// values are code page 932 bytes cut to the caller's buffer, writes replace in place, files use CR LF.
#include <QByteArray>
#include <QString>

namespace Ini {

// GetPrivateProfileString: the value of key in section (blanks around it removed, one enclosing pair of
// quotes removed), or defaultValue when the file, section or key is missing; cut to bufferSize - 1 bytes.
// The returned bytes are exactly the count the platform function reports.
QByteArray getString(const QString& file, const QString& section, const QString& key,
                     const QByteArray& defaultValue, int bufferSize);

// GetPrivateProfileSection: every line of the section, each ended by a NUL, in file order, within a buffer
// of bufferSize bytes (a line that does not fit whole is dropped). Empty when the file or section is missing.
QByteArray getSection(const QString& file, const QString& section, int bufferSize);

// WritePrivateProfileString: replaces the value in its line, or appends the key at the end of its section,
// or the section at the end of the file; the file is created when missing. False when it cannot be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QByteArray& value);

// Text forms of the above through code page 932.
QString getText(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                int bufferSize);
bool writeText(const QString& file, const QString& section, const QString& key, const QString& value);

}  // namespace Ini
