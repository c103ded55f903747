#include "romo2/sql/ModCrtSQL.h"

#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/SqlText.h"
#include "romo2/base/ProgramValues.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

#include <algorithm>

namespace ModCrtSQL {

namespace {

// An optional sign, digits and at most one decimal point, with at least one digit.
bool isNumberLiteral(const QString& value) {
  qsizetype pos = 0;
  if (pos < value.size() && (value[pos] == u'+' || value[pos] == u'-')) ++pos;
  bool digits = false;
  bool point = false;
  for (; pos < value.size(); ++pos) {
    const QChar c = value[pos];
    if (c >= u'0' && c <= u'9') {
      digits = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// The numbers of the tables already written into the FROM list; at most 500.
class TableList {
 public:
  bool contains(const QString& tableNo) const { return m_numbers.contains(tableNo); }
  void add(const QString& tableNo) {
    if (m_numbers.size() >= 500) throw Vb::VbError(Vb::ErrSubscript);
    m_numbers.append(tableNo);
  }

 private:
  QStringList m_numbers;
};

QString conditionOperator(const CndRec& cnd, const QString& typeCode, Db::Dialect dialect) {
  switch (cnd.intStm) {
    case StmEqual:
      return QStringLiteral(" = ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmNotEqual:
      return QStringLiteral(" <> ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmLess:
      return QStringLiteral(" < ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmGreater:
      return QStringLiteral(" > ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmLessEqual:
      return QStringLiteral(" <= ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmGreaterEqual:
      return QStringLiteral(" >= ") + getValueStr(cnd.strStmVal1, typeCode, dialect);
    case StmRange: {
      const QString low = getValueStr(cnd.strStmVal1, typeCode, dialect);
      return QStringLiteral(" BETWEEN ") + low + QStringLiteral(" AND ") +
             getValueStr(cnd.strStmVal2, typeCode, dialect);
    }
    case StmLike:
      return QStringLiteral(" LIKE ") + Db::sqlLiteral(cnd.strStmVal1, dialect) +
             (dialect == Db::Dialect::Oracle ? QString() : QStringLiteral(" COLLATE Japanese_BIN"));
    case StmIsNull:
      return QStringLiteral(" IS NULL");
    default:
      return QStringLiteral(" IS NOT NULL");
  }
}

}  // namespace

QString crtCountSQL(const SqlSource& source) {
  return Vb::trim(QStringLiteral("SELECT COUNT(*)") + getFromList(source) + getWhere(source));
}

QString crtSelectSQL(const SqlSource& source) {
  return Vb::trim(QStringLiteral("SELECT ") + getSelectList(source) + getFromList(source) + getWhere(source) +
                  getOrderBy(source));
}

QString getKFieldName(KFieldCatalogue& catalogue, const QString& tableNo, const QString& fieldNo) {
  return catalogue.getKFieldName(tableNo, fieldNo);
}

QString getSelectList(const SqlSource& source) {
  QStringList items;
  for (int i = 1; i <= source.Ptn.SelFldCnt(); ++i) {
    const QString expr = getFldExpr(source, i);
    if (source.Ptn.SelFldTbl(i).strKType != u"21") {
      items.append(expr);
    } else if (source.dialect == Db::Dialect::Oracle) {
      items.append(QStringLiteral("TO_CHAR(") + expr + QStringLiteral(",'YYYYMMDD')"));
    } else {
      items.append(QStringLiteral("CONVERT(varchar(8),") + expr + QStringLiteral(",112)"));
    }
  }
  return items.join(u',');
}

QString getFromList(const SqlSource& source) {
  const PtnData& ptn = source.Ptn;
  QString text;
  TableList tables;
  const auto addTable = [&](const QString& tableNo, const QString& tableName) {
    if (tables.contains(tableNo)) return;
    text += QStringLiteral(", ") + quoteTblName(tableName, source.dialect);
    tables.add(tableNo);
  };
  for (const JoinRec& join : ptn.JoinTbl) {
    addTable(join.strFTblNo, join.strFTblNm);
    addTable(join.strTTblNo, join.strTTblNm);
  }
  if (source.dialect != Db::Dialect::Oracle) text = getJoinFrom(ptn);
  for (const SelFldRec& field : ptn.SelFldTbl) {
    if (field.intFldType == 0) addTable(field.strTblNo, field.strTblNm);
  }
  return QStringLiteral(" FROM ") + text.mid(2);
}

QString getWhere(const SqlSource& source) {
  QString where;
  if (source.dialect == Db::Dialect::Oracle && source.Ptn.JoinCnt() > 0) {
    where = QStringLiteral(" WHERE (") + Vb::trim(getJoinWhere(source)) + u')';
  }
  if (source.Ptn.CndCnt() > 0) {
    where = (where.isEmpty() ? QStringLiteral(" WHERE (") : where + QStringLiteral(" AND (")) +
            Vb::trim(getCndWhere(source)) + u')';
  }
  return Vb::rtrim(where);
}

QString getOrderBy(const SqlSource& source) {
  QString text;
  for (int i = 1; i <= source.Ptn.SelFldCnt(); ++i) {
    const SelFldRec& field = source.Ptn.SelFldTbl(i);
    if (field.intSrtOrd == 0 || (field.intFldType != 0 && field.strCalStr.isEmpty())) continue;
    text += QStringLiteral(", ") + getFldExpr(source, i);
    if (field.intSrtDesc != 0) text += QStringLiteral(" DESC");
  }
  if (text.isEmpty()) return QString();
  return QStringLiteral(" ORDER BY ") + Vb::rtrim(text.mid(2));
}

QString getJoinWhere(const SqlSource& source) {
  QString text;
  for (const JoinRec& join : source.Ptn.JoinTbl) {
    const QString left = quoteColumn(join.strFTblNm, join.strFFldNm, source.dialect);
    const QString right = quoteColumn(join.strTTblNm, join.strTFldNm, source.dialect);
    text += QStringLiteral(" AND ");
    switch (join.intJoinFlg) {
      case JoinInner:
        text += left + QStringLiteral(" = ") + right;
        break;
      case JoinKeepSource:
        text += left + QStringLiteral(" = ") + right + QStringLiteral("(+)");
        break;
      default:
        text += left + QStringLiteral("(+) = ") + right;
        break;
    }
  }
  return text.mid(5);
}

QString getCndWhere(const SqlSource& source) {
  QString text;
  for (const CndRec& cnd : source.Ptn.CndTbl) {
    text += u' ' + QString(std::max<qint16>(cnd.intStPrtCnt, 0), u'(');
    QString operand;
    QString typeCode;
    if (cnd.intFldType != 0) {
      const int i = getSelIdx(source.Ptn, cnd.lngSelFldNo);
      operand = getFldExpr(source, i);
      typeCode = source.Ptn.SelFldTbl(i).strKType;
    } else {
      const KFieldInfo field = source.Catalogue.getKField(cnd.strTblNo, cnd.strFldNo);
      operand = quoteColumn(field.K_TBL, field.K_FIELD, source.dialect);
      typeCode = field.K_TYPE;
    }
    text +=
        operand + conditionOperator(cnd, typeCode, source.dialect) + QString(std::max<qint16>(cnd.intEnPrtCnt, 0), u')');
    if (cnd.intStmChg == StmChgAnd) text += QStringLiteral(" AND ");
    if (cnd.intStmChg == StmChgOr) text += QStringLiteral(" OR ");
  }
  return text;
}

QString getValueStr(const QString& value, const QString& typeCode, Db::Dialect dialect) {
  if (typeCode.isEmpty() || typeCode == u"00") {
    if (!isNumberLiteral(value)) {
      throw Vb::VbError(Vb::ErrTypeMismatch,
                        QStringLiteral("数値項目の検索条件に数値以外の値が指定されています。(%1)").arg(value));
    }
    return value;
  }
  if (typeCode == u"21") {
    if (dialect == Db::Dialect::Oracle)
      return QStringLiteral("TO_DATE(") + Db::sqlLiteral(value, dialect) + QStringLiteral(",'YYYYMMDD')");
    return QStringLiteral("CONVERT(varchar(8),") + Db::sqlLiteral(value, dialect) + QStringLiteral(",112)");
  }
  return Db::sqlLiteral(value, dialect);
}

QString quoteTblName(const QString& name, Db::Dialect dialect) {
  if (dialect != Db::Dialect::Oracle) return ModConstSQLSVR::fncBracketName(name);
  const qsizetype dot = name.indexOf(u'.');
  if (dot < 0) return Db::quotedName(name, Db::Dialect::Oracle);
  return Db::quotedName(name.left(dot), Db::Dialect::Oracle) + u'.' +
         Db::quotedName(name.mid(dot + 1), Db::Dialect::Oracle);
}

QString quoteColumn(const QString& table, const QString& column, Db::Dialect dialect) {
  return quoteTblName(table, dialect) + u'.' + Db::quotedName(column, dialect);
}

}  // namespace ModCrtSQL
