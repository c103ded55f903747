#pragma once
// A database file that a second program holds open while a test works, as another program of the system holds its
// database: the engine's connection of a demo database, or SQLite's own of any database file; or any file that a
// second program has locked, as an office program locks what it opens.
#include "TestSupport/LockstepPrograms.h"

#include <QString>

#include <string>

class HeldDatabase {
 public:
  enum class Through {
    OracleEngine,     // a demo database opened as the programs open it for the Oracle dialect
    SqlServerEngine,  // the same for the SQL Server dialect
    Sqlite,           // any database, opened and read through SQLite
    SqliteReading,    // the same, staying in its read transaction
    SqliteWriting,    // the same, holding a write transaction open, as a long import does
    WholeFileLock,    // any file, locked whole through fcntl
    SqliteByteRead    // any file, opened for reading alone with a read lock on SQLite's pending byte, as one who may
                      // only read it can take
  };

  // Starts the second program and waits until it holds the file; held() says whether it does.
  HeldDatabase(const QString& path, Through through);
  // Ends the second program, which lets the file go.
  ~HeldDatabase();
  HeldDatabase(const HeldDatabase&) = delete;
  HeldDatabase& operator=(const HeldDatabase&) = delete;

  bool held() const { return m_held; }

 private:
  LockstepPrograms m_program;
  bool m_held = false;
};

// What tells that a database file is still the one it was: the inode of the file and of each of its journals
// ("-" when missing), and the first value that the query reads from it through SQLite; as a text that a failed
// comparison prints.
std::string databaseIdentity(const QString& path, const QString& query);
