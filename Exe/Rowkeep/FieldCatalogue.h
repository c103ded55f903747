#pragma once
// The field catalogue of the maintained table (KFIELD_TBL with MTFINF_TBL) in the program-wide arrays, element k
// for grid column k of the data list, and the pieces of the list query made from it.
#include "Rowkeep/RowkeepValues.h"

#include <QString>

namespace FieldCatalogue {

// Recreates the arrays with indexes 0 to columnCount and loads the catalogue rows from index 2 on; the number
// of fields loaded. Throws Vb::VbError 9 when the catalogue holds more fields than columnCount allows (it changed
// since they were counted), and the database's error when it refuses the query.
int load(RowkeepValues& values, int columnCount);

// The type codes of text fields ("10", "11", "12") and of date fields ("20" date, "21" date and time, "22" year
// and month).
inline bool isTextType(const QString& type) { return type == u"10" || type == u"11" || type == u"12"; }
inline bool isDateType(const QString& type) { return type == u"20" || type == u"21" || type == u"22"; }

// Whether the user may see field k: its security string grants at least reading to the pattern.
bool readable(const FieldDefRec& field, qint16 pattern);

// The display expressions of all fields in array order; a field the user may not read that is no key field
// is selected as null, so the list keeps one item per field without the value ever leaving the database.
QString selectList(const RowkeepValues& values, qint16 pattern);
// The quoted key columns in array order.
QString orderBy(const RowkeepValues& values);
// The FROM name of the table.
QString tableName(const RowkeepValues& values);

}  // namespace FieldCatalogue
