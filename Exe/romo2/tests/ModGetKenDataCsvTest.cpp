#include "Platform/Text/Cp932.h"
#include "romo2/tests/KenDataFixture.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TitleRecords.h"
#include "TestSupport/ScriptedMessageService.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ModGetKenDataCsvTest {

using TitleRecords::total;
using ModGetKenData::OutDetailsOnly;
using ModGetKenData::OutTotalsOnly;

class CsvRun : public KenDataFixture {
 protected:
  // Items: 1 K1, 2 V1; rows sorted by ID.
  void keyAndValue(const QStringList& rows) {
    makeRows(rows);
    values.Ptn.SelFldTbl.append(item(1, u"02"_s));
    values.Ptn.SelFldTbl.append(item(2, u"04"_s));
    addSortKey();
  }
  // Items: 1 K1, 2 K2, 3 V1.
  void twoKeysAndValue(const QStringList& rows) {
    makeRows(rows);
    values.Ptn.SelFldTbl.append(item(1, u"02"_s));
    values.Ptn.SelFldTbl.append(item(2, u"03"_s));
    values.Ptn.SelFldTbl.append(item(3, u"04"_s));
    addSortKey();
  }
  void showTotal(int itemIndex, int level, qint16 vsumNo) { values.Ptn.SelFldTbl(itemIndex).intVsumNo(level) = vsumNo; }
};

const QStringList kAaBbb = {u"(1,'A','x',1,0)"_s, u"(2,'A','x',2,0)"_s, u"(3,'B','x',3,0)"_s, u"(4,'B','x',4,0)"_s,
                            u"(5,'B','x',5,0)"_s};

TEST_F(CsvRun, CountTotalAfterEachGroupInCodePage932WithCrLf) {
  keyAndValue(kAaBbb);
  values.Ptn.VSumTbl.append(total(1, 1, 1, SumKindCount, u"小計"_s, 1));
  showTotal(2, 1, 1);
  values.Ptn.SelFldTbl(2).strDspNm = QStringLiteral("金額, 税\"込\"");
  ASSERT_TRUE(runCsv(true));
  // 小計 is 0x8FAC 0x8C76 in code page 932; the caption with a comma and quotes is one quoted field.
  EXPECT_EQ(dir.read(u"out.csv"_s),
            QByteArray("\x83\x4c\x81\x5b\x31,\"\x8b\xe0\x8a\x7a, \x90\xc5\"\"\x8d\x9e\"\"\"\r\n"
                       "A,1\r\nA,2\r\n\x8f\xac\x8c\x76,2\r\nB,3\r\nB,4\r\nB,5\r\n"
                       "\x8f\xac\x8c\x76,3\r\n"));
  ASSERT_TRUE(runCsv(false));
  EXPECT_EQ(csvLines(), QStringList({"A,1", "A,2", "小計,2", "B,3", "B,4", "B,5", "小計,3"}));
}

TEST_F(CsvRun, AnOuterKeyChangeWritesBothLevelsAnInnerOneOnlyItsOwn) {
  twoKeysAndValue({u"(1,'A','x',1,0)"_s, u"(2,'A','x',2,0)"_s, u"(3,'A','y',3,0)"_s, u"(4,'B','y',4,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 2, 1, u"小計"_s, 2));
  values.Ptn.VSumTbl.append(total(2, 2, 1, 1, u"計"_s, 1));
  showTotal(3, 1, 1);
  showTotal(3, 2, 2);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(),
            QStringList({"A,x,1", "A,x,2", ",小計,3", "A,y,3", ",小計,3", "計,,6", "B,y,4", ",小計,4", "計,,4"}));
}

// Levels need not nest: here level 2 (both keys) breaks where level 1 (the first key) does not, and each level's
// sum still covers exactly the rows since its own last break.
TEST_F(CsvRun, ALevelThatBreaksAloneSumsOnlyItsOwnRows) {
  twoKeysAndValue({u"(1,'A','x',1,0)"_s, u"(2,'A','y',2,0)"_s, u"(3,'B','y',3,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 1, 1, u"小計"_s, 1));
  values.Ptn.VSumTbl.append(total(2, 2, 2, 1, u"計"_s, 2));
  showTotal(3, 1, 1);
  showTotal(3, 2, 2);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,x,1", ",計,1", "A,y,2", "小計,,3", ",計,2", "B,y,3", "小計,,3", ",計,3"}));
}

TEST_F(CsvRun, EndOfDataLevelSumsAndAveragesAllRows) {
  keyAndValue({u"(1,'A','x',1,1)"_s, u"(2,'A','x',2,2)"_s, u"(3,'B','x',3,3)"_s, u"(4,'B','x',4,4)"_s,
               u"(5,'B','x',5,5)"_s});
  values.Ptn.SelFldTbl.append(item(3, u"05"_s));
  values.Ptn.VSumTbl.append(total(1, 1, 0, 1, u"総計"_s, 1));
  values.Ptn.VSumTbl.append(total(2, 1, 0, SumKindAverage));
  showTotal(2, 1, 1);
  showTotal(4, 1, 2);
  ASSERT_TRUE(runCsv());
  const QStringList lines = csvLines();
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines.last(), "総計,15,3");
}

TEST_F(CsvRun, ANullSpoilsItsGroupAndTheGrandSumOnlyUnderSumMode1) {
  const QStringList rows = {u"(1,'A','x',1,0)"_s, u"(2,'A','x',NULL,0)"_s, u"(3,'B','x',2,0)"_s,
                            u"(4,'B','x',3,0)"_s};
  keyAndValue(rows);
  values.Ptn.VSumTbl.append(total(1, 1, 1, 1, u"小計"_s, 1));
  values.Ptn.VSumTbl.append(total(2, 2, 0, 1, u"総計"_s, 1));
  showTotal(2, 1, 1);
  showTotal(2, 2, 2);
  values.IniSumMode = 1;
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,1", "A,", "小計,", "B,2", "B,3", "小計,5", "総計,"}));
  values.IniSumMode = 0;
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,1", "A,", "小計,1", "B,2", "B,3", "小計,5", "総計,6"}));
}

TEST_F(CsvRun, ValuesEnterTheSumRoundedWhileDetailsStayAsRead) {
  keyAndValue({u"(1,'A','x',2.38,0)"_s, u"(2,'A','x',-2.38,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 0, 1, u"計"_s, 1));
  showTotal(2, 1, 1);
  values.Ptn.SelFldTbl(2).intTrcFlg = ModGetKenData::TrcTruncate;
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,2.38", "A,-2.38", "計,-0.1"}));
}

// Integers at both ends of 64 bits, and doubles as CStr writes them with fifteen digits; the sum is exact.
TEST_F(CsvRun, LinesWriteIntegersAndDoublesAsCStrWritesThem) {
  makeRows({u"(-9223372036854775808,'A','x',-0.5,0)"_s, u"(-1,'A','x',0.30000000000000004,0)"_s,
            u"(0,'A','x',1e-05,0)"_s, u"(7,'A','x',123456789012345.67,0)"_s,
            u"(9223372036854775807,'A','x',NULL,0)"_s});
  values.Ptn.SelFldTbl.append(item(1, u"01"_s));
  values.Ptn.SelFldTbl.append(item(2, u"04"_s));
  addSortKey();
  values.Ptn.VSumTbl.append(total(1, 1, 0, 1));
  showTotal(1, 1, 1);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"-9223372036854775808,-0.5", "-1,0.3", "0,1E-05", "7,123456789012346",
                                     "9223372036854775807,", "5,"}));
}

TEST_F(CsvRun, BlankLineAfterEachTotalOfItsLevelButNotAfterTheLastLine) {
  keyAndValue({u"(1,'A','x',1,0)"_s, u"(2,'B','x',2,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 1, 1, u"小計"_s, 1));
  showTotal(2, 1, 1);
  values.Ptn.BrkSpcLine(1) = 1;
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,1", "小計,1", ",", "B,2", "小計,2"}));

  values.Ptn.VSumTbl.append(total(2, 2, 0, 1, u"総計"_s, 1));
  showTotal(2, 2, 2);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,1", "小計,1", ",", "B,2", "小計,2", ",", "総計,3"}));
}

TEST_F(CsvRun, TotalsOnlyCarryTheGroupKeysDetailsOnlyNoTotals) {
  twoKeysAndValue({u"(1,'A','x',1,0)"_s, u"(2,'A','x',2,0)"_s, u"(3,'A','y',3,0)"_s, u"(4,'B','y',4,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 2, 1, u"小計"_s, 2));
  values.Ptn.VSumTbl.append(total(2, 2, 0, 1, u"総計"_s, 1));
  showTotal(3, 1, 1);
  showTotal(3, 2, 2);
  values.Ptn.PrnSet.intOutKb = OutTotalsOnly;
  ASSERT_TRUE(runCsv(true));
  EXPECT_EQ(csvLines(), QStringList({"キー1,キー2,値1", "A,x,3", "A,y,3", "B,y,4", "総計,,10"}));
  values.Ptn.PrnSet.intOutKb = OutDetailsOnly;
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines(), QStringList({"A,x,1", "A,x,2", "A,y,3", "B,y,4"}));
}

TEST_F(CsvRun, CalculatedTotalUsesTheLineTextsAndAnEmptyOperandLeavesItEmpty) {
  keyAndValue({u"(1,'A','x',1,0)"_s, u"(2,'A','x',2,0)"_s, u"(3,'A','x',3,0)"_s, u"(4,'A','x',4,0)"_s});
  values.Ptn.SelFldTbl.append(item(3, u"05"_s));
  values.Ptn.SelFldTbl(4).intDspFlg = 1;
  values.Ptn.SelFldTbl.append(calcItem(5, u"V2"_s, u"0000902"_s));
  values.Ptn.VSumTbl.append(total(1, 1, 1, 1, u"計"_s, 1));
  values.Ptn.VSumTbl.append(total(2, 1, 1, SumKindCount));
  values.Ptn.VSumTbl.append(total(3, 1, 1, SumKindCalc));
  values.Ptn.VSumTbl(3).strCalStr = QStringLiteral("V2/V3");
  showTotal(2, 1, 1);
  showTotal(4, 1, 2);
  showTotal(5, 1, 3);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines().last(), "計,10,4,2.5");
  EXPECT_FALSE(logText().contains(u"preCrtCalExp"_s));

  showTotal(4, 1, 0);
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(csvLines().last(), "計,10,,");
  EXPECT_TRUE(logText().contains(u"ＤＢ「ロモ」2！:ModGetKenData preCrtCalExp"_s));
}

TEST_F(CsvRun, AnExistingFileIsReplacedNotAppendedTo) {
  keyAndValue({u"(1,'A','x',1,0)"_s});
  dir.write(u"out.csv"_s, QByteArray("old line\r\n"));
  ASSERT_TRUE(runCsv());
  EXPECT_EQ(dir.read(u"out.csv"_s), QByteArray("A,1\r\n"));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(csvPath.toLocal8Bit().constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << "the result is not left with the temporary file's private mode";
}

TEST_F(CsvRun, CountOfTheTitleAndAFailingCount) {
  keyAndValue(kAaBbb);
  qint32 count = -1;
  ASSERT_TRUE(ModGetKenData::getKensu(values, count));
  EXPECT_EQ(count, 5);
  values.Ptn.SelFldTbl(1).strTblNm = QStringLiteral("ROMO.NO_SUCH_TBL");
  EXPECT_FALSE(ModGetKenData::getKensu(values, count));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(logText().contains(u"ＤＢ「ロモ」2！:ModGetKenData getKensu"_s));
  EXPECT_TRUE(logText().contains(u"SQL String:SELECT COUNT(*)"_s));
}

TEST_F(CsvRun, AnEmptyResultIsAZeroByteFileWithoutCaption) {
  keyAndValue({});
  ASSERT_TRUE(runCsv(true));
  EXPECT_TRUE(QFile::exists(csvPath));
  EXPECT_EQ(QFileInfo(csvPath).size(), 0);
  EXPECT_TRUE(logText().contains(u"ﾒｯｾｰｼﾞ  ＤＢ「ロモ」2！:検索データはありません。"_s));

  ScriptedMessageService messages;
  values.RunMode = RunInteractive;
  ASSERT_TRUE(runCsv(true));
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_EQ(messages.lastMessage().text, "検索データはありません。");
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
}

// The CSV dialog's run says in a box as well as in the log what became "?": the log may be off.
TEST_F(CsvRun, ACharacterTheCodePageLacksIsNamedInTheBoxAndTheLogOfAnInteractiveRun) {
  keyAndValue({u"(1,'A','x',1,0)"_s, u"(2,'B\U0001F600','x',2,0)"_s, u"(3,'C\U0001F600','x',3,0)"_s});
  ScriptedMessageService messages;
  values.RunMode = RunInteractive;
  ASSERT_TRUE(runCsv(true));
  EXPECT_EQ(dir.read(u"out.csv"_s).mid(dir.read(u"out.csv"_s).indexOf("\r\n") + 2), "A,1\r\nB?,2\r\nC?,3\r\n");
  const QString note = u"CSVファイル "_s + csvPath +
                       u" に コードページ932にない文字 2 文字を「?」で出力しました。最初は 3 行目 1 列目の U+1F600 です。"_s;
  EXPECT_EQ(messages.texts(), QStringList{note});
  // The file was written: the note informs, it reports no failure.
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Information);
  EXPECT_TRUE(logText().contains(u"ﾒｯｾｰｼﾞ  ＤＢ「ロモ」2！:"_s + note)) << logText().toStdString();
}

// Whatever fails, the folder holds no file that could pass for a result: neither the target nor a leftover
// temporary file.
class CsvFailure : public CsvRun {
 protected:
  void expectNoFileAnd(const QString& logEntry) {
    EXPECT_FALSE(QFile::exists(csvPath));
    const QStringList left = QDir(dir.path()).entryList({u"*out.csv*"_s}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    EXPECT_TRUE(logText().contains(logEntry)) << logText().toStdString();
  }
};

TEST_F(CsvFailure, AFolderThatDoesNotExist) {
  keyAndValue({u"(1,'A','x',1,0)"_s});
  csvPath = dir.file(u"missing/out.csv"_s);
  EXPECT_FALSE(runCsv());
  expectNoFileAnd(u"ＤＢ「ロモ」2！:ModGetKenData preCrtCsv"_s);
  EXPECT_TRUE(logText().contains(u"パスが見つかりません。"_s));
}

TEST_F(CsvFailure, ADatabaseThatRefusesTheStatement) {
  keyAndValue({u"(1,'A','x',1,0)"_s});
  values.Ptn.SelFldTbl(1).strTblNm = QStringLiteral("ROMO.NO_SUCH_TBL");
  ScriptedMessageService messages;
  EXPECT_FALSE(runCsv());
  expectNoFileAnd(u"ＤＢ「ロモ」2！:ModGetKenData getMeisai"_s);
  // The result of an earlier run stays as it was.
  dir.write(u"out.csv"_s, QByteArray("result of an earlier run\r\n"));
  EXPECT_FALSE(runCsv());
  EXPECT_EQ(dir.read(u"out.csv"_s), QByteArray("result of an earlier run\r\n"));
  EXPECT_TRUE(logText().contains(u"SQL String:SELECT "_s));
  EXPECT_TRUE(messages.messages().isEmpty());

  values.RunMode = RunInteractive;
  EXPECT_FALSE(runCsv());
  ASSERT_EQ(messages.messages().size(), 1);
  EXPECT_TRUE(messages.lastMessage().text.startsWith(u"ModGetKenData getMeisai\r\n"_s));
}

TEST_F(CsvFailure, ARowLoopThatFailsAfterWritingLines) {
  // The second number text overflows the running sum after the first line was written.
  twoKeysAndValue(
      {u"(1,'A','79228162514264337593543950335',1,0)"_s, u"(2,'A','79228162514264337593543950335',2,0)"_s});
  values.Ptn.VSumTbl.append(total(1, 1, 0, 1));
  showTotal(2, 1, 1);
  EXPECT_FALSE(runCsv());
  expectNoFileAnd(u"ＤＢ「ロモ」2！:ModGetKenData preCrtData"_s);
}

TEST_F(CsvFailure, ADigitSpecificationThatIsNoNumber) {
  keyAndValue({u"(1,'A','x',1,0)"_s});
  values.Ptn.SelFldTbl.append(calcItem(3, u"V2"_s, QString()));
  EXPECT_FALSE(runCsv());
  expectNoFileAnd(u"ＤＢ「ロモ」2！:ModGetKenData putCsvFile"_s);
}

TEST_F(CsvFailure, AFullDiskKeepsTheSystemsReason) {
  QStringList rows;
  for (int i = 1; i <= 2000; ++i) rows << u"(%1,'あいうえおかきくけこ','1',%1,0)"_s.arg(i);
  keyAndValue(rows);
  {
    // The limit leaves room for the log's records, not for the result.
    const FileSizeLimit full(16 * 1024);
    EXPECT_FALSE(runCsv());
  }
  expectNoFileAnd(u"ＤＢ「ロモ」2！:ModGetKenData"_s);
  EXPECT_TRUE(logText().contains(csvPath + u" は、ファイルの大きさの上限を超えるため書き込めません。"_s)) << logText().toStdString();
  EXPECT_FALSE(logText().contains(u"Unknown error"_s));
}

}  // namespace ModGetKenDataCsvTest
