#pragma once
// A statement as the engine translates it against its twin in SQLite's own SQL, run in turn on one connection, so
// that a busy machine slows both alike.
#include <QByteArray>

#include <benchmark/benchmark.h>

struct sqlite3;

namespace StatementPairs {

struct Seconds {
  double engine = 0;
  double binary = 0;
};

// Runs the two statements to their ends once per iteration, each row's first value read as a double; the engine's
// time is the iteration's. The total seconds of each; the benchmark is marked failed when a statement fails.
Seconds run(benchmark::State& state, sqlite3* db, const QByteArray& engine, const QByteArray& binary);

}  // namespace StatementPairs
