#pragma once
// Parser for the statement shapes the programs send, in either dialect: SELECT [DISTINCT] [TOP n] with comma lists,
// ANSI joins (INNER, LEFT, RIGHT, CROSS; nested in brackets), derived tables, WHERE with subqueries (IN, EXISTS,
// scalar), GROUP BY, HAVING, ORDER BY, FOR UPDATE [NOWAIT], WITH(ROWLOCK,UPDLOCK); INSERT ... VALUES or SELECT;
// UPDATE; DELETE; SET LOCK_TIMEOUT n; BEGIN/COMMIT/ROLLBACK [TRANSACTION]. No UNION, no DDL: a view's definition
// is read only to learn the types of its columns.
#include "Platform/Db/Engine/SqlAst.h"
#include "Platform/Db/Engine/SqlToken.h"

namespace Db::Sql {

// Parses one statement (a trailing ";" is allowed). Throws SyntaxError on anything outside the supported shapes.
Statement parseStatement(const QString& sql);

// A view as the file's schema defines it: the names its column list gives (none when it gives none) and its SELECT.
struct View {
  QStringList columns;
  std::unique_ptr<Select> select;
};

// Parses the CREATE VIEW statement the file holds for a view. Throws SyntaxError where the view is written in more
// than the statement shapes above (a UNION, a function's own syntax).
View parseView(const QString& sql);

}  // namespace Db::Sql
