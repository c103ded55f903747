#include "Tunedesk/ParamChecks.h"

#include "CatalogueSql/CatalogueSql.h"
#include "ModFunc/modFunc.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbString.h"

#include <QStringList>

#include <algorithm>

namespace ParamChecks {

namespace {

// Text types: the only ones with a fuzzy search mode.
bool isTextType(const QString& code) {
  return code == u"10" || code == u"11" || code == u"12";
}

bool isDateType(const QString& code) { return code == u"20" || code == u"21" || code == u"22"; }

bool digitsAreZero(const QString& keta) { return modFunc::pfNvlCur(keta, Vb::Currency()) == Vb::Currency(); }

// Why the column refuses the value: a text too long by its limit and size, as every text too long is told, else
// the server's words.
QString columnRefusal(const CatalogueSql::DefaultRefusal& refusal, const QString& subject) {
  if (refusal.tooLong) return refusal.tooLong->message(subject);
  return refusal.reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(refusal.reason);
}

// The refusal of a fixed default that its field's column does not take as the table maintenance program writes it:
// with the server's reason, or, for one that is no value of its form, what the field's type asks for.
QString defaultFixedRefused(const FieldRow& row, const CatalogueSql::DefaultRefusal& refusal) {
  const QString head =
      QStringLiteral("フィールド「%1」（%2）の「既定値」は、このフィールドに格納できません。").arg(row.name, row.field);
  if (!refusal.noValue) return head + columnRefusal(refusal, QStringLiteral("既定値"));
  if (row.type == u"21") return head + QStringLiteral("日付を８桁の数字（yyyymmdd）で入力してください。");
  return head + QStringLiteral("数値を入力してください。");
}

}  // namespace

QString defaultSqlRefused(const FieldRow& row) {
  return QStringLiteral("フィールド「%1」（%2）の「既定値」のSQLは使用できません。表を読まずに値を１つ返す式"
                        "（定数、関数、現在日時など）だけを入力してください。比較などの条件、副問合せ、集計関数、"
                        "コメント、２つ以上の文は使用できません。")
      .arg(row.name, row.field);
}

QString defaultTypeRefused(const FieldRow& row, const CatalogueSql::DefaultRefusal& refusal) {
  return QStringLiteral("フィールド「%1」（%2）の「既定値」のSQLが返す値は、このフィールドに格納できません。")
             .arg(row.name, row.field) +
         columnRefusal(refusal, QStringLiteral("値"));
}

QString textTooLong(const FieldRow& row, const QString& caption, const Cp932::TooLong& tooLong) {
  return tooLong.message(QStringLiteral("フィールド「%1」（%2）の「%3」").arg(row.name, row.field, caption));
}

std::optional<QString> tableNameRefused(const QString& name, const QString& tableKind) {
  const auto tooLong = Cp932::tooLong(name, NameBytes);
  if (!tooLong) return std::nullopt;
  return tooLong->message(tableKind == u"00" ? QStringLiteral("「テーブル名称」") : QStringLiteral("「ビュー名称」"));
}

qint16 lfTypeIndex(const QString& code) {
  static const QStringList codes = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("11"),
                                    QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("21"),
                                    QStringLiteral("22")};
  static const qint16 indexes[] = {0, 1, 2, 3, 5, 4, 6};
  const qsizetype at = codes.indexOf(code);
  return at < 0 ? qint16(-1) : indexes[at];
}

bool isTypeCode(const QString& code) { return lfTypeIndex(code) >= 0; }

TypeMatrix lsInitTypeMatrix() {
  TypeMatrix matrix{};
  for (int i = 0; i < 7; ++i) matrix[i][i] = true;
  // Text of variable length and the two date texts may change into one another.
  const int textKinds[] = {lfTypeIndex(QStringLiteral("10")), lfTypeIndex(QStringLiteral("20")),
                           lfTypeIndex(QStringLiteral("22"))};
  for (int from : textKinds) {
    for (int to : textKinds) matrix[from][to] = true;
  }
  return matrix;
}

bool lfChkType(const TypeMatrix& matrix, const QString& loaded, const QString& entered) {
  const qint16 from = lfTypeIndex(loaded);
  const qint16 to = lfTypeIndex(entered);
  if (from < 0 || to < 0) return false;
  return matrix[from][to];
}

bool isSecurityString(const QString& text) {
  if (text.size() != 4) return false;
  for (const QChar c : text) {
    if (c < u'0' || c > u'2') return false;
  }
  return true;
}

bool isFilled(const QString& text) { return !Vb::trim(text).isEmpty(); }

bool lsSetDefaultKeta(FieldRow& row) {
  if (row.type != u"10" || !digitsAreZero(row.keta)) return false;
  if (row.loadedType == u"20") {
    row.keta = QStringLiteral("0000800");
    return true;
  }
  if (row.loadedType == u"22") {
    row.keta = QStringLiteral("0000600");
    return true;
  }
  return false;
}

namespace {

// Each of the first four characters whose numeric value is above 2 becomes "0".
QString lowerDigitsAboveTwo(QString text) {
  for (qsizetype i = 0; i < std::min<qsizetype>(4, text.size()); ++i) {
    if (Vb::val(text.at(i)) > 2) text[i] = u'0';
  }
  return text;
}

}  // namespace

QString headerSecurityForPicker(const QString& text) {
  QString start = Vb::trim(text);
  if (start.isEmpty() || !Vb::isNumeric(start)) start = QStringLiteral("0");
  return lowerDigitsAboveTwo((start + QStringLiteral("0000")).left(4));
}

QString gridSecurityForPicker(const QString& text) { return lowerDigitsAboveTwo(text); }

QString typeForPicker(const QString& text) { return isTypeCode(text) ? text : QStringLiteral("00"); }

std::optional<RowFault> checkRow(const TypeMatrix& matrix, const FieldRow& row, const QString& columnType,
                                 Db::Dialect dialect) {
  const auto fault = [](const char16_t* message, int column, bool focusStays = false) {
    return RowFault{QString::fromUtf16(message), column, focusStays};
  };
  if (!isFilled(row.name)) return fault(InputError, 1);
  // The name itself is the overlong text: the field is named by its physical name alone.
  if (const auto tooLong = Cp932::tooLong(row.name, NameBytes)) {
    return RowFault{tooLong->message(QStringLiteral("フィールド（%1）の「フィールド名称」").arg(row.field)), 1, false};
  }
  if (!isTypeCode(row.type)) return fault(InputError, 5, true);
  if (!lfChkType(matrix, row.loadedType, row.type)) return fault(TypeChangeRefused, 5);
  if (!isSecurityString(row.security)) return fault(InputError, 7);
  if ((row.mref == 1 || row.mref == 2) && !isFilled(row.mrefSql)) return fault(MasterSqlMissing, 16);
  if (isFilled(row.mrefSql) && !CatalogueSql::isMasterQuery(Vb::trim(row.mrefSql))) {
    return fault(MasterSqlNotSelect, 16);
  }
  // The default's column holds 500 code page bytes, a full-width character two, where its cell counts 1000
  // characters.
  if (const auto tooLong = Cp932::tooLong(Vb::trim(row.defaultValue), DefaultBytes)) {
    return RowFault{textTooLong(row, QStringLiteral("既定値"), *tooLong), 17, false};
  }
  if (row.defApply != 0 && !isFilled(row.defaultValue)) return fault(DefaultMissing, 17);
  if (row.defApply == 0 && isFilled(row.defaultValue)) return fault(DefaultApplyMissing, 19);
  // What a default gives goes into the field's column on every row it applies to: one the column refuses would
  // refuse them all. A fixed default is checked as the table maintenance program writes it (a number field's as SQL).
  if (isFilled(row.defaultValue)) {
    const bool sql = row.defType == 1;
    if (const auto refusal =
            CatalogueSql::defaultRefusal(Vb::trim(row.defaultValue), sql, row.type, row.keta, columnType, dialect)) {
      if (!sql) return RowFault{defaultFixedRefused(row, *refusal), 17, false};
      return RowFault{refusal->noValue ? defaultSqlRefused(row) : defaultTypeRefused(row, *refusal), 17, false};
    }
  }
  if (row.schMode == 1 && (row.search == 0 || !isTextType(row.type))) return fault(SearchModeRefused, 22);
  if (row.autoNum == 1 && (row.person != 0 || row.mref != 0 || row.defApply != 0 || isDateType(row.type))) {
    return fault(AutoNumberRefused, 23);
  }
  return std::nullopt;
}

}  // namespace ParamChecks
