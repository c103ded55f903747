/*
 * Turns VB error numbers into the run time's message texts and into VbError exceptions. errorText
 * looks the number up in one table built on first use, and any number the table lacks gets a
 * generic fallback text. The constructors delegate in a chain: a number alone takes the table
 * text, a number and text take an empty detail, and the last constructor composes, once, the
 * std::string that what() hands out for the object's life.
 */
#include "Platform/Vb/VbError.h"

#include <QHash>

#include <utility>

namespace Vb {

namespace {

// The Japanese texts of the VB run time (and DAO's 3021, and the system's for a refused automation call) for the numbers the system can raise or report.
const QHash<int, QString>& errorTexts() {
  // A function-local static is built on the first call and shared after that, and returning a
  // reference spares callers a copy of the table.
  static const QHash<int, QString> texts = {
      {3, QStringLiteral("Return に対応する GoSub がありません。")},
      {5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。")},
      {6, QStringLiteral("オーバーフローしました。")},
      {7, QStringLiteral("メモリが不足しています。")},
      {9, QStringLiteral("インデックスが有効範囲にありません。")},
      {10, QStringLiteral("この配列は固定されているか、または一時的にロックされています。")},
      {11, QStringLiteral("0 で除算しました。")},
      {13, QStringLiteral("型が一致しません。")},
      {14, QStringLiteral("文字列領域が不足しています。")},
      {16, QStringLiteral("式が複雑すぎます。")},
      {17, QStringLiteral("要求された操作は実行できません。")},
      {18, QStringLiteral("ユーザーによる割り込みが発生しました。")},
      {20, QStringLiteral("エラーが発生していないときに Resume を使用しています。")},
      {28, QStringLiteral("スタック領域が不足しています。")},
      {35, QStringLiteral("Sub、Function、または Property プロシージャが定義されていません。")},
      {48, QStringLiteral("DLL の読み込み中にエラーが発生しました。")},
      {49, QStringLiteral("DLL 呼び出し規約が不正です。")},
      {51, QStringLiteral("内部エラーです。")},
      {52, QStringLiteral("ファイル名または番号が不正です。")},
      {53, QStringLiteral("ファイルが見つかりません。")},
      {54, QStringLiteral("ファイル モードが不正です。")},
      {55, QStringLiteral("ファイルは既に開かれています。")},
      {57, QStringLiteral("デバイス I/O エラーです。")},
      {58, QStringLiteral("既に同名のファイルが存在しています。")},
      {59, QStringLiteral("レコード長が一致しません。")},
      {61, QStringLiteral("ディスクの空き容量が不足しています。")},
      {62, QStringLiteral("ファイルにこれ以上データがありません。")},
      {63, QStringLiteral("レコード番号が不正です。")},
      {67, QStringLiteral("ファイルが多すぎます。")},
      {68, QStringLiteral("デバイスが準備されていません。")},
      {70, QStringLiteral("書き込みできません。")},
      {71, QStringLiteral("ディスクが準備されていません。")},
      {74, QStringLiteral("ディスク名は変更できません。")},
      {75, QStringLiteral("パス名が無効です。")},
      {76, QStringLiteral("パスが見つかりません。")},
      {91, QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。")},
      {92, QStringLiteral("For ループが初期化されていません。")},
      {93, QStringLiteral("パターン文字列が不正です。")},
      {94, QStringLiteral("Null の使い方が不正です。")},
      {321, QStringLiteral("ファイル形式が不正です。")},
      {322, QStringLiteral("必要なテンポラリ ファイルを作成できません。")},
      {380, QStringLiteral("プロパティの値が不正です。")},
      {381, QStringLiteral("プロパティ配列のインデックスが不正です。")},
      {424, QStringLiteral("オブジェクトが必要です。")},
      {429, QStringLiteral("ActiveX コンポーネントはオブジェクトを作成できません。")},
      {438, QStringLiteral("オブジェクトは、このプロパティまたはメソッドをサポートしていません。")},
      {440, QStringLiteral("オートメーション エラーです。")},
      {462, QStringLiteral("リモート サーバー コンピュータが存在しないか、または利用できません。")},
      {482, QStringLiteral("プリンタ エラーです。")},
      {3021, QStringLiteral("カレント レコードがありません。")},
      {ErrCallRejected, QStringLiteral("呼び出し先が呼び出しを拒否しました。")},
  };
  return texts;
}

}  // namespace

QString errorText(int number) {
  // Numbers the enum names but the table lacks, such as 3265 or the negative ADO codes, also get
  // this fallback text unless the raiser passes its own description.
  return errorTexts().value(number, QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"));
}

VbError::VbError(int number) : VbError(number, errorText(number)) {}

VbError::VbError(int number, QString description) : VbError(number, std::move(description), QString()) {}

VbError::VbError(int number, QString description, QString detail)
    : m_number(number), m_description(std::move(description)), m_detail(std::move(detail)) {
  // For VbError(53), what() starts with "53 " followed by the table text, and " (detail)" is added
  // only when a detail was given. toStdString converts to UTF-8, and the result is kept in a
  // member so the pointer that what() returns stays valid.
  QString what = QString::number(number).append(QLatin1Char(' ')).append(m_description);
  if (!m_detail.isEmpty()) what.append(QStringLiteral(" (")).append(m_detail).append(QLatin1Char(')'));
  m_what = what.toStdString();
}

}  // namespace Vb
