// The statements of the readers that add catalogue names carry the owner as the literal of the database kind.
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Db/SqlText.h"

#include <gtest/gtest.h>

namespace ReaderSqlTest {

TEST(ReaderSqlTest, TheOwnerIsTheLiteralOfTheKindAsEverywhere) {
  const QString owner = QStringLiteral("O'B") + QChar(0) + QStringLiteral("X");
  for (const qint16 kind : {qint16(0), qint16(1), qint16(2)}) {
    const QString literal = Db::sqlLiteral(owner, Db::dialectOf(kind));
    const QString where = QStringLiteral("A.USER_ID=") + literal;
    EXPECT_TRUE(ModDsinInf::selFldSql(kind, owner, 7).contains(where + QStringLiteral(" AND A.PTN_NO = 7"))) << kind;
    EXPECT_TRUE(ModDsinInf::joinSql(kind, owner, 7).contains(where + QStringLiteral(" AND A.PTN_NO=7"))) << kind;
  }
}

}  // namespace ReaderSqlTest
