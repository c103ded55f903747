#pragma once
// The export's work on a new transfer file: made from the template, emptied, filled title by title and table
// by table from the database. Every failure throws Vb::VbError for the screen to report under its own name.
#include "Carryall/TransferSchema.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbCurrency.h"

#include <QString>

#include <memory>

class TransferValues;

namespace TransferExport {

// Copies the template to outputPath (a file of that name is replaced) and opens the copy for writing.
std::unique_ptr<Db::DesktopDb> makeFile(const QString& templatePath, const QString& outputPath);
// "DELETE FROM" each of the seven tables, in their order.
void emptyTables(Db::DesktopDb& file);
// The statement that reads one title's rows of table from the database: the table's columns, the owner as a
// literal and the title number as a text literal, of the dialect.
QString selectSql(const TransferSchema::TransferTable& table, const QString& owner, const Vb::Currency& ptnNo,
                  Db::Dialect dialect);
// Copies one title's rows of table into the file, every value as its text and a null or an empty text as null.
// A title the database no longer holds copies no rows.
void copyTitleRows(TransferValues& values, Db::DesktopDb& file, const TransferSchema::TransferTable& table,
                   const QString& owner, const Vb::Currency& ptnNo);

}  // namespace TransferExport
