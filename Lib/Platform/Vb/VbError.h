#pragma once
// The run-time error of the VB run time: an error number with its Japanese text.
#include <QString>

#include <exception>
#include <string>

namespace Vb {

// Error numbers the system relies on.
enum ErrorNumber : int {
  ErrInvalidCall = 5,       // プロシージャの呼び出し、または引数が不正です。
  ErrOverflow = 6,          // オーバーフローしました。
  ErrSubscript = 9,         // インデックスが有効範囲にありません。
  ErrDivisionByZero = 11,   // 0 で除算しました。
  ErrTypeMismatch = 13,     // 型が一致しません。
  ErrFileNotFound = 53,     // ファイルが見つかりません。
  ErrPermissionDenied = 70, // 書き込みできません。
  ErrPathAccess = 75,       // パス名が無効です。
  ErrInvalidUseOfNull = 94, // Null の使い方が不正です。
  ErrNoCurrentRecord = 3021 // カレント レコードがありません。
};

// The run time's message text for an error number; unknown numbers get "アプリケーション定義またはオブジェクト定義のエラーです。".
QString errorText(int number);

class VbError : public std::exception {
 public:
  explicit VbError(int number);
  VbError(int number, QString description);

  int number() const noexcept { return m_number; }
  const QString& description() const noexcept { return m_description; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  int m_number;
  QString m_description;
  std::string m_what;
};

}  // namespace Vb
