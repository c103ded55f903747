// The engine running any statement text on the demo database of each dialect: rows or a server error, never a
// crash. Changes are rolled back, so every input meets the same data.
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "demo/Fixture/DemoDb.h"
#include "fuzz/DemoEngine.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<Db::EmbeddedBackend>> backends;

// Enough rows to read every column's values; a cross join of the demo tables has millions.
constexpr int kRowsRead = 50;

void run(Db::EmbeddedBackend& backend, const QString& sql) {
  try {
    backend.beginTransaction();
    std::unique_ptr<Db::Cursor> cursor = backend.query(sql);
    const int columns = int(cursor->columnNames().size());
    for (int row = 0; row < kRowsRead && cursor->next(); ++row) {
      for (int i = 0; i < columns; ++i) cursor->value(i);
    }
  } catch (const Db::ServerError&) {
  }
  // The statement may itself have ended the transaction (COMMIT, ROLLBACK).
  if (backend.inTransaction()) backend.rollback();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer})
    backends.push_back(Db::openEmbedded(Fuzz::demoFile(dialect), dialect, DemoDb::DbUser, DemoDb::DbPassword));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString sql = QString::fromUtf8(Fuzz::bytes(data, size));
  for (const auto& backend : backends) run(*backend, sql);
  return 0;
}
