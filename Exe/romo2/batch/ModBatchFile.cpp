// The batch information file: its reader, the condition values, and its writer.
#include "romo2/batch/ModBatch.h"

#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/WholeFile.h"
#include "Platform/Protect/Protect.h"
#include "Platform/Text/Cp932.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ModWinAPI.h"

#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace ModBatch {

namespace {

const QString kSection = QString::fromUtf16(Section);

QString value(const QString& path, const QString& key) {
  return ModWinAPI::cmGetProfileIni(path, kSection, key, QString());
}

QString cndKey(int n, int part) { return QString::number(n) + QStringLiteral("J_") + QString::number(part); }

// A condition value as the run takes it from the file's text, read into bufferSize bytes: the profile value, and
// where it stood in the file between apostrophes, each doubled apostrophe taken back to one.
QString cndValueIn(const Ini::IniDocument& document, const QString& key, int bufferSize) {
  QString text =
      ModWinAPI::cmTrimNull(Cp932::decode(Ini::valueIn(document, kSection, key, QByteArray(), bufferSize)));
  const auto section = document.findSection(kSection);
  const auto found = section ? document.findKey(*section, key) : std::nullopt;
  if (!found) return text;
  const QByteArray raw = document.bytes().mid(found->valueStart, found->valueEnd - found->valueStart);
  if (raw.size() >= 2 && raw.startsWith('\'') && raw.endsWith('\''))
    text.replace(QStringLiteral("''"), QStringLiteral("'"));
  return text;
}

// A condition value in the file's own form, which readCndValue undoes: NULL for the empty text, else the text in
// apostrophes with each one inside doubled. It is the same in either dialect and no SQL literal, which writes a NUL
// as the dialect's character function that the run would search for as it stands: every character of the value
// stands in the file as it is, so that valueRefusal sees one that the file cannot carry.
QString writtenForm(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("NULL");
  return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A written condition value as the file holds it: NULL is the empty entry, else the text between the apostrophes
// stands in the file as it is and the reader undoes the doubling.
QString writtenValue(const QString& quoted) { return quoted == u"NULL" ? QString() : quoted; }

// The condition value a written form stands for.
QString formText(const QString& quoted) {
  if (quoted == u"NULL") return {};
  return quoted.mid(1, quoted.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

// How the file holds one key so that the run reads back what was meant: a condition value in its written form,
// read back as the run reads conditions; any other value in the form the profile writer gives it, read back as
// the run reads the rest. A condition value is compared by the database in the code page's forms, so it reads
// back when it comes back in those (〜 typed here comes back as ～ and finds the same rows).
Ini::StoredText stored(const QString& key, const QString& text, bool condition) {
  const QString fileKind = QString::fromUtf16(FileKind);
  if (!condition) return Ini::storedText(text, fileKind);
  const QString written = writtenValue(text);
  return Ini::readBack(
      Cp932::codePageForms(formText(text)), written, {Cp932::encode(written)}, kSection, key,
      [&key](const Ini::IniDocument& document, int bufferSize) { return cndValueIn(document, key, bufferSize); },
      fileKind,
      Ini::ReadBufferSize);
}

// A key of a written file and its value; a condition value in its written form.
struct FileKey {
  QString key;
  QString text;
  bool condition = false;
};

// The keys of a written file in their order, with the password in the form given.
std::vector<FileKey> fileKeys(const ProgramValues& values, const QString& csvPath, const QString& ptnName,
                              const QString& password) {
  const BatchValues& bat = values.Bat;
  const bool csv = bat.BatchOutput == u"C" || bat.BatchOutput == u"CT";
  std::vector<FileKey> keys = {
      {QStringLiteral("DbName"), values.ConnectionName},
      {QStringLiteral("UserID"), values.LogonUser == bat.BatUser ? values.LogonUser : bat.BatKeptUser},
      {QStringLiteral("Password"), password},
      {QStringLiteral("PatternName"), ptnName},
      {QStringLiteral("Output"), bat.BatchOutput},
      {QStringLiteral("CsvName"), csv ? csvPath : QString()}};
  for (int n = 1; n < bat.BatCndValues.size(); ++n) {
    const BatCndValue& condition = bat.BatCndValues[n];
    keys.push_back({cndKey(n, 1), condition.strVal1, true});
    if (condition.strStm == QString::number(StmRange)) {
      keys.push_back({cndKey(n, 2), condition.strVal2, true});
    }
  }
  return keys;
}

}  // namespace

QString readCndValue(const QString& path, const QString& key) {
  return cndValueIn(Ini::IniDocument(Ini::readFile(path).value_or(QByteArray())), key, Ini::ReadBufferSize);
}

bool ExecParameterGet(ProgramValues& values, const QString& path) {
  try {
    BatchValues& bat = values.Bat;
    bat.BatRunOutput = value(path, QStringLiteral("Output")).toUpper();
    if (bat.BatRunOutput == u"C" || bat.BatRunOutput == u"CT") {
      values.RunMode = RunBatchCsv;
      values.IniLog = QStringLiteral("ON");
    } else if (bat.BatRunOutput == u"PT") {
      values.RunMode = RunBatchPageSet;
    } else {
      values.RunMode = RunBatchPreview;
    }

    const QString dbName = value(path, QStringLiteral("DbName"));
    if (dbName.isEmpty()) return false;
    values.ConnectionName = dbName;
    values.LogonUser = value(path, QStringLiteral("UserID"));
    if (values.LogonUser.isEmpty()) return false;
    const QString password = value(path, QStringLiteral("Password"));
    if (password.isEmpty()) return false;
    bool opened = false;
    QString why;
    values.LogonPassword = Protect::unprotect(password, &opened, &why);
    if (!opened) {
      // The file itself is sound: the one who set the run up reads which key was missing or wrong, and where.
      ProgramErrorReporter(values).report(QStringLiteral("ModBatch ExecParameterGet"), Vb::ErrInvalidProperty,
                                          QString::fromUtf16(PasswordNotOpened).arg(path, why));
      return false;
    }
    values.Ptn.PtnHdr.strPtnNm = value(path, QStringLiteral("PatternName"));
    if (values.Ptn.PtnHdr.strPtnNm.isEmpty()) return false;
    if (values.RunMode == RunBatchCsv) {
      bat.BatRunCsvName = value(path, QStringLiteral("CsvName"));
      if (bat.BatRunCsvName.isEmpty()) return false;
    }

    // The entry's login is kept deciphered: this run is its only user.
    const DBConFile::DBConEntry entry = DBConFile::readEntry(values.IniDbFile, dbName, 256);
    values.DbUserId = entry.UserID;
    if (values.DbUserId.isEmpty()) return false;
    values.DbPassword = entry.Password;
    if (values.DbPassword.isEmpty()) return false;
    values.DbService = entry.ServiceName;
    if (values.DbService.isEmpty()) return false;
    if (entry.DBMode.isEmpty()) return false;
    values.DbMode = Vb::cInt(QVariant(entry.DBMode));
    return true;
  } catch (const Vb::VbError& e) {
    ModSub::LogRefusal(values, QStringLiteral("ModBatch ExecParameterGet"), QStringLiteral("ERR"),
                       ErrInfo::fromVbError(e));
    return false;
  }
}

bool chgCnd(ProgramValues& values, const QString& path) {
  try {
    RecTable<CndRec>& conditions = values.Ptn.CndTbl;
    for (int n = 1; n <= conditions.count(); ++n) {
      const QString value1 = readCndValue(path, cndKey(n, 1));
      if (!value1.isEmpty()) conditions(n).strStmVal1 = value1;
      const QString value2 = readCndValue(path, cndKey(n, 2));
      if (!value2.isEmpty()) conditions(n).strStmVal2 = value2;
    }
    return true;
  } catch (const Vb::VbError& e) {
    ModSub::LogRefusal(values, QStringLiteral("ModBatch chgCnd"), QStringLiteral("ERR"),
                       ErrInfo::fromVbError(e));
    return false;
  }
}

bool getCndValues(ProgramValues& values) {
  QList<BatCndValue>& list = values.Bat.BatCndValues;
  list = {BatCndValue()};
  for (const CndRec& condition : values.Ptn.CndTbl) {
    list.append(BatCndValue{QString::number(condition.intStm), writtenForm(condition.strStmVal1),
                            writtenForm(condition.strStmVal2)});
  }
  return true;
}

QString valueRefusal(const ProgramValues& values, const QString& csvPath, const QString& ptnName) {
  for (const FileKey& key : fileKeys(values, csvPath, ptnName, QString())) {
    const QString refusal = stored(key.key, key.text, key.condition).refusal;
    if (!refusal.isEmpty()) return refusal;
  }
  return {};
}

bool writeBatchFile(ProgramValues& values, const QString& path, const QString& csvPath, const QString& ptnName) {
  // A value the file would not give back as it is is refused before the file is touched.
  if (!valueRefusal(values, csvPath, ptnName).isEmpty()) return false;
  const BatchValues& bat = values.Bat;
  const QString password = values.LogonUser == bat.BatUser ? values.LogonPassword : bat.BatKeptPassword;
  QByteArray text;
  for (const FileKey& key : fileKeys(values, csvPath, ptnName, Protect::protect(password))) {
    const Ini::StoredText form = stored(key.key, key.text, key.condition);
    if (!form.refusal.isEmpty()) return false;
    const std::optional<QByteArray> updated = Ini::withString(text, kSection, key.key, form.bytes);
    if (!updated) return false;
    text = *updated;
  }
  Os::writeWholeFile(path, text, Os::NewFileMode::Private);
  return true;
}

}  // namespace ModBatch
