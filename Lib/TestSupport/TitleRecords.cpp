/*
 * Each builder default-constructs one title-store record and sets only the fields its case needs,
 * returning it by value for a test to add to its lists.
 */
#include "TestSupport/TitleRecords.h"

namespace TitleRecords {

SelFldRec tableField(qint32 seq, const QString& tableNo, const QString& tableName, const QString& column,
                     const QString& typeCode) {
  SelFldRec field;
  field.lngSeq = seq;
  field.strTblNo = tableNo;
  field.strTblNm = tableName;
  field.strFldNm = column;
  field.strKType = typeCode;
  // Both field builders set intDspFlg to 1, which goes with the header's description of these as
  // shown fields.
  field.intDspFlg = 1;
  return field;
}

SelFldRec calcField(qint32 seq, const QString& calcText) {
  SelFldRec field;
  field.lngSeq = seq;
  // intFldType 1 goes with calculated fields, here and in calcCondition; tableField leaves it at
  // the record's default.
  field.intFldType = 1;
  field.strCalStr = calcText;
  field.intDspFlg = 1;
  return field;
}

JoinRec join(const QString& sourceNo, const QString& sourceName, const QString& sourceColumn, const QString& targetNo,
             const QString& targetName, const QString& targetColumn, qint16 kind) {
  JoinRec rec;
  rec.strFTblNo = sourceNo;
  rec.strFTblNm = sourceName;
  // The column serves as both field number and field name on each side of the join.
  rec.strFFldNo = rec.strFFldNm = sourceColumn;
  rec.strTTblNo = targetNo;
  rec.strTTblNm = targetName;
  rec.strTFldNo = rec.strTFldNm = targetColumn;
  rec.intJoinFlg = kind;
  return rec;
}

CndRec fieldCondition(const QString& tableNo, const QString& fieldNo, qint16 stm, const QString& value1,
                      const QString& value2, qint16 connective) {
  CndRec cnd;
  cnd.strTblNo = tableNo;
  cnd.strFldNo = fieldNo;
  cnd.intStm = stm;
  cnd.strStmVal1 = value1;
  cnd.strStmVal2 = value2;
  cnd.intStmChg = connective;
  return cnd;
}

CndRec calcCondition(qint32 seq, qint16 stm, const QString& value1, qint16 connective) {
  CndRec cnd;
  cnd.intFldType = 1;
  // A calculated condition names its field by the selected field's seq, leaving table and field
  // numbers at their defaults.
  cnd.lngSelFldNo = seq;
  cnd.intStm = stm;
  cnd.strStmVal1 = value1;
  cnd.intStmChg = connective;
  return cnd;
}

VSumRec total(qint16 no, qint16 level, qint32 breakItem, qint16 kind, const QString& title, qint32 titleItem) {
  VSumRec vsum;
  vsum.intVsumNo = no;
  vsum.intVsumLvl = level;
  vsum.lngBrkFldNo = breakItem;
  // Nothing is checked: level, breakItem and kind are stored as given, and title and titleItem
  // default to empty and 0.
  vsum.intCtsyu = kind;
  vsum.strTtlNm = title;
  vsum.lngTtlPos = titleItem;
  return vsum;
}

}  // namespace TitleRecords
