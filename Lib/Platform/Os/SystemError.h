#pragma once
// The system's own reason for a failed call, kept beside the VB error number that callers expect.
#include "Platform/Vb/VbError.h"

#include <QString>

namespace SystemError {

// The reason of an errno value in the user's words, such as "ディスクの空き容量が不足しています"; an errno without
// words of its own is named by its number and symbol.
QString reason(int errnoValue);

// The VB error of that number whose description is the run time's text followed by the reason in brackets.
Vb::VbError vbError(int number, int errnoValue);

// The VB run time's number for a failed file call: 53 not found (76 when `creating`, where a missing name is a
// missing folder), 76 a path through something that is no folder, 70 held by another process (a running
// program), 75 access refused, 61 disk full (a quota or a file size limit too), 67 too many files, 57 any other
// I/O error.
int vbFileNumber(int errnoValue, bool creating = false);

// Why a file or folder could not be used, as it follows the name in a message (" は、…。"), in the user's
// words; an errno without words of its own is named by its number and symbol.
QString fileReason(int errnoValue);

// The same for a file that could not be read: access refused is the right to read that is missing.
QString readReason(int errnoValue);

// The error of a failed call on the file at path: the number as vbFileNumber gives it, the run time's text, then
// in brackets the path and fileReason. When the call made a new file (`creating`), a missing folder, one the user
// may not write and one on a read-only file system are what stood in the way: the folder is named instead.
Vb::VbError fileError(int errnoValue, const QString& path, bool creating = false);

// The error of a lock that the file system refused on the file or folder at path (one over NFS without its lock
// service refuses every lock: ENOLCK): access refused (75), the run time's text, then in brackets the path and
// fileReason.
Vb::VbError lockError(int errnoValue, const QString& path);

}  // namespace SystemError
