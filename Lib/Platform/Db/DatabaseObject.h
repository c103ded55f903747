#pragma once
// The open database a program hands to its components: the Oracle database object (DBMode 0) or the open ADO
// connection (DBMode 1); empty when none is set.
#include <memory>
#include <variant>

#include "Platform/Db/AdoConnection.h"
#include "Platform/Db/OraDatabase.h"

namespace Db {

using DatabaseObject =
    std::variant<std::monostate, std::shared_ptr<OraDatabase>, std::shared_ptr<AdoConnection>>;

}  // namespace Db
