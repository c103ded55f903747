// The write of one imported title for the target user, on servers that tell the rows a change met and on servers
// that keep them to themselves: a new name is written under the next number, a name the user owns is skipped or
// overwritten as the row says, also when another program wrote it after the user's titles were read.
#include "Carryall/ImportTarget.h"

#include "TestSupport/DemoStore.h"
#include "TitleStore/ModGetPtnData.h"

#include <gtest/gtest.h>

namespace ImportTargetTest {

struct WriteCase {
  const char* name;
  // The name of the imported title; another program saves a title of it after the user's titles were read.
  QString title;
  bool writtenMeanwhile;
  bool overwrite;
  ImportTarget::Outcome::Kind outcome;
  // yamada's titles after the write: number, name, SEQ_NO.
  QList<QVariantList> titles;
};

const QList<QVariantList> kBefore{{1LL, "６月の売上", 1LL}, {2LL, "顧客一覧", 2LL}};

const WriteCase kCases[] = {
    {"new name", "新しい名前", false, false, ImportTarget::Outcome::Kind::Written,
     kBefore + QList<QVariantList>{{3LL, "新しい名前", 999LL}}},
    {"owned name overwritten", "顧客一覧", false, true, ImportTarget::Outcome::Kind::Overwritten,
     {{1LL, "６月の売上", 1LL}, {2LL, "顧客一覧", 999LL}}},
    {"name written meanwhile skipped", "新しい名前", true, false, ImportTarget::Outcome::Kind::Skipped,
     kBefore + QList<QVariantList>{{3LL, "新しい名前", 5LL}}},
    {"name written meanwhile overwritten", "新しい名前", true, true, ImportTarget::Outcome::Kind::Overwritten,
     kBefore + QList<QVariantList>{{3LL, "新しい名前", 999LL}}},
};

class WriteTitleTest
    : public testing::TestWithParam<std::tuple<Db::Dialect, WatchedBackend::Counts, WriteCase>> {};

TEST_P(WriteTitleTest, WritesSkipsOrOverwritesAsTheRowSays) {
  const auto& [dialect, counts, c] = GetParam();
  DemoStore demo(dialect, counts);
  PtnData title;
  title.PtnHdr.strUserID = QStringLiteral("admin");
  title.PtnHdr.lngPtnNo = 1;
  RecordingReporter reporter;
  ASSERT_TRUE(ModGetPtnData::getPtnData(demo.store, title, reporter));
  title.PtnHdr.strPtnNm = c.title;
  ImportTarget::TargetTitles titles(demo.store, QStringLiteral("yamada"));
  titles.refresh();
  if (c.writtenMeanwhile) {
    demo.exec("INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, UP_DATE, SEQ_NO, VALID_FG) "
              "VALUES ('yamada', 3, '新しい名前', '2024-07-05 00:00:00', 5, '1')");
  }

  EXPECT_EQ(ImportTarget::writeTitle(demo.store, title, titles, c.overwrite).kind, c.outcome);
  EXPECT_EQ(demo.rows("SELECT PTN_NO, PTN_NM, SEQ_NO FROM PTN_TBL WHERE USER_ID = 'yamada' ORDER BY PTN_NO"),
            c.titles);
  // The title's other rows are under the number that holds the name, once.
  const qlonglong written = c.outcome == ImportTarget::Outcome::Kind::Skipped ? 0 : 1;
  EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM PRN_TBL P JOIN PTN_TBL T ON T.USER_ID = P.USER_ID AND T.PTN_NO = "
                      "P.PTN_NO WHERE T.USER_ID = 'yamada' AND T.SEQ_NO = 999"),
            (QList<QVariantList>{{written}}));
}

std::string caseName(const testing::TestParamInfo<std::tuple<Db::Dialect, WatchedBackend::Counts, WriteCase>>& info) {
  std::string name = std::string(std::get<0>(info.param) == Db::Dialect::Oracle ? "Oracle_" : "SqlServer_") +
                     (std::get<1>(info.param) == WatchedBackend::Counts::Told ? "" : "WithoutCounts_") +
                     std::get<2>(info.param).name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Servers, WriteTitleTest,
                         testing::Combine(testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                                          testing::Values(WatchedBackend::Counts::Told, WatchedBackend::Counts::Hidden),
                                          testing::ValuesIn(kCases)),
                         caseName);

}  // namespace ImportTargetTest
