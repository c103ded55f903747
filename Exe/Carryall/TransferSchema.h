#pragma once
// The definition transfer file: the seven definition tables under their own names and columns, every value held
// as text, and the template file that every export copies.
#include <QString>
#include <QStringList>

#include <vector>

namespace TransferSchema {

struct TransferTable {
  QString name;
  // USER_ID and PTN_NO first, then the table's columns in the order the export lists them.
  QStringList columns;
};

// PTN_TBL, JOIN_TBL, SEL_FLD_TBL, VSUM_TBL, BRK_FLD_TBL, CND_TBL, PRN_TBL, in this order.
const std::vector<TransferTable>& tables();
// The table of that name; throws Vb::VbError 5 for another name.
const TransferTable& table(const QString& name);

// The template's file name beside the program: the program's name and ".DLL".
QString templateName(const QString& programName);
// Writes the template (the seven tables without rows) to path, replacing any file there. Throws Vb::VbError.
void createTemplate(const QString& path);

}  // namespace TransferSchema
