#pragma once
// The program-wide values of the table maintenance program: what the start read and opened, the settings, the
// table being maintained with its field catalogue, and the service objects every part of the program shares.
#include "Platform/Db/DatabaseObject.h"
#include "Platform/Db/OraDatabase.h"
#include "Platform/Vb/VbError.h"

#include <QString>

#include <memory>
#include <vector>

namespace Common {
class cmfDispMessage;
class cmfErrorProcess;
}  // namespace Common

namespace MstRef {
class MasterRows;
}

// The maintained table: its catalogue entry and its maintenance switches.
struct TblInfo {
  QString F_NO;
  QString F_NMME;
  QString F_FTGT;
  qint16 F_CSV_OK = 0;
  qint16 F_PRT_OK = 0;
  qint16 F_INS_OK = 0;
  qint16 F_UPD_OK = 0;
  qint16 F_DEL_OK = 0;
  QString F_PRT_PTN_NM;
  QString F_CSV_PTN_NM;
};

// One catalogue field of the maintained table.
struct FieldDefRec {
  qint16 K_KEY = 0;
  QString K_NMME;
  QString K_TBL;
  QString K_FIELD;
  QString K_TYPE;
  QString K_KETA;
  qint16 K_NULL = 0;
  // The field's own security string; the user's digit in it decides whether the field is shown at all.
  QString K_FFLAG;
};

// The same field's maintenance settings.
struct FieldMntRec {
  qint16 K_DSP = 0;
  qint16 K_EDT_OK = 0;
  qint16 K_MLTLINE = 0;
  qint16 K_IDS = 0;
  qint16 K_SCH = 0;
  qint16 K_TNT = 0;
  qint16 K_MREF = 0;
  QString K_MREF_SQL;
  QString K_DEFAULT;
  qint16 K_DEFTYPE = 0;
  qint16 K_DEFAPLID = 0;
  qint16 K_SCHMODE = 0;
  qint16 K_AUTONUM = 0;
};

class RowkeepValues {
 public:
  RowkeepValues();
  ~RowkeepValues();
  RowkeepValues(const RowkeepValues&) = delete;
  RowkeepValues& operator=(const RowkeepValues&) = delete;

  Common::cmfDispMessage& message();
  Common::cmfErrorProcess& errorProcess();

  // Gives the title to both services.
  void setAppTitle(const QString& title);
  // Reports a run-time error, its number with its own text (a file or folder named, and why), in the form of the
  // database kind (ErrDisp), under "module procedure".
  void reportError(const Vb::VbError& failure, const QString& moduleName);
  // The same with what the failure concerns (a field, a table) on the line above its reason: the server's text of a
  // statement the database refused (taken as reported), else the failure's own.
  void reportError(const Vb::VbError& failure, const QString& moduleName, const QString& concerns);
  // The failure with that text, to be reported where it is caught.
  Vb::VbError concerning(const Vb::VbError& failure, const QString& concerns);
  // What a failure of the maintained table's own work concerns, and what one of field k's does.
  QString tableConcern() const;
  QString fieldConcern(int k) const;
  int showCritical(const QString& text);
  int showExclamation(const QString& text);
  int showInformation(const QString& text);
  int askYes(const QString& text);
  int askNo(const QString& text);

  Db::Dialect dialect() const { return DBMode == 1 ? Db::Dialect::SqlServer : Db::Dialect::Oracle; }
  // Drops the database objects, which closes the connection.
  void releaseDatabase();

  QString ProgramFolder;
  QString AppTitle;
  qint16 DBMode = 0;
  std::shared_ptr<Db::OraSession> OraSession;
  Db::DatabaseObject DbObject;
  QString ConnectName;
  // The connection entry's database login.
  QString DbUserID;
  QString DbPassword;
  QString DbServiceName;
  QString SqlServerName;
  QString UserName;
  QString UserPassword;
  QString TargetTable;
  QString OperatorValue;
  QString IniLog;
  QString IniLogFile;
  QString IniDbFile;
  qint16 StartMode = 0;
  // The row form's mode: 1 new, 2 change, 4 view; set by the data list before it opens the form.
  qint16 RegMode = 0;

  qint32 MaxLine = 500;
  // The colour settings as read, and as converted by the colour check (0x00BBGGRR, top bit = system colour).
  QString FormBGColorText;
  QString TextBGColorText;
  QString NoEditBGColorText;
  QString SelLineBGColorText;
  QString LabelBGColorText;
  qint32 FormBGColor = 0;
  qint32 TextBGColor = 0;
  qint32 NoEditBGColor = 0;
  qint32 SelLineBGColor = 0;
  qint32 LabelBGColor = 0;

  TblInfo CurTblInfo;
  // Element k describes grid column k of the data list; elements 0 and 1 stay empty.
  std::vector<FieldDefRec> FieldDefTbl;
  std::vector<FieldMntRec> FieldMntTbl;
  // The open master of each field of the row form that has a search screen (K_MREF 2), parallel to FieldDefTbl;
  // the other elements stay empty.
  std::vector<std::shared_ptr<const MstRef::MasterRows>> FieldCtlTbl;

 private:
  std::unique_ptr<Common::cmfDispMessage> m_message;
  std::unique_ptr<Common::cmfErrorProcess> m_errorProcess;
};
