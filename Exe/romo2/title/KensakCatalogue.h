#pragma once
// The catalogue rows the search screen copies into its grids (FILE_TBL, KFIELD_TBL), and where it reads them.
#include <QString>

#include <optional>
#include <vector>

namespace Kensak {

// One FILE_TBL row, every column as text (a null column is the empty text).
struct FileRec {
  QString F_NO;
  QString F_NMME;
  QString F_TBL;
  QString F_FSYU;
  QString F_FTGT;
  QString F_INI_SIZE;
  QString F_NXT_SIZE;
  QString F_TBL_SPC;
  friend bool operator==(const FileRec&, const FileRec&) = default;
};

// One KFIELD_TBL row, every column as text.
struct KFieldRec {
  QString K_NO;
  QString K_NOSQ;
  QString K_KEY;
  QString K_NMME;
  QString K_TBL;
  QString K_FIELD;
  QString K_TYPE;
  QString K_KETA;
  QString K_FFLAG;
  QString K_NULL;
  QString K_DEF;
  friend bool operator==(const KFieldRec&, const KFieldRec&) = default;
};

// A query of the catalogue failed; the reader has logged and shown the database's error.
struct CatalogueUnavailable {};

class Catalogue {
 public:
  virtual ~Catalogue() = default;
  // The table numbered no (three digits); nothing when there is none.
  virtual std::optional<FileRec> Get_FileTbl(const QString& no) = 0;
  // The field nosq of table kno; nothing when there is none.
  virtual std::optional<KFieldRec> Get_KFieldTbl(const QString& kno, const QString& nosq) = 0;
  // The tables the screen may offer, in F_NO order.
  virtual std::vector<FileRec> permittedTables() = 0;
  // The fields of table no the screen may offer, in K_NOSQ order.
  virtual std::vector<KFieldRec> permittedFields(int tableNo) = 0;
};

}  // namespace Kensak
