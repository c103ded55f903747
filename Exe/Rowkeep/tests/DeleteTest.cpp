/*
 * Checks RowDelete::lfDeleteRec on the fixture's database in both dialects. A row locked by a
 * separate holder process is refused with RowInUse and kept, while another row goes. A condition
 * matching several rows deletes nothing. A missing row or an empty key is accepted without a
 * message. A delete a trigger refuses shows the table and the database's reason. SetUp opens the
 * fixture for CUSTOMER_MST and loads its field catalogue, and whereOf builds the key condition the
 * grid would use for one row.
 */
#include "Rowkeep/FieldCatalogue.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowDelete.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/ResultRows.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

using Db::Dialect;

class DeleteUnderLock : public testing::TestWithParam<Dialect> {
 protected:
  void SetUp() override {
    fixture.open(values, GetParam(), QStringLiteral("admin"), QStringLiteral("admin123"), table());
    // F_NO "001" chooses the catalogue entry; the test stops here unless 9 fields load, since
    // whereOf needs the full field list.
    values.CurTblInfo.F_NO = QStringLiteral("001");
    ASSERT_EQ(FieldCatalogue::load(values, 10), 9);
  }

  QString table() const {
    // Oracle reaches the table by its plain name, SQL Server by a three-part name.
    return GetParam() == Dialect::Oracle ? QStringLiteral("CUSTOMER_MST") : QStringLiteral("ROMODB.dbo.CUSTOMER_MST");
  }
  // The condition of the grid row whose key cell shows code.
  QString whereOf(const QString& code) const {
    // Every cell but 2 is empty, so only the code reaches the condition; an empty code gives "=
    // null", which no row meets.
    return ListSql::keyCondition(values.FieldDefTbl, [&code](int k) { return k == 2 ? code : QString(); }, GetParam());
  }
  bool exists(const QString& code) const {
    return !sqliteRows(fixture.databasePath(GetParam()),
                       QStringLiteral("select 1 from CUSTOMER_MST where CUST_CD = '%1'").arg(code))
                .isEmpty();
  }
  QString startHolder(QProcess& holder, const QString& code) const {
    const QString from = FieldCatalogue::tableName(values);
    // Oracle takes the row lock with for update nowait, SQL Server with the ROWLOCK,UPDLOCK hints;
    // the holder keeps it until told to release.
    const QString lock = GetParam() == Dialect::Oracle
                             ? QStringLiteral("select * from ") + from + QStringLiteral(" where ") + whereOf(code) +
                                   QStringLiteral(" for update nowait ")
                             : QStringLiteral("select * from ") + from + QStringLiteral(" WITH(ROWLOCK,UPDLOCK) where ") +
                                   whereOf(code);
    // The holder gets the database file, "0" for Oracle or "1" for SQL Server, and the locking
    // statement, and answers with one line.
    holder.start(QStringLiteral(ROWKEEP_LOCK_HOLDER),
                 {fixture.databasePath(GetParam()), GetParam() == Dialect::Oracle ? QStringLiteral("0") : QStringLiteral("1"),
                  lock});
    // The waits are up to 10 s to start and 30 s for the first line; a timeout returns "no
    // answer", which fails the LOCKED check instead of hanging.
    if (!holder.waitForStarted(10000) || !holder.waitForReadyRead(30000)) return QStringLiteral("no answer");
    return QString::fromUtf8(holder.readLine()).trimmed();
  }

  RowkeepFixture fixture;
  RowkeepValues values;
};

TEST_P(DeleteUnderLock, RowHeldElsewhereIsReportedAndKeptThenDeletedOnceFree) {
  QProcess holder;
  // Only once the holder reports LOCKED does the refusal below prove anything.
  ASSERT_EQ(startHolder(holder, QStringLiteral("C00003")), QStringLiteral("LOCKED"));
  EXPECT_FALSE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QStringLiteral("C00003"))));
  EXPECT_EQ(fixture.messages.texts(), QStringList{QString::fromUtf16(RowkeepMessages::RowInUse)});
  EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_TRUE(exists(QStringLiteral("C00003")));
  // Another row of the same table is not held.
  EXPECT_TRUE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QStringLiteral("C00004"))));
  EXPECT_FALSE(exists(QStringLiteral("C00004")));

  // Writing release and closing its input lets the holder end and drop the lock; the messages are
  // cleared so the earlier RowInUse does not count.
  holder.write("release\n");
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  fixture.messages.clear();
  EXPECT_TRUE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QStringLiteral("C00003"))));
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
  EXPECT_FALSE(exists(QStringLiteral("C00003")));
}

TEST_P(DeleteUnderLock, ConditionOfSeveralRowsDeletesNothing) {
  // Several customers have a PREF_NM, so the delete must refuse them all; the count of 8 shows
  // none went.
  const QString where = ListSql::column(QStringLiteral("PREF_NM"), GetParam()) + QStringLiteral(" is not null");
  EXPECT_FALSE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), where));
  EXPECT_EQ(fixture.messages.texts(), QStringList{QString::fromUtf16(RowkeepMessages::RowNotSingle)});
  EXPECT_EQ(sqliteRows(fixture.databasePath(GetParam()), QStringLiteral("select count(*) from CUSTOMER_MST")),
            (QList<QVariantList>{{QVariant(8LL)}}));
}

TEST_P(DeleteUnderLock, RowGoneOrEmptyKeyDeletesNothingWithoutAWord) {
  // C09999 is no customer and an empty code compares with null: both return true with no message.
  EXPECT_TRUE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QStringLiteral("C09999"))));
  EXPECT_TRUE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QString())));
  EXPECT_TRUE(fixture.messages.texts().isEmpty());
}

// A delete the database refuses names the table and keeps the database's reason.
TEST_P(DeleteUnderLock, ARefusedDeleteNamesTheTableAndWhy) {
  // The trigger aborts only for C00005, with its own text, which the message must carry after the
  // line naming the table.
  sqliteExec(fixture.databasePath(GetParam()),
             QStringLiteral("create trigger KEEP_C00005 before delete on CUSTOMER_MST when old.CUST_CD = 'C00005' "
                            "begin select raise(abort, '取引中の顧客は削除できません。'); end"));
  EXPECT_FALSE(RowDelete::lfDeleteRec(values, FieldCatalogue::tableName(values), whereOf(QStringLiteral("C00005"))));
  const QString shown = fixture.messages.lastMessage().text;
  EXPECT_TRUE(shown.startsWith(QStringLiteral("テーブル「顧客マスタ」のデータを削除できません。\r\n")) &&
              shown.contains(QStringLiteral("取引中の顧客は削除できません。")))
      << shown.toStdString();
  EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_TRUE(exists(QStringLiteral("C00005")));
}

INSTANTIATE_TEST_SUITE_P(BothDialects, DeleteUnderLock, testing::Values(Dialect::Oracle, Dialect::SqlServer),
                         dialectName);

}  // namespace
