// Every statement shape of the corpus translates in its dialect (tables and columns taken as they are written).
#include "Platform/Db/Engine/SqlPrinter.h"
#include "Platform/Db/Engine/SqlToken.h"
#include "Platform/Db/Engine/OuterJoins.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Accepts the owners and databases of the corpus and any table; knows the types of a few columns.
class CorpusSchema : public Db::Sql::Schema {
 public:
  // Every part before the last must be one of the listed qualifiers, in any case, and the last
  // part is the table: "sales.dbo.ORDERS" gives "ORDERS", while "X.ORDERS" throws UnknownTable
  // naming "X.ORDERS".
  QString resolveTable(const QStringList& parts) const override {
    static const QStringList qualifiers = {"APP", "SALES", "DBO", ""};
    for (int i = 0; i + 1 < parts.size(); ++i) {
      if (!qualifiers.contains(parts[i].toUpper())) throw Db::Sql::UnknownTable{parts.join(u'.')};
    }
    return parts.last();
  }
  // Only BIRTH and NAME get a type, in any case and in any table; every other column's type stays
  // unknown.
  std::optional<QString> columnType(const QString&, const QString& column) const override {
    if (column.compare(QLatin1String("BIRTH"), Qt::CaseInsensitive) == 0) return QStringLiteral("DATE");
    if (column.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0) return QStringLiteral("VARCHAR(40)");
    return std::nullopt;
  }
  QStringList columnNames(const QString&) const override { return {}; }
  std::optional<QString> viewDefinition(const QString&) const override { return std::nullopt; }
};

TEST(CorpusTest, EveryStatementTranslates) {
  QFile file(QStringLiteral(ROMO_TEST_DATA "/corpus.sql"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const CorpusSchema schema;
  int statements = 0;
  while (!file.atEnd()) {
    // Drops the line's last character, the newline the read leaves.
    const QString line = QString::fromUtf8(file.readLine()).chopped(1);
    if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
    // A line is "kind|sql"; taking section 1 onward keeps any '|' inside the statement.
    const QString kind = line.section(u'|', 0, 0);
    const QString sql = line.section(u'|', 1);
    for (Db::Dialect d : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
      // Kind O runs only on Oracle, S only on SQL Server, and any other kind on both.
      if ((kind == u"O" && d != Db::Dialect::Oracle) || (kind == u"S" && d != Db::Dialect::SqlServer)) continue;
      ++statements;
      try {
        const Db::Sql::Translation t = Db::Sql::translate(sql, d, schema);
        // A query must give non-empty SQL; other kinds may translate to nothing.
        EXPECT_TRUE(!t.sql.isEmpty() || t.kind != Db::Sql::Translation::Kind::Query) << sql.toStdString();
      } catch (const Db::Sql::SyntaxError& e) {
        ADD_FAILURE() << "syntax near '" << e.near.toStdString() << "': " << sql.toStdString();
      } catch (const Db::Sql::UnknownTable& e) {
        ADD_FAILURE() << "table " << e.name.toStdString() << ": " << sql.toStdString();
      } catch (const Db::Sql::UnknownFunction& e) {
        ADD_FAILURE() << "function " << e.name.toStdString() << ": " << sql.toStdString();
      } catch (const Db::Sql::OuterJoinError& e) {
        ADD_FAILURE() << e.text.toStdString() << ": " << sql.toStdString();
      }
    }
  }
  // Keeps an empty or all-comment corpus from passing.
  EXPECT_GT(statements, 0);
}

}  // namespace
