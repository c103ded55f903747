#pragma once
// The run-time error of the VB run time: an error number with its Japanese text, and the cause as the part that
// failed told it, for the log (empty when the text says all).
#include <QString>

#include <exception>
#include <string>

namespace Vb {

// Every error number the system raises or tests for: the VB run time's, and those the database objects raise as
// Oracle Objects for OLE, ADO and the desktop database engine do.
enum ErrorNumber : int {
  ErrInvalidCall = 5,             // プロシージャの呼び出し、または引数が不正です。
  ErrOverflow = 6,                // オーバーフローしました。
  ErrSubscript = 9,               // インデックスが有効範囲にありません。
  ErrDivisionByZero = 11,         // 0 で除算しました。
  ErrTypeMismatch = 13,           // 型が一致しません。
  ErrBadFileNumber = 52,          // ファイル名または番号が不正です。
  ErrFileNotFound = 53,           // ファイルが見つかりません。
  ErrAlreadyOpen = 55,            // ファイルは既に開かれています。
  ErrDeviceIo = 57,               // デバイス I/O エラーです。
  ErrDiskFull = 61,               // ディスクの空き容量が不足しています。
  ErrTooManyFiles = 67,           // ファイルが多すぎます。
  ErrPermissionDenied = 70,       // 書き込みできません。
  ErrPathAccess = 75,             // パス名が無効です。
  ErrPathNotFound = 76,           // パスが見つかりません。
  ErrObjectNotSet = 91,           // オブジェクト変数または With ブロック変数が設定されていません。
  ErrInvalidUseOfNull = 94,       // Null の使い方が不正です。
  ErrInvalidProperty = 380,       // プロパティの値が不正です。
  ErrCannotCreate = 429,          // ActiveX コンポーネントはオブジェクトを作成できません。
  ErrNotSupported = 438,          // オブジェクトは、このプロパティまたはメソッドをサポートしていません。
  ErrOraAutomation = 440,         // オートメーション エラーです。 Every failure of Oracle Objects for OLE; the
                                  // server's code is in LastServerErr.
  ErrServerUnavailable = 462,     // An automation server that has ended or cannot be reached.
  ErrPrinter = 482,               // プリンタ エラーです。
  ErrNoCurrentRecord = 3021,      // カレント レコードがありません。 BOF or EOF is true.
  ErrDesktopNotFound = 3024,      // A desktop database file is not there.
  ErrDesktopCannotOpen = 3051,    // A desktop database file cannot be opened.
  ErrDesktopCommand = 3146,       // A desktop database refused a statement.
  ErrItemNotFound = 3265,         // ADO: no field of that name or position.
  ErrObjectClosed = 3704,         // ADO: the object is closed.
  ErrAdoCommand = -2147217900,    // ADO: the provider refused the command (DB_E_ERRORSINCOMMAND).
  ErrAdoProvider = -2147467259,   // ADO: the provider failed, for example to connect (E_FAIL).
  ErrAdoNoTransaction = -2147168242,  // ADO: commit without a transaction (XACT_E_NOTRANSACTION).
  ErrCallRejected = -2147418111       // An automation server refused the call (RPC_E_CALL_REJECTED).
};

// The run time's message text for an error number; unknown numbers get "アプリケーション定義またはオブジェクト定義のエラーです。".
QString errorText(int number);

class VbError : public std::exception {
 public:
  explicit VbError(int number);
  VbError(int number, QString description);
  VbError(int number, QString description, QString detail);

  int number() const noexcept { return m_number; }
  const QString& description() const noexcept { return m_description; }
  const QString& detail() const noexcept { return m_detail; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  int m_number;
  QString m_description;
  QString m_detail;
  std::string m_what;
};

}  // namespace Vb
