#include "Platform/Db/SqlText.h"

#include <gtest/gtest.h>

namespace SqlTextTest {

using namespace Db;

struct TextCase {
  const char* text;
  const char* literal;
  const char* oracleName;
  const char* sqlServerName;
};

// Each quote character is doubled only in the form it closes; the others pass through as they are.
const TextCase kCases[] = {
    {"", "''", "\"\"", "[]"},
    {"O'Brien", "'O''Brien'", "\"O'Brien\"", "[O'Brien]"},
    {"''", "''''''", "\"''\"", "['']"},
    {"'", "''''", "\"'\"", "[']"},
    {"a\"b", "'a\"b'", "\"a\"\"b\"", "[a\"b]"},
    {"a]b[c", "'a]b[c'", "\"a]b[c\"", "[a]]b[c]"},
    {"]]", "']]'", "\"]]\"", "[]]]]]"},
    {"得意先'名\"", "'得意先''名\"'", "\"得意先'名\"\"\"", "[得意先'名\"]"},
    {"山田 太郎", "'山田 太郎'", "\"山田 太郎\"", "[山田 太郎]"},
};

TEST(SqlText, LiteralsAndNamesDoubleTheCharacterThatClosesThem) {
  for (const TextCase& c : kCases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(sqlLiteral(text, Dialect::Oracle), QString::fromUtf8(c.literal)) << c.text;
    EXPECT_EQ(sqlLiteral(text, Dialect::SqlServer), QString::fromUtf8(c.literal)) << c.text;
    EXPECT_EQ(quotedName(text, Dialect::Oracle), QString::fromUtf8(c.oracleName)) << c.text;
    EXPECT_EQ(quotedName(text, Dialect::SqlServer), QString::fromUtf8(c.sqlServerName)) << c.text;
  }
}

// A NUL, wherever it stands, is the dialect's character function joined to the quoted runs around it.
TEST(SqlText, NulCharactersAreTheDialectsCharacterFunction) {
  const struct {
    QString text;
    const char* oracle;
    const char* sqlServer;
  } cases[] = {
      {QStringLiteral("A") + QChar(0) + QStringLiteral("B"), "('A'||CHR(0)||'B')", "('A'+CHAR(0)+'B')"},
      {QString(QChar(0)), "(CHR(0))", "(CHAR(0))"},
      {QString(QChar(0)) + QStringLiteral("O'B") + QChar(0) + QChar(0), "(CHR(0)||'O''B'||CHR(0)||CHR(0))",
       "(CHAR(0)+'O''B'+CHAR(0)+CHAR(0))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sqlLiteral(c.text, Dialect::Oracle), QString::fromUtf8(c.oracle));
    EXPECT_EQ(sqlLiteral(c.text, Dialect::SqlServer), QString::fromUtf8(c.sqlServer));
  }
}

// Every program writes the literal of a database kind through the one function: kinds 0 and 1 are their dialects,
// and a kind of neither, which runs no statement, is written as Oracle's.
TEST(SqlText, TheLiteralOfAKindOfNeitherDialectIsOracles) {
  for (const QString& text : {QStringLiteral("O'B"), QStringLiteral("A") + QChar(0) + QStringLiteral("B")}) {
    EXPECT_EQ(sqlLiteral(text, dialectOf(0)), sqlLiteral(text, Dialect::Oracle));
    EXPECT_EQ(sqlLiteral(text, dialectOf(1)), sqlLiteral(text, Dialect::SqlServer));
    for (const qint16 kind : {qint16(-1), qint16(2)}) {
      EXPECT_EQ(sqlLiteral(text, dialectOf(kind)), sqlLiteral(text, Dialect::Oracle)) << kind;
    }
  }
}

TEST(SqlText, KindsZeroAndOneAreTheDialectsAndEveryOtherKindIsNone) {
  EXPECT_EQ(Db::dialectOf(0), Db::Dialect::Oracle);
  EXPECT_EQ(Db::dialectOf(1), Db::Dialect::SqlServer);
  for (const qint16 kind : {qint16(-1), qint16(2), qint16(9)}) EXPECT_EQ(Db::dialectOf(kind), std::nullopt);
}

}  // namespace SqlTextTest
