// Titles of the demo database written out as definition CSV files, in both dialects: the readers, the files
// byte for byte, the cells that must keep their line whole, and the run's handling of failing titles.
#include "Dumpwell/DsinCsv.h"
#include "Dumpwell/DsinOutputRun.h"
#include "Dumpwell/DumpwellValues.h"
#include "Dumpwell/ModDsinInf.h"
#include "Platform/Text/Cp932.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString dialectName(Db::Dialect dialect) { return dialect == Db::Dialect::Oracle ? "ora" : "sql"; }

// Parameterised by dialect, so each test runs once against Oracle and once against SQL Server.
// Members initialise in declaration order: boxes exists before the demo database is built from
// GetParam(), and values and the output folder exist before the constructor body runs.
class DefinitionFileTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  // Every reader and run receives values, so it is pointed at the demo store's connection mode,
  // database object and session before any test body calls into ModDsinInf or DsinOutputRun.
  DefinitionFileTest() : demo(GetParam()) {
    values.DBMode = demo.store.DbMode;
    values.DataBase = demo.store.DbObject;
    values.session = demo.session;
    // A title saved with nothing in it: no fields, totals, conditions, joins, breaks or print settings.
    demo.exec("INSERT INTO PTN_TBL (USER_ID, PTN_NO, PTN_NM, UP_DATE, SEQ_NO, VALID_FG) "
              "VALUES ('admin', 9, '空のタイトル', '2024-07-05 09:00:00', 9, '1')");
  }

  // Chooses titles as the screen does: owner, number and the file-safe name.
  void choose(std::initializer_list<std::tuple<QString, qint64, QString>> titles) {
    // Clearing first makes each call replace the choice rather than extend it;
    // TitlesSharingAFileNameAreFound relies on this when it calls choose twice.
    values.DsinSelTbl.clear();
    for (const auto& [owner, number, name] : titles) {
      // The number is stored as a Vb::Currency, as in the screen's selection table. The name goes
      // through FncFileNmCnv, which turns "A/B" into "A／B"; TitlesSharingAFileNameAreFound shows
      // both then give "A／B_admin.CSV".
      values.DsinSelTbl.push_back({owner, Vb::Currency::fromVariant(QVariant(number)), ModDsinInf::FncFileNmCnv(name)});
    }
  }

  QByteArray written(const QString& name) const {
    QFile file(QDir(out.path()).filePath(name));
    // A file that cannot be opened reads as an empty array. Callers therefore check isEmpty or
    // compare against non-empty content to tell an absent file from a written one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString golden(const QString& name) const {
    // Golden files live under DUMPWELL_TEST_DATA/ora or /sql, because the expected bytes differ by
    // dialect.
    return QStringLiteral(DUMPWELL_TEST_DATA) + u'/' + dialectName(GetParam()) + u'/' + name;
  }

  QByteArray goldenBytes(const QString& name) const {
    QFile file(golden(name));
    // A missing golden file also yields an empty array, which never equals a non-empty written
    // file, so the comparison fails instead of passing silently.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  ScriptedMessageService boxes;
  DemoStore demo;
  DumpwellValues values;
  TempDir out;
};

// Runs all five readers on admin's title 1 into values.stores. The counts come from the demo data,
// and the non-empty catalogue fields show the readers filled in names the title rows do not carry
// themselves.
TEST_P(DefinitionFileTest, ReadersLoadARichTitleWithTheCatalogueNames) {
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::PfncGetVSumTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetCndTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetJoinTbl(values, "admin", 1));
  ASSERT_TRUE(ModDsinInf::pFncGetPrnTbl(values, "admin", 1));
  const DsinStores& s = values.stores;
  EXPECT_EQ(s.DsinSelFldCnt(), 9);
  EXPECT_EQ(s.VSumTbl().count(), 8);
  EXPECT_EQ(s.CndTbl().count(), 2);
  EXPECT_EQ(s.DsinJoinCnt(), 3);
  EXPECT_FALSE(s.DsinSelFldTbl(1).strFNmme.isEmpty());
  EXPECT_FALSE(s.DsinSelFldTbl(1).strKType.isEmpty());
  EXPECT_EQ(s.DsinSelFldTbl(8).intFldType, 1);
  EXPECT_FALSE(s.DsinJoinTbl(1).strFFNmme.isEmpty());
  EXPECT_FALSE(s.DsinJoinTbl(1).strTKNmme.isEmpty());
  EXPECT_EQ(s.PrnSet().intOrientation, 2);
  EXPECT_EQ(s.PrnSet().intLineWide, 1);
  EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Reads title 1 and then the empty title 9 through the same values. Every count dropping to 0
// shows that each reader replaces its store on every read rather than appending to it.
TEST_P(DefinitionFileTest, ReadersOfAnEmptyTitleLeaveNothingOfThePreviousTitle) {
  for (qint64 number : {1, 9}) {
    ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::PfncGetVSumTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetCndTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetJoinTbl(values, "admin", number));
    ASSERT_TRUE(ModDsinInf::pFncGetPrnTbl(values, "admin", number));
  }
  const DsinStores& s = values.stores;
  EXPECT_EQ(s.DsinSelFldCnt(), 0);
  EXPECT_EQ(s.VSumTbl().count(), 0);
  EXPECT_EQ(s.CndTbl().count(), 0);
  EXPECT_EQ(s.DsinJoinCnt(), 0);
  // The settings of a new title, not the landscape page of title 1.
  EXPECT_EQ(s.PrnSet().intOrientation, 1);
  // Title position 2 and an empty title name are the defaults that a title without print settings
  // receives.
  EXPECT_EQ(s.PrnSet().intTitlePos, 2);
  EXPECT_EQ(s.PrnSet().strTitleNm, "");
}

TEST_P(DefinitionFileTest, ReadersKeepFieldsMissingFromTheCatalogueAndQuoteTheOwner) {
  // TBL_NO '099' points field 1 at a table that is not in the catalogue. The field is still
  // counted (9), but its table name and key type stay empty.
  demo.exec("UPDATE SEL_FLD_TBL SET TBL_NO = '099' WHERE USER_ID = 'admin' AND PTN_NO = 1 AND SEQ = 1");
  // Moves power's title 1 to the owner o'brien, with the quote doubled in SQL. Reading it with
  // "o'brien" then returns its 5 fields, which shows the reader's statement carries the quote as
  // part of a literal.
  demo.exec("UPDATE PTN_TBL SET USER_ID = 'o''brien' WHERE USER_ID = 'power' AND PTN_NO = 1;"
            "UPDATE SEL_FLD_TBL SET USER_ID = 'o''brien' WHERE USER_ID = 'power' AND PTN_NO = 1");
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 9);
  EXPECT_EQ(values.stores.DsinSelFldTbl(1).strTblNm, "");
  EXPECT_EQ(values.stores.DsinSelFldTbl(1).strKType, "");
  ASSERT_TRUE(ModDsinInf::pFncGetSelFldTbl(values, "o'brien", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 5);
}

TEST_P(DefinitionFileTest, AReaderMeetingANullWhereAValueIsRequiredFailsWithItsBox) {
  demo.exec("UPDATE SEL_FLD_TBL SET SRT_ORD = NULL WHERE USER_ID = 'admin' AND PTN_NO = 1 AND SEQ = 2");
  // A NULL sort order on field 2 makes the whole read fail, and the store is emptied to 0 rather
  // than kept partly filled.
  EXPECT_FALSE(ModDsinInf::pFncGetSelFldTbl(values, "admin", 1));
  EXPECT_EQ(values.stores.DsinSelFldCnt(), 0);
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(boxes.lastMessage().title, "設定情報出力");
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf pFncGetSelFldTbl\r\n"));

  demo.exec("UPDATE VSUM_TBL SET CTSYU = NULL WHERE USER_ID = 'admin' AND PTN_NO = 1 AND VSUM_NO = 1");
  EXPECT_FALSE(ModDsinInf::PfncGetVSumTbl(values, "admin", 1));
  // boxes is not cleared here, so lastMessage is the second box. It follows the same pattern:
  // module name, function name, then CRLF.
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf PfncGetVSumTbl\r\n"));
}

// Writes a rich title and an empty one. Each file must be non-empty, valid CP932, end in CRLF,
// carry no UTF-8 byte order mark, and match its golden file byte for byte.
TEST_P(DefinitionFileTest, GoldenFilesOfARichTitleAndAnEmptyOne) {
  choose({{"admin", 1, "担当者別売上明細"}, {"admin", 9, "空のタイトル"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_TRUE(run.failedTitles().isEmpty());
  EXPECT_TRUE(boxes.messages().isEmpty()) << boxes.texts().join('\n').toStdString();
  // File names are the converted title name, "_", the owner and ".CSV".
  for (const QString& name : {QStringLiteral("担当者別売上明細_admin.CSV"), QStringLiteral("空のタイトル_admin.CSV")}) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = written(name);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(Cp932::isValid(bytes));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes, goldenBytes(name)) << "written: " << QDir(out.path()).filePath(name).toStdString()
                                        << "\ngolden: " << golden(name).toStdString();
  }
}


// Splits a CSV text into lines of cells, quotes and all (RFC 4180), as a spreadsheet program reads it.
QList<QStringList> parseCsv(const QString& text) {
  // Only a CRLF outside quotes closes a line, and the final line is kept only if the text ends in
  // CRLF. The golden test asserts that every written file does end this way.
  QList<QStringList> lines;
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // Inside quotes, a doubled quote adds one quote, so "a,""b""" parses as the cell a,"b. A
      // lone quote ends the quoted part, while commas and CRLF stay in the cell.
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        cell += c;
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      cells << cell;
      cell.clear();
    } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      cells << cell;
      lines << cells;
      cells.clear();
      cell.clear();
      ++i;
    } else {
      // Outside quotes, a CR without LF, or a lone LF, stays in the cell as an ordinary character.
      cell += c;
    }
  }
  return lines;
}

// Puts commas, quotes and an embedded CRLF into print settings, a display name, a total name and a
// condition value. Each text must come back in its own cell, and every line must keep its usual
// cell count.
TEST_P(DefinitionFileTest, TextsWithCommasQuotesAndLineBreaksKeepTheirCells) {
  demo.exec("UPDATE PRN_TBL SET HEAD_R = 'a,b', HEAD_C = 'line1' || char(13) || char(10) || 'line2', "
            "FOOT_L = 'say \"hi\"', FONT_NM = 'Font, Bold', TITLE_NM = 'T \"1\"' "
            "WHERE USER_ID = 'admin' AND PTN_NO = 1;"
            "UPDATE SEL_FLD_TBL SET DSP_NM = '税込,\"金額\"' WHERE USER_ID = 'admin' AND PTN_NO = 1 AND SEQ = 8;"
            "UPDATE VSUM_TBL SET TTL_NM = '計\"' WHERE USER_ID = 'admin' AND PTN_NO = 1 AND VSUM_NO = 1;"
            "UPDATE CND_TBL SET STM_VAL1 = '1,\"2' WHERE USER_ID = 'admin' AND PTN_NO = 1 AND ODR = 1");
  choose({{"o,wner", 1, "A,B"}});
  // The owner is swapped to admin after choosing, so the data and the file name use admin. Only
  // the title name "A,B" keeps its comma, and the file is named "A,B_admin.CSV".
  values.DsinSelTbl[0].strUserID = "admin";
  DsinOutputRun run(values);
  run.setFolder(out.path());
  ASSERT_TRUE(run.FncCSVMakeMain());
  const QList<QStringList> lines = parseCsv(Cp932::decode(written("A,B_admin.CSV")));
  // 35 lines despite the CRLF inside a print cell: a quoted line break does not add a line.
  ASSERT_EQ(lines.size(), 35);
  EXPECT_EQ(lines[1], (QStringList{"", "admin", "A,B"}));
  // The extracted field with its own display name, still 19 cells.
  EXPECT_EQ(lines[11].size(), 19);
  EXPECT_EQ(lines[11][2], "税込,\"金額\"");
  EXPECT_EQ(lines[15][4], "計\"");
  EXPECT_EQ(lines[15].size(), 12);
  // The stored condition value follows the comparison sign in its cell, with its comma and quote
  // intact.
  EXPECT_EQ(lines[25][7], "≧1,\"2");
  EXPECT_EQ(lines[25].size(), 11);
  const QStringList& print = lines[34];
  ASSERT_EQ(print.size(), 33);
  EXPECT_EQ(print[1], "T \"1\"");
  EXPECT_EQ(print[5], "Font, Bold");
  EXPECT_EQ(print[24], "a,b");
  EXPECT_EQ(print[25], "line1\r\nline2");
  EXPECT_EQ(print[29], "say \"hi\"");
}

TEST_P(DefinitionFileTest, FileNamesStayInTheChosenFolder) {
  demo.exec("UPDATE PTN_TBL SET USER_ID = '../up' WHERE USER_ID = 'power' AND PTN_NO = 1;"
            "UPDATE SEL_FLD_TBL SET USER_ID = '../up' WHERE USER_ID = 'power' AND PTN_NO = 1");
  // The slash in the name and in the owner, and the colon, become full-width characters. As a
  // result the only file lies directly in the chosen folder.
  choose({{"../up", 1, "月次/売上:集計"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_TRUE(run.failedTitles().isEmpty());
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"月次／売上：集計_..／up.CSV"});
  // Inside the file, the owner cell keeps its raw "../up", and the name cell holds the converted
  // name.
  EXPECT_TRUE(Cp932::decode(written("月次／売上：集計_..／up.CSV")).startsWith("タイトル,作成ユーザ,帳票名\r\n,../up,\"月次／売上：集計\""));
}

TEST_P(DefinitionFileTest, TitlesSharingAFileNameAreFound) {
  choose({{"admin", 1, "A/B"}, {"admin", 2, "A／B"}, {"power", 1, "A/B"}, {"admin", 3, "x"}, {"admin", 4, "x"}});
  // admin's "A/B" and "A／B" collide, as do admin's two "x" titles; power's "A/B" differs by owner.
  // Each shared name is listed once.
  EXPECT_EQ(DsinOutputRun::sharedFileNames(values.DsinSelTbl), (QStringList{"A／B_admin.CSV", "x_admin.CSV"}));
  choose({{"admin", 1, "A/B"}, {"power", 1, "A/B"}});
  EXPECT_TRUE(DsinOutputRun::sharedFileNames(values.DsinSelTbl).isEmpty());
}

TEST_P(DefinitionFileTest, AFailingTitleGetsNoFileAndTheRunGoesOn) {
  // A NULL condition statement makes pFncGetCndTbl fail for admin's title 2 only.
  demo.exec("UPDATE CND_TBL SET STM = NULL WHERE USER_ID = 'admin' AND PTN_NO = 2");
  // An earlier file of the failing title stays as it was.
  const QString earlier = QDir(out.path()).filePath("商品別売上（未販売含む）_admin.CSV");
  QFile file(earlier);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("earlier");
  file.close();
  choose({{"admin", 2, "商品別売上（未販売含む）"}, {"admin", 9, "空のタイトル"}, {"nobody", 1, "無い"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  // The run still returns true and goes on to the other titles. failedTitles holds "owner name"
  // for each title that was left out.
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_EQ(run.failedTitles(), QStringList{"admin 商品別売上（未販売含む）"});
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("ModDsinInf pFncGetCndTbl\r\n"));
  // Still "earlier": nothing was written to the failing title's file, not even a truncation.
  EXPECT_EQ(written("商品別売上（未販売含む）_admin.CSV"), "earlier");
  EXPECT_EQ(written("空のタイトル_admin.CSV"), goldenBytes("空のタイトル_admin.CSV"));
  // A title that is no longer stored is written as an empty one.
  EXPECT_FALSE(written("無い_nobody.CSV").isEmpty());
}

TEST_P(DefinitionFileTest, AFileThatCannotBeWrittenIsReportedAndLeftOut) {
  choose({{"admin", 1, "担当者別売上明細"}, {"admin", 9, "空のタイトル"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  {
    // The limit lasts only for this block. The rich title's file exceeds it while the empty
    // title's fits, and no partial file of the rich title remains afterwards.
    const FileSizeLimit full(2000);
    ASSERT_TRUE(run.FncCSVMakeMain());
  }
  EXPECT_EQ(run.failedTitles(), QStringList{"admin 担当者別売上明細"});
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_EQ(boxes.lastMessage().icon, Ui::Icon::Critical);
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"空のタイトル_admin.CSV"});

  boxes.clear();
  // A folder that does not exist makes both titles fail, with one box each; the last box's text
  // contains 76.
  run.setFolder(QDir(out.path()).filePath("gone"));
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_EQ(run.failedTitles().size(), 2);
  ASSERT_EQ(boxes.messages().size(), 2);
  EXPECT_TRUE(boxes.lastMessage().text.contains("76")) << boxes.lastMessage().text.toStdString();
}

TEST_P(DefinitionFileTest, AFileAnotherProgramHoldsIsReportedNamingItAndWhy) {
  // Two ways another program can hold the target file. Both must give the same box, naming the
  // path and the reason, and leave the file's content untouched.
  const struct {
    const char* name;
    QByteArray content;
    HeldDatabase::Through through;
    QString why;
  } cases[] = {
      // An empty file that SQLite reads holds nothing that tells a database, as any reader may lock what SQLite
      // locks: it is refused as any file another program holds.
      {"an empty file SQLite reads", QByteArray(), HeldDatabase::Through::SqliteReading,
       QStringLiteral(" は、他のプログラムが使用中です。")},
      {"a CSV file an office program locked", "earlier", HeldDatabase::Through::WholeFileLock,
       QStringLiteral(" は、他のプログラムが使用中です。")},
  };
  choose({{"admin", 9, "空のタイトル"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    const QString target = QDir(out.path()).filePath("空のタイトル_admin.CSV");
    // Each case rewrites the file and uses a fresh run, so the cases do not depend on each other.
    out.write("空のタイトル_admin.CSV", c.content);
    const HeldDatabase program(target, c.through);
    ASSERT_TRUE(program.held());
    DsinOutputRun run(values);
    run.setFolder(out.path());
    ASSERT_TRUE(run.FncCSVMakeMain());
    EXPECT_EQ(run.failedTitles(), QStringList{"admin 空のタイトル"});
    ASSERT_EQ(boxes.messages().size(), 1);
    EXPECT_EQ(boxes.lastMessage().text,
              QStringLiteral("実行時エラー：70\r\n\r\n書き込みできません。 (") + target + c.why + u')');
    EXPECT_EQ(written("空のタイトル_admin.CSV"), c.content);
  }
}

TEST_P(DefinitionFileTest, ANameTooLongForAFileIsReportedWhereTheFileIsOpened) {
  const EventLogCapture events;
  // Both entries read the empty title 9; only the 100-character name differs. This isolates the
  // failure to opening the file.
  choose({{"admin", 9, QString(100, u'売')}, {"admin", 9, "空のタイトル"}});
  DsinOutputRun run(values);
  run.setFolder(out.path());
  ASSERT_TRUE(run.FncCSVMakeMain());
  EXPECT_EQ(run.failedTitles(), QStringList{"admin " + QString(100, u'売')});
  ASSERT_EQ(boxes.messages().size(), 1);
  EXPECT_TRUE(boxes.lastMessage().text.startsWith("実行時エラー：75")) << boxes.lastMessage().text.toStdString();
  const QString logged = events.texts().join(u'\n');
  // The error is logged under FncFileOpen and not again under FncCSVMakeMain, so it is reported
  // once, where the file is opened.
  EXPECT_TRUE(logged.contains("frmTitleIt FncFileOpen (75")) << logged.toStdString();
  EXPECT_FALSE(logged.contains("FncCSVMakeMain")) << logged.toStdString();
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"空のタイトル_admin.CSV"});
}

// The second lambda names each instance "ora" or "sql" through dialectName.
INSTANTIATE_TEST_SUITE_P(Dialects, DefinitionFileTest, ::testing::Values(Db::Dialect::Oracle, Db::Dialect::SqlServer),
                         [](const auto& info) { return dialectName(info.param).toStdString(); });

}  // namespace
