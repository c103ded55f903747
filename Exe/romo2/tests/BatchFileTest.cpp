// The batch information file in process: the writer and the reader round trip, the protected password, the
// condition values, and the files the reader refuses.
#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniFile.h"
#include "romo2/batch/ModBatch.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/LinuxText.h"
#include "TestSupport/ProgramFolder.h"
#include "Platform/Protect/Protect.h"
#include "TestSupport/TitleRecords.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

// Owner, group and other bits, without Qt's bits for the current user.
constexpr int kModeBits = 0x7077;

CndRec condition(CndOperator op, const QString& value1, const QString& value2 = QString()) {
  return TitleRecords::fieldCondition(QString(), QString(), op, value1, value2);
}

class BatchFileTest : public ::testing::Test {
 protected:
  BatchFileTest() {
    values.LogPrefix = QStringLiteral("romo2:");
    values.IniLogFile = folder.dir.file(QStringLiteral("romo2.log"));
    values.IniDbFile = folder.dir.file(QStringLiteral("DBCon.ini"));
    values.ConnectionName = QStringLiteral("DEMO_ORA");
    values.LogonUser = QStringLiteral("power");
    values.LogonPassword = QStringLiteral("power123");
    values.Bat.BatUser = QStringLiteral("power");
    values.Bat.BatchOutput = QStringLiteral("CT");
  }

  QString path() const { return folder.dir.file(QStringLiteral("bat.ini")); }
  QString read(const QString& key) const {
    return Ini::getText(path(), QStringLiteral("Batch Information"), key, QString(), 512);
  }

  ProgramFolder folder;
  ProgramValues values;
};

TEST_F(BatchFileTest, WrittenFileIsPrivateWithAProtectedPasswordAndReadsBack) {
  values.Ptn.CndTbl.append(condition(StmLike, QStringLiteral("Tom's%")));
  values.Ptn.CndTbl.append(condition(StmRange, QStringLiteral("20240401"), QString()));
  values.Ptn.CndTbl.append(condition(StmEqual, QString(), QStringLiteral("unused")));
  ASSERT_TRUE(ModBatch::getCndValues(values));
  ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), QStringLiteral("/tmp/x.csv"), QStringLiteral("顧客'一覧")));

  EXPECT_EQ(QFileInfo(path()).permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = Cp932::decode(file.readAll());
  EXPECT_FALSE(text.contains(QStringLiteral("power123")));
  QStringList keys;
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) keys << line.section(u'=', 0, 0);
  EXPECT_EQ(keys, QStringList({"[Batch Information]", "DbName", "UserID", "Password", "PatternName", "Output",
                               "CsvName", "1J_1", "2J_1", "2J_2", "3J_1"}));
  EXPECT_TRUE(Protect::isProtected(read(QStringLiteral("Password"))));
  EXPECT_EQ(read(QStringLiteral("1J_1")), QStringLiteral("Tom''s%"));
  EXPECT_EQ(read(QStringLiteral("2J_2")), QString());
  EXPECT_EQ(read(QStringLiteral("3J_1")), QString());

  // Read back into a fresh run: the apostrophe reaches the condition once, as it was typed.
  ProgramValues run;
  run.IniDbFile = values.IniDbFile;
  ASSERT_TRUE(ModBatch::ExecParameterGet(run, path()));
  EXPECT_EQ(run.LogonUser, QStringLiteral("power"));
  EXPECT_EQ(run.LogonPassword, QStringLiteral("power123"));
  EXPECT_EQ(run.Ptn.PtnHdr.strPtnNm, QStringLiteral("顧客'一覧"));
  EXPECT_EQ(run.Bat.BatRunCsvName, QStringLiteral("/tmp/x.csv"));
  EXPECT_EQ(run.RunMode, RunBatchCsv);
  EXPECT_EQ(run.IniLog, QStringLiteral("ON"));
  EXPECT_EQ(run.dialect(), Db::Dialect::Oracle);
  EXPECT_EQ(run.DbUserId, QStringLiteral("romo"));
  run.Ptn.CndTbl.append(condition(StmLike, QStringLiteral("stored")));
  run.Ptn.CndTbl.append(condition(StmRange, QStringLiteral("a"), QStringLiteral("b")));
  run.Ptn.CndTbl.append(condition(StmEqual, QStringLiteral("kept")));
  ASSERT_TRUE(ModBatch::chgCnd(run, path()));
  EXPECT_EQ(run.Ptn.CndTbl(1).strStmVal1, QStringLiteral("Tom's%"));
  EXPECT_EQ(run.Ptn.CndTbl(2).strStmVal1, QStringLiteral("20240401"));
  EXPECT_EQ(run.Ptn.CndTbl(2).strStmVal2, QStringLiteral("b"));
  EXPECT_EQ(run.Ptn.CndTbl(3).strStmVal1, QStringLiteral("kept"));
}

TEST_F(BatchFileTest, FileForAnotherUserHoldsTheConfirmedUserAndNoCsvNameForPreview) {
  values.Bat.BatUser = QStringLiteral("yamada");
  values.Bat.BatKeptUser = QStringLiteral("yamada");
  values.Bat.BatKeptPassword = QStringLiteral("yamada01");
  values.Bat.BatchOutput = QStringLiteral("P");
  ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), QStringLiteral("/tmp/x.csv"), QStringLiteral("t")));
  EXPECT_EQ(read(QStringLiteral("UserID")), QStringLiteral("yamada"));
  bool ok = false;
  EXPECT_EQ(Protect::unprotect(read(QStringLiteral("Password")), &ok), QStringLiteral("yamada01"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(read(QStringLiteral("CsvName")), QString());
}

TEST_F(BatchFileTest, ExistingFileIsReplacedNotMerged) {
  folder.dir.write(QStringLiteral("bat.ini"), "[Batch Information]\r\n9J_1='x'\r\n");
  QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), QString(), QStringLiteral("t")));
  EXPECT_EQ(read(QStringLiteral("9J_1")), QString());
  // It holds a password: the file is the user's alone, though its user had let others read it.
  EXPECT_EQ(QFileInfo(path()).permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// New, the file is private whatever the umask and wherever it stands; replaced, it keeps its group and is no
// wider than private. Links are taken as an ordinary open takes them.
TEST_F(BatchFileTest, TheFileIsPrivateOrKeepsTheModeOfTheFileItReplaces) {
  const auto write = [this](const QString& file) {
    if (!ModBatch::writeBatchFile(values, file, QString(), QStringLiteral("t"))) {
      throw std::runtime_error("a value was refused");
    }
  };
  EXPECT_TRUE(writesTheRightModes(folder.dir.path(), QStringLiteral("bat.ini"), Os::NewFileMode::Private,
                                  "[Batch Information]\r\n", write));
  EXPECT_TRUE(
      writesThroughLinksAsAnOpenWould(folder.dir.path(), QStringLiteral("bat.ini"), "[Batch Information]\r\n", write));
}

TEST_F(BatchFileTest, HandWrittenConditionValuesAreTakenAsTheyStand) {
  folder.dir.write(QStringLiteral("bat.ini"),
                   "[Batch Information]\r\n1J_1=O''Brien\r\n2J_1=\"a''b\"\r\n3J_1='a''b'\r\n");
  EXPECT_EQ(ModBatch::readCndValue(path(), QStringLiteral("1J_1")), QStringLiteral("O''Brien"));
  EXPECT_EQ(ModBatch::readCndValue(path(), QStringLiteral("2J_1")), QStringLiteral("a''b"));
  EXPECT_EQ(ModBatch::readCndValue(path(), QStringLiteral("3J_1")), QStringLiteral("a'b"));
}

// A name the run would read back as other characters (a Linux form as the code page's own character, one the
// code page lacks as "?") is refused by name, and the file at the path stays as it was: the run would look for
// another title or write another file. A condition value is compared by the database, which finds either form of a
// character the code page holds in one: a Linux form is written as the code page's and reads back as that; only
// one the code page lacks is refused, since the run would search for another value.
class BatchFileLinuxTextTest : public BatchFileTest, public ::testing::WithParamInterface<LinuxText::Case> {};

TEST_P(BatchFileLinuxTextTest, ANameThatWouldNotReadBackIsRefusedAndAConditionValueOnlyForALostCharacter) {
  const LinuxText::Case& c = GetParam();
  const QString text = QStringLiteral("r") + c.string();
  const QString csvPath = QStringLiteral("/tmp/") + text + QStringLiteral(".csv");
  const struct {
    const char* name;
    QString ptnName;
    QString csvPath;
    QString condition;
    QString named;
  } places[] = {
      {"PatternName", text, QStringLiteral("/tmp/x.csv"), QStringLiteral("a"), text},
      {"CsvName", QStringLiteral("t"), csvPath, QStringLiteral("a"), csvPath},
      {"ConditionValue", QStringLiteral("t"), QStringLiteral("/tmp/x.csv"), text, u'\'' + text + u'\''},
  };
  const QByteArray earlier = "[Batch Information]\r\nDbName=earlier\r\n";
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    folder.dir.write(QStringLiteral("bat.ini"), earlier);
    values.Ptn.CndTbl.clear();
    values.Ptn.CndTbl.append(condition(StmEqual, place.condition));
    ASSERT_TRUE(ModBatch::getCndValues(values));
    if (place.condition == text && c.lost == 0) {
      EXPECT_EQ(ModBatch::valueRefusal(values, place.csvPath, place.ptnName), QString());
      ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), place.csvPath, place.ptnName));
      EXPECT_TRUE(folder.dir.read(QStringLiteral("bat.ini")).contains("\r\n1J_1='r" + c.bytes + "'\r\n"));
      EXPECT_EQ(ModBatch::readCndValue(path(), QStringLiteral("1J_1")), Cp932::codePageForms(text));
      continue;
    }
    EXPECT_EQ(ModBatch::valueRefusal(values, place.csvPath, place.ptnName),
              Ini::textRefusal(place.named, QStringLiteral("バッチ情報ファイル")));
    EXPECT_FALSE(ModBatch::writeBatchFile(values, path(), place.csvPath, place.ptnName));
    EXPECT_EQ(folder.dir.read(QStringLiteral("bat.ini")), earlier);
  }
  values.Ptn.CndTbl.clear();
  ASSERT_TRUE(ModBatch::getCndValues(values));
  EXPECT_EQ(ModBatch::valueRefusal(values, QStringLiteral("/tmp/x.csv"), QStringLiteral("～－∥―￠￡￢")), QString());
}

INSTANTIATE_TEST_SUITE_P(Texts, BatchFileLinuxTextTest, ::testing::ValuesIn(LinuxText::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A condition value that no line of the file can carry (a NUL, a CR or an LF) is refused by name in either dialect,
// value 1 or 2, and the file at the path stays as it was: the run would search for another value. A plain value
// reads back as it was.
TEST_F(BatchFileTest, AConditionValueALineCannotCarryIsRefusedByNameAndTheFileKept) {
  const struct {
    const char* name;
    QString value;
    QString character;  // the character named in the refusal; none when the value reads back
    QString codePoint;
  } cases[] = {
      {"Plain", QStringLiteral("O'Brien 10%"), QString(), QString()},
      {"Nul", QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"), QString(QChar(u'\0')), QStringLiteral("U+0000")},
      {"CrLf", QStringLiteral("A\r\nB"), QStringLiteral("\r"), QStringLiteral("U+000D")},
      {"Lf", QStringLiteral("A\nB"), QStringLiteral("\n"), QStringLiteral("U+000A")},
  };
  const QByteArray earlier = "[Batch Information]\r\nDbName=earlier\r\n";
  for (const Db::Dialect dialect : {Db::Dialect::Oracle, Db::Dialect::SqlServer}) {
    values.DbMode = static_cast<qint16>(dialect);
    for (const int part : {1, 2}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " value " << part << " DbMode " << values.DbMode);
        folder.dir.write(QStringLiteral("bat.ini"), earlier);
        values.Ptn.CndTbl.clear();
        values.Ptn.CndTbl.append(part == 1 ? condition(StmRange, c.value, QStringLiteral("b"))
                                           : condition(StmRange, QStringLiteral("a"), c.value));
        ASSERT_TRUE(ModBatch::getCndValues(values));
        const QString refusal = ModBatch::valueRefusal(values, QString(), QStringLiteral("t"));
        if (c.character.isEmpty()) {
          EXPECT_EQ(refusal, QString());
          ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), QString(), QStringLiteral("t")));
          ProgramValues run;
          run.Ptn.CndTbl.append(condition(StmRange, QStringLiteral("x"), QStringLiteral("y")));
          ASSERT_TRUE(ModBatch::chgCnd(run, path()));
          EXPECT_EQ(part == 1 ? run.Ptn.CndTbl(1).strStmVal1 : run.Ptn.CndTbl(1).strStmVal2, c.value);
          continue;
        }
        EXPECT_EQ(refusal, QStringLiteral("「'") + c.value + QStringLiteral("'」にはバッチ情報ファイルに書き込めない文字「") +
                               c.character + QStringLiteral("」(") + c.codePoint + QStringLiteral(") が含まれています。"));
        EXPECT_FALSE(ModBatch::writeBatchFile(values, path(), QString(), QStringLiteral("t")));
        EXPECT_EQ(folder.dir.read(QStringLiteral("bat.ini")), earlier);
      }
    }
  }
}

// The run's reader trims blanks, takes one enclosing pair of quotes off and gives at most 255 bytes of a value:
// a title, CSV path or condition value it would change at an end is written so that the run reads it back as
// given, and one longer than it gives is refused by name, the file at the path as it was.
TEST_F(BatchFileTest, ValuesWithBlanksOrQuotesAtTheirEndsReadBackAndLongOnesAreRefused) {
  const QString csv304 = u"/tmp/x"_s + u"売"_s.repeated(147) + u".csv"_s;
  const QString condition255 = u"漢"_s.repeated(126) + u"a'b"_s;  // 255 bytes, 256 with the apostrophe doubled
  const QString condition254 = u"漢"_s.repeated(126) + u"'b"_s;
  const struct {
    const char* name;
    QString ptnName;
    QString csvPath;
    QString condition;
    QString refusal;  // empty when every value reads back
  } cases[] = {
      {"BlankBeforeTitle", u" 顧客一覧"_s, u"/tmp/x.csv"_s, u"a"_s, {}},
      {"TitleInQuotes", u"\"商品別売上\""_s, u"/tmp/x.csv"_s, u"a"_s, {}},
      {"CsvPathInApostrophes", u"t"_s, u"'/tmp/x/gq.csv'"_s, u"a"_s, {}},
      {"CsvPathEndingInBlank", u"t"_s, u"/tmp/gq.csv "_s, u"a"_s, {}},
      {"ConditionWithBlanksAndQuotes", u"t"_s, u"/tmp/x.csv"_s, u" '\"a\"' "_s, {}},
      {"ConditionOf254BytesDoubled", u"t"_s, u"/tmp/x.csv"_s, condition254, {}},
      {"CsvPathOf304Bytes", u"t"_s, csv304, u"a"_s,
       u"「"_s + csv304 + u"」は長すぎてバッチ情報ファイルに書き込めません（255バイトまで）。"_s},
      {"ConditionOf256BytesDoubled", u"t"_s, u"/tmp/x.csv"_s, condition255,
       u"「'"_s + QString(condition255).replace(u"'"_s, u"''"_s) +
           u"'」は長すぎてバッチ情報ファイルに書き込めません（255バイトまで）。"_s},
  };
  const QByteArray earlier = "[Batch Information]\r\nDbName=earlier\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.dir.write(u"bat.ini"_s, earlier);
    values.Ptn.CndTbl.clear();
    values.Ptn.CndTbl.append(condition(StmRange, c.condition, c.condition));
    ASSERT_TRUE(ModBatch::getCndValues(values));
    EXPECT_EQ(ModBatch::valueRefusal(values, c.csvPath, c.ptnName), c.refusal);
    if (!c.refusal.isEmpty()) {
      EXPECT_FALSE(ModBatch::writeBatchFile(values, path(), c.csvPath, c.ptnName));
      EXPECT_EQ(folder.dir.read(u"bat.ini"_s), earlier);
      continue;
    }
    ASSERT_TRUE(ModBatch::writeBatchFile(values, path(), c.csvPath, c.ptnName));
    ProgramValues run;
    run.IniDbFile = values.IniDbFile;
    ASSERT_TRUE(ModBatch::ExecParameterGet(run, path()));
    EXPECT_EQ(run.Ptn.PtnHdr.strPtnNm, c.ptnName);
    EXPECT_EQ(run.Bat.BatRunCsvName, c.csvPath);
    run.Ptn.CndTbl.append(condition(StmRange, u"x"_s, u"y"_s));
    ASSERT_TRUE(ModBatch::chgCnd(run, path()));
    EXPECT_EQ(run.Ptn.CndTbl(1).strStmVal1, c.condition);
    EXPECT_EQ(run.Ptn.CndTbl(1).strStmVal2, c.condition);
  }
}

struct ReadCase {
  const char* name;
  QStringList lines;
  bool ok;
  qint16 runMode;
};

class ExecParameterGetTest : public BatchFileTest, public ::testing::WithParamInterface<ReadCase> {};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const QStringList kHead = {"[Batch Information]", "DbName=DEMO_ORA", "UserID=admin", "Password=admin123",
                           "PatternName=顧客一覧"};

const ReadCase kReadCases[] = {
    {"LowerCaseCtIsCsv", kHead + QStringList{"Output=ct", "CsvName=a.csv"}, true, RunBatchCsv},
    {"UnknownOutputIsPreview", kHead + QStringList{"Output=X"}, true, RunBatchPreview},
    {"NoOutputIsPreview", kHead, true, RunBatchPreview},
    {"PageSettings", kHead + QStringList{"Output=PT"}, true, RunBatchPageSet},
    {"CsvWithoutCsvName", kHead + QStringList{"Output=C"}, false, RunBatchCsv},
    {"EmptyPassword", QStringList{"[Batch Information]", "DbName=DEMO_ORA", "UserID=admin", "Password=",
                                  "PatternName=x", "Output=P"},
     false, RunBatchPreview},
    {"ProtectedPasswordThatDoesNotOpen",
     QStringList{"[Batch Information]", "DbName=DEMO_ORA", "UserID=admin", "Password=ROMO1:AAAAbrokenAAAA",
                 "PatternName=x", "Output=P"},
     false, RunBatchPreview},
    {"UnknownEntry", QStringList{"[Batch Information]", "DbName=NONE", "UserID=admin", "Password=a",
                                 "PatternName=x"},
     false, RunBatchPreview},
};

TEST_P(ExecParameterGetTest, ReadsTheOutputKindAndRefusesIncompleteFiles) {
  folder.writeBatch(QStringLiteral("bat.ini"), GetParam().lines);
  EXPECT_EQ(ModBatch::ExecParameterGet(values, path()), GetParam().ok);
  EXPECT_EQ(values.RunMode, GetParam().runMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExecParameterGetTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchFileTest, ConnectionEntryWithoutANumericDbModeIsRefused) {
  const QString connections = folder.writeBatch(
      QStringLiteral("con.ini"), {"[DB Connect]", "NO1=BAD", "NO2=EMPTY", "[BAD]", "UserID=x", "Password=y",
                                  "ServiceName=z", "DBMode=abc", "[EMPTY]", "UserID=x", "Password=y",
                                  "ServiceName=z", "DBMode="});
  values.IniDbFile = connections;
  folder.writeBatch(QStringLiteral("bat.ini"), QStringList(kHead).replaceInStrings("DEMO_ORA", "EMPTY"));
  EXPECT_FALSE(ModBatch::ExecParameterGet(values, path()));
  folder.writeBatch(QStringLiteral("bat.ini"), QStringList(kHead).replaceInStrings("DEMO_ORA", "BAD"));
  EXPECT_FALSE(ModBatch::ExecParameterGet(values, path()));
  EXPECT_TRUE(folder.logLines().contains(
      QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = romo2:ModBatch ExecParameterGet　でｴﾗｰが発生しています。")));
}

}  // namespace
