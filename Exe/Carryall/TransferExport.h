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

// The new transfer file while the export fills it: the template copied under a temporary name beside the output
// (the file at the end of its links, Os::writtenFile) and open for writing. It takes the output's place only when
// it is whole (place()); dropped before, it is removed, and an earlier file at the output stays as it was.
class WorkFile {
 public:
  // Throws as Os::writtenFile when a link may not be followed, as Os::refuseReplacing when the file at outputPath
  // must not be replaced (held, a folder, read-only), and naming the file or its folder and why when the copy
  // cannot be made there (a full disk among others).
  WorkFile(const QString& templatePath, const QString& outputPath);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  Db::DesktopDb& db() { return *m_db; }
  // Commits what is open, closes the file and puts it at the output with Os::placeWorkFile (the earlier file's
  // mode and group, or a new file's), after the journals an earlier file left beside the output's name. Throws
  // naming the output and why; the work file is gone then.
  void place();

 private:
  void remove();

  QString m_output;
  QString m_work;
  std::unique_ptr<Db::DesktopDb> m_db;
};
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
