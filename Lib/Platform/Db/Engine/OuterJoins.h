#pragma once
// Oracle's old outer joins: FROM a, b WHERE a.x = b.x(+) becomes FROM a LEFT JOIN b ON a.x = b.x.
#include "Platform/Db/Engine/SqlAst.h"
#include "Platform/Db/Engine/SqlSchema.h"

namespace Db::Sql {

// An outer-join form Oracle itself refuses (a (+) under OR, two tables outer-joined to each other, a (+) on
// columns of two tables in one predicate).
struct OuterJoinError {
  int oracleNumber;
  QString text;
};

// Rewrites the comma list and WHERE of one query level that uses (+); leaves other queries alone.
void rewriteOuterJoins(Select& select, const Schema& schema);

}  // namespace Db::Sql
