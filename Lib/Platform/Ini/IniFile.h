#pragma once
// INI profile files with the semantics of the Windows ANSI profile functions of a Japanese system: names are taken and
// compared by characters, ASCII letters without case; values are code page 932 bytes cut to the caller's buffer,
// writes replace in place, files use CR LF.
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
#include <QList>
#include <QString>

#include <functional>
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
// LF anywhere, or names that the reader would not find again in the lines written (a "]" character in the section,
// a "=" in the key, a key line that reads as a section header, a character the code page lacks). When the file
// could not be read or written, reason (if given) receives which file and why in the user's words, for the
// caller's message; it is left empty when a line could not carry the names or the value. A file that this program holds open or another
// holds as a database (Os::replaceRefusal) is neither read nor written: false, and reason says which file and why.
bool writeString(const QString& file, const QString& section, const QString& key, const QByteArray& value,
                 QString* reason = nullptr, Os::NewFileMode newMode = Os::NewFileMode::Ordinary);

// The buffer the main program reads one value into, the smallest of any reader of the system's files: a value
// they are to give back whole holds at most one byte less.
constexpr int ReadBufferSize = 256;

class IniDocument;

// getSection on a document already read.
QByteArray sectionIn(const IniDocument& document, const QString& section, int bufferSize);

// getString on a document already read.
QByteArray valueIn(const IniDocument& document, const QString& section, const QString& key,
                   const QByteArray& defaultValue, int bufferSize);

// A value as the line of a profile file holds it (bytes), or why no line gives it back (refusal: the value named,
// and the first character that would change, or a length the file does not hold, or what the reader would give
// instead, for the user's message).
struct StoredText {
  QByteArray bytes;
  QString refusal;
};

// What a reader makes of a document when it reads a value into a buffer of bufferSize bytes, such as getText of
// one key; each its own.
using Reader = std::function<QString(const IniDocument&, int bufferSize)>;

// The first of forms from which reader with bufferSize gives text back, decided by making the text of a file that
// holds section, key and that form, and reading it back with the reader; else the refusal naming named: a
// character that would change, a length beyond the buffer where the reader would give the text back from a
// larger one, or else what the reader gives instead.
StoredText readBack(const QString& text, const QString& named, const QList<QByteArray>& forms,
                    const QString& section, const QString& key, const Reader& reader, const QString& fileKind,
                    int bufferSize);

// How a profile file holds text so that getText with bufferSize gives it back: its code page 932 bytes, or those
// between double quotes where the reader would take blanks or an enclosing pair of quotes off its ends
// (readBack over getText's own code).
StoredText storedText(const QString& text, const QString& fileKind, int bufferSize = ReadBufferSize);
// The same for bytes that getString with bufferSize is to give back: the form the line holds, or nothing.
std::optional<QByteArray> storedValue(const QByteArray& value, int bufferSize = ReadBufferSize);
// Why a file of the kind named (such as "バッチ情報ファイル") cannot hold the text (storedText's refusal); empty
// when it can.
QString textRefusal(const QString& text, const QString& fileKind, int bufferSize = ReadBufferSize);
// Why a file of the kind named cannot hold the characters of text, a name or a part of a value: the text and its
// first character that would change (one the code page changes, or a NUL, CR or LF, at which a line ends); empty
// when every character stays.
QString characterRefusal(const QString& text, const QString& fileKind);
// characterRefusal for a section name, which also cannot hold the "]" that ends it.
QString sectionRefusal(const QString& name, const QString& fileKind);

// Text forms of the above through code page 932. getText decodes getString. writeText writes the text in the
// form storedText gives, so that every reader of the system's files gives it back; it refuses (false, the file
// untouched) a value with no such form, and names whose characters the code page lacks or holds only in its own
// form or that hold a NUL, CR or LF; reason (if given) then says which and why, as textRefusal does.
QString getText(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                int bufferSize);
bool writeText(const QString& file, const QString& section, const QString& key, const QString& value,
               QString* reason = nullptr, Os::NewFileMode newMode = Os::NewFileMode::Ordinary);

// What writeString would make of a file holding bytes, for a writer that puts the whole file in place itself;
// nothing where a line could not carry the names or the value.
std::optional<QByteArray> withString(const QByteArray& bytes, const QString& section, const QString& key,
                                     const QByteArray& value);

}  // namespace Ini
