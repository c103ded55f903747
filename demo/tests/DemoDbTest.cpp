// The demo databases: every table with its columns, the users' stored passwords, the catalogue against the
// physical tables, and the saved titles against the catalogue.
#include "demo/Fixture/DemoDb.h"
#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "Platform/Db/Engine/RowLocks.h"
#include "demo/Fixture/DemoSchema.h"
#include "demo/Fixture/SalesGenerator.h"
#include "demo/Fixture/SqliteFile.h"

#include "TestSupport/LinkedWrites.h"
#include "TestSupport/TempDir.h"
#include "Common/cmfStringSet.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A read-only Qt connection to a made file, closed with the object.
class Reader {
 public:
  explicit Reader(const QString& path) : m_name(QUuid::createUuid().toString()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
  }
  ~Reader() {
    { QSqlDatabase::database(m_name).close(); }
    QSqlDatabase::removeDatabase(m_name);
  }
  QList<QVariantList> rows(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(m_name));
    QList<QVariantList> result;
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return result;
    }
    while (q.next()) {
      QVariantList row;
      for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
      result << row;
    }
    return result;
  }
  QVariant value(const QString& sql) const {
    const QList<QVariantList> r = rows(sql);
    return r.isEmpty() ? QVariant() : r.first().first();
  }
  // Column names of a table or view in file order, with their declared types and NOT NULL marks.
  QList<QVariantList> columns(const QString& table) const {
    return rows(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info('%1') ORDER BY cid").arg(table));
  }
  QStringList columnNames(const QString& table) const {
    QStringList names;
    for (const QVariantList& c : columns(table)) names << c[0].toString();
    return names;
  }

 private:
  QString m_name;
};

QString dialectName(Db::Dialect d) { return d == Db::Dialect::Oracle ? "Oracle" : "SqlServer"; }

class DemoDbTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    for (Db::Dialect d : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) DemoDb::create(s_dir->path(), d);
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  QString path() const { return QDir(s_dir->path()).absoluteFilePath(DemoDb::fileName(GetParam())); }

  static TempDir* s_dir;
};

TempDir* DemoDbTest::s_dir = nullptr;

// The columns of every system table, in the writers' order, as the title store, the catalogue and the user
// manager name them.
const QList<QPair<QString, QStringList>>& expectedColumns() {
  static const QList<QPair<QString, QStringList>> tables{
      {"PTN_TBL", {"USER_ID", "PTN_NO", "PTN_NM", "UP_DATE", "SEQ_NO", "VALID_FG"}},
      {"JOIN_TBL", {"USER_ID", "PTN_NO", "ODR", "F_TBL_NO", "F_FLD_NO", "T_TBL_NO", "T_FLD_NO", "JOIN_FLG"}},
      {"SEL_FLD_TBL", {"USER_ID",  "PTN_NO",   "SEQ",      "SEL_ORD",  "FLD_TYPE", "TBL_NO",   "FLD_NO",
                       "DSP_NM",   "CAL_STR",  "SRT_ORD",  "SRT_DESC", "DSP_FLG",  "DSP_POS",  "KETA",
                       "EDIT_PTN", "GRP_FLG",  "TRC_FLG",  "VSUM_NO1", "VSUM_NO2", "VSUM_NO3", "VSUM_NO4",
                       "VSUM_NO5", "VSUM_NO6", "VSUM_NO7", "VSUM_NO8", "VSUM_NO9", "VSUM_NO10", "LF_FLG"}},
      {"CND_TBL", {"USER_ID", "PTN_NO", "ODR", "ST_PRT_CNT", "FLD_TYPE", "TBL_NO", "FLD_NO", "SEL_FLD_NO", "STM",
                   "STM_VAL1", "STM_VAL2", "EN_PRT_CNT", "STM_CHG", "PRT_FLG"}},
      {"VSUM_TBL", {"USER_ID", "PTN_NO", "VSUM_NO", "VSUM_LVL", "BRK_FLD_NO", "TTL_NM", "TTL_POS", "CTSYU",
                    "CAL_STR", "DSP_POS", "KETA", "EDIT_PTN", "TRC_FLG", "SPC_LINE"}},
      {"BRK_FLD_TBL", {"USER_ID",     "PTN_NO",     "BRK_FLD_NO1", "SPC_LINE1",  "BRK_FLD_NO2", "SPC_LINE2",
                       "BRK_FLD_NO3", "SPC_LINE3",  "BRK_FLD_NO4", "SPC_LINE4",  "BRK_FLD_NO5", "SPC_LINE5",
                       "BRK_FLD_NO6", "SPC_LINE6",  "BRK_FLD_NO7", "SPC_LINE7",  "BRK_FLD_NO8", "SPC_LINE8",
                       "BRK_FLD_NO9", "SPC_LINE9",  "BRK_FLD_NO10", "SPC_LINE10"}},
      {"PRN_TBL", {"USER_ID",      "PTN_NO",      "PAPER_SIZE",   "ORIENTATOIN",  "FONT_SIZE",  "FONT_NM",
                   "PRN_NM",       "MARGIN_R",    "MARGIN_L",     "MARGIN_T",     "MARGIN_B",   "LINE_TERM",
                   "Zoom",         "OUTFMT",      "HEADTY",       "NPAGE",        "OUT_KB",     "PRN_FLG",
                   "OUTSIDE_FLG",  "OUTSIDE_LINE", "HORIZON_FLG", "HORIZON_LINE", "VERTICAL_FLG",
                   "VERTICAL_LINE", "LINE_WIDE",  "TITLE_FLG",    "TITLE_NM",     "TITLE_POS",  "TITLE_FONT",
                   "HEAD_R",       "HEAD_C",      "HEAD_L",       "FOOT_R",       "FOOT_C",     "FOOT_L",
                   "QRY_FLG",      "CND_CNT",     "DT_FORMAT",    "TM_FORMAT"}},
      {"FILE_TBL", {"F_NO", "F_NMME", "F_TBL", "F_FSYU", "F_FTGT", "F_INI_SIZE", "F_NXT_SIZE", "F_TBL_SPC"}},
      {"KFIELD_TBL", {"K_NO", "K_NOSQ", "K_KEY", "K_NMME", "K_TBL", "K_FIELD", "K_TYPE", "K_KETA", "K_FFLAG",
                      "K_NULL", "K_DEF"}},
      {"MTTINF_TBL", {"F_NO", "F_MNT_OK", "F_CSV_OK", "F_PRT_OK", "F_INS_OK", "F_UPD_OK", "F_DEL_OK",
                      "F_PRT_PTN_NM", "F_CSV_PTN_NM"}},
      {"MTFINF_TBL", {"K_NO", "K_SEQ", "K_DSP", "K_DSPSEQ", "K_EDT_OK", "K_MLTLINE", "K_IDS", "K_SCH", "K_TNT",
                      "K_MREF", "K_MREF_SQL", "K_DEFAULT", "K_DEFTYPE", "K_DEFAPLID", "K_SCHMODE", "K_AUTONUM"}},
      {"USERINFO_TBL", {"UI_USERID", "UI_USERNAME", "UI_PASSWORD", "UI_SECURITYGROUP", "UI_SETSUMEI", "UI_DELFG",
                        "UI_SECPATTERN"}},
      {"SECURITY_TBL", {"sc_ID", "sc_FunctionName", "sc_Administrator", "sc_PowerUser", "sc_User", "sc_Guest"}},
  };
  return tables;
}

TEST_P(DemoDbTest, HoldsEverySystemTableWithItsColumns) {
  Reader db(path());
  for (const auto& [table, columns] : expectedColumns()) {
    EXPECT_EQ(db.columnNames(table), columns) << table.toStdString();
  }
  EXPECT_EQ(DemoSchema::systemTables().size(), expectedColumns().size());
}

TEST_P(DemoDbTest, DeclaresTypesKeysAndWidths) {
  Reader db(path());
  // Number columns take quoted numbers as numbers; texts keep leading zeros; dates are dates that keep their time:
  // Oracle's DATE does, SQL Server's DATETIME2(0) does from the year 1 (its DATE would drop the time).
  const QString dateTime = GetParam() == Db::Dialect::Oracle ? QStringLiteral("DATE") : QStringLiteral("DATETIME2(0)");
  const QList<std::tuple<QString, QString, QString, int>> cases{
      {"PTN_TBL", "PTN_NO", "INTEGER", 1},          {"PTN_TBL", "PTN_NM", "VARCHAR(100)", 1},
      {"PTN_TBL", "UP_DATE", dateTime, 0},          {"PTN_TBL", "VALID_FG", "VARCHAR(1)", 0},
      {"CUSTOMER_MST", "REG_DATE", dateTime, 0},    {"SALES_TBL", "SALES_DATE", dateTime, 1},
      {"SEL_FLD_TBL", "SRT_ORD", "INTEGER", 0},     {"FILE_TBL", "F_NO", "VARCHAR(3)", 1},
      {"KFIELD_TBL", "K_NOSQ", "VARCHAR(3)", 1},    {"KFIELD_TBL", "K_KETA", "VARCHAR(7)", 0},
      {"MTFINF_TBL", "K_DSPSEQ", "INTEGER", 0},     {"USERINFO_TBL", "UI_USERID", "VARCHAR(4)", 1},
      {"USERINFO_TBL", "UI_USERNAME", "VARCHAR(15)", 0}, {"USERINFO_TBL", "UI_PASSWORD", "VARCHAR(60)", 0},
      {"USERINFO_TBL", "UI_SETSUMEI", "VARCHAR(50)", 0}, {"SECURITY_TBL", "sc_ID", "VARCHAR(2)", 1},
  };
  for (const auto& [table, column, type, notNull] : cases) {
    const QList<QVariantList> info = db.rows(
        QStringLiteral("SELECT type, \"notnull\" FROM pragma_table_info('%1') WHERE name = '%2'").arg(table, column));
    ASSERT_EQ(info.size(), 1) << table.toStdString() << "." << column.toStdString();
    EXPECT_EQ(info[0][0].toString(), type) << column.toStdString();
    EXPECT_EQ(info[0][1].toInt(), notNull) << column.toStdString();
  }
  const QList<std::pair<QString, QStringList>> keys{
      {"PTN_TBL", {"USER_ID", "PTN_NO"}},   {"BRK_FLD_TBL", {"USER_ID", "PTN_NO"}},
      {"PRN_TBL", {"USER_ID", "PTN_NO"}},   {"FILE_TBL", {"F_NO"}},
      {"KFIELD_TBL", {"K_NO", "K_NOSQ"}},   {"MTTINF_TBL", {"F_NO"}},
      {"MTFINF_TBL", {"K_NO", "K_SEQ"}},    {"USERINFO_TBL", {"UI_USERID"}},
      {"SECURITY_TBL", {"sc_ID"}}};
  for (const auto& [table, key] : keys) {
    QStringList found;
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(table))) {
      found << r[0].toString();
    }
    EXPECT_EQ(found, key) << table.toStdString();
  }
}

TEST_P(DemoDbTest, StoresPasswordsInTheEncipheredPaddedForm) {
  Reader db(path());
  const QList<std::pair<QString, QString>> users{
      {"admin", "admin123"}, {"power", "power123"}, {"yamada", "yamada01"}, {"suzuki", "suzuki01"}, {"guest", "guest"}};
  const Common::cmfStringSet cipher;
  for (const auto& [name, password] : users) {
    const QString stored =
        db.value(QStringLiteral("SELECT UI_PASSWORD FROM USERINFO_TBL WHERE UI_USERNAME = '%1'").arg(name)).toString();
    EXPECT_EQ(stored, cipher.Encrypt(password.leftJustified(15, QLatin1Char(' ')))) << name.toStdString();
    EXPECT_EQ(stored.size(), 60);
  }
  EXPECT_EQ(DemoDb::storedPassword("  admin123 "), DemoDb::storedPassword("admin123"));
  EXPECT_EQ(DemoDb::storedPassword("abcdefghijklmnopq"), DemoDb::storedPassword("abcdefghijklmno"));
  // Every group and every security level has a user.
  EXPECT_EQ(db.value("SELECT COUNT(DISTINCT UI_SECURITYGROUP) FROM USERINFO_TBL").toInt(), 4);
  EXPECT_EQ(db.value("SELECT COUNT(DISTINCT UI_SECPATTERN) FROM USERINFO_TBL").toInt(), 4);
}

TEST_P(DemoDbTest, CatalogueNamesExistingTablesAndColumns) {
  Reader db(path());
  const QString prefix = GetParam() == Db::Dialect::Oracle ? "ROMO." : "ROMODB.dbo.";
  const QList<QVariantList> files = db.rows("SELECT F_NO, F_TBL, F_FSYU FROM FILE_TBL ORDER BY F_NO");
  ASSERT_GE(files.size(), 4);
  for (const QVariantList& f : files) {
    const QString physical = f[1].toString();
    ASSERT_TRUE(physical.startsWith(prefix)) << physical.toStdString();
    const QString plain = physical.mid(prefix.size());
    const QString kind = f[2].toString() == "00" ? "table" : "view";
    EXPECT_EQ(db.value(QStringLiteral("SELECT type FROM sqlite_master WHERE name = '%1'").arg(plain)).toString(), kind);
    const QStringList columns = db.columnNames(plain);
    const QList<QVariantList> fields =
        db.rows(QStringLiteral("SELECT K_NOSQ, K_TBL, K_FIELD, K_TYPE, K_KETA, K_FFLAG FROM KFIELD_TBL "
                               "WHERE K_NO = '%1' ORDER BY K_NOSQ").arg(f[0].toString()));
    ASSERT_EQ(fields.size(), columns.size()) << plain.toStdString();
    for (int i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i][0].toString(), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
      EXPECT_EQ(fields[i][1].toString(), physical);
      EXPECT_EQ(fields[i][2].toString(), columns[i]);
      EXPECT_TRUE(QStringList({"00", "10", "11", "12", "20", "21", "22"}).contains(fields[i][3].toString()));
      EXPECT_TRUE(QRegularExpression("^[0-9]{7}$").match(fields[i][4].toString()).hasMatch());
      EXPECT_TRUE(QRegularExpression("^[0-2]{4}$").match(fields[i][5].toString()).hasMatch());
    }
  }
  // Maintenance rows belong to catalogued tables and fields, and name titles that exist.
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM MTTINF_TBL M WHERE NOT EXISTS "
                     "(SELECT 1 FROM FILE_TBL F WHERE F.F_NO = M.F_NO)").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM MTFINF_TBL M WHERE NOT EXISTS "
                     "(SELECT 1 FROM KFIELD_TBL K WHERE K.K_NO = M.K_NO AND K.K_NOSQ = M.K_SEQ)").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM MTTINF_TBL M WHERE F_PRT_PTN_NM IS NOT NULL AND NOT EXISTS "
                     "(SELECT 1 FROM PTN_TBL P WHERE P.PTN_NM = M.F_PRT_PTN_NM)").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM MTTINF_TBL WHERE F_MNT_OK = 1").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM MTFINF_TBL WHERE K_AUTONUM = 1").toInt(), 0);
}

// Fields, joins and conditions of a title name catalogued fields; field references name fields of the title.
TEST_P(DemoDbTest, SavedTitlesAreConsistent) {
  Reader db(path());
  const QString orphan = "SELECT COUNT(*) FROM %1 C WHERE NOT EXISTS "
                         "(SELECT 1 FROM PTN_TBL P WHERE P.USER_ID = C.USER_ID AND P.PTN_NO = C.PTN_NO)";
  for (const char* t : {"JOIN_TBL", "SEL_FLD_TBL", "CND_TBL", "VSUM_TBL", "BRK_FLD_TBL", "PRN_TBL"}) {
    EXPECT_EQ(db.value(orphan.arg(QLatin1String(t))).toInt(), 0) << t;
  }
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID NOT IN (SELECT UI_USERNAME FROM USERINFO_TBL)")
                .toInt(), 0);
  const QString uncatalogued = "SELECT COUNT(*) FROM %1 A WHERE %2 NOT EXISTS (SELECT 1 FROM KFIELD_TBL K "
                               "WHERE K.K_NO = A.%3 AND K.K_NOSQ = A.%4)";
  EXPECT_EQ(db.value(uncatalogued.arg("SEL_FLD_TBL", "FLD_TYPE = 0 AND", "TBL_NO", "FLD_NO")).toInt(), 0);
  EXPECT_EQ(db.value(uncatalogued.arg("CND_TBL", "FLD_TYPE = 0 AND", "TBL_NO", "FLD_NO")).toInt(), 0);
  EXPECT_EQ(db.value(uncatalogued.arg("JOIN_TBL", "", "F_TBL_NO", "F_FLD_NO")).toInt(), 0);
  EXPECT_EQ(db.value(uncatalogued.arg("JOIN_TBL", "", "T_TBL_NO", "T_FLD_NO")).toInt(), 0);

  for (const QVariantList& title : db.rows("SELECT USER_ID, PTN_NO, PTN_NM FROM PTN_TBL")) {
    const QString where =
        QStringLiteral(" WHERE USER_ID = '%1' AND PTN_NO = %2").arg(title[0].toString().replace("'", "''"),
                                                                     title[1].toString());
    const std::string name = title[2].toString().toStdString();
    QSet<int> seqs, calculated;
    for (const QVariantList& f : db.rows("SELECT SEQ, FLD_TYPE, CAL_STR FROM SEL_FLD_TBL" + where)) {
      EXPECT_FALSE(seqs.contains(f[0].toInt())) << name;
      seqs << f[0].toInt();
      if (f[1].toInt() == 1) calculated << f[0].toInt();
    }
    ASSERT_FALSE(seqs.isEmpty()) << name;
    const auto isField = [&seqs](const QVariant& v) { return seqs.contains(v.toInt()); };
    // Calculation texts refer to table fields of the same title.
    for (const QVariantList& f : db.rows("SELECT CAL_STR FROM SEL_FLD_TBL" + where + " AND FLD_TYPE = 1 UNION ALL "
                                         "SELECT CAL_STR FROM VSUM_TBL" + where + " AND CTSYU = 7")) {
      auto it = QRegularExpression("V([0-9]+)").globalMatch(f[0].toString());
      EXPECT_TRUE(it.hasNext()) << name;
      while (it.hasNext()) EXPECT_TRUE(seqs.contains(it.next().captured(1).toInt())) << name;
    }
    for (const QVariantList& c : db.rows("SELECT SEL_FLD_NO FROM CND_TBL" + where + " AND FLD_TYPE = 1")) {
      EXPECT_TRUE(calculated.contains(c[0].toInt())) << name;
    }
    // Each total stands at its level under the fields that show it, and breaks at its level's break field.
    QMap<int, QVariantList> totals;
    for (const QVariantList& v : db.rows("SELECT VSUM_NO, VSUM_LVL, BRK_FLD_NO, TTL_POS FROM VSUM_TBL" + where)) {
      totals[v[0].toInt()] = v;
      EXPECT_TRUE(v[2].toInt() == 0 || isField(v[2])) << name;
      EXPECT_TRUE(v[3].toInt() == 0 || isField(v[3])) << name;
    }
    for (const QVariantList& f : db.rows("SELECT VSUM_NO1, VSUM_NO2, VSUM_NO3, VSUM_NO4, VSUM_NO5, VSUM_NO6, "
                                         "VSUM_NO7, VSUM_NO8, VSUM_NO9, VSUM_NO10 FROM SEL_FLD_TBL" + where)) {
      for (int level = 1; level <= 10; ++level) {
        const int no = f[level - 1].toInt();
        if (no == 0) continue;
        ASSERT_TRUE(totals.contains(no)) << name;
        EXPECT_EQ(totals[no][1].toInt(), level) << name;
      }
    }
    const QList<QVariantList> breaks = db.rows("SELECT * FROM BRK_FLD_TBL" + where);
    for (const QVariantList& b : breaks) {
      for (int level = 1; level <= 10; ++level) {
        const int field = b[2 * level].toInt();
        EXPECT_TRUE(field == -1 || field == 0 || isField(field)) << name;
      }
    }
    for (const QVariantList& v : totals) {
      ASSERT_EQ(breaks.size(), 1) << name;
      EXPECT_EQ(breaks[0][2 * v[1].toInt()].toInt(), v[2].toInt()) << name;
    }
  }
}

TEST_P(DemoDbTest, TitlesCoverJoinsConditionsBreaksAndTotals) {
  Reader db(path());
  EXPECT_EQ(db.value("SELECT COUNT(DISTINCT JOIN_FLG) FROM JOIN_TBL").toInt(), 3);
  EXPECT_EQ(db.value("SELECT COUNT(DISTINCT STM) FROM CND_TBL").toInt(), 10);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM CND_TBL WHERE FLD_TYPE = 1").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM SEL_FLD_TBL WHERE FLD_TYPE = 1").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(DISTINCT CTSYU) FROM VSUM_TBL").toInt(), 4);
  // A title with two break levels inside a grand total.
  EXPECT_GT(db.value("SELECT COUNT(*) FROM BRK_FLD_TBL WHERE BRK_FLD_NO1 > 0 AND BRK_FLD_NO2 > 0 "
                     "AND BRK_FLD_NO3 = 0").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM PTN_TBL WHERE PTN_NM LIKE '%''%'").toInt(), 0);
}

TEST_P(DemoDbTest, BusinessDataHasDecimalsNullsDatesAndAnApostrophe) {
  Reader db(path());
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM SALES_TBL").toLongLong(), SalesGenerator::DemoRowCount);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM SALES_TBL WHERE AMOUNT <> CAST(AMOUNT AS INTEGER)").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM SALES_TBL WHERE TANTO_CD IS NULL").toInt(), 0);
  EXPECT_GT(db.value("SELECT COUNT(*) FROM SALES_TBL WHERE DISCOUNT_RATE IS NULL").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM SALES_TBL WHERE SALES_DATE NOT GLOB "
                     "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM CUSTOMER_MST WHERE CUST_NM LIKE '%''%'").toInt(), 1);
  // Enough sales for two break levels: several customers for each person in charge.
  EXPECT_GE(db.value("SELECT MIN(N) FROM (SELECT COUNT(DISTINCT CUST_CD) N FROM SALES_TBL "
                     "WHERE TANTO_CD IS NOT NULL GROUP BY TANTO_CD HAVING COUNT(*) > 0 AND TANTO_CD <> 'T004')")
                .toInt(), 2);
  // A product without sales, for the join that keeps every product.
  EXPECT_GT(db.value("SELECT COUNT(*) FROM PRODUCT_MST P WHERE NOT EXISTS "
                     "(SELECT 1 FROM SALES_TBL S WHERE S.PROD_CD = P.PROD_CD)").toInt(), 0);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM SALES_TBL S WHERE NOT EXISTS "
                     "(SELECT 1 FROM CUSTOMER_MST C WHERE C.CUST_CD = S.CUST_CD)").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, DemoDbTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param).toStdString(); });

TEST(DemoDbFile, SecondRunReplacesTheFirstCleanly) {
  TempDir dir;
  const QString path = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  // A write-ahead log left beside the earlier database must not be replayed into the new one, and its row-lock
  // store must not hold the new one's rows.
  {
    Db::Engine::RowLocks locks(path);
    ASSERT_TRUE(locks.acquire(QStringLiteral("PTN_TBL"), {1}));
  }
  dir.write(QFileInfo(path).fileName() + "-wal", "stale log");
  ASSERT_TRUE(QFileInfo::exists(Db::Engine::lockStorePath(path)));
  ASSERT_TRUE(QFileInfo::exists(Db::Engine::lockOwnersPath(path)));
  const QString again = DemoDb::create(dir.path(), Db::Dialect::Oracle);
  EXPECT_EQ(again, path);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
  Reader db(path);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM PTN_TBL").toInt(), 9);
}

// A database made fresh over one reached through links writes the file at the end of the chain, as every writer
// of a whole file does, and never through a link another user planted in a folder everyone may write.
TEST(DemoDbFile, ReplacingWritesThroughLinksAsAnOpenWould) {
  TempDir dir;
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), "demo.db", "earlier", [](const QString& path) {
    DemoDb::write(path, Db::Dialect::Oracle, {.quickLogin = true});
  }));
}

// The work file of a demo database is opened only by a path without links: a link put in its place since it was
// made (in a folder that others may write) leads neither the first write nor the engine's to a file of the user's
// elsewhere. A folder reached through a link still takes the database.
TEST(DemoDbFile, TheWorkFileIsNeverOpenedThroughALink) {
  TempDir dir;
  // Empty, as a database SQLite would take it for a new one.
  const QString victim = dir.write("victim", "");
  const QString link = dir.file("made.db.partial");
  ASSERT_TRUE(QFile::link(victim, link));
  try {
    SqliteFile(link, dir.file("made.db")).exec(QStringLiteral("CREATE TABLE t (a)"));
    ADD_FAILURE() << "written through a link";
  } catch (const DemoDb::DemoDbError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), dir.file("made.db") + QStringLiteral(" は、シンボリックリンクが多すぎます。"));
  }
  EXPECT_ANY_THROW(Db::Embedded::initialiseFile(link, {QStringLiteral("APP")}, {}, {}, Db::Embedded::HashCost::Minimum));
  EXPECT_EQ(QFileInfo(victim).size(), 0);

  ASSERT_TRUE(QDir().mkdir(dir.file("real")));
  ASSERT_TRUE(QFile::link(dir.file("real"), dir.file("linked")));
  DemoDb::write(dir.file("linked/demo.db"), Db::Dialect::Oracle, {.quickLogin = true});
  EXPECT_EQ(Reader(dir.file("real/demo.db")).value("SELECT COUNT(*) FROM PTN_TBL").toInt(), 9);
}

// Test files hash the login at libsodium's minimum cost so suites can make many; the files for people do not.
TEST(DemoDbFile, OnlyTestFilesHashTheLoginQuickly) {
  TempDir dir;
  const QString quick = DemoDb::create(dir.path(), Db::Dialect::SqlServer);
  const QString made = dir.file("made.db");
  DemoDb::write(made, Db::Dialect::SqlServer);
  const QString account = "SELECT secret FROM romo_meta WHERE kind = 'account'";
  EXPECT_TRUE(Reader(quick).value(account).toString().startsWith("$argon2id$v=19$m=8,"));
  EXPECT_TRUE(Reader(made).value(account).toString().startsWith("$argon2id$v=19$m=19456,t=2,"));
  for (const QString& path : {quick, made}) {
    EXPECT_NO_THROW(Db::openEmbedded(path, Db::Dialect::SqlServer, DemoDb::DbUser, DemoDb::DbPassword));
  }
}

TEST(DemoDbFile, UnwritableFolderIsReported) {
  TempDir dir;
  EXPECT_THROW(DemoDb::write(dir.file("missing/folder/x.db"), Db::Dialect::SqlServer), DemoDb::DemoDbError);
}

TEST(SalesGenerator, SameCountGivesSameRowsAndAmountsAddUp) {
  QList<QVariantList> first, second;
  SalesGenerator::generate(2000, [&first](const QVariantList& r) { first << r; });
  SalesGenerator::generate(2000, [&second](const QVariantList& r) { second << r; });
  ASSERT_EQ(first.size(), 2000);
  EXPECT_EQ(first, second);
  for (const QVariantList& r : first) {
    ASSERT_EQ(r.size(), 12);
    const double gross = r[6].toDouble() * r[7].toDouble();
    const double rate = r[9].isNull() ? 0.0 : r[9].toDouble();
    EXPECT_NEAR(r[8].toDouble(), gross * (1.0 - rate), 0.006) << r[0].toLongLong();
  }
  EXPECT_LT(first.first()[1].toString(), first.last()[1].toString());
}

}  // namespace
