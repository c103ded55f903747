#include "Platform/Ini/IniFile.h"

#include "Platform/Ini/IniDocument.h"
#include "Platform/Os/ReplacedFile.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Text/Cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ini {

namespace {

// Closes the descriptor it holds when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<QByteArray> readFile(const QString& path, QString* reason) {
  const auto refuse = [reason, &path](const QString& why) -> std::optional<QByteArray> {
    if (reason) *reason = path + why;
    return std::nullopt;
  };
  // Without blocking, so that a FIFO with no writer is refused rather than waited for.
  const Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  const int fd = file.fd;
  const QString tooLarge = QStringLiteral(" は、%1 バイトを超えています。").arg(MaxFileBytes);
  if (fd < 0) return refuse(SystemError::readReason(errno));
  struct stat s {};
  if (::fstat(fd, &s) != 0) return refuse(SystemError::readReason(errno));
  if (S_ISDIR(s.st_mode)) return refuse(SystemError::readReason(EISDIR));
  if (!S_ISREG(s.st_mode)) return refuse(QStringLiteral(" は、通常のファイルではありません。"));
  if (s.st_size > MaxFileBytes) return refuse(tooLarge);
  // The file may grow after the check: reading goes on to its end, or to one byte beyond the limit.
  QByteArray bytes(qsizetype(s.st_size) + 1, Qt::Uninitialized);
  qsizetype done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > MaxFileBytes) break;
      bytes.resize(std::min(done * 2, MaxFileBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse(SystemError::readReason(errno));
    }
    done += n;
  }
  if (done > MaxFileBytes) return refuse(tooLarge);
  bytes.truncate(done);
  return bytes;
}

namespace {

// What tells one content of a file from another: a rename gives a new inode, a write a new size or time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  qint64 modified = 0;  // nanoseconds
  qint64 changed = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

std::optional<FileStamp> stampOf(const QString& path) {
  struct stat s {};
  if (::stat(QFile::encodeName(path).constData(), &s) != 0) return std::nullopt;
  return FileStamp{s.st_dev, s.st_ino, s.st_size, nanoseconds(s.st_mtim), nanoseconds(s.st_ctim)};
}

// A file's times advance in steps of the kernel's clock tick: a file changed within the last step could be
// changed again without a new stamp, so only an older stamp proves the content.
constexpr qint64 TimeStepNs = 20'000'000;
// Callers read a few files each; more than this are not kept.
constexpr qsizetype CachedFiles = 16;

// The parsed documents of files read before, reused while their stamp holds, so that a caller reading many
// keys parses the file once.
class DocumentCache {
 public:
  std::shared_ptr<const IniDocument> load(const QString& path) {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::optional<FileStamp> before = stampOf(path);
    if (!before) return std::make_shared<const IniDocument>(QByteArray());
    {
      const std::lock_guard lock(m_mutex);
      const auto found = m_entries.constFind(path);
      if (found != m_entries.cend() && found->stamp == *before) return found->document;
    }
    auto document = std::make_shared<const IniDocument>(readFile(path).value_or(QByteArray()));
    if (stampOf(path) == before && before->modified + TimeStepNs < nanoseconds(now)) {
      const std::lock_guard lock(m_mutex);
      if (m_entries.size() >= CachedFiles) m_entries.clear();
      m_entries.insert(path, Entry{*before, document});
    }
    return document;
  }

  void forget(const QString& path) {
    const std::lock_guard lock(m_mutex);
    m_entries.remove(path);
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const IniDocument> document;
  };
  std::mutex m_mutex;
  QHash<QString, Entry> m_entries;
};

DocumentCache& cache() {
  static DocumentCache instance;
  return instance;
}

QByteArray stripQuotes(const QByteArray& value) {
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

QByteArray trimRight(QByteArray value) {
  while (!value.isEmpty() && isBlank(value.back())) value.chop(1);
  return value;
}

// The first maxBytes bytes, without the lead byte of a double-byte character that would be cut in two.
QByteArray cutBytes(const QByteArray& value, qsizetype maxBytes) {
  if (value.size() <= maxBytes) return value;
  qsizetype i = 0;
  while (i < maxBytes) {
    const qsizetype width = Cp932::isLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
  }
  return value.left(i);
}

// A NUL, a CR or an LF ends a line of the file, in the text as in its code page 932 bytes.
bool endsLine(char16_t c) { return c == u'\0' || c == u'\r' || c == u'\n'; }

bool lineCanCarry(const QByteArray& bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char b) { return endsLine(static_cast<unsigned char>(b)); });
}

// The new file content, or nothing when the names or the value cannot stand in a line.
std::optional<QByteArray> withValue(const IniDocument& doc, const QString& section, const QString& key,
                                    const QByteArray& value) {
  const QByteArray sectionBytes = Cp932::encode(trimBlanks(section));
  const QByteArray keyBytes = Cp932::encode(trimBlanks(key));
  if (sectionBytes.isEmpty() || keyBytes.isEmpty() || !lineCanCarry(sectionBytes) || !lineCanCarry(keyBytes) ||
      !lineCanCarry(value))
    return std::nullopt;
  const QByteArray header = '[' + sectionBytes + "]\r\n";
  const QByteArray keyLine = keyBytes + '=' + value;
  // The names are written only where the reader finds them again in the lines that carry them: it takes a name
  // by characters, so a "]" ends a section name but the same byte inside a double-byte character does not.
  const IniDocument written(header + keyLine + "\r\n");
  const std::optional<IniDocument::Section> writtenSection = written.findSection(section);
  if (!writtenSection || writtenSection->header != 0 || !written.findKey(*writtenSection, key)) return std::nullopt;

  QByteArray out = doc.bytes();
  const std::optional<IniDocument::Section> found = doc.findSection(section);
  if (!found) {
    if (!out.isEmpty() && !out.endsWith('\n')) out += "\r\n";
    out += header + keyLine + "\r\n";
    return out;
  }
  if (const std::optional<IniDocument::Key> k = doc.findKey(*found, key)) {
    out.replace(k->valueStart, k->valueEnd - k->valueStart, value);
    return out;
  }
  const IniDocument::Line& after = doc.line(doc.lastKeyLine(*found));
  const bool terminated = doc.bytes()[after.next - 1] == '\n';
  out.insert(after.next, terminated ? keyLine + "\r\n" : "\r\n" + keyLine + "\r\n");
  return out;
}

// The first character of text that a line would not give back: one the code page changes, or a NUL, CR or LF, at
// which a line ends; the size of text when there is none.
qsizetype firstUnheld(const QString& text) {
  const qsizetype lineEnd =
      std::find_if(text.cbegin(), text.cend(), [](QChar c) { return endsLine(c.unicode()); }) - text.cbegin();
  const qsizetype change = Cp932::firstChange(text);
  return change >= 0 && change < lineEnd ? change : lineEnd;
}

// The refusal naming named and the character of text at at; empty when at is its end.
QString characterAt(const QString& text, qsizetype at, const QString& named, const QString& fileKind) {
  if (at == text.size()) return {};
  const char32_t c = text.mid(at, 2).toUcs4().constFirst();
  return QStringLiteral("「%1」には%2に書き込めない文字「%3」(%4) が含まれています。")
      .arg(named, fileKind, QString::fromUcs4(&c, 1), Cp932::codePointName(c));
}

// The forms of a value a line may hold: as it is, and between double quotes, which the reader takes off again
// with blanks and quotes of the value's own inside them.
QList<QByteArray> profileForms(const QByteArray& value) { return {value, '"' + value + '"'}; }

// The names of the one line a value is checked in: reading a value does not depend on them.
const QString CheckSection = QStringLiteral("S");
const QString CheckKey = QStringLiteral("k");

// The file and why it could not be written, for the caller.
bool saveFile(const QString& path, const QByteArray& bytes, QString* reason, Os::NewFileMode newMode) {
  try {
    Os::writeWholeFile(path, bytes, newMode);
    return true;
  } catch (const Vb::VbError& e) {
    if (reason) *reason = e.description();
    return false;
  }
}

}  // namespace

QByteArray valueIn(const IniDocument& document, const QString& section, const QString& key,
                   const QByteArray& defaultValue, int bufferSize) {
  if (bufferSize <= 0) return {};
  QByteArray value = trimRight(defaultValue);
  if (const std::optional<IniDocument::Section> s = document.findSection(section)) {
    if (const std::optional<IniDocument::Key> k = document.findKey(*s, key))
      value = stripQuotes(document.bytes().mid(k->valueStart, k->valueEnd - k->valueStart));
  }
  return cutBytes(value, bufferSize - 1);
}

QByteArray getString(const QString& file, const QString& section, const QString& key,
                     const QByteArray& defaultValue, int bufferSize) {
  if (bufferSize <= 0) return {};
  const std::shared_ptr<const IniDocument> loaded = cache().load(file);
  return valueIn(*loaded, section, key, defaultValue, bufferSize);
}

QByteArray getSection(const QString& file, const QString& section, int bufferSize) {
  const std::shared_ptr<const IniDocument> loaded = cache().load(file);
  return sectionIn(*loaded, section, bufferSize);
}

QByteArray sectionIn(const IniDocument& doc, const QString& section, int bufferSize) {
  const std::optional<IniDocument::Section> s = doc.findSection(section);
  QByteArray out;
  if (!s) return out;
  for (int i = s->first; i < s->end; ++i) {
    const QByteArray text = doc.trimmedLine(i);
    if (text.isEmpty()) continue;
    if (out.size() + text.size() + 1 > bufferSize - 1) break;
    out += text;
    out += '\0';
  }
  return out;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QByteArray& value,
                 QString* reason, Os::NewFileMode newMode) {
  if (reason) reason->clear();
  // Before the file is read: reading a database this program holds would drop its locks.
  if (const std::optional<Vb::VbError> refusal = Os::replaceRefusal(file)) {
    if (reason) *reason = refusal->description();
    return false;
  }
  std::optional<QByteArray> bytes;
  if (QFileInfo::exists(file)) {
    bytes = readFile(file, reason);
    if (!bytes) return false;  // never replace a file we could not read
  } else {
    bytes = QByteArray();
  }
  const std::optional<QByteArray> updated = withValue(IniDocument(*bytes), section, key, value);
  if (!updated) return false;
  cache().forget(file);
  return saveFile(file, *updated, reason, newMode);
}

QString getText(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                int bufferSize) {
  return Cp932::decode(getString(file, section, key, Cp932::encode(defaultValue), bufferSize));
}

StoredText readBack(const QString& text, const QString& named, const QList<QByteArray>& forms,
                    const QString& section, const QString& key, const Reader& reader, const QString& fileKind,
                    int bufferSize) {
  QString given;
  bool fitsLargerBuffer = false;
  for (const QByteArray& form : forms) {
    const std::optional<QByteArray> file = withValue(IniDocument(QByteArray()), section, key, form);
    if (!file) continue;
    const IniDocument document(*file);
    given = reader(document, bufferSize);
    if (given == text) return {form, {}};
    fitsLargerBuffer = fitsLargerBuffer || reader(document, int(MaxFileBytes)) == text;
  }
  if (QString refusal = characterAt(text, firstUnheld(text), named, fileKind); !refusal.isEmpty())
    return {{}, refusal};
  if (fitsLargerBuffer) {
    return {{},
            QStringLiteral("「%1」は長すぎて%2に書き込めません（%3バイトまで）。").arg(named, fileKind).arg(bufferSize - 1)};
  }
  return {{}, QStringLiteral("「%1」は%2から「%3」と読み返されるため書き込めません。").arg(named, fileKind, given)};
}

StoredText storedText(const QString& text, const QString& fileKind, int bufferSize) {
  const auto reader = [](const IniDocument& document, int size) {
    return Cp932::decode(valueIn(document, CheckSection, CheckKey, {}, size));
  };
  return readBack(text, text, profileForms(Cp932::encode(text)), CheckSection, CheckKey, reader, fileKind,
                  bufferSize);
}

QString characterRefusal(const QString& text, const QString& fileKind) {
  return characterAt(text, firstUnheld(text), text, fileKind);
}

QString sectionRefusal(const QString& name, const QString& fileKind) {
  const qsizetype close = name.indexOf(u']');
  const qsizetype unheld = firstUnheld(name);
  return characterAt(name, close >= 0 && close < unheld ? close : unheld, name, fileKind);
}

QString textRefusal(const QString& text, const QString& fileKind, int bufferSize) {
  return storedText(text, fileKind, bufferSize).refusal;
}

std::optional<QByteArray> storedValue(const QByteArray& value, int bufferSize) {
  for (const QByteArray& form : profileForms(value)) {
    const std::optional<QByteArray> file = withValue(IniDocument(QByteArray()), CheckSection, CheckKey, form);
    if (file && valueIn(IniDocument(*file), CheckSection, CheckKey, {}, bufferSize) == value) return form;
  }
  return std::nullopt;
}

bool writeText(const QString& file, const QString& section, const QString& key, const QString& value,
               QString* reason, Os::NewFileMode newMode) {
  const QString fileKind = QFileInfo(file).fileName();
  for (const QString& name : {section, key}) {
    const QString refusal = characterRefusal(name, fileKind);
    if (refusal.isEmpty()) continue;
    if (reason) *reason = refusal;
    return false;
  }
  const StoredText stored = storedText(value, fileKind);
  if (!stored.refusal.isEmpty()) {
    if (reason) *reason = stored.refusal;
    return false;
  }
  return writeString(file, section, key, stored.bytes, reason, newMode);
}

std::optional<QByteArray> withString(const QByteArray& bytes, const QString& section, const QString& key,
                                     const QByteArray& value) {
  return withValue(IniDocument(bytes), section, key, value);
}

}  // namespace Ini
