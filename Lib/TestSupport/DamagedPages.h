#pragma once
// A database file damaged where a disk that failed under it would leave it: one table's pages overwritten.
#include <QString>

// Overwrites the root page of the table in the SQLite file, which no program has open, with bytes that no page
// holds: the file still opens and its schema reads, and the first read of the table meets the damage. A small
// table (the engine's logins, a catalogue) lies on that page alone. Fails the test when the table is not there.
void overwriteTablePages(const QString& database, const QString& table);
