// The engine's translation of any statement text, in both dialects, against the demo schema: an error for what
// it does not take, never a crash.
#include "Platform/Db/Engine/FileSchema.h"
#include "Platform/Db/Engine/OuterJoins.h"
#include "Platform/Db/Engine/SqlPrinter.h"
#include "Platform/Db/Engine/SqlToken.h"
#include "fuzz/DemoEngine.h"
#include "fuzz/FuzzSupport.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The schema reads through its connection, so the two live and go together.
struct DialectSchema {
  Db::Dialect dialect;
  std::unique_ptr<sqlite3, CloseDb> db;
  std::unique_ptr<Db::Engine::FileSchema> schema;
};

std::vector<DialectSchema> schemas;

DialectSchema openSchema(Db::Dialect dialect) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(Fuzz::demoFile(dialect).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  DialectSchema s{dialect, std::unique_ptr<sqlite3, CloseDb>(db), nullptr};
  if (rc != SQLITE_OK) Fuzz::fail(QStringLiteral("cannot open the demo database"));
  s.schema = std::make_unique<Db::Engine::FileSchema>(db, dialect == Db::Dialect::SqlServer);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer})
    schemas.push_back(openSchema(dialect));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString sql = QString::fromUtf8(Fuzz::bytes(data, size));
  for (const DialectSchema& s : schemas) {
    try {
      const Db::Sql::Translation t = Db::Sql::translate(sql, s.dialect, *s.schema);
      if (t.kind == Db::Sql::Translation::Kind::Query && t.sql.isEmpty())
        Fuzz::fail(QStringLiteral("a query translated to no text"));
    } catch (const Db::Sql::SyntaxError&) {
    } catch (const Db::Sql::UnknownTable&) {
    } catch (const Db::Sql::UnknownFunction&) {
    } catch (const Db::Sql::OuterJoinError&) {
    }
  }
  return 0;
}
