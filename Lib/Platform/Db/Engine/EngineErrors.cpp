#include "Platform/Db/Engine/EngineErrors.h"

#include "Platform/Os/SystemError.h"

#include <sqlite3.h>

namespace Db::Engine {

namespace {

bool isOracle(Dialect d) { return d == Dialect::Oracle; }

// The part of an SQLite message after "prefix: ", when the message has that prefix.
QString after(const QString& message, const char* prefix) {
  const QLatin1String p(prefix);
  return message.startsWith(p) ? message.mid(p.size()) : QString();
}

}  // namespace

ServerError syntaxError(Dialect d, const QString& near) {
  if (isOracle(d)) return ServerError(900, QStringLiteral("ORA-00900: SQL文が無効です。"));
  return ServerError(102, QStringLiteral("'%1' 付近に不適切な構文があります。").arg(near));
}

ServerError unknownTable(Dialect d, const QString& name) {
  if (isOracle(d)) return ServerError(942, QStringLiteral("ORA-00942: 表またはビューが存在しません。"));
  return ServerError(208, QStringLiteral("オブジェクト名 '%1' が無効です。").arg(name));
}

ServerError unknownFunction(Dialect d, const QString& name) {
  if (isOracle(d)) return ServerError(904, QStringLiteral("ORA-00904: \"%1\": 無効な識別子です。").arg(name.toUpper()));
  return ServerError(195, QStringLiteral("'%1' は認識される組み込み関数名ではありません。").arg(name));
}

ServerError lockConflict(Dialect d) {
  if (isOracle(d)) return ServerError(54, QStringLiteral("ORA-00054: リソース・ビジー。NOWAITが指定されているか、タイムアウトしました。"));
  return ServerError(1222, QStringLiteral("ロック要求のタイムアウト時間が超過しました。"));
}

ServerError writeBusy(Dialect d) {
  const QString reason = QStringLiteral(" (他のプログラムがデータベースに書き込み中です。)");
  if (isOracle(d)) {
    return ServerError(30006, QStringLiteral("ORA-30006: リソース・ビジー。WAITタイムアウトの期限に達しました。") + reason);
  }
  return ServerError(1222, QStringLiteral("ロック要求のタイムアウト時間が超過しました。") + reason);
}

ServerError logonDenied(Dialect d, const QString& user) {
  if (isOracle(d)) return ServerError(1017, QStringLiteral("ORA-01017: ユーザー名/パスワードが無効です。ログオンは拒否されました。"));
  return ServerError(18456, QStringLiteral("ユーザー '%1' はログインできませんでした。").arg(user));
}

ServerError cannotOpen(Dialect d, const QString& path, const QString& reason) {
  if (isOracle(d)) {
    return ServerError(12154, QStringLiteral("ORA-12154: TNS: 指定された接続識別子を解決できませんでした (%1: %2)")
                                  .arg(path, reason));
  }
  return ServerError(4060, QStringLiteral("ログインで要求されたデータベース \"%1\" を開けません。ログインに失敗しました。 (%2)")
                               .arg(path, reason));
}

ServerError fileBusy(Dialect d, const QString& path) {
  return cannotOpen(d, path, QStringLiteral("他のプログラムが使用中のファイルです。"));
}

ServerError invalidNumber(Dialect d) {
  if (isOracle(d)) return ServerError(1722, QStringLiteral("ORA-01722: 数値が無効です。"));
  return ServerError(8114, QStringLiteral("データ型 varchar を numeric に変換中にエラーが発生しました。"));
}

ServerError arithmeticOverflow(Dialect d, const QString& sqlServerType) {
  if (isOracle(d)) return ServerError(1426, QStringLiteral("ORA-01426: 数値オーバーフローです。"));
  return ServerError(8115, QStringLiteral("式をデータ型 %1 に変換中に、算術オーバーフロー エラーが発生しました。")
                               .arg(sqlServerType));
}

ServerError badDate(Dialect d) {
  if (isOracle(d)) return ServerError(1861, QStringLiteral("ORA-01861: リテラルが書式文字列と一致しません。"));
  return ServerError(241, QStringLiteral("文字列から日付と時刻、またはそのいずれかへの変換中に、変換が失敗しました。"));
}

ServerError inexactNumber(Dialect d, const QString& column, const QString& number) {
  const QString where = column.isEmpty() ? QString() : column + QStringLiteral(": ");
  return generalError(d, where + QStringLiteral("数値 %1 は桁数が多く、正確に保存できません（有効数字15桁まで、"
                                                "整数は絶対値 9223372036854775807 まで）。")
                                     .arg(number));
}

ServerError dateOutOfRange(Dialect d, const QString& typeName) {
  if (isOracle(d)) return badDate(d);
  return ServerError(242, QStringLiteral("varchar データ型から %1 データ型への変換で、範囲外の値が生成されました。")
                              .arg(typeName));
}

ServerError generalError(Dialect d, const QString& text) {
  if (isOracle(d)) return ServerError(600, QStringLiteral("ORA-00600: 内部エラー・コード、引数: [%1]").arg(text));
  return ServerError(50000, text);
}

ServerError diskFull(Dialect d, const QString& path, int errnoValue) {
  return generalError(d, path + SystemError::fileReason(errnoValue));
}

ServerError fromSqlite(Dialect d, int code, const QString& message, bool update) {
  switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
      const QString key = message.section(QLatin1String(": "), 1);
      if (isOracle(d)) return ServerError(1, QStringLiteral("ORA-00001: 一意制約(%1)に反しています").arg(key));
      return ServerError(2627, QStringLiteral("PRIMARY KEY 制約に違反しています。重複するキーを挿入することはできません (%1)。")
                                   .arg(key));
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
      const QString column = message.section(QLatin1String(": "), 1);
      if (isOracle(d)) {
        if (update) return ServerError(1407, QStringLiteral("ORA-01407: (%1)をNULLに更新できません。").arg(column));
        return ServerError(1400, QStringLiteral("ORA-01400: (%1)にはNULLは挿入できません。").arg(column));
      }
      return ServerError(515, QStringLiteral("値 NULL を列 '%1' に挿入できません。この列では NULL 値が許可されていません。"
                                             "%2 は失敗しました。")
                                  .arg(column, update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
    }
    default:
      break;
  }
  switch (code & 0xff) {
    case SQLITE_BUSY:
      return writeBusy(d);
    // A table this connection is reading while it changes it: no other program stands in the way.
    case SQLITE_LOCKED:
      return lockConflict(d);
    default:
      break;
  }
  if (const QString column = after(message, "no such column: "); !column.isEmpty()) {
    if (isOracle(d)) return ServerError(904, QStringLiteral("ORA-00904: \"%1\": 無効な識別子です。").arg(column));
    return ServerError(207, QStringLiteral("列名 '%1' が無効です。").arg(column));
  }
  if (const QString column = after(message, "ambiguous column name: "); !column.isEmpty()) {
    if (isOracle(d)) return ServerError(918, QStringLiteral("ORA-00918: 列の定義が未確定です。"));
    return ServerError(209, QStringLiteral("列名 '%1' があいまいです。").arg(column));
  }
  if (const QString table = after(message, "no such table: "); !table.isEmpty()) return unknownTable(d, table);
  if (const QString fn = after(message, "no such function: "); !fn.isEmpty()) return unknownFunction(d, fn);
  if (message.startsWith(QLatin1String("near \"")) && message.endsWith(QLatin1String("\": syntax error"))) {
    return syntaxError(d, message.mid(6, message.size() - 6 - 15));
  }
  return generalError(d, sqliteReason(code, message));
}

QString sqliteReason(int extendedCode, const QString& message) {
  if (const QString name = after(message, "no such table: "); !name.isEmpty()) {
    return QStringLiteral("表 %1 がありません。").arg(name);
  }
  if (const QString name = after(message, "no such column: "); !name.isEmpty()) {
    return QStringLiteral("列 %1 がありません。").arg(name);
  }
  if (const QString name = after(message, "no such function: "); !name.isEmpty()) {
    return QStringLiteral("関数 %1 がありません。").arg(name);
  }
  if (const QString named = message.section(QLatin1String(" has no column named "), 1); !named.isEmpty()) {
    return QStringLiteral("表 %1 に列 %2 がありません。").arg(after(message, "table ").section(u' ', 0, 0), named);
  }
  if (message.startsWith(QLatin1String("near \"")) && message.endsWith(QLatin1String("\": syntax error"))) {
    return QStringLiteral("SQL文の %1 の付近に誤りがあります。").arg(message.mid(6, message.size() - 6 - 15));
  }
  // A trigger's refusal is the text its maker wrote.
  if (extendedCode == SQLITE_CONSTRAINT_TRIGGER && !message.isEmpty()) return message;
  if ((extendedCode & 0xff) == SQLITE_CONSTRAINT) {
    if (const QString key = message.section(QLatin1String(": "), 1); !key.isEmpty()) {
      return QStringLiteral("制約に違反しています（%1）。").arg(key);
    }
  }
  return sqliteReason(extendedCode);
}

QString sqliteReason(int extendedCode) {
  // SQLite's own texts are English: the user reads these words instead.
  switch (extendedCode & 0xff) {
    case SQLITE_ERROR:
      return QStringLiteral("SQL文を実行できません。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return QStringLiteral("アクセスが拒否されました。");
    case SQLITE_ABORT:
    case SQLITE_INTERRUPT:
      return QStringLiteral("処理が中止されました。");
    case SQLITE_BUSY:
      return QStringLiteral("他のプログラムがデータベースを使用中です。");
    case SQLITE_LOCKED:
      return QStringLiteral("データベースの表がロックされています。");
    case SQLITE_NOMEM:
      return QStringLiteral("メモリが不足しています。");
    case SQLITE_READONLY:
      return QStringLiteral("データベースに書き込めません（読み取り専用です）。");
    case SQLITE_IOERR:
      return QStringLiteral("データベースファイルの読み書きに失敗しました。");
    case SQLITE_CORRUPT:
      return QStringLiteral("データベースファイルが壊れています。");
    case SQLITE_FULL:
      return QStringLiteral("ディスクの空き容量が不足しています。");
    case SQLITE_CANTOPEN:
      return QStringLiteral("データベースファイルを開けません。");
    case SQLITE_SCHEMA:
      return QStringLiteral("データベースの定義が変更されました。");
    case SQLITE_TOOBIG:
      return QStringLiteral("文字列またはデータが大きすぎます。");
    case SQLITE_CONSTRAINT:
      return QStringLiteral("制約に違反しています。");
    case SQLITE_MISMATCH:
      return QStringLiteral("データ型が一致しません。");
    case SQLITE_NOTADB:
      return QStringLiteral("データベースファイルではありません。");
    default:
      return QStringLiteral("データベースのエラー %1 です。").arg(extendedCode);
  }
}

}  // namespace Db::Engine
