// The batch run: open the database, check the user, find, check and load the title, apply the file's
// condition values and write the output.
#include "romo2/batch/ModBatch.h"

#include "Platform/Db/AdoConnection.h"
#include "Platform/Os/InstanceLock.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "DbCon/DbLogin.h"
#include "romo2/base/ModFnc.h"
#include "romo2/run/ModGetKenData.h"
#include "TitleStore/ModGetPtnData.h"
#include "romo2/base/ModSub.h"
#include "Platform/Db/OraDatabase.h"
#include "TitleStore/StoreDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Logon/ModLogon.h"
#include "TitleStore/modSecurity.h"

#include <QVariant>

#include <memory>
#include <optional>

namespace ModBatch {

namespace {

void logMsg(const ProgramValues& values, const char16_t* text) {
  ModSub::LogWrite(values, values.LogPrefix + QString::fromUtf16(text), QStringLiteral("MSG"));
}

void refuseMsg(const ProgramValues& values, const char16_t* text) {
  ModSub::LogRefusal(values, QString::fromUtf16(text), QStringLiteral("MSG"));
}

void refuseErr(const ProgramValues& values, const QString& name, const ErrInfo& error) {
  ModSub::LogRefusal(values, name, QStringLiteral("ERR"), error);
}

// Opens the connection entry's database as the selection component does. Another DbMode opens nothing, and
// the logon check then fails.
void openDatabase(ProgramValues& values) {
  DbLogin::Opened opened = DbLogin::open(
      {Db::dialectOf(values.DbMode), values.DbService, values.DbUserId, values.DbPassword},
      DbLogin::ServerBlanks::Trimmed);
  values.OraSession = std::move(opened.session);
  values.DbObject = std::move(opened.database);
}

bool logonCheck(ProgramValues& values) {
  Logon::ModLogon logon;
  const std::optional<Logon::LogonGrant> grant = Logon::checkLogon(
      logon, values.DbObject, QString::number(values.DbMode), values.LogonUser, values.LogonPassword);
  if (!grant) return false;
  values.UserLevel = grant->security;
  return true;
}

// Takes this run's running-copy mark into mark; false when it is a preview run and another copy runs. Page
// settings runs hand their report over as preview runs do, but the preview server's queue takes them one after
// another. A run that goes on beside other copies is marked only so that a preview run sees it: where no mark
// can be had (no home folder to hold the marks, a lock file that is not the user's), it goes on without one,
// and a preview run, which cannot be marked there either, is refused for the reason.
bool markRun(const ProgramValues& values, std::unique_ptr<Os::InstanceLock>& mark) {
  const QString name = QString::fromUtf16(CopyName);
  if (values.RunMode == RunBatchPreview) {
    mark = Os::InstanceLock::alone(name);
    return mark != nullptr;
  }
  try {
    mark = std::make_unique<Os::InstanceLock>(name);
  } catch (const Vb::VbError&) {
    mark.reset();
  }
  return true;
}

// The output of the run: a CSV file, or the report in the preview server when there is a default printer.
qint16 produceOutput(ProgramValues& values, const std::function<QString()>& printerName) {
  const QString& output = values.Bat.BatRunOutput;
  if (output == u"CT" || output == u"C") {
    return ModGetKenData::putCsvFile(values, values.Bat.BatRunCsvName, output == u"CT" ? -1 : 0) ? -1 : 0;
  }
  if (!ModFnc::fncGetDefaultPrinter(values, printerName ? printerName() : QString())) return 0;
  return ModGetKenData::dspPreview(values) ? -1 : 0;
}

}  // namespace

qint16 exeBatch(ProgramValues& values, const QString& commandLine, const std::function<QString()>& printerName) {
  values.RunMode = RunBatchCsv;
  values.Bat.BatRunOutput = QStringLiteral("P");
  values.Bat.BatRunCsvName.clear();

  qint16 result = 0;
  std::unique_ptr<Os::InstanceLock> mark;
  try {
    if (!ExecParameterGet(values, commandLine)) {
      refuseMsg(values, InvalidFile);
    } else if (!markRun(values, mark)) {
      refuseErr(values, QString::fromUtf16(SecondCopy),
                ErrInfo{0, QString::fromUtf16(SecondCopyReason).arg(kProgramTitle), QString(), 0});
    } else {
      openDatabase(values);
      if (!logonCheck(values)) {
        refuseMsg(values, LogonFailed);
      } else if (readPtn(values) && chgCnd(values, commandLine)) {
        result = produceOutput(values, printerName);
      }
    }
  } catch (const Vb::VbError& e) {
    refuseErr(values, QStringLiteral("ModBatch exeBatch"), ErrInfo::fromVbError(e));
    result = 0;
  }

  if (values.RunMode == RunBatchCsv) logMsg(values, result == -1 ? CsvDone : CsvFailed);
  return result;
}

bool readPtn(ProgramValues& values) {
  try {
    const QString sql = QStringLiteral("SELECT PTN_NO FROM PTN_TBL") + QStringLiteral(" WHERE USER_ID=") +
                        StoreDb::quoted(values, values.LogonUser) + QStringLiteral(" AND PTN_NM=") +
                        StoreDb::quoted(values, values.Ptn.PtnHdr.strPtnNm);
    std::unique_ptr<Db::Recordset> rs = values.dialect() == Db::Dialect::Oracle
                                            ? StoreDb::oraDatabase(values).CreateDynaset(sql, 4)
                                            : ModConstSQLSVR::fncOpenRecordset(StoreDb::adoConnection(values), sql);
    if (rs->Eof()) {
      refuseMsg(values, TitleMissing);
      return false;
    }
    values.Ptn.PtnHdr.strUserID = values.LogonUser;
    values.Ptn.PtnHdr.lngPtnNo = Vb::cLng(rs->Fields(QStringLiteral("PTN_NO")).Value());
    rs->Close();

    if (!chkPtnSecurity(values)) {
      refuseMsg(values, NotPermitted);
      return false;
    }
    return ModGetPtnData::getPtnData(values, values.Ptn, ProgramErrorReporter(values));
  } catch (const Vb::VbError& e) {
    refuseErr(values, QStringLiteral("ModBatch readPtn"), ErrInfo::fromVbError(e));
    return false;
  }
}

bool chkPtnSecurity(ProgramValues& values) {
  return modSecurity::chkPtnSecurity(values, values.Ptn, values.LogonUser);
}

}  // namespace ModBatch
