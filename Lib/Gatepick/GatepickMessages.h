#pragma once
// The messages of the selection component.
#include <QString>

namespace Gatepick {

// The system's title, over every box of the component.
inline const QString AppTitle = QStringLiteral("ＤＢ「ロモ」2！");

// The connection file is missing, or the entry is incomplete.
inline const QString ReadFailure = QStringLiteral("データベース接続用情報ファイルの読み込みに失敗しました。");
// The connection file could not be read.
inline const QString SettingsFailure =
    QStringLiteral("データベース接続用情報ファイルの読み込みに失敗しました。\r\nROMO2.INIが存在するか確認して下さい。");
// The database could not be opened.
inline const QString OpenFailure =
    QStringLiteral("データベースのオープンに失敗、または\r\nサーバとの接続に失敗しました。");
// The logon check refused the user.
inline const QString LogonFailure = QStringLiteral("ユーザ名またはパスワードが間違っています。");

}  // namespace Gatepick
