// The second program of HeldDatabase. Arguments: a database file and how to hold it: "0" or "1" opens a demo
// database through the engine for that dialect, as the programs open theirs; "sqlite" opens any database through
// SQLite and reads it; "reading" does so and stays in the read transaction; "writing" holds a write transaction
// open instead; "locked" opens any file and locks it whole through fcntl, as office programs lock what they open;
// "byte" opens any file for reading alone and takes a read lock on SQLite's pending byte, as any reader can.
// Prints "READY" once the file is held, then holds it until standard input ends.
#include "Platform/Vb/VbError.h"
#include "TestSupport/DemoLogin.h"

#include <QString>

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const std::string how = argv[2];
  std::optional<DbLogin::Opened> engine;
  sqlite3* db = nullptr;
  int lockedFile = -1;
  try {
    if (how == "locked" || how == "byte") {
      const bool whole = how == "locked";
      lockedFile = ::open(QFile::encodeName(path).constData(), (whole ? O_RDWR : O_RDONLY) | O_CLOEXEC);
      struct flock lock {};
      lock.l_type = whole ? F_WRLCK : F_RDLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = whole ? 0 : 0x40000000;
      lock.l_len = whole ? 0 : 1;
      if (lockedFile < 0 || ::fcntl(lockedFile, F_SETLK, &lock) != 0) return 3;
    } else if (how == "0" || how == "1") {
      engine = openDemoDatabase(path, how == "1" ? Db::Dialect::SqlServer : Db::Dialect::Oracle);
    } else {
      if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 3;
      const char* sql = how == "reading"   ? "BEGIN; SELECT count(*) FROM sqlite_schema"
                        : how == "writing" ? "BEGIN IMMEDIATE"
                                           : "SELECT count(*) FROM sqlite_schema";
      if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
    }
  } catch (const Vb::VbError& error) {
    std::cerr << error.what() << std::endl;
    return 3;
  }
  std::cout << "READY" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  sqlite3_close(db);
  if (lockedFile >= 0) ::close(lockedFile);
  return 0;
}
