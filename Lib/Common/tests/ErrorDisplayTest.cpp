/*
 * Tests error reporting by cmfErrorProcess and cmfLogWrite, and the record layout of
 * modMain::eventLogRecord. Two fakes implement DbErrorSource: an Oracle database and an ADO
 * connection. Tests without setDBMode use the Oracle fake, DBMode 1 uses the ADO fake, and DBMode
 * 2 does nothing. Each test sets properties, calls ErrDisp or DBErrDisp, then reads the records
 * from EventLogCapture and the boxes from ScriptedMessageService. messageOf strips each record's
 * date, time and user, so the checks do not depend on the clock.
 */
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScriptedMessageService.h"
#include "Platform/Vb/VbError.h"
#include "Common/cmfErrorProcess.h"
#include "Common/cmfLogWrite.h"
#include "Common/modMain.h"

#include <QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Common::cmfErrorProcess;

// An Oracle database that remembers one server error.
class FakeOracle final : public Common::DbErrorSource {
 public:
  // The code starts at 942, so a test can tell whether the reset ran.
  int lastServerErr() const override { return code; }
  QString lastServerErrText() const override { return text; }
  // The reset zeroes both members, which the Oracle test reads back after DBErrDisp.
  void lastServerErrReset() override {
    code = 0;
    text.clear();
  }
  int code = 942;
  QString text = QStringLiteral("ORA-00942: 表またはビューが存在しません。");
};

// An ADO connection with an error collection.
class FakeAdo final : public Common::DbErrorSource {
 public:
  // errorDescription uses at(), so the index must lie below errorCount().
  int errorCount() const override { return static_cast<int>(errors.size()); }
  QString errorDescription(int index) const override { return errors.at(index); }
  void clearErrors() override { errors.clear(); }
  QStringList errors;
};

// The pattern expects a leading blank, an opening bracket, a date written as yyyy/mm/dd, a time,
// any user text and a closing bracket followed by a blank.
const QRegularExpression RecordHead(QStringLiteral("^ \\[ \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d .* \\] "));

// The message of a record, after its date, time and user.
QString messageOf(const QString& record) {
  // A missing head is a non-fatal failure. The captured length is then 0, so the whole record is
  // returned.
  const QRegularExpressionMatch head = RecordHead.match(record);
  EXPECT_TRUE(head.hasMatch()) << record.toStdString();
  return record.mid(head.capturedLength());
}

class ErrorDisplay : public ::testing::Test {
 protected:
  EventLogCapture log;
  ScriptedMessageService boxes;
};

// Trailing blanks are cut from the user name, and an empty user leaves two blanks. A user of 19
// bytes fits but 20 bytes empties the user part. Ten two-byte kanji make 20 bytes, while nine
// kanji plus "a" make 19.
TEST(EventLogRecord, PutsDateTimeAndUserBeforeTheText) {
  const QDateTime at(QDate(2004, 2, 29), QTime(9, 5, 7));
  struct Case {
    QString user;
    QString record;
  };
  const Case cases[] = {
      {QStringLiteral("taro"), QStringLiteral(" [ 2004/02/29 09:05:07 taro ] 本文")},
      {QStringLiteral("taro  "), QStringLiteral(" [ 2004/02/29 09:05:07 taro ] 本文")},
      {QString(), QStringLiteral(" [ 2004/02/29 09:05:07  ] 本文")},
      {QStringLiteral("abcdefghijklmnopqrs"), QStringLiteral(" [ 2004/02/29 09:05:07 abcdefghijklmnopqrs ] 本文")},
      // 20 bytes or more did not fit the platform's buffer: the user part is empty.
      {QStringLiteral("abcdefghijklmnopqrst"), QStringLiteral(" [ 2004/02/29 09:05:07  ] 本文")},
      {QStringLiteral("山田太郎山田太郎山田"), QStringLiteral(" [ 2004/02/29 09:05:07  ] 本文")},
      {QStringLiteral("山田太郎山田太郎山a"), QStringLiteral(" [ 2004/02/29 09:05:07 山田太郎山田太郎山a ] 本文")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Common::modMain::eventLogRecord(QStringLiteral("本文"), at, c.user), c.record) << c.user.toStdString();
}

// With no event type set, ErrDisp records type 1 and reports that back. Error 53 gets its standard
// text and the box title is "エラー表示". ErrDisp puts a blank between the module name and the
// parenthesis.
TEST_F(ErrorDisplay, ErrDispOnNewObjectWritesTypeOneAndShowsCriticalBox) {
  cmfErrorProcess error;
  error.setErrorCode(53);
  error.setModuleName(QStringLiteral("modMain Main"));
  error.ErrDisp();

  EXPECT_EQ(error.EventType(), 1);
  const QList<EventLogEntry> entries = log.entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.first().type, 1);
  EXPECT_EQ(messageOf(entries.first().text), QStringLiteral("modMain Main (53 : ファイルが見つかりません。)"));
  const Ui::MessageRequest box = boxes.lastMessage();
  EXPECT_EQ(box.title, QStringLiteral("エラー表示"));
  EXPECT_EQ(box.text, QStringLiteral("実行時エラー：53\r\n\r\nファイルが見つかりません。"));
  EXPECT_EQ(box.icon, Ui::Icon::Critical);
  EXPECT_EQ(box.buttons, Ui::Buttons::Ok);
}

// DBMode 1 reports the number from ErrorCodeS. That Currency is built from a raw value times
// Currency::Scale, so it holds -2147217900 whole. The event type 2 set here reaches the record
// unchanged.
TEST_F(ErrorDisplay, ErrDispInSqlServerModeReportsTheLongNumber) {
  cmfErrorProcess error;
  error.setDBMode(1);
  error.setErrorCodeS(Vb::Currency::fromRaw(-2147217900LL * Vb::Currency::Scale));
  error.setModuleName(QStringLiteral("frmMenu Form_Load"));
  error.setMsgTitle(QStringLiteral("ＤＢ「ロモ」2！"));
  error.setEventType(2);
  error.ErrDisp();

  const QList<EventLogEntry> entries = log.entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.first().type, 2);
  EXPECT_EQ(
      messageOf(entries.first().text),
      QStringLiteral("frmMenu Form_Load (-2147217900 : アプリケーション定義またはオブジェクト定義のエラーです。)"));
  EXPECT_EQ(boxes.lastMessage().title, QStringLiteral("ＤＢ「ロモ」2！"));
  EXPECT_TRUE(boxes.lastMessage().text.startsWith(QStringLiteral("実行時エラー：-2147217900\r\n\r\n")));
}

// Unlike ErrDisp, DBErrDisp writes no blank before the parenthesis. The number and text come from
// the database object.
TEST_F(ErrorDisplay, DBErrDispOracleWritesNoBlankBeforeParenthesisAndResets) {
  auto db = std::make_shared<FakeOracle>();
  std::weak_ptr<FakeOracle> held = db;
  cmfErrorProcess error;
  error.setOraDataBase(db);
  // The caller lets go of its database object first; the error process still reads it.
  db.reset();
  // The weak pointer still being alive proves that setOraDataBase keeps its own shared reference.
  ASSERT_FALSE(held.expired());
  error.setModuleName(QStringLiteral("modMain Main"));
  error.DBErrDisp();

  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_EQ(messageOf(log.entries().first().text),
            QStringLiteral("modMain Main(942 : ORA-00942: 表またはビューが存在しません。)"));
  EXPECT_EQ(log.entries().first().type, 1);
  // With no caption set, DBErrDisp titles the box with appTitle().
  EXPECT_EQ(boxes.lastMessage().title, Common::modMain::appTitle());
  EXPECT_EQ(boxes.lastMessage().text,
            QStringLiteral("実行時エラー：942\r\n\r\nORA-00942: 表またはビューが存在しません。"));
  // DBErrDisp resets the server error after reporting it.
  EXPECT_EQ(held.lock()->code, 0);
  error.setOraDataBase(nullptr);
  // Setting nullptr drops the last reference, so the database object is released.
  EXPECT_TRUE(held.expired());
}

// Each ADO description is followed by CRLF and they are joined in order. The collection is cleared
// afterwards.
TEST_F(ErrorDisplay, DBErrDispAdoJoinsEveryDescriptionAndClears) {
  auto db = std::make_shared<FakeAdo>();
  db->errors = {QStringLiteral("一つ目"), QStringLiteral("二つ目")};
  cmfErrorProcess error;
  error.setDBMode(1);
  error.setOraDataBase(db);
  error.setErrorCodeS(Vb::Currency::fromRaw(-2147217900LL * Vb::Currency::Scale));
  error.setModuleName(QStringLiteral("clsA Run"));
  error.DBErrDisp();

  ASSERT_EQ(log.entries().size(), 1);
  EXPECT_EQ(messageOf(log.entries().first().text), QStringLiteral("clsA Run(-2147217900 : 一つ目\r\n二つ目\r\n)"));
  EXPECT_EQ(boxes.lastMessage().text, QStringLiteral("実行時エラー：-2147217900\r\n\r\n一つ目\r\n二つ目\r\n"));
  EXPECT_TRUE(db->errors.isEmpty());
}

// With an empty collection the box still shows the number and its blank line, but no record is
// written.
TEST_F(ErrorDisplay, DBErrDispAdoWithoutErrorsShowsTheBoxButWritesNothing) {
  cmfErrorProcess error;
  error.setDBMode(1);
  error.setOraDataBase(std::make_shared<FakeAdo>());
  error.setErrorCodeS(Vb::Currency::fromRaw(5 * Vb::Currency::Scale));
  error.DBErrDisp();

  EXPECT_TRUE(log.entries().isEmpty());
  EXPECT_EQ(boxes.lastMessage().text, QStringLiteral("実行時エラー：5\r\n\r\n"));
}

// In DBMode 2, neither call writes, shows or resets anything: the fake keeps code 942.
TEST_F(ErrorDisplay, OtherDBModeDoesNothing) {
  auto db = std::make_shared<FakeOracle>();
  cmfErrorProcess error;
  error.setDBMode(2);
  error.setErrorCode(5);
  error.setOraDataBase(db);
  error.setModuleName(QStringLiteral("m p"));
  error.ErrDisp();
  error.DBErrDisp();
  EXPECT_TRUE(log.entries().isEmpty());
  EXPECT_TRUE(boxes.messages().isEmpty());
  EXPECT_EQ(db->code, 942);
}

// Without a database, DBErrDisp raises ErrObjectNotSet before it writes or shows anything.
TEST_F(ErrorDisplay, DBErrDispWithoutDatabaseFailsBackAndShowsNothing) {
  cmfErrorProcess error;
  try {
    error.DBErrDisp();
    FAIL() << "DBErrDisp without a database returned";
  } catch (const Vb::VbError& e) {
    EXPECT_EQ(e.number(), Vb::ErrObjectNotSet);
  }
  // A connection of the wrong kind fails the same way, as a late-bound call would.
  error.setDBMode(1);
  // The Oracle fake offers none of the ADO calls that mode 1 needs, so DBErrDisp throws again.
  error.setOraDataBase(std::make_shared<FakeOracle>());
  EXPECT_THROW(error.DBErrDisp(), Vb::VbError);
  EXPECT_TRUE(log.entries().isEmpty());
  EXPECT_TRUE(boxes.messages().isEmpty());
}

// 40000 exceeds the 16-bit range that ends at 32767. The setter throws and leaves ErrorCode at 0.
TEST_F(ErrorDisplay, ErrorCodeOutsideSixteenBitsOverflows) {
  cmfErrorProcess error;
  EXPECT_THROW(error.setErrorCode(40000), Vb::VbError);
  EXPECT_EQ(error.ErrorCode(), 0);
}

// On a new writer, the event type reads 1 after a write, and a type of 4 set beforehand is kept.
// The text, line break included, reaches the log unchanged, and no box is shown.
TEST_F(ErrorDisplay, LogStringWriteTurnsTypeZeroIntoOneAndKeepsOthers) {
  Common::cmfLogWrite writer;
  writer.setLogString(QStringLiteral("SQL : select 1\r\nfrom dual"));
  writer.LogStringWrite();
  EXPECT_EQ(writer.EventType(), 1);
  writer.setEventType(4);
  writer.LogStringWrite();

  const QList<EventLogEntry> entries = log.entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries.at(0).type, 1);
  EXPECT_EQ(entries.at(1).type, 4);
  EXPECT_EQ(messageOf(entries.at(1).text), QStringLiteral("SQL : select 1\r\nfrom dual"));
  EXPECT_TRUE(boxes.messages().isEmpty());
}

}  // namespace
