#include "TestSupport/EnvGuard.h"
#include "TestSupport/FileSizeLimit.h"
#include "Platform/Os/EventLog.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

TEST(EventLog, FileHoldsOneLinePerEntryWithItsType) {
  TempDir dir;
  EnvGuard env("ROMO_EVENTLOG", QFile::encodeName(dir.file(u"events.log"_s)));
  const QString multiLine = u" [ 2024/01/02 03:04:05 user ] DBErr(1 : 一行目\r\n二行目\r\n)"_s;
  EventLog::write(u"plain text"_s, EventLog::Information);
  EventLog::write(multiLine, EventLog::Error);
  EventLog::write(u"tab\there, back\\slash"_s, EventLog::Warning);

  const QList<QByteArray> lines = dir.read(u"events.log"_s).split('\n');
  ASSERT_EQ(lines.size(), 4);  // three entries and the empty rest after the last LF
  EXPECT_EQ(lines[0], "4\tplain text");
  EXPECT_EQ(QString::fromUtf8(lines[1]), u"1\t [ 2024/01/02 03:04:05 user ] DBErr(1 : 一行目\\r\\n二行目\\r\\n)"_s);
  EXPECT_EQ(lines[2], "2\ttab\\there, back\\\\slash");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(EventLog::unescape(QString::fromUtf8(lines[1]).mid(2)), multiLine);
}

TEST(EventLog, EscapeRoundTrips) {
  const QString texts[] = {u""_s, u"\\"_s, u"a\\nb"_s, u"\r\n\t\\\\r"_s, u"末尾\\"_s};
  for (const QString& t : texts) EXPECT_EQ(EventLog::unescape(EventLog::escape(t)), t) << t.toStdString();
  EXPECT_FALSE(EventLog::escape(u"a\r\nb"_s).contains(u'\n'));
}

TEST(EventLog, UnwritableFileThrowsTheRunTimeErrorWithTheSystemsReason) {
  TempDir dir;
  const struct {
    QString target;
    QString reason;
    rlim_t sizeLimit;  // 0: none
  } cases[] = {{dir.path(), u"フォルダです"_s, 0},
               {dir.file(u"missing/folder/events.log"_s), u"ファイルまたはフォルダが見つかりません"_s, 0},
               {u"/dev/full"_s, u"ディスクの空き容量が不足しています"_s, 0},
               // The entry's first bytes fit: a short write, whose reason only the rest of the entry gets.
               {dir.file(u"limited.log"_s), u"ファイルの大きさの上限を超えています"_s, 2}};
  for (const auto& c : cases) {
    EnvGuard env("ROMO_EVENTLOG", QFile::encodeName(c.target));
    std::optional<FileSizeLimit> limit;
    if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
    try {
      EventLog::write(u"x"_s, EventLog::Error);
      ADD_FAILURE() << "no error for " << c.target.toStdString();
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrPathAccess);
      EXPECT_EQ(e.description(), u"パス名が無効です。 ("_s + c.reason + u')');
    }
  }
}

}  // namespace
