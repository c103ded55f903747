// The batch information file: its reader, the condition values, and its writer.
#include "romo2/batch/ModBatch.h"

#include "DbCon/DBConFile.h"
#include "Platform/Ini/IniDocument.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/WholeFile.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ModWinAPI.h"
#include "Platform/Protect/Protect.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"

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

// True when the key's value stands in the file between apostrophes.
bool standsInApostrophes(const QString& path, const QString& key) {
  const std::optional<QByteArray> bytes = Ini::readFile(path);
  if (!bytes) return false;
  const Ini::IniDocument document(*bytes);
  const auto section = document.findSection(kSection);
  if (!section) return false;
  const auto found = document.findKey(*section, key);
  if (!found) return false;
  const QByteArray raw = document.bytes().mid(found->valueStart, found->valueEnd - found->valueStart);
  return raw.size() >= 2 && raw.startsWith('\'') && raw.endsWith('\'');
}

// A condition value in the file's own form, which readCndValue undoes: NULL for the empty text, else the text in
// apostrophes with each one inside doubled. It is the same in either dialect and no SQL literal, which writes a NUL
// as the dialect's character function that the run would search for as it stands: every character of the value
// stands in the file as it is, so that valueRefusal sees one that the file cannot carry.
QString writtenForm(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("NULL");
  return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A written condition value back to the text: NULL is the empty text, else the text between the apostrophes
// stands in the file as it is and the reader undoes the doubling.
QString writtenValue(const QString& quoted) { return quoted == u"NULL" ? QString() : quoted; }

// The keys of a written file in their order, with the password in the form given.
std::vector<std::pair<QString, QString>> fileKeys(const ProgramValues& values, const QString& csvPath,
                                                  const QString& ptnName, const QString& password) {
  const BatchValues& bat = values.Bat;
  const bool csv = bat.BatchOutput == u"C" || bat.BatchOutput == u"CT";
  std::vector<std::pair<QString, QString>> keys = {
      {QStringLiteral("DbName"), values.ConnectionName},
      {QStringLiteral("UserID"), values.LogonUser == bat.BatUser ? values.LogonUser : bat.BatKeptUser},
      {QStringLiteral("Password"), password},
      {QStringLiteral("PatternName"), ptnName},
      {QStringLiteral("Output"), bat.BatchOutput},
      {QStringLiteral("CsvName"), csv ? csvPath : QString()}};
  for (int n = 1; n < bat.BatCndValues.size(); ++n) {
    const BatCndValue& condition = bat.BatCndValues[n];
    keys.emplace_back(cndKey(n, 1), writtenValue(condition.strVal1));
    if (condition.strStm == QString::number(StmRange)) {
      keys.emplace_back(cndKey(n, 2), writtenValue(condition.strVal2));
    }
  }
  return keys;
}

}  // namespace

QString readCndValue(const QString& path, const QString& key) {
  QString text = value(path, key);
  if (standsInApostrophes(path, key)) text.replace(QStringLiteral("''"), QStringLiteral("'"));
  return text;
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
    values.LogonPassword = Protect::unprotect(password, &opened);
    if (!opened) return false;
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
    ModSub::LogWrite(values, values.LogPrefix + QStringLiteral("ModBatch ExecParameterGet"), QStringLiteral("ERR"),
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
    ModSub::LogWrite(values, values.LogPrefix + QStringLiteral("ModBatch chgCnd"), QStringLiteral("ERR"),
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
  for (const auto& [key, text] : fileKeys(values, csvPath, ptnName, QString())) {
    const QString refusal = Ini::textRefusal(text, QString::fromUtf16(FileKind));
    if (!refusal.isEmpty()) return refusal;
  }
  return {};
}

bool writeBatchFile(ProgramValues& values, const QString& path, const QString& csvPath, const QString& ptnName) {
  // A value the file would hold as other characters is refused before the file is touched.
  if (!valueRefusal(values, csvPath, ptnName).isEmpty()) return false;
  const BatchValues& bat = values.Bat;
  const QString password = values.LogonUser == bat.BatUser ? values.LogonPassword : bat.BatKeptPassword;
  QByteArray text;
  for (const auto& [key, value] : fileKeys(values, csvPath, ptnName, Protect::protect(password))) {
    const std::optional<QByteArray> updated = Ini::withText(text, kSection, key, value);
    if (!updated) return false;
    text = *updated;
  }
  Os::writeWholeFile(path, text, Os::NewFileMode::Private);
  return true;
}

}  // namespace ModBatch
