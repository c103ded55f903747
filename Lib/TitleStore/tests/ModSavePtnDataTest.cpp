// The writer against the demo titles, on servers that tell the rows a change met and on servers that keep them
// to themselves: a new title and an overwritten one load back as the model that was saved, a failing or declined
// save leaves the stored rows as they were, a taken number is refused by the key, names and numbers that others
// keep taking end a save after a few rounds, a name taken beside a new title is never stored twice, the
// statements of a new title word for word, and the permission check of the user a title is saved for.
#include "TestSupport/DemoStore.h"
#include "TitleStore/ModGetPtnData.h"
#include "TitleStore/ModSavePtnData.h"
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>
#include <stdexcept>

namespace ModSavePtnDataTest {

const QStringList kDefinitionTables{"PTN_TBL", "JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL",
                                    "PRN_TBL"};

// A server: its dialect, and whether it tells the rows a change met (a SQL Server with NOCOUNT on does not).
struct Server {
  Db::Dialect dialect;
  WatchedBackend::Counts counts;
};

void PrintTo(const Server& server, std::ostream* os) {
  *os << (server.dialect == Db::Dialect::Oracle ? "Oracle" : "SqlServer")
      << (server.counts == WatchedBackend::Counts::Told ? "" : " without counts");
}

class SaveOnDemo : public testing::TestWithParam<Server> {
 protected:
  SaveOnDemo() : demo(GetParam().dialect, GetParam().counts) {}

  // The stored title (user, no) in a fresh model whose settings line width is 1.
  PtnData load(const QString& user, qint32 no) {
    PtnData ptn;
    ptn.PrnSet.intLineWide = 1;
    ptn.PtnHdr.strUserID = user;
    ptn.PtnHdr.lngPtnNo = no;
    EXPECT_TRUE(ModGetPtnData::getPtnData(demo.store, ptn, reporter));
    return ptn;
  }

  // Every row of the seven tables of one user, as SQLite reads them.
  QList<QList<QVariantList>> storedRows(const QString& user) const {
    QList<QList<QVariantList>> tables;
    for (const QString& table : kDefinitionTables) {
      tables << demo.rows(QStringLiteral("SELECT * FROM %1 WHERE USER_ID = '%2' ORDER BY 1, 2, 3, 4")
                              .arg(table, QString(user).replace(u'\'', QLatin1String("''"))));
    }
    return tables;
  }

  // Answers every question with answer and records its text.
  ModSavePtnData::Question answering(bool answer) {
    return [this, answer](const QString& text) {
      questions << text;
      return answer;
    };
  }

  DemoStore demo;
  RecordingReporter reporter;
  QStringList questions;
};

// The model after a save: the header of the stored title, the report title from the name when the flag says so.
PtnData expectedAfterSave(PtnData ptn, const PtnHdrRec& header) {
  ptn.PtnHdr = header;
  if (ptn.PrnSet.intTitleFlg == 0) ptn.PrnSet.strTitleNm = header.strPtnNm;
  return ptn;
}

TEST_P(SaveOnDemo, NewTitleForAUserWithAnApostropheLoadsBackAsSaved) {
  demo.exec("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_SECURITYGROUP) VALUES ('0009', 'O''Neil', '2')");
  // A title name and a LIKE value with apostrophes.
  PtnData ptn = load(QStringLiteral("power"), 1);
  ASSERT_GT(ptn.CndCnt(), 0);
  const PtnData before = ptn;

  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("O'Neil"), QStringLiteral("Q'1 売上"),
                                      answering(true)));
  EXPECT_EQ(questions, QStringList({"登録してもよろしいですか？"}));
  EXPECT_EQ(ptn.PtnHdr.strUserID, QStringLiteral("O'Neil"));
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 1);
  EXPECT_EQ(ptn.PtnHdr.strPtnNm, QStringLiteral("Q'1 売上"));
  const auto header = demo.rows("SELECT PTN_NM, SEQ_NO, VALID_FG, UP_DATE FROM PTN_TBL WHERE USER_ID = 'O''Neil'");
  ASSERT_EQ(header.size(), 1);
  EXPECT_EQ(header[0][0].toString(), QStringLiteral("Q'1 売上"));
  EXPECT_EQ(header[0][1].toLongLong(), 999);
  EXPECT_EQ(header[0][2].toString(), QStringLiteral("1"));
  // The header's date is the server's date of the stored row.
  EXPECT_EQ(ptn.PtnHdr.strUpDate, header[0][3].toString().left(10).replace(u'-', u'/'));
  EXPECT_EQ(ptn, expectedAfterSave(before, ptn.PtnHdr));

  PtnData loaded = load(QStringLiteral("O'Neil"), 1);
  loaded.PtnHdr = ptn.PtnHdr;
  EXPECT_EQ(loaded, ptn);

  // Empty texts are stored as NULL: the calculation text of table fields.
  const auto tableFields = demo.rows("SELECT COUNT(*), COUNT(CAL_STR) FROM SEL_FLD_TBL "
                                     "WHERE USER_ID = 'O''Neil' AND FLD_TYPE = 0");
  EXPECT_GT(tableFields[0][0].toLongLong(), 0);
  EXPECT_EQ(tableFields[0][1].toLongLong(), 0);

  // The user's titles as the save lists them, and the next number.
  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("O'Neil"), QStringLiteral("二つ目"),
                                      answering(true)));
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 2);
  const QList<ModSavePtnData::PtnListRow> listed = ModSavePtnData::listPtn(demo.store, QStringLiteral("O'Neil"));
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[0], (ModSavePtnData::PtnListRow{"Q'1 売上", ptn.PtnHdr.strUpDate, "O'Neil", "1"}));
  EXPECT_EQ(listed[1].strPtnNm, QStringLiteral("二つ目"));
  EXPECT_EQ(listed[1].strPtnNo, QStringLiteral("2"));
}

TEST_P(SaveOnDemo, OverwriteKeepsTheNumberResetsOrderAndValidityAndLoadsBackAsSaved) {
  demo.exec("UPDATE PTN_TBL SET SEQ_NO = 5 WHERE USER_ID = 'yamada' AND PTN_NO = 2");
  const auto otherTitle = demo.rows("SELECT * FROM CND_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 1");
  PtnData ptn = load(QStringLiteral("yamada"), 1);
  ptn.CndTbl(1).strStmVal1 = QStringLiteral("20240601");
  ptn.PrnSet.intTitleFlg = 1;
  ptn.PrnSet.strTitleNm = QStringLiteral("自分の題");
  ptn.BrkFldNo(10) = -1;
  const PtnData before = ptn;

  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("yamada"), QStringLiteral("顧客一覧"),
                                      answering(true)));
  EXPECT_EQ(questions, QStringList({"顧客一覧に上書きしてもよろしいですか？"}));
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 2);
  EXPECT_EQ(ptn, expectedAfterSave(before, ptn.PtnHdr));
  EXPECT_EQ(ptn.PrnSet.strTitleNm, QStringLiteral("自分の題"));
  const auto titles = demo.rows("SELECT PTN_NO, PTN_NM, SEQ_NO, VALID_FG FROM PTN_TBL WHERE USER_ID = 'yamada' "
                                "ORDER BY PTN_NO");
  ASSERT_EQ(titles.size(), 2);
  EXPECT_EQ(titles[1][0].toLongLong(), 2);
  EXPECT_EQ(titles[1][1].toString(), QStringLiteral("顧客一覧"));
  EXPECT_EQ(titles[1][2].toLongLong(), 999);
  EXPECT_EQ(titles[1][3].toString(), QStringLiteral("1"));

  PtnData loaded = load(QStringLiteral("yamada"), 2);
  loaded.PtnHdr = ptn.PtnHdr;
  EXPECT_EQ(loaded, ptn);
  EXPECT_EQ(demo.rows("SELECT * FROM CND_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 1"), otherTitle);
}

// While the question was open, another program deleted the title and gave its number to a title of another name:
// that title stays whole, and the save makes a new title.
TEST_P(SaveOnDemo, TitleGoneWhileTheQuestionWasOpenIsSavedAsNewAndItsNumbersNewTitleStays) {
  const auto theirs = demo.rows("SELECT * FROM SEL_FLD_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 2 ORDER BY SEQ");
  PtnData ptn = load(QStringLiteral("yamada"), 1);
  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("yamada"), QStringLiteral("顧客一覧"),
                                      [this](const QString&) {
                                        demo.exec("UPDATE PTN_TBL SET PTN_NM = '別の題' "
                                                  "WHERE USER_ID = 'yamada' AND PTN_NO = 2");
                                        return true;
                                      }));
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 3);
  const auto titles = demo.rows("SELECT PTN_NO, PTN_NM FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO > 1 "
                                "ORDER BY PTN_NO");
  EXPECT_EQ(titles, (QList<QVariantList>{{2LL, QStringLiteral("別の題")}, {3LL, QStringLiteral("顧客一覧")}}));
  EXPECT_EQ(demo.rows("SELECT * FROM SEL_FLD_TBL WHERE USER_ID = 'yamada' AND PTN_NO = 2 ORDER BY SEQ"), theirs);
}

// While the question was open, another program renamed the title and saved a new one of the same name: the
// user is asked again, for that title, and never gets two titles of one name. No keeps theirs; yes replaces it.
TEST_P(SaveOnDemo, NameSavedAnewWhileTheQuestionWasOpenIsAskedForAgain) {
  const auto renameAndSaveAnew = [this](qint32 no) {
    demo.exec(QStringLiteral("UPDATE PTN_TBL SET PTN_NM = '別の題%1' WHERE USER_ID = 'yamada' AND PTN_NO = %1; "
                             "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, UP_DATE, SEQ_NO, VALID_FG) "
                             "VALUES ('yamada', %2, '顧客一覧', '2024-07-05 00:00:00', 5, '1')")
                  .arg(no)
                  .arg(no + 1));
  };
  const QString question = QStringLiteral("顧客一覧に上書きしてもよろしいですか？");
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    questions.clear();
    const qint32 found = replace ? 3 : 2;
    PtnData ptn = load(QStringLiteral("yamada"), 1);
    const bool saved = ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("yamada"), QStringLiteral("顧客一覧"),
                                               [&](const QString& text) {
                                                 questions << text;
                                                 if (questions.size() == 1) renameAndSaveAnew(found);
                                                 return questions.size() == 1 || replace;
                                               });
    EXPECT_EQ(saved, replace);
    EXPECT_EQ(questions, QStringList({question, question}));
    EXPECT_EQ(demo.rows("SELECT PTN_NO, SEQ_NO FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NM = '顧客一覧'"),
              (QList<QVariantList>{{qlonglong(found + 1), replace ? 999LL : 5LL}}));
    EXPECT_EQ(demo.rows(QStringLiteral("SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'yamada' AND PTN_NO = %1").arg(found)),
              (QList<QVariantList>{{QStringLiteral("別の題%1").arg(found)}}));
  }
}

TEST_P(SaveOnDemo, NoToEitherQuestionWritesNothing) {
  const auto stored = storedRows(QStringLiteral("admin"));
  for (const QString& name : {QStringLiteral("顧客一覧"), QStringLiteral("新しい名前")}) {
    PtnData ptn = load(QStringLiteral("admin"), 1);
    const PtnData before = ptn;
    EXPECT_FALSE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("admin"), name, answering(false)));
    EXPECT_EQ(ptn, before);
  }
  EXPECT_EQ(questions, QStringList({"顧客一覧に上書きしてもよろしいですか？", "登録してもよろしいですか？"}));
  EXPECT_EQ(storedRows(QStringLiteral("admin")), stored);
}

// The last statement of a save fails: nothing of the title is replaced, and the next save works.
TEST_P(SaveOnDemo, FailingLastStatementLeavesTheStoredTitleAsItWas) {
  demo.exec("CREATE TRIGGER REFUSE_PRN BEFORE INSERT ON PRN_TBL BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto stored = storedRows(QStringLiteral("admin"));
  PtnData ptn = load(QStringLiteral("admin"), 2);
  ptn.SelFldTbl(1).strDspNm = QStringLiteral("変えた名前");
  const PtnData before = ptn;

  for (const QString& name : {QStringLiteral("担当者別売上明細"), QStringLiteral("新しい名前")}) {
    EXPECT_THROW(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("admin"), name, answering(true)),
                 Vb::VbError);
    EXPECT_EQ(ptn, before);
    EXPECT_EQ(storedRows(QStringLiteral("admin")), stored);
  }

  demo.exec("DROP TRIGGER REFUSE_PRN");
  ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("admin"), QStringLiteral("担当者別売上明細"),
                                      answering(true)));
  EXPECT_EQ(ptn.PtnHdr.lngPtnNo, 1);
  EXPECT_EQ(load(QStringLiteral("admin"), 1).SelFldTbl(1).strDspNm, QStringLiteral("変えた名前"));
}

// Two programs save a new title for the same user at once: the later one is refused by the key of PTN_TBL and
// the earlier one's title stays whole.
TEST_P(SaveOnDemo, NumberTakenMeanwhileIsRefusedAndTheOtherTitleStays) {
  StoreContext other;
  const auto otherSession = DemoStore::open(other, demo.path, GetParam().dialect);
  PtnData mine = load(QStringLiteral("guest"), 1);
  PtnData theirs = load(QStringLiteral("admin"), 3);

  ModSavePtnData::PtnWriter writer(demo.store);
  writer.begin();
  const qint32 no = writer.highestPtnNo(QStringLiteral("guest")) + 1;
  EXPECT_EQ(no, 2);
  ASSERT_TRUE(
      ModSavePtnData::savePtn(other, theirs, QStringLiteral("guest"), QStringLiteral("先に保存"), answering(true)));
  EXPECT_EQ(theirs.PtnHdr.lngPtnNo, no);
  EXPECT_THROW(writer.insertPtn(mine, QStringLiteral("guest"), no, QStringLiteral("後から保存")),
               ModSavePtnData::PtnNoTaken);
  writer.rollback();

  const auto taken = demo.rows("SELECT PTN_NM FROM PTN_TBL WHERE USER_ID = 'guest' AND PTN_NO = 2");
  ASSERT_EQ(taken.size(), 1);
  EXPECT_EQ(taken[0][0].toString(), QStringLiteral("先に保存"));
  PtnData loaded = load(QStringLiteral("guest"), 2);
  loaded.PtnHdr = theirs.PtnHdr;
  EXPECT_EQ(loaded, theirs);
}

// While each question is open, another program renames the title of the name and saves a new one under it: after
// a few rounds the save ends, writing nothing, rather than asking for ever.
TEST_P(SaveOnDemo, ANameOthersKeepTakingEndsTheSaveAfterAFewRounds) {
  const auto stored = storedRows(QStringLiteral("yamada"));
  qint32 taken = 2;
  PtnData ptn = load(QStringLiteral("yamada"), 1);
  const PtnData before = ptn;
  EXPECT_THROW(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("yamada"), QStringLiteral("顧客一覧"),
                                       [&](const QString& text) {
                                         questions << text;
                                         if (questions.size() > 3 * ModSavePtnData::MaxWriteRounds) {
                                           throw std::runtime_error("the save keeps asking");
                                         }
                                         demo.exec(QStringLiteral("UPDATE PTN_TBL SET PTN_NM = '別の題%1' "
                                                                  "WHERE USER_ID = 'yamada' AND PTN_NO = %1; "
                                                                  "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, "
                                                                  "UP_DATE, SEQ_NO, VALID_FG) VALUES ('yamada', %2, "
                                                                  "'顧客一覧', '2024-07-05 00:00:00', 5, '1')")
                                                       .arg(taken)
                                                       .arg(taken + 1));
                                         ++taken;
                                         return true;
                                       }),
               ModSavePtnData::PtnNoTaken);
  EXPECT_EQ(questions.size(), ModSavePtnData::MaxWriteRounds);
  EXPECT_EQ(ptn, before);
  // Only what the other program wrote changed.
  EXPECT_EQ(demo.rows("SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'yamada' AND SEQ_NO = 999"),
            (QList<QVariantList>{{0LL}}));
  EXPECT_EQ(storedRows(QStringLiteral("yamada")).mid(1), stored.mid(1));
}

// The key refuses every number the save takes for a new title (other programs keep taking it): the save ends
// after a few rounds, writing nothing.
TEST_P(SaveOnDemo, ANumberOthersKeepTakingEndsTheSaveAfterAFewRounds) {
  demo.exec("CREATE TRIGGER TAKE_NUMBER BEFORE INSERT ON PTN_TBL WHEN NEW.PTN_NM = '新しい名前' BEGIN "
            "INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, SEQ_NO, VALID_FG) "
            "VALUES (NEW.USER_ID, NEW.PTN_NO, '他の題', 1, '1'); END");
  const auto stored = storedRows(QStringLiteral("guest"));
  PtnData ptn = load(QStringLiteral("guest"), 1);
  EXPECT_THROW(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("guest"), QStringLiteral("新しい名前"),
                                       answering(true)),
               ModSavePtnData::PtnNoTaken);
  EXPECT_EQ(questions, QStringList({"登録してもよろしいですか？"}));
  // Each refusal is taken as the name or number being another program's, and tried again.
  EXPECT_EQ(demo.statements->filter(QStringLiteral("INSERT INTO PTN_TBL")).size(), ModSavePtnData::MaxWriteRounds);
  EXPECT_EQ(storedRows(QStringLiteral("guest")), stored);
}

// A title of the same name comes in beside the new one as it is written, as another program's does that commits
// between the lookup of the name and the insert: the save never leaves two titles of one name. As it comes in
// at every round, the save ends after a few, writing nothing.
TEST_P(SaveOnDemo, ANameTakenAsTheNewTitleIsWrittenIsNeverStoredTwice) {
  demo.exec("CREATE TRIGGER SAME_NAME AFTER INSERT ON PTN_TBL WHEN NEW.PTN_NM = '新しい名前' AND NEW.SEQ_NO = 999 "
            "BEGIN INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, SEQ_NO, VALID_FG) "
            "VALUES (NEW.USER_ID, NEW.PTN_NO + 100, '新しい名前', 1, '1'); END");
  const auto stored = storedRows(QStringLiteral("guest"));
  PtnData ptn = load(QStringLiteral("guest"), 1);
  EXPECT_THROW(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("guest"), QStringLiteral("新しい名前"),
                                       answering(true)),
               ModSavePtnData::PtnNoTaken);
  EXPECT_EQ(storedRows(QStringLiteral("guest")), stored);
}

std::string serverName(const testing::TestParamInfo<Server>& info) {
  return std::string(info.param.dialect == Db::Dialect::Oracle ? "Oracle" : "SqlServer") +
         (info.param.counts == WatchedBackend::Counts::Told ? "" : "WithoutCounts");
}

INSTANTIATE_TEST_SUITE_P(Servers, SaveOnDemo,
                         testing::Values(Server{Db::Dialect::Oracle, WatchedBackend::Counts::Told},
                                         Server{Db::Dialect::Oracle, WatchedBackend::Counts::Hidden},
                                         Server{Db::Dialect::SqlServer, WatchedBackend::Counts::Told},
                                         Server{Db::Dialect::SqlServer, WatchedBackend::Counts::Hidden}),
                         serverName);

// The statements of a new title's save as each server gets them, word for word, up to its title row: the name
// looked up, the next number read, the row inserted and read back by its name. The save runs on the engine.
TEST(SaveStatements, ANewTitleIsLookedUpNumberedInsertedAndReadBack) {
  const struct {
    Db::Dialect dialect;
    QStringList statements;
  } cases[] = {
      {Db::Dialect::Oracle,
       {"SELECT PTN_NO FROM PTN_TBL  WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'",
        "SELECT PTN_NO FROM PTN_TBL  WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'",
        "SELECT NVL(MAX(PTN_NO),0) FROM PTN_TBL  WHERE USER_ID = 'O''Neil'",
        "INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,UP_DATE,SEQ_NO,VALID_FG) VALUES('O''Neil',1,'Q''1 売上',SYSDATE, "
        "999, '1')",
        "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'"}},
      {Db::Dialect::SqlServer,
       {"SELECT PTN_NO FROM PTN_TBL  WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'",
        "SELECT PTN_NO FROM PTN_TBL  WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'",
        "SELECT ISNULL(MAX(PTN_NO),0) FROM PTN_TBL  WHERE USER_ID = 'O''Neil'",
        "INSERT INTO PTN_TBL (USER_ID,PTN_NO,PTN_NM,UP_DATE,SEQ_NO,VALID_FG) VALUES('O''Neil',1,'Q''1 売上',"
        "GETDATE(), 999, '1')",
        "SELECT COUNT(*) FROM PTN_TBL WHERE USER_ID = 'O''Neil' AND PTN_NM='Q''1 売上'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.dialect));
    DemoStore demo(c.dialect, WatchedBackend::Counts::Told);
    demo.exec("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_SECURITYGROUP) VALUES ('0009', 'O''Neil', '2')");
    PtnData ptn;
    ptn.PtnHdr.strUserID = QStringLiteral("power");
    ptn.PtnHdr.lngPtnNo = 1;
    RecordingReporter reporter;
    ASSERT_TRUE(ModGetPtnData::getPtnData(demo.store, ptn, reporter));
    demo.statements->clear();
    ASSERT_TRUE(ModSavePtnData::savePtn(demo.store, ptn, QStringLiteral("O'Neil"), QStringLiteral("Q'1 売上"),
                                        [](const QString&) { return true; }));
    QStringList titleRow;
    for (const QString& sql : *demo.statements) {
      if (sql.contains(QStringLiteral("PTN_TBL")) && !sql.contains(QStringLiteral("UP_DATE,111")) &&
          !sql.contains(QStringLiteral("TO_CHAR(UP_DATE"))) {
        titleRow << sql;
      }
    }
    EXPECT_EQ(titleRow, c.statements);
    EXPECT_EQ(demo.rows("SELECT PTN_NO, PTN_NM, SEQ_NO FROM PTN_TBL WHERE USER_ID = 'O''Neil'"),
              (QList<QVariantList>{{1LL, QStringLiteral("Q'1 売上"), 999LL}}));
  }
}

// The name a save stores for the name typed: blanks at the end go, half-width and full-width alike; those before
// the name and inside it stay.
TEST(TitleName, BlanksAtTheEndGoHalfAndFullWidthAlike) {
  const struct {
    QString typed;
    QString stored;
  } cases[] = {
      {"顧客一覧", "顧客一覧"},        {"顧客一覧 ", "顧客一覧"},     {"顧客一覧　", "顧客一覧"},
      {"顧客一覧 　 ", "顧客一覧"},   {" 顧客　一覧", " 顧客　一覧"}, {"顧客一覧\t", "顧客一覧\t"},
      {"　　", ""},                    {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ModSavePtnData::titleName(c.typed), c.stored) << c.typed.toStdString();
}

// The tables and fields of the demo catalogue that the cases use, with their security strings.
SelFldRec field(const QString& tableNo, const QString& fieldNo) {
  SelFldRec rec;
  rec.strTblNo = tableNo;
  rec.strFldNo = fieldNo;
  return rec;
}

CndRec condition(const QString& tableNo, const QString& fieldNo) {
  CndRec rec;
  rec.strTblNo = tableNo;
  rec.strFldNo = fieldNo;
  return rec;
}

JoinRec join(const QString& fromTable, const QString& fromField, const QString& toTable, const QString& toField) {
  JoinRec rec;
  rec.strFTblNo = fromTable;
  rec.strFFldNo = fromField;
  rec.strTTblNo = toTable;
  rec.strTFldNo = toField;
  return rec;
}

SelFldRec calculated() {
  SelFldRec rec;
  rec.intFldType = 1;
  rec.strCalStr = QStringLiteral("V1*2");
  return rec;
}

struct PermissionCase {
  const char* name;
  PtnData ptn;
  QString user;
  bool sel, cnd, join;
};

PtnData titleOf(std::initializer_list<SelFldRec> fields, std::initializer_list<CndRec> conditions,
                std::initializer_list<JoinRec> joins) {
  PtnData ptn;
  for (const SelFldRec& rec : fields) ptn.SelFldTbl.append(rec);
  for (const CndRec& rec : conditions) ptn.CndTbl.append(rec);
  for (const JoinRec& rec : joins) ptn.JoinTbl.append(rec);
  return ptn;
}

class TargetUserCheck : public testing::TestWithParam<Db::Dialect> {
 protected:
  TargetUserCheck() : demo(GetParam()) {}
  DemoStore demo;
};

// CUSTOMER_MST "001" is 1222, SALES_TBL "003" 0122, PRODUCT_MST "002" 1122 with COST_PRICE "005" at 0012.
// suzuki has level 0, yamada 1, power 2; a user with an apostrophe and no level counts as level 0.
TEST_P(TargetUserCheck, EveryTableAndFieldOfTheTitleInMemoryIsChecked) {
  demo.exec("INSERT INTO USERINFO_TBL (UI_USERID, UI_USERNAME, UI_SECURITYGROUP) VALUES ('0009', 'O''Neil', '1')");
  const QList<PermissionCase> cases{
      {"sales condition refused at level 0", titleOf({field("001", "001")}, {condition("003", "002")}, {}),
       "suzuki", true, false, true},
      {"sales condition permitted at level 2", titleOf({field("001", "001")}, {condition("003", "002")}, {}),
       "power", true, true, true},
      {"cost field refused at level 1 though its table is permitted", titleOf({field("002", "005")}, {}, {}),
       "yamada", false, true, true},
      {"cost field permitted at level 2", titleOf({field("002", "005")}, {}, {}), "power", true, true, true},
      {"join target refused at level 0", titleOf({}, {}, {join("001", "001", "003", "003")}), "suzuki", true, true,
       false},
      {"calculated fields and unknown numbers are not tested", titleOf({calculated(), field("099", "001")}, {}, {}),
       "suzuki", true, true, true},
      {"apostrophe user reads customers", titleOf({field("001", "002")}, {}, {join("001", "001", "001", "001")}),
       "O'Neil", true, true, true},
      {"apostrophe user refused sales", titleOf({}, {condition("003", "001")}, {}), "O'Neil", true, false, true},
  };
  for (const PermissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ModSavePtnData::chkSelFields(demo.store, c.ptn, c.user), c.sel);
    EXPECT_EQ(ModSavePtnData::chkCndFields(demo.store, c.ptn, c.user), c.cnd);
    EXPECT_EQ(ModSavePtnData::chkJoinFields(demo.store, c.ptn, c.user), c.join);
    EXPECT_EQ(ModSavePtnData::chkTargetUser(demo.store, c.ptn, c.user), c.sel && c.cnd && c.join);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDialects, TargetUserCheck, testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) {
                           return info.param == Db::Dialect::Oracle ? std::string("Oracle") : std::string("SqlServer");
                         });

}  // namespace ModSavePtnDataTest
