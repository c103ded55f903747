/*
 * Tests how modFuncMstMente hands print and CSV jobs to the main program romo2: it writes a job
 * file under the runtime folder's romo directory, starts the program, reports a failure with the
 * program's reason and removes the file. Most tests put a shell script named romo2 in the fixture
 * folder that records the job file's mode and contents and then fails. The built romo2 and its DLL
 * are copied in for the end-to-end runs. Values the job file would not carry unchanged, or that
 * are too long for it, must be refused by name before anything runs.
 */
#include "Platform/Ini/IniFile.h"
#include "Platform/Protect/Protect.h"
#include "Platform/Text/Cp932.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/modFuncMstMente.h"
#include "Rowkeep/tests/RowkeepFixture.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/LinuxText.h"
#include "TestSupport/ResultRows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Test programs stand in <build>/tests, the programs in <build>/bin.
QString builtFile(const QString& name) {
  // The path is relative to the test program, so the tests depend on this build-tree layout.
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") + name;
}

class HandOver : public testing::Test {
 protected:
  void SetUp() override {
    fixture.open(values, Db::Dialect::Oracle, QStringLiteral("admin"), QStringLiteral("admin123"),
                 QStringLiteral("CUSTOMER_MST"));
  }

  // A main program that notes the mode of the file it was given and a copy of it, and fails.
  void failingMainProgram() const {
    // $1 is the job file; mode.txt and copy.txt land beside the script in the fixture folder, and
    // exit 1 makes every run fail.
    const QString script = QStringLiteral(
        "#!/bin/sh\n"
        "stat -c %a \"$1\" > \"$(dirname \"$0\")/mode.txt\"\n"
        "cp \"$1\" \"$(dirname \"$0\")/copy.txt\"\n"
        "exit 1\n");
    const QString path = fixture.dir.write(QStringLiteral("romo2"), script.toUtf8());
    // Owner read, write and execute make the script runnable under the name romo2.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QStringList batchFilesLeft() const {
    // Job files carry "Bat-" in their names; an empty list means each run removed its file,
    // whether it failed or not.
    return QDir(fixture.runtimeDir.path() + QStringLiteral("/romo")).entryList({QStringLiteral("*Bat-*")}, QDir::Files);
  }

  RowkeepFixture fixture;
  RowkeepValues values;
};

TEST_F(HandOver, FailedPrintRunIsReportedAndItsPrivateFileRemoved) {
  failingMainProgram();
  EXPECT_FALSE(modFuncMstMente::pfOutputPrint(values, QStringLiteral("PT")));
  EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::PrintFailed)});
  // The mode 600 that the script read during the run shows only the owner could read the job file.
  EXPECT_EQ(fixture.dir.read(QStringLiteral("mode.txt")).trimmed(), QByteArray("600"));
  EXPECT_TRUE(batchFilesLeft().isEmpty());

  // The job file is CP932 text with CRLF line ends, so each key is looked for with its "\r\n".
  const QString copy = Cp932::decode(fixture.dir.read(QStringLiteral("copy.txt")));
  EXPECT_TRUE(copy.contains(QStringLiteral("DbName=DEMO_ORA\r\n")));
  EXPECT_TRUE(copy.contains(QStringLiteral("UserID=admin\r\n")));
  EXPECT_TRUE(copy.contains(QStringLiteral("PatternName=顧客一覧\r\n")));
  EXPECT_TRUE(copy.contains(QStringLiteral("Output=PT\r\n")));
  // The password only the writing user can open.
  EXPECT_FALSE(copy.contains(QStringLiteral("admin123")));
  // The protected password runs from after "Password=" (9 characters) to the next carriage return,
  // and must unprotect to admin123 with opened set.
  const qsizetype at = copy.indexOf(QStringLiteral("Password=")) + 9;
  bool opened = false;
  EXPECT_EQ(Protect::unprotect(copy.mid(at, copy.indexOf(u'\r', at) - at), &opened), QStringLiteral("admin123"));
  EXPECT_TRUE(opened);
}

TEST_F(HandOver, CsvDialogCancelAndNoStartNothing) {
  failingMainProgram();
  // With no file queued, the save dialog counts as left: false, one Save dialog with the shown
  // title, and no message.
  EXPECT_FALSE(modFuncMstMente::pfOutputCsvFile(values));
  ASSERT_EQ(fixture.messages.fileDialogs().size(), 1);
  EXPECT_EQ(fixture.messages.fileDialogs().first().kind, Ui::FileDialogRequest::Kind::Save);
  EXPECT_EQ(fixture.messages.fileDialogs().first().title, QStringLiteral("作成CSVファイル指定"));
  EXPECT_TRUE(fixture.messages.texts().isEmpty());

  fixture.messages.queueFile(fixture.dir.file(QStringLiteral("new.csv")));
  // Answering No to the confirmation returns true with nothing started, as the missing mode.txt
  // shows.
  fixture.messages.queueAnswer(Ui::No);
  EXPECT_TRUE(modFuncMstMente::pfOutputCsvFile(values));
  EXPECT_FALSE(QFile::exists(fixture.dir.file(QStringLiteral("mode.txt"))));

  fixture.messages.clear();
  fixture.messages.queueFile(fixture.dir.file(QStringLiteral("new.csv")));
  // This time the confirmation is followed by a run, which the script fails, so CsvFailed follows
  // the question.
  EXPECT_FALSE(modFuncMstMente::pfOutputCsvFile(values));
  EXPECT_EQ(fixture.messages.texts(), (QStringList{QStringLiteral("ＣＳＶファイルを作成します。\r\nよろしいですか？"),
                                                   text(RowkeepMessages::CsvFailed)}));
  EXPECT_TRUE(batchFilesLeft().isEmpty());
}

// A CSV name or title that the job's file would not give back as it is (a Linux form, a character the code page
// lacks) is refused by name before anything runs: the main program would write "r?.csv" or find no title.
class HandOverLinuxText : public HandOver, public testing::WithParamInterface<LinuxText::Case> {};

TEST_P(HandOverLinuxText, AValueTheJobFileWouldChangeIsRefusedByNameAndNothingRuns) {
  failingMainProgram();
  const QString text = QStringLiteral("r") + GetParam().string();
  const QString csvName = fixture.dir.file(text + QStringLiteral(".csv"));
  const QString csvTitle = values.CurTblInfo.F_CSV_PTN_NM + text;
  const QString printTitle = values.CurTblInfo.F_PRT_PTN_NM + text;
  // Each entry point gets the changed value in one place (the CSV file name, the CSV title or the
  // print title); named is the text the refusal must quote.
  const struct {
    const char* name;
    std::function<bool()> run;
    QString named;
  } doors[] = {
      {"CsvName",
       [&] {
         fixture.messages.queueFile(csvName);
         return modFuncMstMente::pfOutputCsvFile(values);
       },
       csvName},
      {"CsvTitle",
       [&] {
         values.CurTblInfo.F_CSV_PTN_NM = csvTitle;
         fixture.messages.queueFile(fixture.dir.file(QStringLiteral("out.csv")));
         return modFuncMstMente::pfOutputCsvFile(values);
       },
       csvTitle},
      {"PrintTitle",
       [&] {
         values.CurTblInfo.F_PRT_PTN_NM = printTitle;
         return modFuncMstMente::pfOutputPrint(values, QStringLiteral("PT"));
       },
       printTitle},
  };
  for (const auto& door : doors) {
    SCOPED_TRACE(door.name);
    fixture.messages.clear();
    EXPECT_FALSE(door.run());
    // The refusal quotes the value and names the job file "バッチ情報ファイル"; no mode.txt shows the
    // script never ran.
    EXPECT_EQ(fixture.messages.texts(), QStringList{Ini::textRefusal(door.named, QStringLiteral("バッチ情報ファイル"))});
    EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(fixture.dir.file(QStringLiteral("mode.txt"))));
    EXPECT_TRUE(batchFilesLeft().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, HandOverLinuxText, testing::ValuesIn(LinuxText::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The main program reads the job's file trimming blanks, taking one enclosing pair of quotes off and giving at most
// 255 bytes: a title with blanks or quotes at its ends reaches it as named, and a CSV name longer than it reads is
// refused by name before anything runs.
TEST_F(HandOver, TitlesWithBlanksOrQuotesAtTheirEndsReachTheMainProgramAndLongNamesAreRefused) {
  failingMainProgram();
  // Each title is written to the job file and read back with Ini::getText as romo2 reads it, and
  // must return exactly, leading blank, quotes and trailing blank included.
  for (const QString& title : {QStringLiteral(" 顧客一覧"), QStringLiteral("\"商品別売上\""), QStringLiteral("'a' ")}) {
    SCOPED_TRACE(title.toStdString());
    values.CurTblInfo.F_PRT_PTN_NM = title;
    EXPECT_FALSE(modFuncMstMente::pfOutputPrint(values, QStringLiteral("PT")));
    EXPECT_EQ(Ini::getText(fixture.dir.file(QStringLiteral("copy.txt")), QStringLiteral("Batch Information"),
                           QStringLiteral("PatternName"), QString(), Ini::ReadBufferSize),
              title);
  }
  // mode.txt is removed so that its absence after the long name shows the script did not run.
  QFile::remove(fixture.dir.file(QStringLiteral("mode.txt")));
  // 130 double-byte CP932 characters make the name at least 260 bytes, past the 255-byte limit the
  // refusal quotes.
  const QString csvName = fixture.dir.file(QStringLiteral("売").repeated(130) + QStringLiteral(".csv"));
  fixture.messages.clear();
  fixture.messages.queueFile(csvName);
  EXPECT_FALSE(modFuncMstMente::pfOutputCsvFile(values));
  EXPECT_EQ(fixture.messages.texts(), QStringList{QStringLiteral("「") + csvName +
                                                  QStringLiteral("」は長すぎてバッチ情報ファイルに書き込めません（255バイトまで）。")});
  EXPECT_FALSE(QFile::exists(fixture.dir.file(QStringLiteral("mode.txt"))));
  EXPECT_TRUE(batchFilesLeft().isEmpty());
}

TEST_F(HandOver, CsvRunOfTheRealMainProgramWritesTheTableAsListed) {
  // Both the real romo2 and its DLL are copied into the fixture folder so the run goes end to end.
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2")), fixture.dir.file(QStringLiteral("romo2"))));
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2.DLL")), fixture.dir.file(QStringLiteral("romo2.DLL"))));
  const QString csv = fixture.dir.file(QStringLiteral("customers.csv"));
  fixture.messages.queueFile(csv);
  EXPECT_TRUE(modFuncMstMente::pfOutputCsvFile(values));
  EXPECT_EQ(fixture.messages.texts().last(), text(RowkeepMessages::CsvDone));
  EXPECT_TRUE(batchFilesLeft().isEmpty());

  // The CSV is CP932 with CRLF; an empty piece after the last line end is dropped, leaving one
  // line more than the rows, and that first line is not compared.
  QStringList lines = Cp932::decode(fixture.dir.read(QStringLiteral("customers.csv"))).split(QStringLiteral("\r\n"));
  ASSERT_FALSE(lines.isEmpty());
  if (lines.last().isEmpty()) lines.removeLast();
  // The rows come through the program's own read-only query in code order, and CSV line i+1 must
  // contain that row's code and name.
  const auto set = RowkeepDb::openReadOnly(
      values, QStringLiteral("select CUST_CD, CUST_NM from ROMO.CUSTOMER_MST order by CUST_CD"));
  const Rows listed = rowsOf(*set);
  ASSERT_EQ(lines.size(), listed.size() + 1) << lines.join(u'\n').toStdString();
  for (qsizetype i = 0; i < listed.size(); ++i) {
    EXPECT_TRUE(lines[i + 1].contains(listed[i][0]) && lines[i + 1].contains(listed[i][1])) << lines[i + 1].toStdString();
  }
}

// A print or preview the real main program refuses says why under the system's message, whatever the refusal:
// the reason the main program writes to its log reaches the box.
TEST_F(HandOver, ARefusedPrintRunOfTheRealMainProgramSaysWhy) {
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2")), fixture.dir.file(QStringLiteral("romo2"))));
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2.DLL")), fixture.dir.file(QStringLiteral("romo2.DLL"))));
  const QString title = values.CurTblInfo.F_PRT_PTN_NM;
  const QString password = values.UserPassword;
  // Two refusals, a pattern title romo2 cannot find and a wrong password, each run as PT and as P;
  // the box must show PrintFailed, a CRLF and the reason romo2 logged, with the critical icon.
  const struct {
    const char* name;
    QString title;
    QString password;
    QString reason;
  } cases[] = {
      {"no such title", QStringLiteral("無いタイトル"), password, QStringLiteral("検索パターンが存在しません。")},
      {"wrong password", title, QStringLiteral("wrong"), QStringLiteral("ユーザ名またはパスワードが間違っています。")},
  };
  for (const auto& c : cases) {
    for (const QString& kind : {QStringLiteral("PT"), QStringLiteral("P")}) {
      SCOPED_TRACE(std::string(c.name) + ' ' + kind.toStdString());
      fixture.messages.clear();
      values.CurTblInfo.F_PRT_PTN_NM = c.title;
      values.UserPassword = c.password;
      EXPECT_FALSE(modFuncMstMente::pfOutputPrint(values, kind));
      EXPECT_EQ(fixture.messages.texts(), QStringList{text(RowkeepMessages::PrintFailed) + QStringLiteral("\r\n") + c.reason});
      EXPECT_EQ(fixture.messages.lastMessage().icon, Ui::Icon::Critical);
      EXPECT_TRUE(batchFilesLeft().isEmpty());
    }
  }
}

// A CSV run that fails says why under the system's message: the job's file that the runtime folder would not
// take, or the CSV file that the main program could not write, named with the reason.
TEST_F(HandOver, AFailedCsvRunNamesWhatFailedAndWhy) {
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2")), fixture.dir.file(QStringLiteral("romo2"))));
  ASSERT_TRUE(QFile::copy(builtFile(QStringLiteral("romo2.DLL")), fixture.dir.file(QStringLiteral("romo2.DLL"))));
  const QString missing = fixture.dir.file(QStringLiteral("missing"));
  const struct {
    const char* name;
    QString csv;
    rlim_t room;  // the most bytes a file may grow to during the run
    QString named;
  } cases[] = {
      {"runtime folder full", fixture.dir.file(QStringLiteral("out.csv")), 0, QString()},
      {"CSV folder missing", missing + QStringLiteral("/out.csv"), RLIM_INFINITY,
       missing + QStringLiteral(" は、見つかりません。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.messages.clear();
    fixture.messages.queueFile(c.csv);
    {
      // The limit is scoped to this block so it covers only the run, not the checks after it.
      const FileSizeLimit limit(c.room);
      EXPECT_FALSE(modFuncMstMente::pfOutputCsvFile(values));
    }
    const Ui::MessageRequest shown = fixture.messages.lastMessage();
    EXPECT_EQ(shown.icon, Ui::Icon::Critical);
    EXPECT_TRUE(shown.text.startsWith(text(RowkeepMessages::CsvFailed) + QStringLiteral("\r\n"))) << shown.text.toStdString();
    // The text must be longer than CsvFailed and its CRLF, so some reason follows the system's
    // message.
    EXPECT_GT(shown.text.size(), text(RowkeepMessages::CsvFailed).size() + 2) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(c.named)) << shown.text.toStdString();
    EXPECT_TRUE(batchFilesLeft().isEmpty());
  }
}

}  // namespace
