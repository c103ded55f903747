// The output dialog: its CSV file against the CSV file that the real program writes from the batch
// information file the dialog writes, the input check, the password asked for a file for another user, and a
// file that cannot be written, named with the reason.
#include "Platform/Controls/TextInput.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Protect/Protect.h"
#include "TestSupport/DemoStore.h"
#include "TestSupport/HeldDatabase.h"
#include "TestSupport/ScriptedMessageService.h"
#include "TitleStore/ModGetPtnData.h"
#include "romo2/base/ModSub.h"
#include "romo2/forms/frmBatPsWd.h"
#include "romo2/forms/frmCsvOut.h"
#include "romo2/tests/ModalAnswer.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Expected box text when the file name is missing; `InputCase` points at these strings.
const QString kFileMessage = QStringLiteral("ファイル名を入力して下さい。");
// Expected box text for a CSV output kind with no CSV file name.
const QString kCsvMessage = QStringLiteral("出力タイプがＣＳＶの時は、ファイル名を入力して下さい。");

// admin logged on to DEMO_ORA of a program folder, with the demo title with two break levels and totals loaded.
class frmCsvOutTest : public ::testing::Test {
 protected:
  // The session is opened on the folder's Oracle database before `getPtnData` loads admin's title
  // 1, which the tests reuse, including its first condition value.
  frmCsvOutTest() {
    values.RunMode = RunInteractive;
    values.LogPrefix = kLogPrefix.toString();
    values.IniLogFile = folder.dir.file(QStringLiteral("romo2.log"));
    values.IniDbFile = folder.dir.file(QStringLiteral("DBCon.ini"));
    values.ConnectionName = QStringLiteral("DEMO_ORA");
    values.LogonUser = QStringLiteral("admin");
    values.LogonPassword = QStringLiteral("admin123");
    values.UserLevel = QStringLiteral("3");
    values.OraSession = DemoStore::open(values, folder.databasePath(Db::Dialect::Oracle), Db::Dialect::Oracle);
    values.Ptn.PtnHdr.strUserID = QStringLiteral("admin");
    values.Ptn.PtnHdr.lngPtnNo = 1;
    values.Ptn.PtnHdr.strPtnNm = QStringLiteral("担当者別売上明細");
    // The load fills `values.Ptn` from the store for the header set just above it.
    EXPECT_TRUE(ModGetPtnData::getPtnData(values, values.Ptn, ProgramErrorReporter(values)));
  }

  // Reads one key from the "Batch Information" section, or an empty text when the key is absent.
  QString batchValue(const QString& path, const QString& key) const {
    return Ini::getText(path, QStringLiteral("Batch Information"), key, QString(), 512);
  }

  ProgramFolder folder;
  // Records every box and file dialog, and answers file dialogs from the names queued with
  // `queueFile`.
  ScriptedMessageService messages;
  ProgramValues values;
};

// Mode 1 writes the CSV file directly. Mode 2 writes a batch file, and running the copied program
// on it must give the same bytes.
TEST_F(frmCsvOutTest, BatchFileRunByTheProgramGivesTheCsvFileTheDialogWrites) {
  folder.copyProgram();
  const QString direct = folder.dir.file(QStringLiteral("direct.csv"));
  // In mode 1 the dialog hides frames 2 and 3 and shows the heading tick box.
  values.CsvOutMode = 1;
  {
    frmCsvOut dialog(values, QStringLiteral("admin"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CSVファイル設定"));
    EXPECT_TRUE(dialog.Frame2->isHidden());
    EXPECT_TRUE(dialog.Frame3->isHidden());
    EXPECT_FALSE(dialog.chkKomoku->isHidden());
    EXPECT_FALSE(dialog.chkKomoku->isChecked());
    // The queued name answers the next file dialog. The second browse has nothing queued and is
    // taken as cancelled.
    messages.queueFile(direct);
    dialog.cmdSansyo_Click();
    EXPECT_EQ(dialog.ImFile->Text(), direct);
    const Ui::FileDialogRequest request = messages.fileDialogs().last();
    EXPECT_EQ(request.kind, Ui::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.title, QStringLiteral("CSVファイル名の選択"));
    EXPECT_EQ(request.filters, QStringList({"csv ファイル (*.csv)", "すべてのファイル (*)"}));
    // A cancelled choice leaves the name as it was.
    dialog.cmdSansyo_Click();
    EXPECT_EQ(dialog.ImFile->Text(), direct);
    dialog.chkKomoku->setChecked(true);
    // Blanks typed around the name are no part of it.
    dialog.ImFile->setText(QStringLiteral("  ") + direct + u' ');
    dialog.show();
    keepPicture(&dialog, QStringLiteral("frmCsvOut-csv.png"));
    // The tick box is on, so direct.csv gets a heading line.
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }

  const QString batch = folder.dir.file(QStringLiteral("run.txt"));
  const QString viaBatch = folder.dir.file(QStringLiteral("batch.csv"));
  values.CsvOutMode = 2;
  {
    frmCsvOut dialog(values, QStringLiteral("admin"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙ設定"));
    EXPECT_EQ(dialog.Frame1->title(), QStringLiteral("ﾊﾞｯﾁﾌｧｲﾙ設定"));
    EXPECT_TRUE(dialog.chkKomoku->isHidden());
    // Preview is the default kind, and the CSV browse button is enabled only for a CSV kind.
    EXPECT_TRUE(dialog.OptOut(frmCsvOut::OutPreview)->isChecked());
    EXPECT_FALSE(dialog.cmdSansyoCSV->isEnabled());
    messages.queueFile(batch);
    dialog.cmdSansyo_Click();
    EXPECT_EQ(messages.fileDialogs().last().title, QStringLiteral("バッチファイル名の選択"));
    EXPECT_EQ(messages.fileDialogs().last().filters, QStringList({"ﾃｷｽﾄﾌｧｲﾙ (*.txt)"}));
    dialog.OptOut(frmCsvOut::OutCsvWithTitle)->setChecked(true);
    EXPECT_TRUE(dialog.cmdSansyoCSV->isEnabled());
    messages.queueFile(viaBatch);
    dialog.cmdSansyoCSV_Click();
    EXPECT_EQ(messages.fileDialogs().last().title, QStringLiteral("CSVファイル名の選択"));
    EXPECT_EQ(dialog.imFileCsv->Text(), viaBatch);
    // Only the batch name gets leading blanks; the CSV name is checked as typed in a later test.
    dialog.ImFile->setText(QStringLiteral("  ") + batch);
    dialog.imFileCsv->setText(viaBatch);
    dialog.show();
    keepPicture(&dialog, QStringLiteral("frmCsvOut-batch.png"));
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(messages.messages().size(), 0) << messages.texts().join(u'|').toStdString();
  // CSV with title is stored as "CT"; print is stored as "PT" in the password test.
  EXPECT_EQ(batchValue(batch, QStringLiteral("Output")), QStringLiteral("CT"));
  EXPECT_EQ(batchValue(batch, QStringLiteral("PatternName")), QStringLiteral("担当者別売上明細"));

  // The more-than-ten-lines check keeps the byte comparison from passing on two empty files.
  const ProgramFolder::Outcome outcome = folder.run({batch});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
  const QByteArray expected = folder.dir.read(QStringLiteral("direct.csv"));
  EXPECT_GT(expected.count("\r\n"), 10);
  EXPECT_EQ(folder.dir.read(QStringLiteral("batch.csv")), expected);
}

// A null `message` means the input is accepted with no box.
struct InputCase {
  const char* name;
  qint16 mode;
  const char* file;
  frmCsvOut::OutKind kind;
  const QString* message;  // none: accepted
};

// Makes gtest print the case by its name.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class frmCsvOutInputTest : public frmCsvOutTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(frmCsvOutInputTest, InputCheck) {
  const InputCase& c = GetParam();
  values.CsvOutMode = c.mode;
  frmCsvOut dialog(values, QStringLiteral("admin"));
  dialog.ImFile->setText(QString::fromUtf8(c.file));
  dialog.OptOut(c.kind)->setChecked(true);
  dialog.show();
  // `chkInput` passes exactly when no box is expected.
  EXPECT_EQ(dialog.chkInput(), c.message == nullptr);
  if (!c.message) {
    EXPECT_EQ(messages.messages().size(), 0);
    return;
  }
  EXPECT_EQ(messages.texts(), QStringList({*c.message}));
  EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
  EXPECT_EQ(messages.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  // The output button refuses the same and the dialog stays.
  dialog.CmdBtn_Click(frmCsvOut::OutputButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.messages().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, frmCsvOutInputTest,
    ::testing::Values(InputCase{"CsvFileNameOfBlanks", 1, "   ", frmCsvOut::OutPreview, &kFileMessage},
                      InputCase{"BatchWithoutFileName", 2, "", frmCsvOut::OutPrint, &kFileMessage},
                      InputCase{"CsvKindWithoutCsvName", 2, "run.txt", frmCsvOut::OutCsv, &kCsvMessage},
                      InputCase{"CsvWithTitleWithoutCsvName", 2, "run.txt", frmCsvOut::OutCsvWithTitle,
                                &kCsvMessage},
                      InputCase{"PrintNeedsNoCsvName", 2, "run.txt", frmCsvOut::OutPrint, nullptr},
                      InputCase{"PreviewNeedsNoCsvName", 2, "run.txt", frmCsvOut::OutPreview, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Half-width blanks around the file name are removed; a full-width blank or a tab is part of a name, and the CSV
// file name of a batch file is taken as typed.
TEST_F(frmCsvOutTest, OnlyHalfWidthBlanksAroundTheFileNameAreRemoved) {
  for (const qint16 mode : {1, 2}) {
    values.CsvOutMode = mode;
    frmCsvOut dialog(values, QStringLiteral("admin"));
    dialog.ImFile->setText(QStringLiteral("  \u3000run.txt\t "));
    dialog.imFileCsv->setText(QStringLiteral(" \u3000out.csv\t"));
    dialog.OptOut(frmCsvOut::OutCsv)->setChecked(true);
    // `chkInput` writes the trimmed name back into `ImFile` and leaves `imFileCsv` untouched.
    EXPECT_TRUE(dialog.chkInput());
    EXPECT_EQ(dialog.ImFile->Text(), QStringLiteral("\u3000run.txt\t"));
    EXPECT_EQ(dialog.imFileCsv->Text(), QStringLiteral(" \u3000out.csv\t"));
  }
  EXPECT_EQ(messages.messages().size(), 0);
}

TEST_F(frmCsvOutTest, FileForAnotherUserAsksForThePasswordAndReusesAKeptOne) {
  values.CsvOutMode = 2;
  const QHash<QString, QString> passwords{{"yamada", "yamada01"}, {"power", "power123"}};
  QStringList asked;
  bool cancel = true;
  // Answers each password dialog that the output opens, recording the user asked for. While
  // `cancel` is set it cancels; otherwise it types that user's password, ticks saving and
  // executes.
  const ModalAnswer<frmBatPsWd> password([&](frmBatPsWd& dialog) {
    asked << dialog.imUserID->Text();
    if (cancel) {
      dialog.CmdBtn_Click(frmBatPsWd::CancelButton);
      return;
    }
    dialog.imPasWrd->setText(passwords.value(dialog.imUserID->Text()));
    dialog.chkPasSave->setChecked(true);
    dialog.CmdBtn_Click(frmBatPsWd::ExecuteButton);
  });
  // The dialog closes only when the file was written.
  const auto write = [&](const QString& user, const QString& name) {
    frmCsvOut dialog(values, user);
    dialog.ImFile->setText(folder.dir.file(name));
    dialog.OptOut(frmCsvOut::OutPrint)->setChecked(true);
    dialog.show();
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    return !dialog.isVisible();
  };

  // Cancelling the password keeps the output dialog open with its inputs, and writes nothing.
  {
    frmCsvOut dialog(values, QStringLiteral("yamada"));
    const QString path = folder.dir.file(QStringLiteral("cancelled.txt"));
    dialog.ImFile->setText(path);
    dialog.show();
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ImFile->Text(), path);
    EXPECT_FALSE(QFile::exists(path));
  }
  cancel = false;
  // `yamada1` asks again after the cancel. `yamada2` uses the kept password, `power` is asked
  // once, and admin, the logged-on user, is never asked.
  EXPECT_TRUE(write(QStringLiteral("yamada"), QStringLiteral("yamada1.txt")));
  EXPECT_TRUE(write(QStringLiteral("yamada"), QStringLiteral("yamada2.txt")));
  EXPECT_TRUE(write(QStringLiteral("power"), QStringLiteral("power.txt")));
  EXPECT_TRUE(write(QStringLiteral("admin"), QStringLiteral("admin.txt")));
  EXPECT_EQ(asked, QStringList({"yamada", "yamada", "power"}));

  // `yamada1.txt` is not checked; `yamada2.txt` shows that the kept password was written.
  const QList<std::pair<QString, QString>> written{{"yamada2.txt", "yamada"}, {"power.txt", "power"},
                                                   {"admin.txt", "admin"}};
  for (const auto& [name, user] : written) {
    const QString path = folder.dir.file(name);
    EXPECT_EQ(batchValue(path, QStringLiteral("UserID")), user) << name.toStdString();
    const QString stored = batchValue(path, QStringLiteral("Password"));
    EXPECT_TRUE(Protect::isProtected(stored));
    bool ok = false;
    // The stored password is protected and gives back the typed one. For admin it gives back the
    // logon password.
    EXPECT_EQ(Protect::unprotect(stored, &ok), user == u"admin" ? QStringLiteral("admin123") : passwords.value(user));
    EXPECT_EQ(batchValue(path, QStringLiteral("Output")), QStringLiteral("PT"));
    // A print file stores no CSV name.
    EXPECT_EQ(batchValue(path, QStringLiteral("CsvName")), QString());
  }
  EXPECT_EQ(messages.messages().size(), 0);
}

// A CSV name, title or condition value that the batch information file would not give back as typed is refused by
// name, once, the user's earlier file kept and the dialog open: the run would write another file, find no title or
// search for another value.
TEST_F(frmCsvOutTest, BatchFileValueThatWouldNotReadBackIsRefusedByName) {
  // The name holds U+301C, which the message names as a character the batch file cannot hold.
  const QString csvName = folder.dir.file(QStringLiteral("r〜.csv"));
  const QString csvPath = folder.dir.file(QStringLiteral("r.csv"));
  const QString title = QStringLiteral("担当者別売上明細\U00020BB7");
  const QString from = values.Ptn.CndTbl(1).strStmVal1;
  // Values are shown in single quotes in the box, and the box names the first character that
  // cannot be written.
  const QString withNul = from + QChar(u'\0');
  const QString withLineBreak = from + QStringLiteral("\r\n");
  const struct {
    const char* name;
    QString csvPath;
    QString title;
    QString condition;
    QString shown;
  } cases[] = {
      {"CSV name with a Linux form", csvName, values.Ptn.PtnHdr.strPtnNm, from,
       QStringLiteral("「") + csvName + QStringLiteral("」にはバッチ情報ファイルに書き込めない文字「〜」(U+301C) が含まれています。")},
      {"title the code page cannot hold", csvPath, title, from,
       QStringLiteral("「") + title +
           QStringLiteral("」にはバッチ情報ファイルに書き込めない文字「\U00020BB7」(U+20BB7) が含まれています。")},
      {"condition value holding a NUL", csvPath, values.Ptn.PtnHdr.strPtnNm, withNul,
       QStringLiteral("「'") + withNul + QStringLiteral("'」にはバッチ情報ファイルに書き込めない文字「") + QChar(u'\0') +
           QStringLiteral("」(U+0000) が含まれています。")},
      {"condition value holding a line break", csvPath, values.Ptn.PtnHdr.strPtnNm, withLineBreak,
       QStringLiteral("「'") + withLineBreak +
           QStringLiteral("'」にはバッチ情報ファイルに書き込めない文字「\r」(U+000D) が含まれています。")},
  };
  // The file already exists with "earlier", which every refused case must leave as it was.
  const QString batch = folder.dir.write(QStringLiteral("run.txt"), "earlier");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so each case expects exactly one box.
    messages.clear();
    values.CsvOutMode = 2;
    values.Ptn.PtnHdr.strPtnNm = c.title;
    values.Ptn.CndTbl(1).strStmVal1 = c.condition;
    frmCsvOut dialog(values, QStringLiteral("admin"));
    dialog.ImFile->setText(batch);
    dialog.OptOut(frmCsvOut::OutCsv)->setChecked(true);
    dialog.imFileCsv->setText(c.csvPath);
    dialog.show();
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.texts(), QStringList{c.shown});
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Exclamation);
    EXPECT_EQ(folder.dir.read(QStringLiteral("run.txt")), "earlier");
  }
}

TEST_F(frmCsvOutTest, BatchFileThatCannotBeWrittenIsReportedNamingItAndWhyAndTheDialogStays) {
  const QString noFolder = folder.dir.file(QStringLiteral("no folder/run.txt"));
  const QString heldElsewhere = folder.databasePath(Db::Dialect::SqlServer);
  const QString own = folder.databasePath(Db::Dialect::Oracle);
  // The SQL Server database file is held open through its engine. Without the hold, the second
  // case has nothing to hit.
  const HeldDatabase held(heldElsewhere, HeldDatabase::Through::SqlServerEngine);
  ASSERT_TRUE(held.held());
  // Shared start of the error 70 text, which ends with the file name and the reason.
  const QString cannotWrite = QStringLiteral("実行時エラー：70\r\n\r\n書き込みできません。 (");
  const struct {
    const char* name;
    QString file;
    QString shown;
  } cases[] = {
      {"a folder that is not there", noFolder,
       QStringLiteral("実行時エラー：76\r\n\r\nパスが見つかりません。 (") + QFileInfo(noFolder).absolutePath() +
           QStringLiteral(" は、見つかりません。)")},
      {"a database another program holds", heldElsewhere,
       cannotWrite + heldElsewhere + QStringLiteral(" は、他のプログラムがデータベースとして使用中です。)")},
      {"the program's own database", own,
       QStringLiteral("実行時エラー：75\r\n\r\nパス名が無効です。 (") + own + QStringLiteral(" は、このプログラムが使用中です。)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    values.CsvOutMode = 2;
    frmCsvOut dialog(values, QStringLiteral("admin"));
    dialog.ImFile->setText(c.file);
    dialog.show();
    dialog.CmdBtn_Click(frmCsvOut::OutputButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages().size(), 1);
    // Write failures show a critical box, unlike the exclamation box of the input checks.
    EXPECT_EQ(messages.lastMessage().icon, Ui::Icon::Critical);
    EXPECT_EQ(messages.lastMessage().text, c.shown);
  }
  // The program log names the form and procedure where the error came up.
  EXPECT_TRUE(folder.logLines().contains(
      QStringLiteral("ﾌｫｰﾑ名またはﾌﾟﾛｼｰｼﾞｬ名 = ＤＢ「ロモ」2！:frmCsvOut CmdBtn_Click　でｴﾗｰが発生しています。")));
}

}  // namespace
