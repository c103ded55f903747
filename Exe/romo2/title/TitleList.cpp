#include "romo2/title/TitleList.h"

#include "romo2/base/ModFnc.h"
#include "AdoExecSQL/AdoExecSQL.h"
#include "Querypipe/ExecSQL.h"
#include "ModConstSQLSVR/ModConstSQLSVR.h"
#include "Platform/Db/SqlText.h"
#include "Platform/Vb/VbError.h"
#include "TitleStore/StoreDb.h"

namespace TitleList {

namespace {

bool searchMode(qint16 mode) { return mode == ModeSearch; }

}  // namespace

QString caption(qint16 mode) {
  return searchMode(mode) ? QStringLiteral("タイトル一覧画面") : QStringLiteral("帳票印刷一覧画面");
}

QString heading(qint16 mode) {
  return searchMode(mode) ? QStringLiteral("タイトル一覧") : QStringLiteral("帳票印刷一覧");
}

QString keyCaption(qint16 mode, int key) {
  const bool search = searchMode(mode);
  switch (key) {
    case KeyRun:
      return QStringLiteral("実　　行");
    case KeyDelete:
      return search ? QStringLiteral("削　　除") : QString();
    case KeyCsv:
      return QStringLiteral("CSVﾌｧｲﾙ");
    case KeyPreview:
      return QStringLiteral("ﾌﾟﾚﾋﾞｭｰ ");
    case KeyBatchFile:
      return search ? QStringLiteral("ﾊﾞｯﾁ\r\nﾌｧｲﾙ") : QString();
    case KeySave:
      return QStringLiteral("保　　存");
    case KeyEnd:
      return QStringLiteral("終　　了");
    default:
      return QString();
  }
}

bool isGuest(const QString& group) { return group == u"0"; }

bool ownTitlesOnly(const QString& group) { return group.compare(u"2") < 0; }

bool hasNewTitleRow(qint16 mode, const QString& group) { return searchMode(mode) && !isGuest(group); }

int firstTitleRow(qint16 mode, const QString& group) { return hasNewTitleRow(mode, group) ? 2 : 1; }

bool mayChangeTitles(qint16 mode, const QString& group) { return searchMode(mode) && !isGuest(group); }

bool mayEditOrder(const QString& group, bool allShown) { return allShown && !isGuest(group); }

std::array<bool, CommandKeys> enabledKeys(bool on, qint16 mode, const QString& group) {
  std::array<bool, CommandKeys> keys{};
  keys[KeyEnd - 1] = true;
  if (!on) return keys;
  keys[KeyRun - 1] = true;
  keys[KeyDelete - 1] = mayChangeTitles(mode, group);
  keys[KeyCsv - 1] = true;
  keys[KeyPreview - 1] = true;
  keys[KeyBatchFile - 1] = mayChangeTitles(mode, group);
  return keys;
}

KeyState keyStateAfterLoad(qint16 mode, const QString& group, bool noTitles, bool allShown) {
  KeyState state;
  auto set = [&state](std::initializer_list<int> keys, bool enabled) {
    for (const int key : keys) state.keys[std::size_t(key - 1)] = enabled;
  };
  const bool guest = isGuest(group);
  if (noTitles) {
    if (searchMode(mode)) {
      // A user other than a guest keeps F1 for the new-title row.
      set({KeyCsv, KeyPreview, KeyBatchFile, KeySave}, false);
      set({guest ? KeyRun : KeyDelete}, false);
    } else {
      set({KeyRun, KeyCsv, KeyPreview, KeySave}, false);
      if (!guest) set({KeyDelete, KeyBatchFile}, false);
    }
    state.moveButtons = false;
    return state;
  }
  set({KeyCsv, KeyPreview}, true);
  if (guest) {
    set({KeyRun}, true);
    set({KeySave}, false);
    // The order a guest cannot store is not his to move either.
    state.moveButtons = false;
    return state;
  }
  if (searchMode(mode)) {
    set({KeyDelete, KeyBatchFile}, true);
  } else {
    set({KeyRun}, true);
    set({KeyDelete, KeyBatchFile}, false);
  }
  set({KeySave}, allShown);
  state.moveButtons = allShown;
  return state;
}

QString userListSql() { return QStringLiteral("select UI_USERNAME from USERINFO_TBL order by UI_USERID "); }

QString ptnCondition(const StoreContext& store, const QString& user, bool validOnly) {
  QString condition = QStringLiteral("PTN_TBL where USER_ID =") + ModFnc::SqlQuote(store, user) + u' ';
  if (validOnly) condition += QStringLiteral("and VALID_FG = '1' ");
  return condition;
}

QString ptnListSql(qint16 dbMode, const QString& condition) {
  QString sql = Db::dialectOf(dbMode) == Db::Dialect::SqlServer
                    ? QStringLiteral("select USER_ID,PTN_no,PTN_nm,CONVERT(varchar(10),UP_DATE,111), ")
                    : QStringLiteral("select USER_ID,PTN_no,PTN_nm,to_char(UP_DATE,'yyyy/mm/dd'), ");
  return sql + QStringLiteral("SEQ_NO, VALID_FG ") + QStringLiteral("from ") + condition +
         QStringLiteral("order by SEQ_NO, User_ID, PTN_no ");
}

QString ptnLookupSql(const StoreContext& store, const QString& user, const QString& ptnNo) {
  return QStringLiteral("select PTN_NO, PTN_NM from PTN_TBL where USER_ID = ") + StoreDb::quoted(store, user) +
         QStringLiteral(" and PTN_NO = ") + StoreDb::quoted(store, ptnNo);
}

QStringList deleteSql(const StoreContext& store, const QString& user, qint32 ptnNo) {
  const QString where = QStringLiteral(" WHERE USER_ID = ") + StoreDb::quoted(store, user) +
                        QStringLiteral(" AND PTN_NO=") + QString::number(ptnNo);
  QStringList statements;
  for (const char* table :
       {"PTN_TBL", "JOIN_TBL", "SEL_FLD_TBL", "VSUM_TBL", "BRK_FLD_TBL", "CND_TBL", "PRN_TBL"}) {
    statements << QStringLiteral("DELETE FROM ") + QLatin1StringView(table) + where;
  }
  return statements;
}

QString orderSql(const StoreContext& store, const QString& user, const QString& ptnNo, int seqNo,
                 const QString& validFg) {
  return QStringLiteral("UPDATE PTN_TBL SET SEQ_NO = ") + StoreDb::quoted(store, QString::number(seqNo)) +
         QStringLiteral(", VALID_FG = ") + StoreDb::quoted(store, validFg) + QStringLiteral(" WHERE USER_ID = ") +
         StoreDb::quoted(store, user) + QStringLiteral(" AND PTN_NO = ") + StoreDb::quoted(store, ptnNo);
}

namespace {

Db::OraSession& sessionOf(Db::OraSession* session) {
  if (session == nullptr) throw Vb::VbError(Vb::ErrObjectNotSet);
  return *session;
}

}  // namespace

void beginTrans(const StoreContext& store, Db::OraSession* session) {
  if (store.dialect() == Db::Dialect::SqlServer) {
    StoreDb::adoConnection(store).BeginTrans();
  } else {
    sessionOf(session).BeginTrans();
  }
}

void commitTrans(const StoreContext& store, Db::OraSession* session) {
  if (store.dialect() == Db::Dialect::SqlServer) {
    StoreDb::adoConnection(store).CommitTrans();
  } else {
    sessionOf(session).CommitTrans();
  }
}

void rollback(const StoreContext& store, Db::OraSession* session) {
  if (store.dialect() == Db::Dialect::SqlServer) {
    StoreDb::adoConnection(store).RollbackTrans();
  } else {
    sessionOf(session).Rollback();
  }
}

qint64 execute(const StoreContext& store, const QString& sql) {
  if (store.dialect() == Db::Dialect::SqlServer) {
    qint64 rows = 0;
    StoreDb::adoConnection(store).Execute(sql, &rows);
    return rows;
  }
  return StoreDb::oraDatabase(store).ExecuteSQL(sql);
}

bool executeOrderStatement(StoreContext& store, const QString& sql) {
  if (store.dialect() == Db::Dialect::SqlServer) {
    AdoExecSQL& exec = StoreDb::adoExecSql(store);
    exec.setSQLText(sql);
    return exec.SQLExecute() && exec.RowCount() == 1;
  }
  ExecSQL& exec = StoreDb::execSql(store);
  exec.setSQLString(sql);
  return exec.Execute() && exec.ResultCount() == 1;
}

}  // namespace TitleList
