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

// The most characters a value of the column may hold: the width of a text column in the definition tables, and
// for a number column NumberLength, room for any number's text (a longer one is no number at all; a shorter text
// that is no number is the title's refusal).
inline constexpr int NumberLength = 50;
int maxLength(const QString& column);
// The most bytes of one value or one row that the import reads from a file; anything larger is no value of a
// transfer file, and refusing it keeps a crafted file from filling the memory.
constexpr int MaxReadBytes = 1 << 20;

// PTN_TBL, JOIN_TBL, SEL_FLD_TBL, VSUM_TBL, BRK_FLD_TBL, CND_TBL, PRN_TBL, in this order.
const std::vector<TransferTable>& tables();
// The table of that name; throws Vb::VbError 5 for another name.
const TransferTable& table(const QString& name);

// The template's file name beside the program: the program's name and ".DLL".
QString templateName(const QString& programName);
// Writes the template (the seven tables without rows) to path, replacing any file there. Throws Vb::VbError.
void createTemplate(const QString& path);

}  // namespace TransferSchema
