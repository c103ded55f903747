#include "Platform/Text/Cp932.h"
#include "DbCon/DBConFile.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/LinkedWrites.h"
#include "TestSupport/OtherUser.h"
#include "TestSupport/RefusedFile.h"
#include "TestSupport/SharedFolder.h"
#include "TestSupport/TempDir.h"
#include "Platform/Vb/VbError.h"
#include "DbCon/modAngou.h"
#include "Platform/Os/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using DBConFile::DBConEntry;
using DBConFile::MoveDirection;

namespace {

QByteArray stored(const QString& plain) { return modAngou::pfEncode(Cp932::encode(plain)); }

// A connection file made of lines joined by CR LF, in code page 932.
QByteArray iniFile(const QList<QByteArray>& lines) { return lines.join("\r\n") + "\r\n"; }

QByteArray entrySection(const QString& name, const QString& user, const QString& password, const QString& service,
                        const QByteArray& mode) {
  return iniFile({'[' + Cp932::encode(name) + ']', "UserID=" + stored(user), "Password=" + stored(password),
                  "ServiceName=" + Cp932::encode(service), "DBMode=" + mode});
}

Vb::VbError errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Vb::VbError& e) {
    return e;
  }
  ADD_FAILURE() << "no VB error";
  return Vb::VbError(0);
}

DBConEntry entry(const QString& user, const QString& password, const QString& service, const QString& mode) {
  return {user, password, service, mode};
}

void expectEntry(const DBConEntry& actual, const DBConEntry& expected) {
  EXPECT_EQ(actual.UserID, expected.UserID);
  EXPECT_EQ(actual.Password, expected.Password);
  EXPECT_EQ(actual.ServiceName, expected.ServiceName);
  EXPECT_EQ(actual.DBMode, expected.DBMode);
}

class DBConFileTest : public ::testing::Test {
 protected:
  QString write(const QByteArray& bytes) { return dir.write("DBCon.ini", bytes); }
  QStringList names() { return DBConFile::readConnectList(dir.file("DBCon.ini")).names; }
  QByteArray bytes() { return dir.read("DBCon.ini"); }

  TempDir dir;
};

// A hand-edited file: comment lines, a line without "=", a duplicate name, an entry whose section is missing,
// a value that does not decipher and one that is too long to.
QByteArray oddFile() {
  return iniFile({"[DB Connect]", "NO1=Main", "#NO2=Old", "NO3=Test", "Bare", "NO4=A=B", "NO5=Main", "NO6=Missing",
                  "NO7=Broken", "NO8=Long", ""}) +
         entrySection(u"Main"_s, u"scott"_s, u"tiger"_s, u"ORCL"_s, "0") +
         entrySection(u"Test"_s, u"ユーザ"_s, u"パスワード"_s, u"srv\\db"_s, "1") +
         entrySection(u"Old"_s, u"old"_s, u"old"_s, u"OLD"_s, "0") +
         iniFile({"[Broken]", "UserID=\x82\x9D", "Password=" + stored(u"x"_s)}) +
         iniFile({"[Long]", "UserID=" + QByteArray(256, 'a')});
}

TEST(DBConFileConnectionTest, ConnectionStringKeepsItsSpelling) {
  EXPECT_EQ(DBConFile::connectionString("srv", "db"),
            "Provider=SQLOLEDB;driver={SQL Server}; server=srv;DataBase=db;;dsn=,,connection=adConnectAsync");
  // A ";" would add attributes of its own, such as another server, to the string.
  EXPECT_THROW(DBConFile::connectionString("srv", "db;server=other"), Vb::VbError);
  EXPECT_THROW(DBConFile::connectionString("srv;DataBase=other", "db"), Vb::VbError);
}

TEST_F(DBConFileTest, ListSkipsCommentLinesAndTakesTheTextBehindTheFirstEquals) {
  const DBConFile::ConnectList list = DBConFile::readConnectList(write(oddFile()));
  EXPECT_EQ(list.names, (QStringList{u"Main"_s, u"Test"_s, u"Bare"_s, u"A=B"_s, u"Main"_s, u"Missing"_s,
                                     u"Broken"_s, u"Long"_s}));
  EXPECT_TRUE(list.hasText);
}

TEST_F(DBConFileTest, ListOfFilesWithoutEntries) {
  struct Case {
    const char* what;
    QByteArray file;
    bool hasText;
  };
  const Case cases[] = {
      {"no list section", entrySection(u"Main"_s, u"a"_s, u"b"_s, u"c"_s, "0"), false},
      {"empty list section", iniFile({"[DB Connect]", "", "[Main]", "UserID=a"}), false},
      {"only comment lines", iniFile({"[DB Connect]", "#NO1=Old"}), true},
  };
  for (const Case& c : cases) {
    const DBConFile::ConnectList list = DBConFile::readConnectList(write(c.file));
    EXPECT_TRUE(list.names.isEmpty()) << c.what;
    EXPECT_EQ(list.hasText, c.hasText) << c.what;
  }
  EXPECT_FALSE(DBConFile::readConnectList(dir.file("none.ini")).hasText);
}

TEST_F(DBConFileTest, ListLinesBeyondTheBufferAreNotListed) {
  QList<QByteArray> lines{"[DB Connect]"};
  for (int i = 1; i <= 100; ++i) lines.append("NO" + QByteArray::number(i) + "=Entry" + QByteArray::number(i));
  const QStringList listed = DBConFile::readConnectList(write(iniFile(lines))).names;
  ASSERT_LT(listed.size(), 100);
  EXPECT_EQ(listed.back(), u"Entry%1"_s.arg(listed.size()));  // only whole lines, in order
}

TEST_F(DBConFileTest, ReadsAnEntryWithUserAndPasswordDeciphered) {
  const QString file = write(oddFile());
  expectEntry(DBConFile::readEntry(file, u"Main"_s), entry(u"scott"_s, u"tiger"_s, u"ORCL"_s, u"0"_s));
  expectEntry(DBConFile::readEntry(file, u"test"_s),
              entry(u"ユーザ"_s, u"パスワード"_s, u"srv\\db"_s, u"1"_s));
  expectEntry(DBConFile::readEntry(file, u"Missing"_s), DBConEntry{});
}

TEST_F(DBConFileTest, StoredValuesThatDoNotDecipherGiveAClearError) {
  const QString file = write(oddFile());
  const Vb::VbError broken = errorOf([&] { DBConFile::readEntry(file, u"Broken"_s); });
  EXPECT_EQ(broken.number(), Vb::ErrInvalidCall);
  EXPECT_TRUE(broken.description().contains(u"UserID"_s)) << broken.what();
  EXPECT_EQ(errorOf([&] { DBConFile::readEntry(file, u"Long"_s); }).number(), Vb::ErrOverflow);
}

TEST_F(DBConFileTest, RefusedWriteGivesTheFileAndTheSystemsReason) {
  const QString file = write(oddFile());
  const FileSizeLimit limit(oddFile().size());
  const Vb::VbError refused =
      errorOf([&] { DBConFile::addEntry(file, u"New"_s, DBConEntry{u"u"_s, u"p"_s, u"NEW"_s, u"0"_s}); });
  EXPECT_EQ(refused.number(), Vb::ErrPathAccess);
  EXPECT_TRUE(refused.description().startsWith(u"接続ファイルに書き込めません。\r\n"_s)) << refused.what();
  EXPECT_TRUE(refused.description().contains(file + u" は、ファイルの大きさの上限を超えるため書き込めません。"_s))
      << refused.what();
}

// A file the profile reader refuses would read as one without entries; the readers say so instead, and the writers
// leave it as it is.
TEST_F(DBConFileTest, ARefusedFileIsAnErrorNamingItAndIsNotWritten) {
  for (const RefusedFile kind : RefusedFiles) {
    SCOPED_TRACE(nameOf(kind));
    const QString file = dir.file(u"%1.ini"_s.arg(int(kind)));
    ASSERT_TRUE(makeRefusedFile(kind, file, oddFile()));
    const std::map<RefusedFile, QString> reasons = {{RefusedFile::TooLarge, u" は、1048576 バイトを超えています。"_s},
                                                    {RefusedFile::Fifo, u" は、通常のファイルではありません。"_s},
                                                    {RefusedFile::Folder, u" は、フォルダです。"_s}};
    const QString reason = file + reasons.at(kind);
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { DBConFile::readConnectList(file); }, [&] { DBConFile::readEntry(file, u"Main"_s); }}) {
      const Vb::VbError refused = errorOf(read);
      EXPECT_EQ(refused.number(), Vb::ErrPathAccess);
      EXPECT_EQ(refused.description(), u"接続ファイルを読み込めません。\r\n"_s + reason);
    }
    EXPECT_EQ(DBConFile::refusal(file), u"接続ファイルを読み込めません。\r\n"_s + reason);
    const QFileInfo before(file);
    EXPECT_THROW(DBConFile::addEntry(file, u"New"_s, entry(u"u"_s, u"p"_s, u"S"_s, u"0"_s)), Vb::VbError);
    EXPECT_THROW(DBConFile::changeEntry(file, u"Main"_s, entry(u"u"_s, u"p"_s, u"S"_s, u"0"_s)), Vb::VbError);
    const QFileInfo after(file);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
    if (kind == RefusedFile::TooLarge) {
      EXPECT_TRUE(dir.read(file).startsWith(oddFile()));
    }
  }
  EXPECT_TRUE(DBConFile::refusal(dir.file("none.ini")).isEmpty());
  EXPECT_TRUE(DBConFile::refusal(write(oddFile())).isEmpty());
}

TEST_F(DBConFileTest, AddNumbersTheNewLineAfterTheListedEntries) {
  struct Case {
    const char* what;
    QByteArray file;
    QString key;
  };
  const Case cases[] = {
      {"missing file", {}, u"NO1"_s},
      {"no list section", entrySection(u"Other"_s, u"a"_s, u"b"_s, u"c"_s, "0"), u"NO1"_s},
      {"only comment lines", iniFile({"[DB Connect]", "#NO1=Old"}), u"NO1"_s},
      {"well-formed list", iniFile({"[DB Connect]", "NO1=A", "NO2=B"}), u"NO3"_s},
      {"gap: NO3 is taken", iniFile({"[DB Connect]", "NO1=A", "NO3=B"}), u"NO4"_s},
      {"taken key in another case", iniFile({"[DB Connect]", "no2=A", "NO3=B"}), u"NO4"_s},
      {"comment lines do not count", iniFile({"[DB Connect]", "NO1=A", "#NO2=Old", "NO2=B"}), u"NO3"_s},
  };
  const DBConEntry added = entry(u"scott"_s, u"tiger"_s, u"ORCL"_s, u"0"_s);
  for (const Case& c : cases) {
    const QString file = dir.file("DBCon.ini");
    QFile::remove(file);
    if (!c.file.isNull()) write(c.file);
    const QStringList before = names();
    EXPECT_EQ(DBConFile::addEntry(file, u" New "_s, added), c.key) << c.what;
    EXPECT_EQ(names(), before + QStringList{u"New"_s}) << c.what;
    expectEntry(DBConFile::readEntry(file, u"New"_s), added);
  }
}

// The list is read into 1,024 bytes: a line added after lines it drops, or beyond its end, would never be listed.
TEST_F(DBConFileTest, AddRefusesALineTheListWouldNotShow) {
  const DBConEntry added = entry(u"u"_s, u"p"_s, u"s"_s, u"0"_s);
  QList<QByteArray> full{"[DB Connect]"};
  for (int i = 1; i <= 42; ++i) full.append("NO" + QByteArray::number(i) + "=Entry_" + QByteArray::number(100 + i));
  // The 42 lines take 621 bytes with their NULs; "NO43=", 396 characters and a NUL fill the list's other 402 bytes
  // before its final NUL.
  const QString almost(396, u'x');
  for (const QByteArray& file : {iniFile({"[DB Connect]", "NO1=A", "#" + QByteArray(1100, 'x'), "NO2=B"}),
                                 iniFile(full)}) {
    write(file);
    const QStringList before = names();
    const QString name = before.size() == 1 ? u"New"_s : almost + u"y"_s;
    EXPECT_EQ(errorOf([&] { DBConFile::addEntry(dir.file("DBCon.ini"), name, added); }).description(),
              u"接続一覧は1024バイトまでしか読み込まれないため、「%1」を追加しても一覧に表示されません。"_s.arg(name));
    EXPECT_EQ(bytes(), file);
  }
  // The line that just fits is added and listed.
  EXPECT_EQ(DBConFile::addEntry(dir.file("DBCon.ini"), almost, added), u"NO43"_s);
  EXPECT_EQ(names().back(), almost);
}

// Names need not be unique: a listed name added again gets one more list line and its section the values given;
// the entry of a list line that was taken off the list (commented out) comes back with the values given.
TEST_F(DBConFileTest, AddingAListedNameAddsASecondLineAndAnUnlistedOneComesBack) {
  const QString file = write(oddFile());
  const DBConEntry again = entry(u"system"_s, u"manager"_s, u"ORCL2"_s, u"1"_s);
  EXPECT_EQ(DBConFile::addEntry(file, u"Main"_s, again), u"NO9"_s);
  EXPECT_EQ(names().count(u"Main"_s), 3);
  expectEntry(DBConFile::readEntry(file, u"Main"_s), again);
  EXPECT_EQ(DBConFile::addEntry(file, u"Old"_s, again), u"NO10"_s);
  EXPECT_EQ(names().count(u"Old"_s), 1);
  expectEntry(DBConFile::readEntry(file, u"Old"_s), again);
  EXPECT_TRUE(bytes().contains("#NO2=Old\r\n"));
}

TEST_F(DBConFileTest, ValuesWithBlanksOrQuotesAtTheEndsReadBackUnchanged) {
  const QString file = write(iniFile({"[DB Connect]"}));
  // "!" enciphers to a blank; "#z%" enciphers to "x" between double quotes.
  const DBConEntry values[] = {entry(u" user "_s, u"!"_s, u" srv\\db "_s, u"1"_s),
                               entry(u"#z%"_s, u"'a'"_s, u"\"quoted\""_s, u"0"_s)};
  ASSERT_EQ(modAngou::pfEncode(u"!"_s), u" "_s);
  ASSERT_EQ(modAngou::pfEncode(u"#z%"_s), u"\"x\""_s);
  for (const DBConEntry& value : values) {
    DBConFile::changeEntry(file, u"Main"_s, value);
    expectEntry(DBConFile::readEntry(file, u"Main"_s), value);
  }
}

TEST_F(DBConFileTest, RefusedValuesLeaveTheFileAsItWas) {
  struct Case {
    const char* what;
    QString name;
    DBConEntry value;
    int error;
  };
  const QString ok = u"ok"_s;
  const Case cases[] = {
      {"password enciphered with a carriage return", u"New"_s, entry(ok, QString(19, u'x') + u'!', ok, u"0"_s),
       Vb::ErrInvalidCall},
      {"user ID that reads back as other characters", u"New"_s, entry(QString(17, u'a') + u'ｱ', ok, ok, u"0"_s),
       Vb::ErrInvalidCall},
      {"user ID of 256 characters", u"New"_s, entry(QString(256, u'a'), ok, ok, u"0"_s), Vb::ErrInvalidCall},
      {"password the code page lacks", u"New"_s, entry(ok, u"pässword"_s, ok, u"0"_s), Vb::ErrInvalidCall},
      {"service name with a line break", u"New"_s, entry(ok, ok, u"a\nb"_s, u"0"_s), Vb::ErrInvalidCall},
      // Stored as the code page's own character, which reads back as another.
      {"service name with a Linux form of a character", u"New"_s, entry(ok, ok, u"a〜b"_s, u"0"_s),
       Vb::ErrInvalidCall},
      {"name with a Linux form of a character", u"a−b"_s, entry(ok, ok, ok, u"0"_s), Vb::ErrInvalidCall},
      {"database kind other than 0 or 1", u"New"_s, entry(ok, ok, ok, u"2"_s), Vb::ErrInvalidCall},
      {"name with a closing bracket", u"a]b"_s, entry(ok, ok, ok, u"0"_s), Vb::ErrInvalidCall},
      {"blank name", u"  "_s, entry(ok, ok, ok, u"0"_s), Vb::ErrInvalidCall},
  };
  const QString file = write(oddFile());
  const QByteArray before = bytes();
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { DBConFile::addEntry(file, c.name, c.value); }).number(), c.error) << c.what;
    EXPECT_EQ(errorOf([&] { DBConFile::changeEntry(file, c.name, c.value); }).number(), c.error) << c.what;
    EXPECT_EQ(errorOf([&] { DBConFile::moveEntry(file, 0, c.name, MoveDirection::Down, c.value); }).number(),
              c.error)
        << c.what;
    EXPECT_EQ(bytes(), before) << c.what;
  }
}

// A refusal starts with the editor's own message and names the value and why, as the batch file's does; a password
// is never shown. A value as stored must fit the main program's reader (255 bytes), which reads the file for a
// batch run.
TEST_F(DBConFileTest, RefusalsNameTheValueAndWhy) {
  const QString ok = u"ok"_s;
  const QString service255 = u"/srv/"_s + QString(250, u'd');
  const QString user = u"漢"_s.repeated(130);
  ASSERT_GT(modAngou::pfEncode(Cp932::encode(user)).size(), 255);
  const struct {
    const char* what;
    QString name;
    DBConEntry value;
    QString message;
  } cases[] = {
      {"name", u"TEST〜X"_s, entry(ok, ok, ok, u"0"_s),
       u"接続名に使用できない文字が含まれています。\r\n「TEST〜X」には接続ファイルに書き込めない文字「〜」(U+301C) が含まれています。"_s},
      {"name with a closing bracket", u"a]b"_s, entry(ok, ok, ok, u"0"_s),
       u"接続名に使用できない文字が含まれています。\r\n「a]b」には接続ファイルに書き込めない文字「]」(U+005D) が含まれています。"_s},
      {"service name", u"New"_s, entry(ok, ok, u"a\nb"_s, u"0"_s),
       u"サービス名に使用できない文字が含まれています。\r\n「a\nb」には接続ファイルに書き込めない文字「\n」(U+000A) が含まれています。"_s},
      {"user", u"New"_s, entry(u"a¢"_s, ok, ok, u"0"_s),
       u"ユーザ名に使用できない文字が含まれています。\r\n「a¢」には接続ファイルに書き込めない文字「¢」(U+00A2) が含まれています。"_s},
      {"password", u"New"_s, entry(ok, u"pässword"_s, ok, u"0"_s), u"パスワードに使用できない文字が含まれています。"_s},
      {"service name of 256 bytes", u"New"_s, entry(ok, ok, service255 + u"d"_s, u"0"_s),
       u"サービス名が長すぎて接続ファイルに保存できません（保存する形で255バイトまで）。"_s},
      {"user stored in more than 255 bytes", u"New"_s, entry(user, ok, ok, u"0"_s),
       u"ユーザ名が長すぎて接続ファイルに保存できません（保存する形で255バイトまで）。"_s},
  };
  const QString file = write(iniFile({"[DB Connect]"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { DBConFile::addEntry(file, c.name, c.value); }).description(), c.message);
    EXPECT_EQ(bytes(), iniFile({"[DB Connect]"}));
  }
  const DBConEntry longest = entry(ok, ok, service255, u"0"_s);
  DBConFile::addEntry(file, u"New"_s, longest);
  expectEntry(DBConFile::readEntry(file, u"New"_s, 256), longest);
}

TEST_F(DBConFileTest, ChangeWritesTheFourKeysInPlace) {
  const QString file = write(oddFile());
  const DBConEntry changed = entry(u"新ユーザ"_s, u"新パスワード"_s, u"srv2\\db2"_s, u"1"_s);
  DBConFile::changeEntry(file, u" Test "_s, changed);
  expectEntry(DBConFile::readEntry(file, u"Test"_s), changed);
  EXPECT_EQ(bytes().count("[Test]"), 1);
  EXPECT_EQ(bytes().count("UserID="), 5);
}

TEST_F(DBConFileTest, MoveExchangesTheEntryWithItsNeighbour) {
  struct Case {
    const char* what;
    int index;
    MoveDirection direction;
    int newIndex;
    QStringList names;
  };
  const Case cases[] = {
      {"second entry up", 1, MoveDirection::Up, 0, {u"B"_s, u"A"_s, u"C"_s}},
      {"second entry down", 1, MoveDirection::Down, 2, {u"A"_s, u"C"_s, u"B"_s}},
      {"first entry up stays", 0, MoveDirection::Up, 0, {u"A"_s, u"B"_s, u"C"_s}},
      {"last entry down stays", 2, MoveDirection::Down, 2, {u"A"_s, u"B"_s, u"C"_s}},
  };
  const DBConEntry values = entry(u"u"_s, u"p"_s, u"s"_s, u"1"_s);
  for (const Case& c : cases) {
    const QString file = write(iniFile({"[DB Connect]", "NO1=A", "NO2=B", "NO3=C"}));
    const QString name = QStringList{u"A"_s, u"B"_s, u"C"_s}[c.index];
    EXPECT_EQ(DBConFile::moveEntry(file, c.index, name, c.direction, values), c.newIndex) << c.what;
    EXPECT_EQ(names(), c.names) << c.what;
    EXPECT_EQ(DBConFile::addEntry(file, u"D"_s, values), u"NO4"_s) << c.what;  // keys stay NO1 .. NO3
    expectEntry(DBConFile::readEntry(file, name), values);
  }
}

TEST_F(DBConFileTest, MoveKeepsCommentLinesAndHandWrittenKeys) {
  const QString file =
      write(iniFile({"[DB Connect]", "NO1=Main", "#NO2=Old", "Second=Test", "NO2=Third", "[Main]"}));
  const DBConEntry values = entry(u"u"_s, u"p"_s, u"s"_s, u"0"_s);
  EXPECT_EQ(DBConFile::moveEntry(file, 1, u"Test"_s, MoveDirection::Up, values), 0);
  EXPECT_EQ(names(), (QStringList{u"Test"_s, u"Main"_s, u"Third"_s}));
  EXPECT_EQ(DBConFile::moveEntry(file, 1, u"Main"_s, MoveDirection::Down, values), 2);
  EXPECT_EQ(names(), (QStringList{u"Test"_s, u"Third"_s, u"Main"_s}));
  EXPECT_TRUE(bytes().contains("#NO2=Old\r\n"));
  expectEntry(DBConFile::readEntry(file, u"Main"_s), values);
}

TEST_F(DBConFileTest, MoveIsRefusedWhereItWouldLoseOrDuplicateAnEntry) {
  struct Case {
    const char* what;
    QByteArray file;
    int index;
    QString name;
  };
  const Case cases[] = {
      {"list changed since it was read", iniFile({"[DB Connect]", "NO1=A", "NO2=B"}), 1, u"A"_s},
      {"index beyond the list", iniFile({"[DB Connect]", "NO1=A", "NO2=B"}), 2, u"B"_s},
      {"duplicate key", iniFile({"[DB Connect]", "NO1=A", "NO1=B"}), 1, u"B"_s},
      {"neighbour without a key", iniFile({"[DB Connect]", "Bare", "NO2=B"}), 1, u"B"_s},
      {"duplicate key beyond the listed part",
       iniFile({"[DB Connect]", "NO1=A", "NO2=B", "#" + QByteArray(1100, 'x'), "no2=C"}), 1, u"B"_s},
  };
  for (const Case& c : cases) {
    const QString file = write(c.file);
    const QByteArray before = bytes();
    const Vb::VbError error = errorOf([&] {
      DBConFile::moveEntry(file, c.index, c.name, MoveDirection::Up, entry(u"u"_s, u"p"_s, u"s"_s, u"0"_s));
    });
    EXPECT_EQ(error.number(), Vb::ErrInvalidCall) << c.what;
    EXPECT_EQ(bytes(), before) << c.what;
  }
}

// The file holds logins: new, it is never open to others, whatever the umask, and its group reads it where the
// group shares its folder; replaced, it keeps its mode and group. Links are taken as an ordinary open takes them.
TEST_F(DBConFileTest, TheFileIsTheGroupsToReadAndNoOneElses) {
  const auto add = [](const QString& path) {
    DBConFile::addEntry(path, u"New"_s, DBConEntry{u"u"_s, u"p"_s, u"S"_s, u"0"_s});
  };
  EXPECT_TRUE(writesTheRightModes(dir.path(), u"DBCon.ini"_s, Os::NewFileMode::GroupReadable, oddFile(), add));
  EXPECT_TRUE(writesThroughLinksAsAnOpenWould(dir.path(), u"DBCon.ini"_s, oddFile(), add, u".lock"_s));
}

// Another member's file he may not read is named with why, in his words.
TEST_F(DBConFileTest, AFileTheUserMayNotReadIsNamedWithWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const QString file = write(oddFile());
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0200), 0);
  EXPECT_EQ(DBConFile::refusal(file),
            u"接続ファイルを読み込めません。\r\n"_s + file + u" は、読み込む権限がありません。"_s);
}

// A user who may only read the file (0644, as one of the others) and holds any lock a reader can take on it (in the
// bytes SQLite locks in a database too) holds up no save: the save is done at once, and he cannot open the lock file
// that the save made beside it.
TEST_F(DBConFileTest, AUserWhoMayOnlyReadTheFileHoldsUpNoSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can lock the file as another user";
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  for (const ReaderLock lock : ReaderLocks) {
    SCOPED_TRACE(nameOf(lock));
    const QString file = write(oddFile());
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    const ProcessAsUser reader(kOrdinaryUser, lockAsReader(file, lock));
    if (!reader.answer()) GTEST_SKIP() << "the host has no user " << kOrdinaryUser;
    ASSERT_EQ(*reader.answer(), "held");
    DBConFile::addEntry(file, u"New"_s, DBConEntry{u"u"_s, u"p"_s, u"S"_s, u"0"_s});
    EXPECT_EQ(names().count(u"New"_s), 1);
    const std::optional<QByteArray> opened = runAsUser(kOrdinaryUser, [lock = QFile::encodeName(file + u".lock"_s)] {
      return QByteArray(::open(lock.constData(), O_RDONLY | O_CLOEXEC) < 0 ? "refused" : "opened");
    });
    EXPECT_EQ(opened, std::optional<QByteArray>("refused"));
  }
}

// A member of the group that shares the file's folder, killed while his save made the file or its lock file, leaves
// none that the other members cannot write: the next member's save keeps his entry.
TEST_F(DBConFileTest, AMemberKilledWhileMakingTheFileShutsOutNoOtherMember) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root runs the members of a group";
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const struct {
    const char* name;
    bool fileThere;
    const char* killedAt;
  } cases[] = {
      {"a new file", false, "DBCon.ini"},
      {"the lock file of a new file", false, "DBCon.ini.lock"},
      {"the lock file of a file there", true, "DBCon.ini.lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SharedFolder shared = makeSharedFolder(dir.file(QString::fromLatin1(c.name).replace(u' ', u'_')), 02770);
    const QString file = QDir(shared.path).filePath(u"DBCon.ini"_s);
    if (c.fileThere) {
      dir.write(file, oddFile());
      ASSERT_EQ(::chown(QFile::encodeName(file).constData(), static_cast<uid_t>(-1), shared.group), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0660), 0);
    }
    const std::optional<QByteArray> killed =
        killedAsUserBeforePlacing(kNobody, shared.group, QDir(shared.path).filePath(QString::fromLatin1(c.killedAt)),
                                  [&file] { DBConFile::addEntry(file, u"Killed"_s, entry(u"k"_s, u"k"_s, u"K"_s, u"0"_s)); });
    if (!killed) GTEST_SKIP() << "the host has no user " << kNobody;
    ASSERT_EQ(*killed, "killed");
    const std::optional<QByteArray> saved = runAsUser(
        kOrdinaryUser,
        [&file] {
          try {
            DBConFile::addEntry(file, u"Member"_s, entry(u"m"_s, u"m"_s, u"M"_s, u"0"_s));
            return QByteArray("saved");
          } catch (const Vb::VbError& e) {
            return e.description().toUtf8();
          }
        },
        shared.group);
    if (!saved) GTEST_SKIP() << "the host has no user " << kOrdinaryUser;
    EXPECT_EQ(*saved, "saved");
    const QStringList listed = DBConFile::readConnectList(file).names;
    EXPECT_EQ(listed.count(u"Member"_s), 1) << listed.join(u',').toStdString();
    EXPECT_EQ(listed.count(u"Killed"_s), 0);
  }
}

// The first of two members saving at once is held between its read of the file and its rename: it says so on
// heldPipe and goes on when the second has saved, or after a second, when the second waits for it.
int heldPipe = -1;
int goOnPipe = -1;
// How long a held save waits to be told to go on before it goes on by itself.
int holdMilliseconds = 1000;

void holdFirstRename(const QString&) {
  Os::setBeforeRename(nullptr);
  const char held = 'h';
  (void)!::write(heldPipe, &held, 1);
  pollfd goOn{goOnPipe, POLLIN, 0};
  ::poll(&goOn, 1, holdMilliseconds);
}

// A member's save in a process of its own: its exit status is 0 when the save went through.
pid_t saveInAnotherProcess(const QString& file, const QString& name, bool holdBeforeRename) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (holdBeforeRename) Os::setBeforeRename(holdFirstRename);
  try {
    DBConFile::addEntry(file, name, DBConEntry{name + u"_user"_s, u"pw"_s, u"SVC"_s, u"0"_s});
  } catch (const Vb::VbError&) {
    ::_exit(1);
  }
  ::_exit(0);
}

// The process's status when it ended within the time given.
std::optional<int> endedWithin(pid_t pid, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(10000);
  }
  return std::nullopt;
}

bool saved(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Whether the process saved within the time given; one that has not ended by then is killed.
bool savedWithin(pid_t pid, int milliseconds) {
  if (const std::optional<int> status = endedWithin(pid, milliseconds)) return saved(*status);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return false;
}

void expectSavedEntries(const QString& file, const QStringList& names) {
  const QStringList listed = DBConFile::readConnectList(file).names;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(listed.count(name), 1) << listed.join(u',').toStdString();
    expectEntry(DBConFile::readEntry(file, name), entry(name + u"_user"_s, u"pw"_s, u"SVC"_s, u"0"_s));
  }
}

// Two members add entries to the shared file within a second: each is told it was saved, and each entry is kept with
// its list line, however their reads and renames fall.
TEST_F(DBConFileTest, TwoMembersAddingAtOnceBothKeepTheirEntries) {
  const QString file = write(oddFile());
  int held[2];
  int goOn[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(goOn), 0);
  heldPipe = held[1];
  goOnPipe = goOn[0];
  const pid_t first = saveInAnotherProcess(file, u"First"_s, true);
  char c = 0;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  const bool secondSaved = savedWithin(saveInAnotherProcess(file, u"Second"_s, false), 10000);
  ASSERT_EQ(::write(goOn[1], "g", 1), 1);
  EXPECT_TRUE(savedWithin(first, 10000));
  EXPECT_TRUE(secondSaved);
  for (const int fd : {held[0], held[1], goOn[0], goOn[1]}) ::close(fd);
  expectSavedEntries(file, {u"First"_s, u"Second"_s});
}

// A save that waited for the lock while another member rewrote the file locks the new file, not the one it waited
// on, which no longer has the name: a third member who comes while it saves waits for it, and all three keep their
// entries.
TEST_F(DBConFileTest, ASaveThatWaitedThroughARewriteHoldsTheNewFile) {
  const QString file = write(oddFile());
  int pipes[4][2];
  for (auto& ends : pipes) ASSERT_EQ(::pipe(ends), 0);
  const auto [firstHeld, firstGoOn, secondHeld, secondGoOn] = pipes;
  holdMilliseconds = 10000;
  heldPipe = firstHeld[1];
  goOnPipe = firstGoOn[0];
  const pid_t first = saveInAnotherProcess(file, u"First"_s, true);
  char c = 0;
  ASSERT_EQ(::read(firstHeld[0], &c, 1), 1);
  heldPipe = secondHeld[1];
  goOnPipe = secondGoOn[0];
  const pid_t second = saveInAnotherProcess(file, u"Second"_s, true);
  // The second opens the file and waits for its lock before the first renames its new file over it.
  ::usleep(300000);
  ASSERT_EQ(::write(firstGoOn[1], "g", 1), 1);
  EXPECT_TRUE(savedWithin(first, 10000));
  ASSERT_EQ(::read(secondHeld[0], &c, 1), 1);
  const pid_t third = saveInAnotherProcess(file, u"Third"_s, false);
  const std::optional<int> thirdEarly = endedWithin(third, 1000);
  EXPECT_FALSE(thirdEarly.has_value()) << "the third saved while the second held the file";
  ASSERT_EQ(::write(secondGoOn[1], "g", 1), 1);
  EXPECT_TRUE(savedWithin(second, 10000));
  EXPECT_TRUE(thirdEarly ? saved(*thirdEarly) : savedWithin(third, 10000));
  holdMilliseconds = 1000;
  for (const auto& ends : pipes) {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  expectSavedEntries(file, {u"First"_s, u"Second"_s, u"Third"_s});
}

// A save as root of a user's connection file (0640 in his own folder, which others may only read) leaves the file
// his, with its group and mode: his own next save goes through.
TEST_F(DBConFileTest, RootsSaveLeavesTheFileItsOwnersForHisNextSave) {
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString folder = dir.file(u"owner"_s);
  // The owner's own run is another user's: only root can be both.
  if (::geteuid() != 0 || !makeFolderOf(kOrdinaryUser, folder)) {
    GTEST_SKIP() << "only root can save as the file's owner";
  }
  const QString file = folder + u"/DBCon.ini"_s;
  const auto ownersSave = [&file](const QString& name) {
    return runAsUser(kOrdinaryUser, [&file, name] {
      try {
        DBConFile::addEntry(file, name, DBConEntry{u"u"_s, u"p"_s, u"S"_s, u"0"_s});
        return QByteArray("saved");
      } catch (const Vb::VbError& e) {
        return QByteArray(e.what());
      }
    });
  };
  ASSERT_EQ(ownersSave(u"Owner"_s), "saved");
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
  ASSERT_EQ(before.st_mode & 07777, 0640u);

  DBConFile::addEntry(file, u"Root"_s, DBConEntry{u"u"_s, u"p"_s, u"S"_s, u"0"_s});
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  EXPECT_EQ(ownersSave(u"Again"_s), "saved");
  EXPECT_EQ(DBConFile::readConnectList(file).names, (QStringList{u"Owner"_s, u"Root"_s, u"Again"_s}));
}

}  // namespace
