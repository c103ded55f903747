#include "SqlTestTitles.h"

namespace {

struct FieldDef {
  const char* tableNo;
  const char* fieldNo;
  const char* column;
  const char* type;
  const char* name;
};

constexpr FieldDef kFields[] = {
    {"01", "01", "ID", "00", "伝票番号"},      {"01", "02", "CID", "00", "得意先"},
    {"01", "03", "AMT", "00", "金額"},         {"01", "04", "DT", "21", "登録日時"},
    {"01", "05", "DAY", "20", "売上日"},       {"01", "06", "NOTE", "10", "備考"},
    {"02", "01", "CID", "00", "得意先コード"}, {"02", "02", "NM", "10", "得意先名"},
    {"03", "01", "PID", "00", "商品コード"},   {"03", "02", "PNM", "10", "商品名"},
};

QString key(const QString& tableNo, const QString& fieldNo) { return tableNo + u'/' + fieldNo; }

}  // namespace

QString testTableName(const QString& tableNo, qint16 dbMode) {
  const QString table = tableNo == u"01"   ? QStringLiteral("SA")
                        : tableNo == u"02" ? QStringLiteral("CU")
                                           : QStringLiteral("PR");
  return (dbMode == 0 ? QStringLiteral("R.") : QStringLiteral("D.o.")) + table;
}

TestCatalogue::TestCatalogue(qint16 dbMode) {
  for (const FieldDef& f : kFields) {
    m_fields.insert(key(QString::fromUtf8(f.tableNo), QString::fromUtf8(f.fieldNo)),
                    Entry{{testTableName(QString::fromUtf8(f.tableNo), dbMode), QString::fromUtf8(f.column),
                           QString::fromUtf8(f.type)},
                          QString::fromUtf8(f.name)});
  }
}

KFieldInfo TestCatalogue::getKField(const QString& tableNo, const QString& fieldNo) {
  ++lookups;
  return m_fields.value(key(tableNo, fieldNo)).info;
}

QString TestCatalogue::getKFieldName(const QString& tableNo, const QString& fieldNo) {
  return m_fields.value(key(tableNo, fieldNo)).name;
}

SelFldRec tableField(qint32 seq, const QString& tableNo, const QString& column, const QString& typeCode,
                     qint16 dbMode) {
  SelFldRec field;
  field.lngSeq = seq;
  field.strTblNo = tableNo;
  field.strTblNm = testTableName(tableNo, dbMode);
  field.strFldNm = column;
  field.strKType = typeCode;
  field.strDspNm = column;
  field.intDspFlg = 1;
  return field;
}

SelFldRec calcField(qint32 seq, const QString& calcText) {
  SelFldRec field;
  field.lngSeq = seq;
  field.intFldType = 1;
  field.strCalStr = calcText;
  field.intDspFlg = 1;
  return field;
}

JoinRec tableJoin(const QString& sourceNo, const QString& sourceColumn, const QString& targetNo,
                  const QString& targetColumn, qint16 kind, qint16 dbMode) {
  JoinRec join;
  join.strFTblNo = sourceNo;
  join.strFTblNm = testTableName(sourceNo, dbMode);
  join.strFFldNm = sourceColumn;
  join.strFFldNo = sourceColumn;
  join.strTTblNo = targetNo;
  join.strTTblNm = testTableName(targetNo, dbMode);
  join.strTFldNm = targetColumn;
  join.strTFldNo = targetColumn;
  join.intJoinFlg = kind;
  return join;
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
  cnd.lngSelFldNo = seq;
  cnd.intStm = stm;
  cnd.strStmVal1 = value1;
  cnd.intStmChg = connective;
  return cnd;
}
