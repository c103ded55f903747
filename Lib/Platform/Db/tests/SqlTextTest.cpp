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
    EXPECT_EQ(sqlLiteral(text), QString::fromUtf8(c.literal)) << c.text;
    EXPECT_EQ(quotedName(text, Dialect::Oracle), QString::fromUtf8(c.oracleName)) << c.text;
    EXPECT_EQ(quotedName(text, Dialect::SqlServer), QString::fromUtf8(c.sqlServerName)) << c.text;
  }
}

TEST(SqlText, KindsZeroAndOneAreTheDialectsAndEveryOtherKindIsNone) {
  EXPECT_EQ(Db::dialectOf(0), Db::Dialect::Oracle);
  EXPECT_EQ(Db::dialectOf(1), Db::Dialect::SqlServer);
  for (const qint16 kind : {qint16(-1), qint16(2), qint16(9)}) EXPECT_EQ(Db::dialectOf(kind), std::nullopt);
}

}  // namespace SqlTextTest
