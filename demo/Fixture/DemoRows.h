#pragma once
// The rows of the system tables in the demo database, in the column order of DemoSchema.
#include "Platform/Db/DbBackend.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace DemoRows {

// Rows of one system table (FILE_TBL, USERINFO_TBL, PTN_TBL, ...) for the file of that dialect.
QList<QVariantList> systemRows(const QString& table, Db::Dialect dialect);

}  // namespace DemoRows
