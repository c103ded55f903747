#pragma once
// The definition output's module: the readers that load one title into the program-wide stores, the captions
// of its codes, the display width of a field, the look-ups of field names in the extracted fields, the file
// name of a title and the choice of the output folder.
#include "Dumpwell/DsinStores.h"

#include <QString>

#include <optional>

class DumpwellValues;
class QWidget;

namespace Common {
class cmfDispMessage;
}

namespace ModDsinInf {

// Readers: each loads its part of the title of owner userId and number ptnNo into values.stores. On a run-time
// error (a statement refused, a NULL where a value is required, a value too large for its member, a 501st row)
// the part is left empty, the error shows in a critical box headed by the reader's name, and the result is
// false.
bool pFncGetSelFldTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo);
bool PfncGetVSumTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo);
bool pFncGetCndTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo);
bool pFncGetJoinTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo);
// A title without print settings gets those of a new title, never the previous title's.
bool pFncGetPrnTbl(DumpwellValues& values, const QString& userId, qint64 ptnNo);

// The statements of the two readers whose rows carry catalogue display names, per dialect.
QString selFldSql(qint16 dbMode, const QString& userId, qint64 ptnNo);
QString joinSql(qint16 dbMode, const QString& userId, qint64 ptnNo);

// Captions of codes.
QString pFncGetTypeNm(const QString& typeCode);
QString pFncGetEditNm(qint16 editPtn);
QString pFncGetHasuNm(qint16 trcFlg);
QString pFncGetSyuNm(qint16 ctsyu);
// The condition in words; the double quotes of the two values are doubled, for the quoted cell it goes into.
QString pFncGetStmNm(qint16 stm, const QString& value1, const QString& value2);
// side 0: "(" count times; side 1: ")" count times.
QString pFncGetKakko(qint16 side, qint16 count);

// The width of a value of the type in the edit pattern with the digits keta ("0000702": 7 integer digits, 2
// decimals). Digits that are no number show in a critical box through message, and the width is 0.
qint32 pFncGetHyojiKeta(const QString& typeCode, qint16 editPtn, const QString& keta, Common::cmfDispMessage& message);

// What the break field of a vertical total adds to its line: width, edit caption and rounding caption.
struct BrkFldOutputs {
  std::optional<qint32> width;
  QString editNm;
  QString hasuNm;
};

// The four names of a condition's field.
struct CndFldNames {
  QString tblNm;   // physical table name without its owner
  QString fNmme;   // table display name
  QString fldNm;   // physical column name
  QString kNmme;   // column display name, or the calculated field's display name
};

// Look-ups in the extracted fields of stores (the first match wins).
QString pFncGetTtlFldNm(const DsinStores& stores, qint32 ttlPos);
// Fills outputs, when given, from the matching field; with no match they keep what they held.
QString pFncGetBrkFldNm(const DsinStores& stores, qint32 brkFldNo, BrkFldOutputs* outputs,
                        Common::cmfDispMessage& message);
bool pFncGetCndFldNm(const DsinStores& stores, qint16 fldType, const QString& tblNo, const QString& fldNo,
                     qint32 selFldNo, CndFldNames& names);
qint16 pFncGetSelOrd(const DsinStores& stores, qint32 seq);
// The table name after its first ".", or the whole name without one.
QString pFncCutOwnerNm(const QString& tableName);
// The calculation text with "V"+number references replaced by the table fields' names. Throws Vb::VbError (13)
// for a "V" without digits, (6) for a number beyond 16 bits.
QString pFncGetCalStrNm(const DsinStores& stores, const QString& calStr);

// The name with the nine characters a file name of the platform the files are read on may not hold (\ / : * ?
// " < > |) replaced by their full-width forms; the length stays.
QString FncFileNmCnv(const QString& name);

// A modal folder dialog over owner with the prompt, preselecting folder when one is given; the chosen folder,
// or the empty text when the user cancels.
QString FncDirSansyo(QWidget* owner, const QString& prompt, const QString& folder);

}  // namespace ModDsinInf
