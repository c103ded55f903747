#include "DbCon/DBConFile.h"

#include "Platform/Text/Cp932.h"
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/SharedFileLock.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"
#include "DbCon/modAngou.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString KeyUserID = QStringLiteral("UserID");
const QString KeyPassword = QStringLiteral("Password");
const QString KeyServiceName = QStringLiteral("ServiceName");
const QString KeyDBMode = QStringLiteral("DBMode");
const QString ListSectionName = QString::fromLatin1(DBConFile::ListSection);

// One line of the list section as the profile functions return it. A "=" is never the trail byte of a
// double-byte character, so the bytes split where the text does.
struct SectionLine {
  QByteArray bytes;
  QString text;
  QString key;  // before the first "=", blanks around removed
  bool hasKey = false;
  bool isComment() const { return text.startsWith(u'#'); }
  // The entry name as readers take it.
  QString name() const { return hasKey ? text.mid(text.indexOf(u'=') + 1) : text; }
  // The name as stored, without blanks at either end: rewritten from these bytes, a name keeps exactly the
  // bytes of its section header.
  QByteArray storedName() const {
    QByteArray name = hasKey ? bytes.mid(bytes.indexOf('=') + 1) : bytes;
    while (!name.isEmpty() && Ini::isBlank(name.front())) name.remove(0, 1);
    while (!name.isEmpty() && Ini::isBlank(name.back())) name.chop(1);
    return name;
  }
};

// Every line of a section as the profile functions return it, each ended by a NUL.
std::vector<SectionLine> linesOf(const QByteArray& bytes) {
  std::vector<SectionLine> lines;
  qsizetype start = 0;
  for (qsizetype nul = bytes.indexOf('\0'); nul >= 0; nul = bytes.indexOf('\0', start)) {
    SectionLine line;
    line.bytes = bytes.mid(start, nul - start);
    line.text = Cp932::decode(line.bytes);
    const qsizetype equals = line.text.indexOf(u'=');
    line.hasKey = equals >= 0;
    if (line.hasKey) line.key = Ini::trimBlanks(line.text.left(equals));
    lines.push_back(line);
    start = nul + 1;
  }
  return lines;
}

// Every line of the list section that ends in a NUL within a buffer of bufferSize bytes.
std::vector<SectionLine> sectionLines(const QString& file, int bufferSize) {
  return linesOf(Ini::getSection(file, ListSectionName, bufferSize));
}

std::vector<SectionLine> sectionLines(const Ini::IniDocument& document, int bufferSize) {
  return linesOf(Ini::sectionIn(document, ListSectionName, bufferSize));
}

// The whole list section, however long: the key of a new or rewritten line must be unique in all of it, not
// only in the part that readers list.
std::vector<SectionLine> wholeSection(const Ini::IniDocument& document) {
  const qint64 size = document.bytes().size() + 2;
  return sectionLines(document, static_cast<int>(std::min<qint64>(size, std::numeric_limits<int>::max())));
}

std::vector<SectionLine> withoutComments(std::vector<SectionLine> lines) {
  std::erase_if(lines, [](const SectionLine& line) { return line.isComment(); });
  return lines;
}

std::vector<SectionLine> listedLines(const Ini::IniDocument& document) {
  return withoutComments(sectionLines(document, DBConFile::ListBufferSize));
}

qsizetype linesWithKey(const std::vector<SectionLine>& lines, const QString& key) {
  return std::count_if(lines.begin(), lines.end(), [&](const SectionLine& line) {
    return line.hasKey && Ini::sameName(line.key, key);
  });
}

[[noreturn]] void refuse(const QString& message) { throw Vb::VbError(Vb::ErrInvalidCall, message); }

// What the messages call the file.
const QString FileKind = QStringLiteral("接続ファイル");

bool holdsLineBreakOrNul(const QByteArray& bytes) {
  return bytes.contains('\0') || bytes.contains('\r') || bytes.contains('\n');
}

// What the connection editor calls the values, for its messages.
QString caption(const QString& key) {
  if (key == KeyUserID) return QStringLiteral("ユーザ名");
  if (key == KeyPassword) return QStringLiteral("パスワード");
  return QStringLiteral("サービス名");
}

// A character code page 932 lacks would be stored as "?", a Linux form of one it holds as the code page's own
// character: either way the value read back would differ. The refusal names the value and the character, except
// for a password, which is never shown.
void refuseCharacters(const QString& key, const QString& text) {
  const QString why = Ini::characterRefusal(text, FileKind);
  if (why.isEmpty()) return;
  const QString message = caption(key) + QStringLiteral("に使用できない文字が含まれています。");
  refuse(key == KeyPassword ? message : message + QStringLiteral("\r\n") + why);
}

// The stored bytes in the form every reader of the file gives back (the main program's batch run reads the file
// with the smallest buffer), or the refusal when none does.
QByteArray profileValue(const QString& key, const QByteArray& stored) {
  const std::optional<QByteArray> form = Ini::storedValue(stored);
  if (!form) {
    refuse(caption(key) + QStringLiteral("が長すぎて%1に保存できません（保存する形で%2バイトまで）。")
                              .arg(FileKind)
                              .arg(Ini::ReadBufferSize - 1));
  }
  return *form;
}

// The most characters the cipher takes.
constexpr int SecretCharacters = 255;

QByteArray storedSecret(const QString& key, const QString& plainText) {
  refuseCharacters(key, plainText);
  // Every character code page 932 holds is one UTF-16 unit and one character of the cipher.
  if (plainText.size() > SecretCharacters) {
    refuse(caption(key) + QStringLiteral("が長すぎて%1に保存できません（%2文字まで）。").arg(FileKind).arg(SecretCharacters));
  }
  const QByteArray plain = Cp932::encode(plainText);
  const QByteArray stored = modAngou::pfEncode(plain);
  if (holdsLineBreakOrNul(stored) || !modAngou::isReversible(plain)) {
    // The cipher shifts each character further the longer the text is: where a shorter text of the same
    // characters would be stored, the length is what to change.
    const int longest = modAngou::storableLength(plain);
    if (longest > 0 && longest < plainText.size()) {
      refuse(caption(key) + QStringLiteral("が長すぎて%1に保存できません（使われている文字では%2文字まで）。")
                                .arg(FileKind)
                                .arg(longest));
    }
    refuse(caption(key) +
           QStringLiteral("は暗号化すると接続ファイルに保存できない文字になります。\r\n別の値を設定して下さい。"));
  }
  return profileValue(key, stored);
}

QByteArray storedServiceName(const QString& serviceName) {
  refuseCharacters(KeyServiceName, serviceName);
  return profileValue(KeyServiceName, Cp932::encode(serviceName));
}

// The four values as they go into the file, all checked before any of them is written.
struct StoredEntry {
  QByteArray userId;
  QByteArray password;
  QByteArray serviceName;
  QByteArray dbMode;
};

QString checkedName(const QString& name) {
  const QString trimmed = Vb::trim(name);
  const QString why = Ini::sectionRefusal(trimmed, FileKind);
  if (trimmed.isEmpty() || !why.isEmpty()) {
    refuse(QStringLiteral("接続名に使用できない文字が含まれています。") +
           (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why));
  }
  return trimmed;
}

StoredEntry storedEntry(const DBConFile::DBConEntry& entry) {
  if (entry.DBMode != u"0" && entry.DBMode != u"1") refuse(QStringLiteral("接続ＤＢ種別が不正です。"));
  return {storedSecret(KeyUserID, entry.UserID), storedSecret(KeyPassword, entry.Password),
          storedServiceName(entry.ServiceName), entry.DBMode.toLatin1()};
}

QString cannotWrite(const QString& why) { return QStringLiteral("接続ファイルに書き込めません。\r\n") + why; }
QString cannotRead(const QString& why) { return QStringLiteral("接続ファイルを読み込めません。\r\n") + why; }

Os::SharedFileLock locked(const QString& file) {
  try {
    // The entries hold logins: a new file is for its owner's group alone, whatever the umask.
    return Os::SharedFileLock(file, Os::NewFileMode::GroupReadable, Os::SharedFileLock::MadeEmpty::Removed);
  } catch (const Vb::VbError& e) {
    throw Vb::VbError(Vb::ErrPathAccess, cannotWrite(e.description()));
  }
}

// One save, whole: the file is locked from the read that decides what is written to the one rewrite that writes
// it, so that two members who save at once both keep what they saved, and a save refused on the way writes nothing.
class Save {
 public:
  explicit Save(const QString& file) : m_file(file), m_lock(locked(file)), m_document(readLocked()) {}

  const Ini::IniDocument& document() const { return m_document; }

  void set(const QString& section, const QString& key, const QByteArray& value) {
    std::optional<QByteArray> updated = Ini::withString(m_document.bytes(), section, key, value);
    if (!updated) throw Vb::VbError(Vb::ErrPathAccess, cannotWrite(m_file));
    m_document = Ini::IniDocument(std::move(*updated));
  }

  void setEntry(const QString& section, const StoredEntry& stored) {
    set(section, KeyUserID, stored.userId);
    set(section, KeyPassword, stored.password);
    set(section, KeyServiceName, stored.serviceName);
    set(section, KeyDBMode, stored.dbMode);
  }

  void commit() {
    try {
      // The lock holds the file open: it is no other program's.
      Os::WholeFile file(m_lock.path(), Os::NewFileMode::GroupReadable, Os::WholeFile::HeldCheck::OwnOpenFile);
      file.write(m_document.bytes());
      file.commit();
    } catch (const Vb::VbError& e) {
      throw Vb::VbError(Vb::ErrPathAccess, cannotWrite(e.description()));
    }
  }

 private:
  Ini::IniDocument readLocked() const {
    QString reason;
    std::optional<QByteArray> bytes = Ini::readFile(m_lock.path(), &reason);
    if (!bytes) throw Vb::VbError(Vb::ErrPathAccess, cannotRead(reason));
    return Ini::IniDocument(std::move(*bytes));
  }

  QString m_file;
  Os::SharedFileLock m_lock;
  Ini::IniDocument m_document;
};

// A value that does not decipher to text was damaged or made by hand; it is reported rather than handed on as
// a user name or password the database would refuse for no visible reason.
QString decipher(const QByteArray& stored, const QString& key) {
  const QByteArray plain = modAngou::pfDecode(stored);
  if (!Cp932::isValid(plain)) {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("接続ファイルの%1を復号できません。").arg(key));
  }
  return Cp932::decode(plain);
}

void refuseUnreadable(const QString& file) {
  const QString why = DBConFile::refusal(file);
  if (!why.isEmpty()) throw Vb::VbError(Vb::ErrPathAccess, why);
}

// Section names compare without the case of their letters: a name that differs from an entry's only so would write
// over that entry's values, which the user, seeing two names, takes for two entries. Names need not be unique: the
// same name added again adds a second list line and writes its section anew.
void refuseOtherSpelling(const Ini::IniDocument& document, const QStringList& listed, const QString& name) {
  QStringList spellings;
  for (const QString& other : listed) spellings.append(Ini::trimBlanks(other));
  if (const std::optional<Ini::IniDocument::Section> section = document.findSection(name))
    spellings.append(Cp932::decode(document.sectionName(section->header).value_or(QByteArray())));
  for (const QString& other : spellings) {
    if (other == name || !Ini::sameName(other, name)) continue;
    refuse(QStringLiteral("接続名「%1」は、既にある接続「%2」と英字の大文字・小文字だけが異なります。\r\n"
                          "%3では同じ接続として扱われ、「%2」の設定が書き換えられるため追加できません。")
               .arg(name, other, FileKind));
  }
}

// A list line that the readers would not list (the list is read into a buffer of ListBufferSize bytes, and a line
// that does not fit whole, and every line after it, is dropped) is refused before anything is written.
void refuseUnlisted(const QByteArray& bytes, qsizetype listedCount, const QString& key, const QByteArray& line,
                    const QString& name) {
  const std::optional<QByteArray> updated = Ini::withString(bytes, ListSectionName, key, line);
  if (!updated) return;  // the write itself then says why
  std::vector<SectionLine> after =
      linesOf(Ini::sectionIn(Ini::IniDocument(*updated), ListSectionName, DBConFile::ListBufferSize));
  std::erase_if(after, [](const SectionLine& l) { return l.isComment(); });
  if (qsizetype(after.size()) == listedCount + 1 && after.back().name() == name) return;
  refuse(QStringLiteral("接続一覧は%1バイトまでしか読み込まれないため、「%2」を追加しても一覧に表示されません。")
             .arg(DBConFile::ListBufferSize)
             .arg(name));
}

}  // namespace

namespace DBConFile {

QString refusal(const QString& file) {
  if (!QFileInfo::exists(file)) return {};
  QString reason;
  if (Ini::readFile(file, &reason)) return {};
  return cannotRead(reason);
}

ConnectList readConnectList(const QString& file) {
  refuseUnreadable(file);
  ConnectList list;
  const std::vector<SectionLine> lines = sectionLines(file, ListBufferSize);
  list.hasText = !lines.empty();
  for (const SectionLine& line : lines) {
    if (!line.isComment()) list.names.append(line.name());
  }
  return list;
}

DBConEntry readEntry(const QString& file, const QString& name, int bufferSize) {
  refuseUnreadable(file);
  const auto value = [&](const QString& key) { return Ini::getString(file, name, key, {}, bufferSize); };
  DBConEntry entry;
  entry.UserID = decipher(value(KeyUserID), KeyUserID);
  entry.Password = decipher(value(KeyPassword), KeyPassword);
  entry.ServiceName = Cp932::decode(value(KeyServiceName));
  entry.DBMode = Cp932::decode(value(KeyDBMode));
  return entry;
}

QString addEntry(const QString& file, const QString& name, const DBConEntry& entry) {
  const QString section = checkedName(name);
  const StoredEntry stored = storedEntry(entry);
  refuseUnreadable(file);
  Save save(file);
  const Ini::IniDocument& document = save.document();
  const std::vector<SectionLine> listed = listedLines(document);
  QStringList names;
  for (const SectionLine& line : listed) names.append(line.name());
  refuseOtherSpelling(document, names, section);
  const std::vector<SectionLine> all = wholeSection(document);
  qsizetype number = names.size() + 1;
  while (linesWithKey(all, QStringLiteral("NO%1").arg(number)) > 0) ++number;
  const QString key = QStringLiteral("NO%1").arg(number);
  const QByteArray line = Cp932::encode(section);
  refuseUnlisted(document.bytes(), names.size(), key, line, section);
  save.set(ListSectionName, key, line);
  save.setEntry(section, stored);
  save.commit();
  return key;
}

void changeEntry(const QString& file, const QString& name, const DBConEntry& entry) {
  const QString section = checkedName(name);
  const StoredEntry stored = storedEntry(entry);
  refuseUnreadable(file);
  Save save(file);
  save.setEntry(section, stored);
  save.commit();
}

int moveEntry(const QString& file, int index, const QString& name, MoveDirection direction,
              const DBConEntry& entry) {
  const QString section = checkedName(name);
  const StoredEntry stored = storedEntry(entry);
  refuseUnreadable(file);
  Save save(file);
  const std::vector<SectionLine> listed = listedLines(save.document());
  const auto count = static_cast<int>(listed.size());
  if (index < 0 || index >= count || Vb::trim(listed[static_cast<size_t>(index)].name()) != section) {
    refuse(QStringLiteral("接続一覧が変更されています。一覧を読み直して下さい。"));
  }
  const int other = direction == MoveDirection::Up ? index - 1 : index + 1;
  if (other >= 0 && other < count) {
    const SectionLine& moved = listed[static_cast<size_t>(index)];
    const SectionLine& neighbour = listed[static_cast<size_t>(other)];
    const std::vector<SectionLine> all = wholeSection(save.document());
    for (const SectionLine* line : {&moved, &neighbour}) {
      if (!line->hasKey || line->key.isEmpty() || linesWithKey(all, line->key) != 1) {
        refuse(QStringLiteral("接続一覧の行「%1」は並べ替えできません。\r\n"
                              "キーのない行や同じキーの行を「%2」から取り除いて下さい。")
                   .arg(line->text, ListSectionName));
      }
    }
    save.set(ListSectionName, moved.key, neighbour.storedName());
    save.set(ListSectionName, neighbour.key, moved.storedName());
    index = other;
  }
  save.setEntry(section, stored);
  save.commit();
  return index;
}

QString connectionString(const QString& server, const QString& databaseName) {
  if (server.contains(u';') || databaseName.contains(u';')) {
    throw Vb::VbError(Vb::ErrInvalidCall, QStringLiteral("サーバ名とデータベース名には「;」を使えません。"));
  }
  return QStringLiteral("Provider=SQLOLEDB;driver={SQL Server}; server=") + server + QStringLiteral(";DataBase=") +
         databaseName + QStringLiteral(";") + QStringLiteral(";dsn=,,connection=adConnectAsync");
}

}  // namespace DBConFile
