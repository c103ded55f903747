#pragma once
// The database object of one kind that a component was handed.
#include <memory>
#include <variant>

#include "Platform/Db/DatabaseObject.h"
#include "Platform/Vb/VbError.h"

namespace Db {

// The object of kind T (OraDatabase or AdoConnection) the database object holds. Throws Vb::VbError 91 when it
// holds none of that kind, as a call on an unset object variable fails.
template <typename T>
std::shared_ptr<T> databaseOf(const DatabaseObject& database) {
  const auto* held = std::get_if<std::shared_ptr<T>>(&database);
  if (held == nullptr || !*held) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *held;
}

}  // namespace Db
