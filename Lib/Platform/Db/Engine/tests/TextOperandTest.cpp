// A text in + - * / is converted as the servers convert it: on Oracle to a NUMBER, worked out exactly; on SQL Server
// to the other operand's type (the type of lower precedence converts to the higher one's), + joining texts only
// when both sides are texts. A text that is no number of the type is refused as the server refuses it. Each value
// is worked out by hand from those rules.
#include "Platform/Db/Engine/tests/EngineFixture.h"

#include <span>

namespace TextOperandTest {

using Db::Dialect;

class TextOperand : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    raw(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, TXT VARCHAR(10), QTY INT, AMT DECIMAL(9,2), FL FLOAT);"
                       "INSERT INTO T VALUES (1, '12', 7, 1.25, 0.2), (2, '0.1', 1, 0.5, 0.2), (3, 'abc', 1, 1, 1),"
                       " (4, ' 12 ', 1, 1, 1)"));
  }

  // The rows joined by ",", or "error N".
  std::string run(Db::Backend& backend, const QString& sql) {
    try {
      return rows(backend, sql).join(u',').toStdString();
    } catch (const Db::ServerError& e) {
      return "error " + std::to_string(e.number());
    }
  }
};

struct Case {
  const char* sql;
  const char* expected;
};

TEST_F(TextOperand, SqlServerConvertsATextToTheOtherOperandsType) {
  const Case cases[] = {
      {"select '1' + 1, 1 + '1', ' 12 ' + 1, '' + 1 from T where ID = 1", "2|2|13|1"},
      {"select TXT + 1, 1 + TXT, TXT + QTY, QTY + TXT from T where ID = 1", "13|13|19|19"},
      {"select TXT - 1, TXT * 2, TXT / 5, 100 / TXT from T where ID = 1", "11|24|2|8"},
      // Into a decimal of the other's precision and scale, or a float.
      {"select TXT + AMT, TXT + 0.25 from T where ID = 2", "0.6|0.35"},
      {"select TXT + FL from T where ID = 2", "0.30000000000000004"},
      // In a longer expression each text converts beside the operand it stands with.
      {"select TXT + 1 + QTY, '1' + 1 * QTY, QTY * TXT - 4, (TXT + 1) * (QTY - TXT) from T where ID = 1",
       "20|8|80|-65"},
      {"select TXT + AMT + 1 from T where ID = 1", "14.25"},
      // + joins two texts.
      {"select '1' + '1', TXT + 'x', 'x' + TXT from T where ID = 1", "11|12x|x12"},
      {"select ID from T where ID in (1, 4) and TXT + 1 = 13 and TXT * QTY = 84", "1"},
      // A text that is no number of the type, whichever row holds it.
      {"select '1.5' + 1 from T where ID = 1", "error 245"},
      {"select TXT + 1 from T where ID = 3", "error 245"},
      {"select QTY + TXT from T where ID = 2", "error 245"},
      {"select TXT + AMT from T where ID = 3", "error 8114"},
      {"select TXT + 0.5 from T where ID = 1", "error 8115"},
      {"select ID from T where TXT + 1 = 13", "error 245"},
  };
  const std::unique_ptr<Db::EmbeddedBackend> backend = open(Dialect::SqlServer);
  for (const Case& c : cases) EXPECT_EQ(run(*backend, QString::fromUtf8(c.sql)), c.expected) << c.sql;
  try {
    rows(*backend, QStringLiteral("select TXT + 1 from T where ID = 3"));
    ADD_FAILURE() << "no refusal";
  } catch (const Db::ServerError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("varchar の値 'abc' をデータ型 int に変換できませんでした。"));
  }
  // A value a statement stores.
  EXPECT_EQ(backend->execute(QStringLiteral("UPDATE T SET QTY = TXT + 1, AMT = '0.1' + AMT WHERE ID = 1")), 1);
  EXPECT_EQ(rawValue(QStringLiteral("SELECT QTY || '|' || AMT FROM T WHERE ID = 1")), QStringLiteral("13|1.35"));
}

TEST_F(TextOperand, OracleWorksOutATextAsANumberExactly) {
  const Case cases[] = {
      {"select '0.1' + 0.2, 0.2 + '0.1', '1.5' + 1, ' 12 ' + 1, '1e1' + 1 from T where ID = 1", "0.3|0.3|2.5|13|11"},
      {"select TXT + 0.2, 0.2 + TXT, TXT + AMT, TXT + FL from T where ID = 2", "0.3|0.3|0.6|0.3"},
      {"select TXT - 1, TXT * 2, TXT / 5, '6' / '4', '6' - '2' from T where ID = 1", "11|24|2.4|1.5|4"},
      {"select ID from T where ID <> 3 and TXT + 0.2 = 0.3", "2"},
      {"select TXT + 0.2 + AMT, '0.1' * 3 + TXT, (TXT + 0.2) * 10 - 3 from T where ID = 2", "0.8|0.4|0"},
      // Oracle's empty text is null.
      {"select '' + 1 from T where ID = 1", "NULL"},
      {"select 'abc' + 1 from T where ID = 1", "error 1722"},
      {"select TXT * 2 from T where ID = 3", "error 1722"},
      {"select ID from T where TXT + 0.2 = 0.3", "error 1722"},
  };
  const std::unique_ptr<Db::EmbeddedBackend> backend = open(Dialect::Oracle);
  for (const Case& c : cases) EXPECT_EQ(run(*backend, QString::fromUtf8(c.sql)), c.expected) << c.sql;
  EXPECT_EQ(backend->execute(QStringLiteral("UPDATE T SET AMT = TXT + 0.2 WHERE ID = 2")), 1);
  EXPECT_EQ(rawValue(QStringLiteral("SELECT AMT FROM T WHERE ID = 2")), QStringLiteral("0.3"));
}

// A text compared with a number converts as in arithmetic (SQLite would compare the number's text with it): the
// number's type on SQL Server, a NUMBER on Oracle, blanks around the digits aside; a text that is no number refused.
TEST_F(TextOperand, ATextComparedWithANumberIsConvertedToANumber) {
  const Case sqlServer[] = {
      {"select ID from T where ID in (1, 4) and TXT = 12", "1,4"},
      {"select ID from T where ID in (1, 4) and 5 < TXT", "1,4"},
      {"select ID from T where ID in (1, 4) and TXT between 9 and 100", "1,4"},
      {"select ID from T where ID in (1, 4) and TXT > 12.5", ""},
      {"select ID from T where ID in (1, 4) and TXT > 5.5", "error 8115"},
      {"select ID from T where QTY = '7'", "1"},
      {"select ID from T where TXT = 12", "error 245"},
  };
  const Case oracle[] = {
      {"select ID from T where ID in (1, 2, 4) and TXT > 2", "1,4"},
      {"select ID from T where ID in (1, 2, 4) and TXT = 0.1", "2"},
      {"select ID from T where ID in (1, 2, 4) and TXT not between 0 and 1", "1,4"},
      {"select ID from T where QTY = '7'", "1"},
      {"select ID from T where TXT = 12", "error 1722"},
  };
  for (const Dialect d : {Dialect::SqlServer, Dialect::Oracle}) {
    const std::unique_ptr<Db::EmbeddedBackend> backend = open(d);
    for (const Case& c : d == Dialect::SqlServer ? std::span<const Case>(sqlServer) : std::span<const Case>(oracle)) {
      EXPECT_EQ(run(*backend, QString::fromUtf8(c.sql)), c.expected) << c.sql;
    }
  }
}

}  // namespace TextOperandTest
