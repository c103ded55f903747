#pragma once
// The delete of one row of the data list: the row is locked without waiting and deleted in one transaction;
// a row that another terminal holds is reported as such, and a condition that names more than one row deletes
// nothing.
#include "Rowkeep/RowkeepValues.h"

#include <QString>

namespace RowDelete {

// Deletes the rows of table (a FROM name) that where names. True when the lock was taken and the delete
// committed (a row that is gone already deletes nothing and is true); false after the message or the error
// report.
bool lfDeleteRec(RowkeepValues& values, const QString& table, const QString& where);

}  // namespace RowDelete
