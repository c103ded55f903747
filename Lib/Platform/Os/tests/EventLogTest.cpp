#include "TestSupport/EnvGuard.h"
#include "Platform/Os/EventLog.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"

#include <QFile>

#include <gtest/gtest.h>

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

TEST(EventLog, UnwritableFileThrowsTheRunTimeError) {
  TempDir dir;
  const QString targets[] = {dir.path(), dir.file(u"missing/folder/events.log"_s)};
  for (const QString& target : targets) {
    EnvGuard env("ROMO_EVENTLOG", QFile::encodeName(target));
    try {
      EventLog::write(u"x"_s, EventLog::Error);
      ADD_FAILURE() << "no error for " << target.toStdString();
    } catch (const Vb::VbError& e) {
      EXPECT_EQ(e.number(), Vb::ErrPathAccess);
    }
  }
}

}  // namespace
