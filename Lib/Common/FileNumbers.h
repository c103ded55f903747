#pragma once
// The process's file numbers, as VB's run time keeps them: cmfFileOperation opens a file under a number and
// its caller reads, writes and closes it through the same number.
#include <QFile>

#include <memory>

namespace Common::FileNumbers {

// The lowest free number from 1 to 255. Throws Vb::VbError 67 when all are taken.
int freeFile();
// Puts an open file under a number (a record length for files opened for fixed-length records, else 0).
// Throws Vb::VbError 52 for a number outside 1 to 511, 55 for a number already open.
void attach(int number, std::unique_ptr<QFile> file, int recordLength);
bool isOpen(int number);
// The open file of a number. Throws Vb::VbError 52 when the number is not open.
QFile& file(int number);
// The record length of a number opened for fixed-length records, 0 for other files. VbError 52 as above.
int recordLength(int number);
// Closes a number; a number that is not open is left alone. Throws Vb::VbError 52 for a number outside
// 1 to 511.
void close(int number);

}  // namespace Common::FileNumbers
