#include "Dumpwell/ModDsinInf.h"
#include "Platform/Vb/VbError.h"

#include <limits>

namespace ModDsinInf {

namespace {

// A field's name in words: table "." column for a table field, the title's caption for any other.
QString nameInWords(const DsinSelFldRec& field) {
  if (field.intFldType == 0) return field.strFNmme + u'.' + field.strKNmme;
  return field.strDspNm;
}

}  // namespace

QString pFncGetTtlFldNm(const DsinStores& stores, qint32 ttlPos) {
  if (ttlPos == 0) return QStringLiteral("タイトルなし");
  for (const DsinSelFldRec& field : stores.DsinSelFldTbl) {
    if (field.lngSeq == ttlPos) return nameInWords(field);
  }
  return QString();
}

QString pFncGetBrkFldNm(const DsinStores& stores, qint32 brkFldNo, BrkFldOutputs* outputs,
                        Common::cmfDispMessage& message) {
  for (const DsinSelFldRec& field : stores.DsinSelFldTbl) {
    const bool grandTotal = brkFldNo == 0;
    if (!grandTotal && !((field.intFldType == 0 || field.intFldType == 1) && field.lngSeq == brkFldNo)) continue;
    if (outputs) {
      outputs->width = pFncGetHyojiKeta(field.strKType, field.intEeditPtn, field.strKeta, message);
      outputs->editNm = pFncGetEditNm(field.intEeditPtn);
      outputs->hasuNm = pFncGetHasuNm(field.intTrcFlg);
    }
    return grandTotal ? QStringLiteral("最終表示(総合計等)") : nameInWords(field);
  }
  return QString();
}

bool pFncGetCndFldNm(const DsinStores& stores, qint16 fldType, const QString& tblNo, const QString& fldNo,
                     qint32 selFldNo, CndFldNames& names) {
  names = CndFldNames{};
  for (const DsinSelFldRec& field : stores.DsinSelFldTbl) {
    if (fldType == 0 && field.strTblNo == tblNo && field.strFldNo == fldNo) {
      names.tblNm = pFncCutOwnerNm(field.strTblNm);
      names.fNmme = field.strFNmme;
      names.fldNm = field.strFldNm;
      names.kNmme = field.strKNmme;
      break;
    }
    if (fldType == 1 && field.lngSeq == selFldNo) {
      names.kNmme = field.strDspNm;
      break;
    }
  }
  return true;
}

qint16 pFncGetSelOrd(const DsinStores& stores, qint32 seq) {
  for (const DsinSelFldRec& field : stores.DsinSelFldTbl) {
    if (field.lngSeq == seq) return field.intSelOrd;
  }
  return 0;
}

QString pFncCutOwnerNm(const QString& tableName) {
  const qsizetype dot = tableName.indexOf(u'.');
  return dot < 0 ? tableName : tableName.mid(dot + 1);
}

QString pFncGetCalStrNm(const DsinStores& stores, const QString& calStr) {
  QString words;
  qsizetype i = 0;
  while (i < calStr.size()) {
    if (calStr[i] != u'V') {
      words += calStr[i++];
      continue;
    }
    qsizetype end = i + 1;
    while (end < calStr.size() && calStr[end] >= u'0' && calStr[end] <= u'9') ++end;
    const QStringView digits = QStringView(calStr).mid(i + 1, end - i - 1);
    if (digits.isEmpty()) throw Vb::VbError(Vb::ErrTypeMismatch);
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    if (!ok || number > std::numeric_limits<qint16>::max()) throw Vb::VbError(Vb::ErrOverflow);
    QString name = u'V' + QString::number(number);
    for (const DsinSelFldRec& field : stores.DsinSelFldTbl) {
      if (field.intFldType != 1 && field.lngSeq == number) {
        name = field.strFNmme + u'.' + field.strKNmme;
        break;
      }
    }
    words += name;
    i = end;
  }
  return words;
}

QString FncFileNmCnv(const QString& name) {
  static const struct {
    char16_t from;
    char16_t to;
  } replacements[] = {{u'\\', u'￥'}, {u'/', u'／'}, {u':', u'：'}, {u'*', u'＊'}, {u'?', u'？'},
                      {u'"', u'＂'},  {u'<', u'＜'}, {u'>', u'＞'}, {u'|', u'｜'}};
  QString converted = name;
  for (const auto& r : replacements) converted.replace(QChar(r.from), QChar(r.to));
  return converted;
}

}  // namespace ModDsinInf
