#pragma once
// The catalogue as the search screen reads it from the program's database. A table or field is offered only
// when every one of the given users may see it (the title's owner and the user at the screen).
#include "romo2/title/KensakCatalogue.h"

#include <QStringList>

#include <vector>

struct ProgramValues;

namespace Kensak {

class DbCatalogue final : public Catalogue {
 public:
  // Reads the users' security levels once; an unknown user has level 0.
  DbCatalogue(ProgramValues& values, const QStringList& users);

  std::optional<FileRec> Get_FileTbl(const QString& no) override;
  std::optional<KFieldRec> Get_KFieldTbl(const QString& kno, const QString& nosq) override;
  std::vector<FileRec> permittedTables() override;
  std::vector<KFieldRec> permittedFields(int tableNo) override;

  // True when every user's level finds a nonzero digit in the security string.
  bool permitted(const QString& securityString) const;

 private:
  ProgramValues& m_values;
  std::vector<qint16> m_levels;
};

}  // namespace Kensak
