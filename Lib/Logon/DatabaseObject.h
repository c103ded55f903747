#pragma once
// The open database a caller hands to the logon check: the Oracle database object (DBMode 0) or the open ADO
// connection (DBMode 1); empty when none is set.
#include <memory>
#include <variant>

#include "AdoConnection.h"
#include "OraDatabase.h"

namespace Logon {

using DatabaseObject =
    std::variant<std::monostate, std::shared_ptr<Db::OraDatabase>, std::shared_ptr<Db::AdoConnection>>;

}  // namespace Logon
