#include "Rowkeep/modFuncMstMente.h"

#include "ModFunc/modFunc.h"
#include "Platform/Ini/IniFile.h"
#include "Platform/Os/PrivateFolder.h"
#include "Platform/Os/Secrets.h"
#include "Platform/Os/SystemError.h"
#include "Platform/Protect/Protect.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Rowkeep/ListSql.h"
#include "Rowkeep/RowkeepDb.h"
#include "Rowkeep/RowkeepMessages.h"
#include "Rowkeep/modProcess.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace modFuncMstMente {

namespace {

constexpr int TwipsPerDigit = 110;
constexpr int TwipsBesideDigits = 220;
constexpr int MaxTextLength = 1023;
constexpr int LongestPattern = 15;

int widthOf(qint64 digits) {
  return int(std::min<qint64>(digits * TwipsPerDigit + TwipsBesideDigits, MaxInputWidth));
}

QString repeated(QChar c, qint64 count) {
  if (count < 0) throw Vb::VbError(Vb::ErrInvalidCall);
  return QString(qsizetype(count), c);
}

qint32 integerPart(const QString& keta) { return Vb::cLng(QVariant(keta.left(5))); }
qint16 decimalPart(const QString& keta) { return Vb::cInt(QVariant(keta.right(2))); }

using Keys = std::vector<std::pair<QString, QString>>;

// A new private file in the user's runtime folder, named after the job; throws the error naming it and why when
// none can be made.
QString newBatchFile(const QString& baseName) {
  const QDir folder(Os::runtimeFolder());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString path = folder.filePath(baseName + u'-' +
                                         QString::number(QRandomGenerator::system()->generate(), 36) +
                                         QStringLiteral(".txt"));
    if (Secrets::createPrivate(path)) return path;
    if (errno != EEXIST) throw SystemError::fileError(errno, path, true);
  }
  throw Vb::VbError(Vb::ErrPathAccess);
}

// Writes the job's keys into a private file that no one else can read or have planted, runs the main program
// on it and removes it. Nothing when the main program reported success, else why not as far as it was told: why
// the job's file could not be written, why the main program could not start, or what it said of its failure.
std::optional<QString> runJob(RowkeepValues& values, const QString& baseName, const Keys& keys) {
  const QString path = newBatchFile(baseName);
  QString reason;
  for (const auto& [key, value] : keys) {
    if (!Ini::writeText(path, QStringLiteral("Batch Information"), key, value, &reason)) {
      QFile::remove(path);
      return reason;
    }
  }
  qint32 exitCode = -1;
  QString errorOutput;
  const bool ran = modProcess::pfExecProcessWait(QDir(values.ProgramFolder).filePath(QStringLiteral("romo2")), {path},
                                                 exitCode, reason, &errorOutput);
  QFile::remove(path);
  if (!ran) return reason;
  if (exitCode != 0) return errorOutput.trimmed();
  return std::nullopt;
}

// The system's message of a failed job, followed by why when that is known.
QString failureText(const char16_t* message, const QString& reason) {
  const QString text = QString::fromUtf16(message);
  return reason.isEmpty() ? text : text + QStringLiteral("\r\n") + reason;
}

// A value the job's file would not give back to the main program as it is (a character the code page lacks or
// holds only in its own form, a NUL, CR or LF, a length its reader cuts) is refused by name before the job runs: the
// main program would look for another title or write another file. Blanks or quotes at a value's ends are written
// so that they read back. True when one was refused.
bool refusedValue(RowkeepValues& values, const Keys& keys) {
  for (const auto& [key, value] : keys) {
    const QString refusal = Ini::textRefusal(value, QString::fromUtf16(RowkeepMessages::JobFileKind));
    if (refusal.isEmpty()) continue;
    values.showExclamation(refusal);
    return true;
  }
  return false;
}

Keys loginKeys(const RowkeepValues& values, const QString& patternName) {
  // The main program opens the protected form for this user only.
  return {{QStringLiteral("DbName"), values.ConnectName},
          {QStringLiteral("UserID"), values.UserName},
          {QStringLiteral("Password"), Protect::protect(values.UserPassword)},
          {QStringLiteral("PatternName"), patternName}};
}

}  // namespace

NumberShape numberShape(const QString& keta) {
  const qint32 integers = integerPart(keta);
  const qint16 decimals = decimalPart(keta);
  NumberShape shape;
  if (decimals <= 0) {
    shape.maximum = repeated(u'9', integers);
    shape.minimum = u'-' + shape.maximum;
    shape.pattern = repeated(u'#', qint64(integers) - 1) + u'0';
  } else if (integers <= 0) {
    shape.maximum = QStringLiteral("0.") + repeated(u'9', decimals);
    shape.minimum = u'-' + shape.maximum;
    shape.pattern = QStringLiteral("0.") + repeated(u'0', decimals);
  } else {
    shape.maximum = repeated(u'9', integers) + u'.' + repeated(u'9', decimals);
    shape.minimum = u'-' + shape.maximum;
    shape.pattern = repeated(u'#', qint64(integers) - 1) + QStringLiteral("0.") + repeated(u'0', decimals);
  }
  shape.width = widthOf(qint64(integers) + decimals);
  if (shape.pattern.size() > LongestPattern) {
    shape.fellBack = true;
    shape.pattern = QStringLiteral("##########0.0000");
    shape.minimum = QStringLiteral("-99999999999.9999");
    shape.maximum = QStringLiteral("99999999999.9999");
  }
  shape.displayPattern = shape.pattern + QStringLiteral(";;{};0");
  return shape;
}

TextShape textShape(const QString& keta) {
  const qint32 length = std::min<qint32>(integerPart(keta), MaxTextLength);
  return TextShape{length, widthOf(length)};
}

bool pfGetTableName(const QString& name, QString& owner, QString& table) {
  owner.clear();
  const qsizetype dot = name.indexOf(u'.');
  if (dot < 0) {
    table = name;
  } else {
    owner = name.left(dot);
    table = name.mid(dot + 1);
  }
  return true;
}

bool pfGetTableNameSQLSvr(const QString& name, QString& database, QString& owner, QString& table) {
  database.clear();
  owner.clear();
  const qsizetype first = name.indexOf(u'.');
  const qsizetype second = first < 0 ? -1 : name.indexOf(u'.', first + 1);
  if (second < 0) {
    table = name;
    return true;
  }
  database = name.left(first);
  owner = name.mid(first + 1, second - first - 1);
  table = name.mid(second + 1);
  return true;
}

bool pfGetSecPattern(RowkeepValues& values, const QString& userName, qint16& pattern) {
  try {
    const auto set = RowkeepDb::openReadOnly(values, ListSql::secPatternSql(userName, values.dialect()));
    if (set->Eof()) return false;
    pattern = modFunc::pfNvlInt(set->Fields(QStringLiteral("UI_SECPATTERN")).Value(), 0);
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modFuncMstMente pfGetSecPattern"));
    return false;
  }
}

bool pfGetPermission(RowkeepValues& values, qint16 pattern, const QString& securityString, qint16& permission) {
  permission = 0;
  if (securityString.isEmpty() || securityString.size() > 4) return false;
  if (pattern < 0 || pattern >= securityString.size()) return true;
  const QChar digit = securityString.at(pattern);
  if (!digit.isDigit() || digit.unicode() > u'9') {
    values.reportError(Vb::VbError(Vb::ErrTypeMismatch), QStringLiteral("modFuncMstMente pfGetPermission"));
    return false;
  }
  permission = qint16(digit.unicode() - u'0');
  return true;
}

qint16 tablePermission(RowkeepValues& values) {
  qint16 pattern = 0;
  pfGetSecPattern(values, values.UserName, pattern);
  qint16 permission = 0;
  pfGetPermission(values, pattern, values.CurTblInfo.F_FTGT, permission);
  return permission;
}

bool pfOutputCsvFile(RowkeepValues& values) {
  try {
    Ui::FileDialogRequest request;
    request.kind = Ui::FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("作成CSVファイル指定");
    request.filters = {QStringLiteral("ｶﾝﾏ区切り(CSV) (*.csv)")};
    const QString csvPath = Ui::chooseFile(request);
    if (csvPath.isEmpty()) return false;
    Keys keys = loginKeys(values, values.CurTblInfo.F_CSV_PTN_NM);
    keys.emplace_back(QStringLiteral("CsvName"), csvPath);
    keys.emplace_back(QStringLiteral("Output"), QStringLiteral("CT"));
    if (refusedValue(values, keys)) return false;
    if (values.askYes(QStringLiteral("ＣＳＶファイルを作成します。\r\nよろしいですか？")) != Ui::Yes) return true;
    if (const std::optional<QString> failure = runJob(values, QStringLiteral("CsvBat"), keys)) {
      values.showCritical(failureText(RowkeepMessages::CsvFailed, *failure));
      return false;
    }
    values.showInformation(QString::fromUtf16(RowkeepMessages::CsvDone));
    return true;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modFuncMstMente pfOutputCsvFile"));
    return false;
  }
}

bool pfOutputPrint(RowkeepValues& values, const QString& kind) {
  try {
    Keys keys = loginKeys(values, values.CurTblInfo.F_PRT_PTN_NM);
    keys.emplace_back(QStringLiteral("Output"), kind);
    if (refusedValue(values, keys)) return false;
    const std::optional<QString> failure = runJob(values, QStringLiteral("PrtBat"), keys);
    if (!failure) return true;
    values.showCritical(failureText(RowkeepMessages::PrintFailed, *failure));
    return false;
  } catch (const Vb::VbError& e) {
    values.reportError(e, QStringLiteral("modFuncMstMente pfOutputPrint"));
    return false;
  }
}

}  // namespace modFuncMstMente
