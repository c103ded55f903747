#pragma once
// The connection file (DBCon.ini): the entry list in section "DB Connect", and one section per entry with the
// database user and password (scrambled by modAngou), the service name and the database kind.
//
// Readers follow the list lines in file order, whatever their keys. The writers keep what a hand-edited file
// holds: a new list line takes a key that no line of the list section uses yet, and a move rewrites only the
// two list lines it exchanges, under their own keys, so comment lines, gaps and other key names stay as they
// are. Every writer checks all it is given before it writes anything, so a refused save leaves the file as
// it was. The members of a group share one file: a save locks it (Os::SharedFileLock) from the read that decides
// what it writes to the one rewrite that writes the entry and its list line, so that two members who save at once
// both keep what they saved.
#include <QString>
#include <QStringList>

namespace DBConFile {

inline constexpr char ListSection[] = "DB Connect";
// The list section is read into this many bytes; list lines that do not fit whole are not listed.
inline constexpr int ListBufferSize = 1024;
// One value is read into this many bytes, which gives at most one byte less of it.
inline constexpr int ValueBufferSize = 512;

// One connection entry, with the user ID and password in plain text.
struct DBConEntry {
  QString UserID;
  QString Password;
  // Oracle: the net service name; SQL Server: the server name, one backslash, the database name.
  QString ServiceName;
  // As stored: "0" Oracle, "1" SQL Server; readers convert it where they test it.
  QString DBMode;
};

struct ConnectList {
  // The text behind the first "=" of every list line that does not begin with "#" (the whole line where it
  // holds no "="), in file order; names are neither trimmed nor made unique.
  QStringList names;
  // Whether the section held any text at all, comment lines included.
  bool hasText = false;
};

// Why the readers cannot read the file, as a message for the user that names it and says why in his words:
// a file that is there but that the profile reader refuses (no regular file, unreadable, larger than a profile
// file may be; Ini::readFile). Empty when the file can be read, and when it is missing, which reads as empty.
QString refusal(const QString& file);

// Throws Vb::VbError 75 with the refusal when the file is refused: read as empty, its entries would look gone.
ConnectList readConnectList(const QString& file);

// The ADO connection string of a SQL Server entry. A server or database name holding ";" would add attributes
// of its own to the string: it throws Vb::VbError 5 instead.
QString connectionString(const QString& server, const QString& databaseName);

// The entry's four keys from the section of that name; a missing key reads as empty, and each value is cut to
// bufferSize - 1 bytes. Throws Vb::VbError 6 when a stored user ID or password has more than 255 characters,
// Vb::VbError 5 naming the key when one does not decipher to code page 932 text (a damaged or hand-made
// value), and Vb::VbError 75 with the refusal when the file is refused.
DBConEntry readEntry(const QString& file, const QString& name, int bufferSize = ValueBufferSize);

// The writers, for the connection editor. A value with blanks or quotes at its ends is written between double
// quotes, so that it reads back unchanged. Each writer throws, with a message for the user:
// - Vb::VbError 5 when the name is blank or holds a "]" character or a line break, when a value holds a
//   character code page 932 lacks or a line break (the name, user ID or service name and the character named),
//   when the user ID or password is longer than 255 characters, when the enciphered user ID or password would
//   hold NUL, CR or LF or would read back as other characters (modAngou::isReversible; where a shorter text of
//   its characters would not, the message says it is too long and the most characters, modAngou::storableLength),
//   when a value as stored is longer than every reader of the file gives back (Ini::storedValue), or when the
//   database kind is not "0" or "1";
// - Vb::VbError 75 when the file cannot be written, or when another program held its lock for the whole bounded
//   wait.

// Appends a list line for the name (blanks at either end removed) and writes the entry's four keys into its
// section. The line's key is "NO" and the number of listed entries plus one, or the next higher number that
// no line of the list section uses. Returns the key written. Refused (Vb::VbError 5, nothing written) when the
// name differs from a listed name or an entry section only in the case of its ASCII letters (sections compare
// so: it would write over that entry), and when the readers would not list the new line (the list is full).
QString addEntry(const QString& file, const QString& name, const DBConEntry& entry);

// Writes the entry's four keys into the section of the name.
void changeEntry(const QString& file, const QString& name, const DBConEntry& entry);

enum class MoveDirection { Up, Down };

// Exchanges the entry at index (counted from 0 among the listed names, which must still list the name there)
// with its neighbour, then writes the entry's four keys as changeEntry does. At the top or the bottom of the
// list nothing moves and the keys are still written. Refused when the list no longer shows the name at
// index, or when a line to rewrite has no key or shares its key with another line. Returns the entry's index
// after the move.
int moveEntry(const QString& file, int index, const QString& name, MoveDirection direction,
              const DBConEntry& entry);

}  // namespace DBConFile
