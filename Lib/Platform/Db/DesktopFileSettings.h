#pragma once
// The settings of every SQLite connection to a desktop database file, opened by the file object or by a copy.
#include <sqlite3.h>

namespace Db {

// A file from elsewhere (a transfer file) must not run code hidden in its schema; a writer holding the file
// is waited for up to five seconds.
inline void applyDesktopFileSettings(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 5000);
}

}  // namespace Db
