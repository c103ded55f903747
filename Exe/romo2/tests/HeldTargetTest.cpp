// Every writer of the main program that replaces a file, pointed at a database that another program holds open:
// each refuses with a message naming the file and why, and the database, its journals and its data stay as they
// were.
#include "CsvFormat/CsvLineFile.h"
#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/ProgramFolder.h"
#include "romo2/base/ProgramValues.h"
#include "romo2/batch/ModBatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace HeldTargetTest {

const QString kHeldReason = QStringLiteral("は、他のプログラムがデータベースとして使用中です。");
const QString kUsers = QStringLiteral("SELECT COUNT(*) || '/' || MAX(UI_USERNAME) FROM USERINFO_TBL");

// The error the writer reported, as the user reads it; empty when it reported none.
QString refusalOf(const std::function<bool()>& write, QString* reason) {
  try {
    return write() ? QString() : *reason;
  } catch (const Vb::VbError& error) {
    return QString::number(error.number()) + u' ' + error.description();
  }
}

TEST(HeldTargetTest, EveryWriterRefusesADatabaseAnotherProgramHoldsAndNamesIt) {
  ProgramFolder folder;
  ProgramValues values;
  values.LogPrefix = QStringLiteral("romo2:");
  values.IniLogFile = folder.dir.file(QStringLiteral("romo2.log"));
  values.ConnectionName = QStringLiteral("DEMO_ORA");
  values.LogonUser = QStringLiteral("power");
  values.LogonPassword = QStringLiteral("power123");
  values.Bat.BatUser = QStringLiteral("power");
  values.Bat.BatchOutput = QStringLiteral("CT");
  const QString target = folder.databasePath(Db::Dialect::SqlServer);
  QString reason;
  const struct {
    const char* name;
    std::function<bool()> write;
  } writers[] = {
      {"CSV file", [&] { CsvLineFile(target).commit(); return true; }},
      {"batch information file",
       [&] { return ModBatch::writeBatchFile(values, target, folder.dir.file(QStringLiteral("out.csv")), "t"); }},
      {"settings file", [&] { return Ini::writeString(target, "Settings", "DbFile", "DBCon.ini", &reason); }},
      {"connection file",
       [&] {
         DBConFile::addEntry(target, QStringLiteral("NEW"), {QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"),
                                                             QStringLiteral("0")});
         return true;
       }},
  };
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.name);
    const HeldDatabase held(target, HeldDatabase::Through::SqlServerEngine);
    ASSERT_TRUE(held.held());
    const std::string before = databaseIdentity(target, kUsers);
    reason.clear();
    const QString refusal = refusalOf(writer.write, &reason);
    EXPECT_TRUE(refusal.contains(target + u' ' + kHeldReason)) << refusal.toStdString();
    EXPECT_EQ(databaseIdentity(target, kUsers), before);
  }
}

}  // namespace HeldTargetTest
