/*
 * Builds the SQL text of the table maintenance program for SQL Server and, for the other dialect,
 * in decode / to_char / (+) outer-join syntax. The catalogue queries read FILE_TBL, MTTINF_TBL,
 * MTFINF_TBL, KFIELD_TBL and USERINFO_TBL. listSql assembles the list query from a select list,
 * table name, where text and ordering. makeWhere turns one search field's bounds into a condition
 * by field type, and keyCondition turns a grid row's key cells into equalities. Values enter the
 * text only through pfSqlString or numberLiteral, and names only through column or tableName.
 */
#include "Rowkeep/ListSql.h"

#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"
#include "Platform/Vb/VbVariant.h"
#include "Rowkeep/modFuncMstMente.h"

namespace ListSql {

namespace {

// pfQuoteName takes the dialect as 1 for SQL Server and 0 otherwise.
int modeOf(Db::Dialect dialect) { return dialect == Db::Dialect::SqlServer ? 1 : 0; }

QString literal(const QVariant& value, Db::Dialect dialect) { return modFunc::pfSqlString(value, dialect); }

// A shown date text in another format; a text that is no date stays as it is (and is quoted as a text).
QString reformat(const QString& text, const QString& pattern) {
  // An empty text stays empty without parsing; an unparseable one comes back unchanged.
  if (text.isEmpty()) return text;
  const std::optional<QDateTime> date = Vb::parseDate(QVariant(text));
  return date ? Vb::format(*date, pattern) : text;
}

// The pattern uses Visual Basic format letters, so "yyyymmdd" gives eight digits, quoted as a text
// literal.
QString dateLiteral(const QVariant& date, const QString& pattern, Db::Dialect dialect) {
  return literal(Vb::format(date.toDate(), pattern), dialect);
}

bool blank(const QString& text) { return Vb::trim(text).isEmpty(); }

// The condition of one or two bounds on an expression: a range, an equality, or none.
QString bounds(const QString& expression, const std::optional<QString>& from, const std::optional<QString>& to) {
  // Both bounds give an inclusive range; one bound alone gives an equality on it, so from 5 only
  // yields "c = 5 ". Neither gives the empty text, meaning no condition.
  if (from && to) return expression + QStringLiteral(" >= ") + *from + QStringLiteral(" and ") + expression +
                         QStringLiteral(" <= ") + *to + u' ';
  if (from) return expression + QStringLiteral(" = ") + *from + u' ';
  if (to) return expression + QStringLiteral(" = ") + *to + u' ';
  return QString();
}

std::optional<QString> numberBound(const QVariant& value) {
  // A null value or one of only spaces adds no bound.
  if (blank(modFunc::pfNvlStr(value))) return std::nullopt;
  return numberLiteral(value);
}

std::optional<QString> textBound(const QString& value, Db::Dialect dialect) {
  if (blank(value)) return std::nullopt;
  return literal(value, dialect);
}

std::optional<QString> dateBound(const QVariant& value, const QString& pattern, Db::Dialect dialect) {
  // A null or invalid variant adds no bound.
  if (Vb::isNull(value) || !value.isValid()) return std::nullopt;
  return dateLiteral(value, pattern, dialect);
}

}  // namespace

QString tableInfoSql(const QString& targetTable, Db::Dialect dialect) {
  QString compared;
  // A name with an owner part is compared with the whole F_TBL. Otherwise only the part after
  // F_TBL's first dot is compared; without a dot, CHARINDEX and instr give 0, so the whole F_TBL
  // is compared.
  if (targetTable.contains(u'.')) {
    compared = QStringLiteral("F_TBL");
  } else if (dialect == Db::Dialect::SqlServer) {
    compared = QStringLiteral("substring(F_TBL, CHARINDEX('.',F_TBL) + 1, len(F_TBL) - CHARINDEX('.',F_TBL))");
  } else {
    compared = QStringLiteral("substr(F_TBL, instr(F_TBL, '.') + 1, length(F_TBL) - instr(F_TBL, '.'))");
  }
  return QStringLiteral("select F_NO, F_NMME, F_FTGT from FILE_TBL where ") + compared + QStringLiteral(" = ") +
         literal(targetTable, dialect) + QStringLiteral(" order by F_NO ");
}

QString maintenanceSql(const QString& fNo, Db::Dialect dialect) {
  return QStringLiteral(
             "select F_MNT_OK, F_CSV_OK, F_PRT_OK, F_INS_OK, F_UPD_OK, F_DEL_OK, "
             "F_PRT_PTN_NM, F_CSV_PTN_NM from MTTINF_TBL where F_NO = ") +
         literal(fNo, dialect) + QStringLiteral(" and F_MNT_OK = 1 ");
}

QString tableListSql(Db::Dialect dialect) {
  const QString list = QStringLiteral(
      "select F.F_NO, F.F_NMME, F.F_TBL, F.F_FTGT, "
      "M.F_MNT_OK, M.F_CSV_OK, M.F_PRT_OK, M.F_INS_OK, M.F_UPD_OK, M.F_DEL_OK, "
      "M.F_PRT_PTN_NM, M.F_CSV_PTN_NM ");
  // SQL Server writes the outer join as LEFT JOIN and the other dialect as (+); both then require
  // M.F_MNT_OK = 1 in the where clause.
  if (dialect == Db::Dialect::SqlServer) {
    return list + QStringLiteral("from FILE_TBL F LEFT JOIN MTTINF_TBL M ON F.F_NO = M.F_NO "
                                 "where M.F_MNT_OK = 1 order by F.F_NO ");
  }
  return list + QStringLiteral("from FILE_TBL F, MTTINF_TBL M where F.F_NO = M.F_NO(+) "
                               "and M.F_MNT_OK = 1 order by F.F_NO ");
}

QString columnCountSql(const QString& fNo, Db::Dialect dialect) {
  // Counts the same joined rows that catalogueSql reads, without ordering.
  return QStringLiteral("select count(*) REC_COUNT from MTFINF_TBL M, KFIELD_TBL K where M.K_NO = ") +
         literal(fNo, dialect) + QStringLiteral(" and M.K_NO = K.K_NO and M.K_SEQ = K.K_NOSQ");
}

QString catalogueSql(const QString& fNo, Db::Dialect dialect) {
  return QStringLiteral(
             "select M.K_NO, M.K_SEQ, M.K_DSP, M.K_EDT_OK, M.K_MLTLINE, M.K_IDS, M.K_SCH, "
             "M.K_TNT, M.K_MREF, M.K_MREF_SQL, M.K_DEFAULT, M.K_DEFTYPE, M.K_DEFAPLID, "
             "M.K_SCHMODE, M.K_AUTONUM, "
             "K.K_KEY, K.K_NMME, K.K_TBL, K.K_FIELD, K.K_TYPE, K.K_KETA, K.K_NULL, K.K_FFLAG "
             "from MTFINF_TBL M, KFIELD_TBL K where M.K_NO = ") +
         literal(fNo, dialect) +
         QStringLiteral(" and M.K_NO = K.K_NO and M.K_SEQ = K.K_NOSQ order by M.K_DSPSEQ, K.K_NOSQ ");
}

QString secPatternSql(const QString& userName, Db::Dialect dialect) {
  return QStringLiteral("select UI_USERNAME, UI_SECPATTERN from USERINFO_TBL where UI_USERNAME = ") +
         literal(userName, dialect);
}

QString column(const QString& field, Db::Dialect dialect) { return modFunc::pfQuoteName(field, modeOf(dialect)); }

QString tableName(const QString& catalogueName, Db::Dialect dialect) {
  // SQL Server brackets the whole catalogue name. The other dialect splits it into owner and table
  // and quotes each, so owner A and table B become quoted A, a dot, then quoted B.
  if (dialect == Db::Dialect::SqlServer) return ModConstSQLSVR::fncBracketName(catalogueName);
  QString owner;
  QString table;
  modFuncMstMente::pfGetTableName(catalogueName, owner, table);
  const QString quotedTable = column(table, dialect);
  return owner.isEmpty() ? quotedTable : column(owner, dialect) + u'.' + quotedTable;
}

QString selectColumn(const QString& type, const QString& field, Db::Dialect dialect) {
  const QString c = column(field, dialect);
  const bool sqlServer = dialect == Db::Dialect::SqlServer;
  // Type 21 is shown with seconds: SQL Server style 120 gives 19 characters with dashes, and
  // to_char gives the same with slashes.
  if (type == u"21") {
    if (sqlServer) {
      return QStringLiteral("CASE ") + c + QStringLiteral(" WHEN null THEN null ELSE CONVERT(varchar(19),") + c +
             QStringLiteral(", 120) END");
    }
    return QStringLiteral("decode(") + c + QStringLiteral(", null, null, to_char(") + c +
           QStringLiteral(", 'YYYY/MM/DD HH24:MI:SS'))");
  }
  // Types 20 and 22 are cut by position: characters 1–4 and 5–6, plus 7–8 for type 20, joined with
  // slashes.
  if (type == u"20" || type == u"22") {
    const QString cut = sqlServer ? QStringLiteral("substring(") : QStringLiteral("substr(");
    const QString join = sqlServer ? QStringLiteral(" + '/' + ") : QStringLiteral(" || '/' || ");
    QString text = cut + c + QStringLiteral(", 1, 4)") + join + cut + c + QStringLiteral(", 5, 2)");
    if (type == u"20") text += join + cut + c + QStringLiteral(", 7, 2)");
    if (sqlServer) return QStringLiteral("CASE ") + c + QStringLiteral(" WHEN null THEN null ELSE ") + text +
                          QStringLiteral(" END");
    return QStringLiteral("decode(") + c + QStringLiteral(", null, null, ") + text + u')';
  }
  // Any other type is selected as the quoted column.
  return c;
}

QString listSql(const QString& selectList, const QString& table, const QString& where, const QString& orderBy) {
  QString sql = QStringLiteral("select ") + selectList + QStringLiteral(" from ") + table + u' ';
  // An empty where drops the where clause. orderBy is always appended, so it must not be empty.
  if (!where.isEmpty()) sql += QStringLiteral("where ") + where + u' ';
  return sql + QStringLiteral("order by ") + orderBy;
}

QString numberLiteral(const QVariant& value) {
  if (!value.isValid() || Vb::isNull(value)) return QStringLiteral("null");
  if (value.typeId() == QMetaType::QString) {
    const std::optional<double> number = Vb::parseNumber(value.toString());
    return number ? Vb::cStr(*number) : QStringLiteral("null");
  }
  return Vb::cStr(value.toDouble());
}

QString escapeLike(const QString& text, Db::Dialect dialect) {
  QString escaped = modFunc::pfEscapeLike(text);
  // SQL Server's LIKE also treats [ as a pattern character, so it is escaped with the same
  // backslash the escape '\' clause names.
  if (dialect == Db::Dialect::SqlServer) escaped.replace(u'[', QStringLiteral("\\["));
  return escaped;
}

std::optional<QString> makeWhere(const QString& field, const QString& type, qint16 mode, const SearchValues& values,
                                 Db::Dialect dialect) {
  const QString c = column(field, dialect);
  const bool text = type == u"10" || type == u"11" || type == u"12";
  // Mode 1 is a partial match and applies only to text types. std::nullopt means the search is not
  // possible for this type; the empty text means there is nothing to search for.
  if (mode == 1) {
    if (!text) return std::nullopt;
    if (blank(values.txtFrom)) return QString();
    // "ab" becomes like '%ab%' escape '\'.
    return c + QStringLiteral(" like ") +
           literal(QStringLiteral("%") + escapeLike(values.txtFrom, dialect) + QStringLiteral("%"), dialect) +
           QStringLiteral(" escape '\\' ");
  }
  // Type 00 is numeric, so its bounds become number literals.
  if (type == u"00") return bounds(c, numberBound(values.numFrom), numberBound(values.numTo));
  if (text) return bounds(c, textBound(values.txtFrom, dialect), textBound(values.txtTo, dialect));
  const bool sqlServer = dialect == Db::Dialect::SqlServer;
  if (type == u"20" || type == u"21") {
    // SQL Server's style 112 gives the same eight digits yyyymmdd, so both sides compare as digit
    // texts.
    const QString pattern = QStringLiteral("yyyymmdd");
    QString expression;
    if (sqlServer) {
      expression = QStringLiteral("CONVERT(varchar(8),") + c + QStringLiteral(",112)");
    } else if (type == u"21") {
      expression = QStringLiteral("to_char(") + c + QStringLiteral(", 'YYYYMMDD')");
    } else {
      // The column holds the eight digits already: they are compared as they stand.
      expression = c;
    }
    return bounds(expression, dateBound(values.dateFrom, pattern, dialect), dateBound(values.dateTo, pattern, dialect));
  }
  if (type == u"22") {
    const QString pattern = QStringLiteral("yyyymm");
    // A year-month is the first six digits of style 112 on SQL Server; on the other dialect the
    // column is compared as it stands.
    const QString expression =
        sqlServer ? QStringLiteral("substring(CONVERT(varchar(8),") + c + QStringLiteral(",112),1,6)") : c;
    return bounds(expression, dateBound(values.dateFrom, pattern, dialect), dateBound(values.dateTo, pattern, dialect));
  }
  // Any other type has no condition form.
  return std::nullopt;
}

QString keyCondition(const std::vector<FieldDefRec>& fields, const std::function<QString(int)>& cellText,
                     Db::Dialect dialect) {
  QString where;
  for (int k = 2; k < int(fields.size()); ++k) {
    const FieldDefRec& field = fields[std::size_t(k)];
    if (field.K_KEY != 1) continue;
    if (!where.isEmpty()) where += QStringLiteral(" and ");
    // cellText is given the grid column k, the same index as the field in the arrays.
    const QString g = cellText(k);
    const QString c = column(field.K_FIELD, dialect);
    // Each key cell is turned back into the stored form. Numbers go through numberLiteral. Types
    // 20 and 22 are reformatted to eight and six digits. Type 21 compares the converted column's
    // text with the cell in the matching layout, and any other type is a quoted text.
    if (field.K_TYPE == u"00") {
      where += c + QStringLiteral(" = ") + numberLiteral(g);
    } else if (field.K_TYPE == u"20") {
      where += c + QStringLiteral(" = ") + literal(reformat(g, QStringLiteral("yyyymmdd")), dialect);
    } else if (field.K_TYPE == u"21") {
      if (dialect == Db::Dialect::SqlServer) {
        where += QStringLiteral("CONVERT(varchar(19),") + c + QStringLiteral(",120) = ") +
                 literal(reformat(g, QStringLiteral("yyyy-mm-dd hh:nn:ss")), dialect);
      } else {
        where += QStringLiteral("to_char(") + c + QStringLiteral(", 'YYYY/MM/DD HH24:MI:SS') = ") +
                 literal(reformat(g, QStringLiteral("yyyy/mm/dd hh:nn:ss")), dialect);
      }
    } else if (field.K_TYPE == u"22") {
      where += c + QStringLiteral(" = ") + literal(reformat(g, QStringLiteral("yyyymm")), dialect);
    } else {
      where += c + QStringLiteral(" = ") + literal(g, dialect);
    }
  }
  // With no key field the condition is empty.
  return where;
}

}  // namespace ListSql
