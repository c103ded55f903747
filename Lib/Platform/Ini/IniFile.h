#pragma once
// INI profile files with the semantics of the Windows ANSI profile functions: names compare without case,
// values are code page 932 bytes cut to the caller's buffer, writes replace in place, files use CR LF.
//
// Reading: a missing or unreadable file reads as empty, and so does one that readFile refuses. Lines end at LF (a CR before it is dropped); a
// section starts at a line "[name]"; a key line is "key=value". Blanks (space, tab, CR, LF, VT, FF) around
// section names, keys and values do not count. The first section and the first key of a name win.
// A NUL byte in a line ends it.
//
// Writing: the file is rewritten whole through Os::writeWholeFile, so a failed write leaves the old file whole and
// the new one keeps its mode and group. Every byte outside the changed
// line stays as it was. New lines end with CR LF. Writes of several processes to one file are not
// serialised: each file of the system has one writer.
#include "Platform/Os/WholeFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Ini {

// The most bytes a profile file may hold. Settings, connection and batch information files are a few lines; a
// larger file, or anything that is not a regular file (a FIFO, a device), is no such file and reads as unreadable.
constexpr qsizetype MaxFileBytes = 1 << 20;

// The bytes of a profile file; nothing when it is missing, cannot be read, is not a regular file or holds more
// than MaxFileBytes. reason (if given) then receives the file and why in the user's words (" は、…。"), for the
// caller's message. Never waits on a FIFO.
std::optional<QByteArray> readFile(const QString& path, QString* reason = nullptr);

// GetPrivateProfileString: the value of key in section (blanks around it removed, then one enclosing pair of
// ' or " removed), or defaultValue (trailing blanks removed) when the file, section or key is missing; cut
// to bufferSize - 1 bytes. A double-byte character that the cut would split is dropped whole, so the
// result may be one byte shorter. The size of the result is the count the platform function reports.
QByteArray getString(const QString& file, const QString& section, const QString& key,
                     const QByteArray& defaultValue, int bufferSize);

// GetPrivateProfileSection: every non-blank line of the section as it stands (blanks around it removed,
// comment lines included), each ended by a NUL, in file order, within a buffer of bufferSize bytes that
// also holds the final NUL of the list: lines are taken while they fit whole; the first that does not
// fit and every line after it are dropped. Empty when the file or section is missing.
QByteArray getSection(const QString& file, const QString& section, int bufferSize);

// WritePrivateProfileString: replaces the value in its line, or appends "key=value" after the last key line
// of its section, or appends the section with the key at the end of the file; the file is created when
// missing, with the mode newMode gives. The value's bytes are written unchanged. False when the file cannot be
// read or written, or when a line could not carry the names or the value: an empty section or key, a NUL, CR or
// LF anywhere, a "]" in the section, a "=" in the key or a key beginning with "[". When the file could not be read
// or written, reason (if given) receives which file and why in the user's words, for the caller's message; it is
// left empty when a line could not carry the names or the value. A file that this program holds open or another
// holds as a database (Os::replaceRefusal) is neither read nor written: false, and reason says which file and why.
bool writeString(const QString& file, const QString& section, const QString& key, const QByteArray& value,
                 QString* reason = nullptr, Os::NewFileMode newMode = Os::NewFileMode::Ordinary);

// Text forms of the above through code page 932. A file holds a text only as it reads back: writeText refuses
// (false, the file untouched) names or a value that the code page lacks a character of or holds only in its own
// form, or that holds a NUL, CR or LF, and reason (if given) then says which, as textRefusal does.
QString getText(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                int bufferSize);
bool writeText(const QString& file, const QString& section, const QString& key, const QString& value,
               QString* reason = nullptr, Os::NewFileMode newMode = Os::NewFileMode::Ordinary);

// What writeText would make of a file holding bytes, for a writer that puts the whole file in place itself;
// nothing where writeText refuses the names or the value.
std::optional<QByteArray> withText(const QByteArray& bytes, const QString& section, const QString& key,
                                   const QString& value);

// Why a file of the kind named (such as "バッチ情報ファイル") cannot hold the text so that it reads back: the text and
// its first character that would change (one the code page changes, or a NUL, CR or LF, at which a line ends), for
// the user's message; empty when the text reads back.
QString textRefusal(const QString& text, const QString& fileKind);

}  // namespace Ini
