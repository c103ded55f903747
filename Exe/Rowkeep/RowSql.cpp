#include "Rowkeep/RowSql.h"

#include "CatalogueSql/CatalogueSql.h"
#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbDecimal.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbFormat.h"
#include "Platform/Vb/VbString.h"
#include "Rowkeep/FieldCatalogue.h"

namespace RowSql {

namespace {

// An optional sign, digits, and at most one decimal point followed by digits.
bool isPlainNumber(const QString& text) {
  int i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  int digits = 0;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) ++digits;
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != u'.') return false;
  int decimals = 0;
  for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) ++decimals;
  return decimals > 0 && i == text.size();
}

QString q(const QString& text, Db::Dialect dialect) { return modFunc::pfSqlString(text, dialect); }

QString number(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("null");
  if (!isPlainNumber(text)) throw Vb::VbError(Vb::ErrTypeMismatch);
  return text;
}

// F(x, p): the date in the text written in the pattern; a text that is no date stays as it is.
QString reformat(const QString& text, const QString& pattern) {
  const std::optional<QDateTime> date = Vb::parseDate(QVariant(text));
  return date ? Vb::format(*date, pattern) : text;
}

// The default rule of an empty field without automatic number or operator value.
QString defaultOf(const FieldDefRec& def, const FieldMntRec& mnt, const ValueContext& context) {
  if (mnt.K_DEFAULT.isEmpty()) return QStringLiteral("null");
  if (context.regMode != NewMode && context.regMode != ChangeMode) return QString();
  if (!defaultApplies(mnt, context.regMode)) return QStringLiteral("null");
  const std::optional<QString> value =
      CatalogueSql::defaultValueSql(mnt.K_DEFAULT, mnt.K_DEFTYPE == 1, def.K_TYPE, context.dialect);
  if (!value) throw Vb::VbError(Vb::ErrTypeMismatch);
  return *value;
}

QString dateTimeValue(const QString& value, Db::Dialect dialect, const QString& columnType) {
  const std::optional<QDateTime> date = Vb::parseDate(QVariant(value));
  if (!date) throw Vb::VbError(Vb::ErrTypeMismatch);
  if (dialect == Db::Dialect::SqlServer) {
    // The column's own type: a cast to datetime would hold a DATE column to datetime's years.
    return QStringLiteral("CONVERT(char(20),CAST(") + Db::sqlLiteral(value, dialect) + QStringLiteral(" as ") +
           Db::sqlServerDateCast(columnType).value_or(QStringLiteral("datetime")) + QStringLiteral("),120)");
  }
  return QStringLiteral("to_date(") + Vb::format(*date, QStringLiteral("yyyymmddhhnnss")) +
         QStringLiteral(", 'YYYYMMDDHH24MISS')");
}

bool numbered(const FieldMntRec& mnt, const QString& value) {
  return mnt.K_DSP != 1 || mnt.K_EDT_OK != 1 || value.isEmpty();
}

}  // namespace

bool defaultApplies(const FieldMntRec& mnt, qint16 regMode) {
  if (mnt.K_DEFAULT.isEmpty()) return false;
  if (regMode == NewMode) return mnt.K_DEFAPLID == 1 || mnt.K_DEFAPLID == 3;
  if (regMode == ChangeMode) return mnt.K_DEFAPLID == 2 || mnt.K_DEFAPLID == 3;
  return false;
}

QString fieldValue(const FieldDefRec& def, const FieldMntRec& mnt, const QString& value, const QString& columnType,
                   const ValueContext& context, const std::function<QString()>& autoNumber) {
  const QString& type = def.K_TYPE;
  if (type == u"00") {
    if (mnt.K_AUTONUM == 1) {
      return context.regMode == NewMode && numbered(mnt, value) ? autoNumber() : number(value);
    }
    if (mnt.K_TNT == 1) {
      if (context.operatorValue.isEmpty()) return QStringLiteral("null");
      return isPlainNumber(context.operatorValue) ? context.operatorValue : q(context.operatorValue, context.dialect);
    }
    if (!value.isEmpty()) return number(value);
    return defaultOf(def, mnt, context);
  }
  if (FieldCatalogue::isTextType(type)) {
    if (mnt.K_AUTONUM == 1) {
      return context.regMode == NewMode && numbered(mnt, value) ? autoNumber() : q(value, context.dialect);
    }
    if (mnt.K_TNT == 1) {
      return context.operatorValue.isEmpty() ? QStringLiteral("null") : q(context.operatorValue, context.dialect);
    }
    if (!value.isEmpty()) return q(value, context.dialect);
    return defaultOf(def, mnt, context);
  }
  if (type == u"21") {
    if (!value.isEmpty()) return dateTimeValue(value, context.dialect, columnType);
    return defaultOf(def, mnt, context);
  }
  if (type == u"20" || type == u"22") {
    if (!value.isEmpty()) {
      return q(reformat(value, type == u"20" ? QStringLiteral("yyyymmdd") : QStringLiteral("yyyymm")), context.dialect);
    }
    return defaultOf(def, mnt, context);
  }
  return QString();
}

std::optional<CatalogueSql::DefaultRefusal> defaultRefused(const FieldDefRec& def, const FieldMntRec& mnt,
                                                           const QString& value, const QString& columnType,
                                                           const ValueContext& context) {
  if (!value.isEmpty() || !defaultApplies(mnt, context.regMode)) return std::nullopt;
  const QString& type = def.K_TYPE;
  if (type == u"00" || FieldCatalogue::isTextType(type)) {
    if (mnt.K_AUTONUM == 1 || mnt.K_TNT == 1) return std::nullopt;
  } else if (type != u"21" && type != u"20" && type != u"22") {
    return std::nullopt;
  }
  // Not a value, or one the field's column refuses: every row saved with it would be refused.
  return CatalogueSql::defaultRefusal(mnt.K_DEFAULT, mnt.K_DEFTYPE == 1, type, def.K_KETA, columnType,
                                      context.dialect);
}

QString insertSql(const QString& table, const QStringList& columns, const QStringList& values) {
  return QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(") values (") + values.join(QStringLiteral(", ")) + u')';
}

QString updateSql(const QString& table, const QStringList& assignments, const QString& where) {
  return QStringLiteral("update ") + table + QStringLiteral(" set ") + assignments.join(QStringLiteral(", ")) +
         QStringLiteral(" where ") + where;
}

bool updateWrites(const FieldDefRec& def, const FieldMntRec& mnt, const QString& value, const QString& readValue,
                  qint16 permission, const ValueContext& context) {
  if (permission < ChangeRight) return false;
  if (mnt.K_TNT == 1 && mnt.K_AUTONUM != 1 && context.operatorValue.isEmpty() &&
      (def.K_TYPE == u"00" || FieldCatalogue::isTextType(def.K_TYPE))) {
    return false;
  }
  // A value left as it was read is already stored: written again, an old one the column no longer takes (longer
  // or larger than it) would refuse the whole row. An empty one still takes its change-mode default.
  if (!value.isEmpty() && value == readValue && mnt.K_TNT != 1) return false;
  if (def.K_TYPE == u"21" && !value.isEmpty()) {
    const std::optional<QDateTime> now = Vb::parseDate(QVariant(value));
    const std::optional<QDateTime> before = Vb::parseDate(QVariant(readValue));
    if (now && before && *now == *before) return false;
  }
  return true;
}

QString autoNumberSql(const QString& table, const QString& column, Db::Dialect dialect) {
  if (dialect == Db::Dialect::SqlServer) {
    return QStringLiteral("select ISNULL(max(CAST(") + column + QStringLiteral(" AS decimal)), 0) MAX_VALUE from ") +
           table;
  }
  return QStringLiteral("select nvl(max(to_number(") + column + QStringLiteral(")), 0) MAX_VALUE from ") + table;
}

std::optional<QString> nextNumber(const QVariant& largest, const QString& keta) {
  const Vb::Decimal next = modFunc::pfNvlDec(largest, Vb::Decimal(0)) + Vb::Decimal(1);
  const QString text = next.toString();
  const int limit = Vb::trim(keta.left(5)).toInt();
  if (text.size() > limit) return std::nullopt;
  return text;
}

QString columnTypesSql(const QString& table, const QStringList& columns) {
  return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table +
         QStringLiteral(" where 1 = 0");
}

std::optional<Db::DateSpan> dateOutside(const FieldDefRec& def, const QString& value, const QString& columnType,
                                        Db::Dialect dialect) {
  if (def.K_TYPE != u"21" || value.isEmpty()) return std::nullopt;
  const std::optional<Db::DateSpan> span = Db::dateSpan(columnType, dialect);
  const std::optional<QDateTime> date = Vb::parseDate(QVariant(value));
  if (!span || !date || span->holds(date->date(), date->time())) return std::nullopt;
  return span;
}

QString spanText(const Db::DateSpan& span) {
  const auto day = [](QDate date) {
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
  };
  QString text = day(span.first) + QStringLiteral(" ～ ") + day(span.last);
  if (span.lastTime != QTime(23, 59, 59)) text += u' ' + span.lastTime.toString(QStringLiteral("hh:mm:ss"));
  return text;
}

std::optional<Cp932::TooLong> textTooLong(const FieldDefRec& def, const QString& value) {
  if (!FieldCatalogue::isTextType(def.K_TYPE)) return std::nullopt;
  return Cp932::tooLong(value, Vb::trim(def.K_KETA.left(5)).toInt());
}

CheckResult checkInput(const std::vector<FieldDefRec>& defs, const std::vector<FieldMntRec>& mnts,
                       const QStringList& values, qint16 regMode, const std::function<bool(int)>& shown,
                       const std::function<bool(int)>& inMaster) {
  for (int k = 2; k < values.size() && k < int(defs.size()); ++k) {
    const FieldDefRec& def = defs[std::size_t(k)];
    const FieldMntRec& mnt = mnts[std::size_t(k)];
    if (!values[k].isEmpty()) {
      if (mnt.K_MREF == 2 && !inMaster(k)) return {CheckFault::NotInMaster, k};
      continue;
    }
    if (!shown(k)) continue;
    if (def.K_KEY != 1 && def.K_NULL != 1 && mnt.K_IDS != 1) continue;
    if (mnt.K_AUTONUM == 1 && regMode == NewMode) continue;
    // Only a default that this mode writes fills the field; one for the other mode would leave it empty.
    if (mnt.K_AUTONUM != 1 && defaultApplies(mnt, regMode)) continue;
    return {CheckFault::Required, k};
  }
  return {};
}

}  // namespace RowSql
