#include "CatalogueSql/CatalogueSql.h"

#include "Platform/Db/Engine/SqlToken.h"
#include "Platform/Db/Engine/ValueExpression.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace CatalogueSql {

namespace {

using Db::Sql::Token;

// The tokens of a text without its end mark; nothing when the text cannot be read as SQL.
std::optional<std::vector<Token>> tokensOf(const QString& sql) {
  try {
    std::vector<Token> tokens = Db::Sql::tokenize(sql);
    tokens.pop_back();
    return tokens;
  } catch (const Db::Sql::SyntaxError&) {
    return std::nullopt;
  }
}

}  // namespace

bool isMasterQuery(const QString& sql) {
  const auto tokens = tokensOf(sql);
  if (!tokens || tokens->empty() || !tokens->front().isWord("SELECT")) return false;
  for (const Token& token : *tokens) {
    if (token.isSymbol(";") || token.isWord("INTO")) return false;
  }
  return true;
}

bool isDefaultExpression(const QString& text, Db::Dialect dialect) {
  return Db::Engine::isValueExpression(text, dialect);
}

namespace {

bool isEightDigitDate(const QString& text) {
  if (text.size() != 8) return false;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

}  // namespace

std::optional<QString> defaultValueSql(const QString& text, bool sql, const QString& typeCode, Db::Dialect dialect) {
  if (sql || typeCode == u"00") {
    if (!isDefaultExpression(text, dialect)) return std::nullopt;
    return text;
  }
  if (typeCode != u"21") return Db::sqlLiteral(text, dialect);
  if (!isEightDigitDate(text)) return std::nullopt;
  if (dialect == Db::Dialect::SqlServer) return QStringLiteral("CONVERT(varchar(8),") + text + QStringLiteral(",112)");
  return QStringLiteral("to_date(") + text + QStringLiteral(", 'YYYYMMDD')");
}

namespace {

// The column a field of the catalogue's type code and digits stands for, declared as the dialect declares it.
QString declaredType(const QString& typeCode, const QString& keta, Db::Dialect dialect) {
  const bool oracle = dialect == Db::Dialect::Oracle;
  const int whole = keta.left(5).trimmed().toInt();
  if (typeCode == u"00") {
    const int decimals = keta.mid(5, 2).trimmed().toInt();
    const QString name = oracle ? QStringLiteral("NUMBER") : QStringLiteral("NUMERIC");
    return whole + decimals > 0 ? QStringLiteral("%1(%2,%3)").arg(name).arg(whole + decimals).arg(decimals) : name;
  }
  if (typeCode == u"21") return oracle ? QStringLiteral("DATE") : QStringLiteral("DATETIME");
  const QString name = oracle ? QStringLiteral("VARCHAR2") : QStringLiteral("VARCHAR");
  return whole > 0 ? QStringLiteral("%1(%2)").arg(name).arg(whole) : name;
}

// The column's refusal of what the value gives; nothing when it takes it.
std::optional<Db::Engine::Converted> columnRefusal(const QString& text, Db::Dialect dialect, const QString& columnType) {
  const Db::Engine::ColumnType type = Db::Engine::ColumnType::parse(columnType, dialect);
  std::optional<Db::Engine::Converted> stored = Db::Engine::storedValue(text, dialect, type);
  if (!stored || stored->kind != Db::Engine::Converted::Kind::Refused) return std::nullopt;
  return stored;
}

}  // namespace

std::optional<DefaultRefusal> defaultRefusal(const QString& text, bool sql, const QString& typeCode,
                                             const QString& keta, const QString& columnType, Db::Dialect dialect) {
  const std::optional<QString> value = defaultValueSql(text, sql, typeCode, dialect);
  if (!value) return DefaultRefusal{true, QString(), std::nullopt};
  const QString type = columnType.trimmed().isEmpty() ? declaredType(typeCode, keta, dialect) : columnType;
  const std::optional<Db::Engine::Converted> refusal = columnRefusal(*value, dialect, type);
  if (!refusal) return std::nullopt;
  // The catalogue's text columns count code page bytes, as the one rule of a text too long does.
  if (refusal->limit > 0) {
    return DefaultRefusal{false, refusal->errorText, Cp932::TooLong{refusal->limit, refusal->length}};
  }
  return DefaultRefusal{false, refusal->errorText, std::nullopt};
}

}  // namespace CatalogueSql
