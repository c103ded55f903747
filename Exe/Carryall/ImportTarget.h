#pragma once
// The import's writing into the database for one target user: the user's titles known by name, read once per run
// and then only what was added since, so that the name check of a title costs the same however many titles the
// user owns; and the write of one title in a transaction of its own.
#include "TitleStore/PtnData.h"
#include "TitleStore/StoreContext.h"
#include "Platform/Vb/VbError.h"

#include <QHash>
#include <QString>

#include <optional>

namespace ImportTarget {

class TargetTitles {
 public:
  TargetTitles(StoreContext store, QString userId);

  const QString& userId() const { return m_userId; }
  // Reads the user's titles numbered above the highest known (all of them the first time): those written since,
  // by this run or another program. Throws Vb::VbError.
  void refresh();
  // How many of the user's titles carry the name.
  qint16 count(const QString& name) const;
  // The same after refresh: what the run's check of a row reads. Throws Vb::VbError.
  qint16 owned(const QString& name);
  // The number of the user's first title (in number order) that carries the name; 0 when none does.
  qint32 number(const QString& name) const;

 private:
  struct Named {
    qint32 first = 0;
    qint16 count = 0;
  };
  StoreContext m_store;
  QString m_userId;
  qint32 m_highest = 0;
  QHash<QString, Named> m_byName;
};

// The run's decision for a ticked row whose title's stored name (TransferImport::storedName) the target user owns owned times (TargetTitles::
// owned): skipped, writing nothing, when the user owns the name and the row's choice is skip; written otherwise.
// A name another program takes after this check is settled by writeTitle as the row's choice says.
bool skipsRow(qint16 owned, bool overwrite);

// How the write of a title ended.
struct Outcome {
  enum class Kind { Written, Overwritten, Skipped, Refused, Failed };
  Kind kind = Kind::Failed;
  // Refused: the catalogue message of the missing table or field.
  QString message;
  // Failed: the procedure the error is reported under and the error, its text with its number.
  QString procedure;
  std::optional<Vb::VbError> error;
};

// Writes title (PtnHdr.strPtnNm its name) for the target user of titles in one transaction: the catalogue check of
// every table and field it names, then a new title when the user owns no title of that name. A title of the name,
// looked up again inside the write, is overwritten (keeping its number) when overwrite is set, else the title is
// skipped and nothing written. A title that fails or is skipped is rolled back before the outcome is returned; a
// rollback that fails twice throws its Vb::VbError.
Outcome writeTitle(StoreContext& store, const PtnData& title, const TargetTitles& titles, bool overwrite);

}  // namespace ImportTarget
