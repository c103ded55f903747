#pragma once
// Makes the demo database: a SQLite file for the embedded engine holding every table of the system, the
// business tables with their rows, the demo users, catalogue, maintenance settings and saved titles.
// Tests make a fresh one in a temp folder with DemoDb::create.
#include "Platform/Db/DbBackend.h"

#include <QString>

#include <stdexcept>

namespace DemoDb {

// The database login that the demo files accept (the connection file holds it enciphered).
inline const QString DbUser = QStringLiteral("romo");
inline const QString DbPassword = QStringLiteral("romo2demo");

// What writing a demo file does where a file of its name stands already: the demo set-up beside the programs
// keeps it (it may hold the user's connections, settings, rows and titles), a fresh set on purpose replaces it.
enum class Existing { Replace, Keep };

struct Options {
  // Rows of SALES_TBL; 0 takes the demo count of the sales generator.
  qint64 salesRows = 0;
  // The login password hashed at libsodium's minimum cost: for throwaway test files, never for files people use.
  bool quickLogin = false;
  Existing existing = Existing::Replace;
};

class DemoDbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "romo_demo_ora.db" for DBMode 0, "romo_demo_sql.db" for DBMode 1.
QString fileName(Db::Dialect dialect);

// Writes the database to path. The file is made beside path under a temporary name and put in place at the end
// (placeFile), so a reader never sees half a database and a second run replaces the first cleanly. With
// Existing::Keep a database at path is left as it is and nothing is written: false. Throws DemoDbError.
bool write(const QString& path, Db::Dialect dialect, const Options& options = {});

// Makes a fresh demo database for a test, named fileName(dialect) in folder, and returns its absolute path. The
// login is hashed quickly (Options::quickLogin), so suites can make one per test; the files for people are made
// by write.
QString create(const QString& folder, Db::Dialect dialect, const Options& options = {});

// UI_PASSWORD of a password: the enciphered form of the password without blanks at either end, filled with
// blanks or cut to 15 characters.
QString storedPassword(const QString& password);

}  // namespace DemoDb
