#pragma once
// The definition CSV file of one title: six sections (title, extracted fields, vertical totals, conditions,
// joins, print settings) of comma-separated cells with the codes in words, in code page 932, CR LF after every
// line. The sections are texts without the file, so they can be checked as they are.
#include "Dumpwell/DsinStores.h"

#include <QString>
#include <QStringList>

namespace Common {
class cmfDispMessage;
}

namespace DsinCsv {

// Every section but the title's starts with its empty line. The display widths report digits that are no
// number through message. The extracted fields throw Vb::VbError for a calculation text that cannot be read.
QStringList titleSection(const DsinSelRec& title);
QStringList ckomkSection(const DsinStores& stores, Common::cmfDispMessage& message);
QStringList vsumSection(const DsinStores& stores, Common::cmfDispMessage& message);
QStringList cjkenSection(const DsinStores& stores);
QStringList joinfSection(const DsinStores& stores);
QStringList prinfSection(const DsinStores& stores);

// The file of a title in folder: the title's and the owner's names made file-safe, joined by "_", with ".CSV".
// Neither name can lead out of the folder.
QString fileName(const QString& titleName, const QString& owner);
QString filePath(const QString& folder, const QString& titleName, const QString& owner);

}  // namespace DsinCsv
