#pragma once
// The import's reading of a transfer file, which comes from outside: opened read-only, its seven names must be
// tables, and a title is taken only when every number is a number, every calculation text a formula and its
// one control-break row and one print row are there. Then the catalogue checks of its tables and fields.
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbCurrency.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace TransferImport {

// A transfer file that an export left unfinished, killed while it wrote: the file's rollback journal lies beside
// it, and a file opened read-only cannot be rolled back.
class UnfinishedFile : public Vb::VbError {
 public:
  using Vb::VbError::VbError;
};

// Opens the file read-only; no value or row larger than TransferSchema::MaxReadBytes is read from it. Throws
// Vb::VbError (3024 missing, 3051 cannot be opened; Db::NotADatabase for a file that is no database at all,
// UnfinishedFile for an unfinished one).
std::unique_ptr<Db::DesktopDb> openFile(const QString& path);
// The file holds the seven tables and nothing that reading it could run: plain tables of exactly the format's
// columns, declared TEXT and stored; no view, trigger or virtual table. Every value fits its column
// (TransferSchema::maxLength) and every table can be read.
bool hasTransferTables(Db::DesktopDb& file);
// Copies the seven tables of a file that has them into the connection's temporary store, indexed by owner and
// number, so that reading a title finds its rows at once; the file itself stays untouched. readTitle reads
// these copies. False when the file cannot be read.
bool indexTitles(Db::DesktopDb& file);

// A title of the file as the import screen lists it; texts, null as empty.
struct FileTitle {
  QString userId;
  QString ptnNo;
  QString ptnNm;
  bool operator==(const FileTitle&) const = default;
};
// The titles ordered by owner, then by the number's value. Throws Vb::VbError.
std::vector<FileTitle> listTitles(Db::DesktopDb& file);

// The number of a title of the file: a number written as its value's own text ("12", not "012" or "1e1"); none
// for any other text, so that the number finds the title's rows under the text it was listed with.
std::optional<Vb::Currency> titleNumber(const QString& text);

// The name under which the import stores a title of the file: the name as a save stores the name typed, so that
// "顧客一覧 " or "顧客一覧　" is the user's 顧客一覧. Empty for a name of blanks only.
QString storedName(const QString& fileName);

// Why the title listed from the file cannot be taken, or an empty text: a number that is no title number, a
// name that is empty or only blanks, half- or full-width (no save makes one, no batch names one), an owner and number that the
// copies of indexTitles hold for no title or for more than one (whose rows could be any of theirs), or a name
// other than the one listed (the file changed since). Throws Vb::VbError when the file cannot be read.
QString checkListedTitle(Db::DesktopDb& file, const FileTitle& listed);

// Reads the title of owner and number from the copies of indexTitles into ptn (PtnHdr.strPtnNm its storedName).
// Returns the reason the title is refused (as checkListedTitle's for a number that holds no title or more than
// one), or an empty text when it can be written. Throws Vb::VbError when the file cannot be read (a column missing, say); the
// text of the table that failed is then in failedTable.
QString readTitle(Db::DesktopDb& file, const QString& owner, const Vb::Currency& ptnNo, PtnData& ptn,
                  QString& failedTable);

// A table and field that a title names: kind 11 a join's source side, 12 its target side, 21 an extracted
// field, 31 a condition's compared field.
struct CatalogueRef {
  qint16 kind = 0;
  QString tableNo;
  QString fieldNo;
};
// The references of the title in the order they are checked: each join (11 then 12), the extracted fields of
// FLD_TYPE 0, the conditions of FLD_TYPE 0.
std::vector<CatalogueRef> catalogueRefs(const PtnData& ptn);

enum class CatalogueResult { Found, TableMissing, FieldMissing };
// Looks the reference up in FILE_TBL, then KFIELD_TBL, of the database. Throws Vb::VbError.
CatalogueResult checkCatalogue(StoreContext& store, const CatalogueRef& ref);
// The message of a missing reference: the table-only form without a field number, else the table-and-field form;
// "%" becomes the table number and "?" the field number. Another kind gives an empty text.
QString FncErrMsgGet(qint16 kind, const QString& tableNo, const std::optional<QString>& fieldNo = std::nullopt);

}  // namespace TransferImport
