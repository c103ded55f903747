/*
 * Builds title-list screens over a demo database and reads back what the tests check. The
 * constructor sets interactive run mode once. `open` writes mode, user and group into the shared
 * `demo.values` and only then builds the form, so each form sees the latest settings. Static
 * helpers read a grid column or the key states off a form. The other members run SQL through
 * `demo` to count a title's rows, list a user's stored order, or seed users and titles by copying
 * admin's rows.
 */
#include "romo2/tests/TitleListFixture.h"

#include "romo2/title/TitleList.h"
#include "Hotrow/uscHotrow.h"
#include "Platform/Controls/SpreadGrid.h"
#include "PreviewClient/clsPreview.h"

namespace {

// The seven definition tables, PTN_TBL first: `titleRows` returns its counts in this order and
// `addUserWithTitles` copies rows of each.
const char* const kTitleTables[] = {"PTN_TBL", "JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL",
                                    "BRK_FLD_TBL", "CND_TBL", "PRN_TBL"};

// Quotes text for splicing into SQL and doubles any quote inside, so o'neil becomes 'o''neil'.
QString literal(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

}  // namespace

TitleListFixture::TitleListFixture(Db::Dialect dialect) : demo(dialect) {
  demo.values.RunMode = RunInteractive;
  demo.values.LogPrefix = QStringLiteral("ＤＢ「ロモ」2！:");
}

frmTitleIT::PreviewFactory TitleListFixture::noPreview() {
  // The maker returns an empty pointer, so the form gets no preview object of its own.
  return [] { return std::unique_ptr<clsPreview>(); };
}

std::unique_ptr<frmTitleIT> TitleListFixture::open(qint16 mode, const QString& user, const QString& group,
                                                   frmTitleIT::PreviewFactory makePreview) {
  demo.values.ScreenMode = mode;
  demo.values.LogonUser = user;
  demo.values.UserLevel = group;
  return std::make_unique<frmTitleIT>(demo.values, nullptr, std::move(makePreview));
}

QStringList TitleListFixture::column(const frmTitleIT& form, int col) {
  QStringList texts;
  // Grid rows are 1-based, so rows 1 to `rowCount()` are read.
  for (int row = 1; row <= form.rowCount(); ++row) texts << form.spdTITLE->GetText(col, row);
  return texts;
}

QString TitleListFixture::keys(const frmTitleIT& form) {
  QString text;
  // Builds one character per command key, F1 first; for example, F3 and F7 off gives "11011101".
  for (int key = 1; key <= TitleList::CommandKeys; ++key) text += form.CmdBtn->keyEnabled(key) ? u'1' : u'0';
  return text;
}

QList<qlonglong> TitleListFixture::titleRows(const QString& user, int no) const {
  QList<qlonglong> counts;
  for (const char* table : kTitleTables) {
    // COUNT(*) yields one row with one column, hence `[0][0]`.
    counts << demo.rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE USER_ID = %2 AND PTN_NO = %3")
                            .arg(QLatin1StringView(table), literal(user))
                            .arg(no))[0][0]
                  .toLongLong();
  }
  return counts;
}

QStringList TitleListFixture::storedOrder(const QString& user) const {
  QStringList order;
  const auto rows =
      demo.rows(QStringLiteral("SELECT PTN_NO FROM PTN_TBL WHERE USER_ID = %1 ORDER BY SEQ_NO").arg(literal(user)));
  for (const QVariantList& row : rows) order << row[0].toString();
  return order;
}

void TitleListFixture::addUserWithTitles(const QString& id, const QString& name, const QString& group) const {
  // The group text fills two columns, because `%3` appears twice.
  QString sql = QStringLiteral("INSERT INTO USERINFO_TBL VALUES (%1, %2, 'x', %3, NULL, '0', %3);")
                    .arg(literal(id), literal(name), literal(group));
  for (const char* table : kTitleTables) {
    // For each table, admin's titles 1 and 2 go through a temp table. The copies are stored under
    // `name`, not `id`, as USER_ID.
    sql += QStringLiteral(
               "CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE USER_ID = 'admin' AND PTN_NO IN (1, 2);"
               "UPDATE copied SET USER_ID = %2; INSERT INTO %1 SELECT * FROM copied; DROP TABLE copied;")
               .arg(QLatin1StringView(table), literal(name));
  }
  demo.exec(sql);
}

void TitleListFixture::addTitleWithFields(int fields, int shown) const {
  QString sql = QStringLiteral(
      "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, UP_DATE, SEQ_NO, VALID_FG) "
      "VALUES ('admin', 9, '項目の多いタイトル', '2024-08-01 00:00:00', 9, '1');");
  if (fields > 0) {
    QString totals;
    for (int k = 1; k <= 10; ++k) totals += QStringLiteral(", VSUM_NO%1").arg(k);
    // The recursive CTE yields i = 1..fields. Each i copies admin's title 3 field with SEL_ORD 1,
    // giving SEQ and SEL_ORD i. `%3` adds VSUM_NO1..VSUM_NO10 to both lists, so the totals are
    // copied too. With fields 5 and shown 2, rows 1 and 2 get DSP_FLG 1 and rows 3 to 5 get 0.
    sql += QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO SEL_FLD_TBL (USER_ID, PTN_NO, SEQ, SEL_ORD, FLD_TYPE, TBL_NO, FLD_NO, DSP_NM, CAL_STR, "
               "SRT_ORD, SRT_DESC, DSP_FLG, DSP_POS, KETA, EDIT_PTN, GRP_FLG, TRC_FLG%3, LF_FLG) "
               "SELECT 'admin', 9, i, i, FLD_TYPE, TBL_NO, FLD_NO, DSP_NM, CAL_STR, 0, 0, "
               "CASE WHEN i <= %2 THEN 1 ELSE 0 END, DSP_POS, KETA, EDIT_PTN, 0, 0%3, LF_FLG "
               "FROM n, SEL_FLD_TBL WHERE USER_ID = 'admin' AND PTN_NO = 3 AND SEL_ORD = 1")
               .arg(fields)
               .arg(shown)
               .arg(totals);
  }
  // Title 9 is inserted even when `fields` is 0. All statements go in one `exec` call.
  demo.exec(sql);
}
