#pragma once
// Builders of the records of a title for tests: each fills what its kind of record needs and leaves the rest at
// the defaults, so a test sets only what it is about.
#include "TitleStore/PtnData.h"

#include <QString>

namespace TitleRecords {

// A shown table field seq: column of table tableNo, whose physical name is tableName, of catalogue type typeCode.
SelFldRec tableField(qint32 seq, const QString& tableNo, const QString& tableName, const QString& column,
                     const QString& typeCode);
// A shown calculated field seq.
SelFldRec calcField(qint32 seq, const QString& calcText);
// A join of sourceColumn of table sourceNo (physically sourceName) to targetColumn of table targetNo; the columns
// are also the field numbers.
JoinRec join(const QString& sourceNo, const QString& sourceName, const QString& sourceColumn, const QString& targetNo,
             const QString& targetName, const QString& targetColumn, qint16 kind);
// A condition on catalogued field fieldNo of table tableNo.
CndRec fieldCondition(const QString& tableNo, const QString& fieldNo, qint16 stm, const QString& value1,
                      const QString& value2 = QString(), qint16 connective = StmChgNone);
// A condition on calculated field seq.
CndRec calcCondition(qint32 seq, qint16 stm, const QString& value1, qint16 connective = StmChgNone);
// A vertical total no at level, breaking on item breakItem, of kind (intCtsyu), titled at item titleItem.
VSumRec total(qint16 no, qint16 level, qint32 breakItem, qint16 kind, const QString& title = QString(),
              qint32 titleItem = 0);

}  // namespace TitleRecords
