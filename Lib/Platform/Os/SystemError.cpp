#include "Platform/Os/SystemError.h"

#include "Platform/Vb/FileError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace SystemError {

QString reason(int errnoValue) {
  // The C library's own texts are English wherever its Japanese catalogue is not installed (and in the POSIX
  // locale of cron): the user reads these words instead.
  switch (errnoValue) {
    case ENOENT:
      return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case ENOTDIR:
      return QStringLiteral("パスの途中にフォルダでないものがあります");
    case ETXTBSY:
      return QStringLiteral("実行中のプログラムです");
    case EACCES:
    case EPERM:
      return QStringLiteral("権限がありません");
    case EROFS:
      return QStringLiteral("読み取り専用のファイルシステムです");
    case EISDIR:
      return QStringLiteral("フォルダです");
    case ENAMETOOLONG:
      return QStringLiteral("名前が長すぎます");
    case ELOOP:
      return QStringLiteral("シンボリックリンクが多すぎます");
    case ENOSPC:
      return QStringLiteral("ディスクの空き容量が不足しています");
    case EDQUOT:
      return QStringLiteral("ディスクの使用量の上限を超えています");
    case EFBIG:
      return QStringLiteral("ファイルの大きさの上限を超えています");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("開いているファイルが多すぎます");
    case EIO:
      return QStringLiteral("装置の入出力エラーです");
    case EAGAIN:
      return QStringLiteral("他のプロセスが使用中です");
    case ENOMEM:
      return QStringLiteral("メモリが不足しています");
    case EXDEV:
      return QStringLiteral("別のファイルシステムへは移動できません");
    case ENOLCK:
      return QStringLiteral("ファイルシステムがロックを扱えません");
    default:
      if (const char* name = strerrorname_np(errnoValue)) {
        return QStringLiteral("システムのエラー %1（%2）").arg(QString::number(errnoValue), QString::fromLatin1(name));
      }
      return QStringLiteral("システムのエラー %1").arg(errnoValue);
  }
}

Vb::VbError vbError(int number, int errnoValue) {
  return Vb::VbError(number, Vb::errorText(number) + QStringLiteral(" (") + reason(errnoValue) + u')');
}

int vbFileNumber(int errnoValue, bool creating) {
  switch (errnoValue) {
    case ENOENT:
      return creating ? Vb::ErrPathNotFound : Vb::ErrFileNotFound;
    case ENOTDIR:
      return Vb::ErrPathNotFound;
    case ETXTBSY:
      return Vb::ErrPermissionDenied;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return Vb::ErrPathAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Vb::ErrDiskFull;
    case EMFILE:
    case ENFILE:
      return Vb::ErrTooManyFiles;
    default:
      return Vb::ErrDeviceIo;
  }
}

QString fileReason(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return QStringLiteral(" は、見つかりません。");
    case ENOTDIR:
      return QStringLiteral(" は、途中にフォルダでないものがあります。");
    case ETXTBSY:
      return QStringLiteral(" は、実行中のプログラムです。");
    case EACCES:
    case EPERM:
      return QStringLiteral(" は、書き込む権限がありません。");
    case EROFS:
      return QStringLiteral(" は、読み取り専用のファイルシステムにあります。");
    case EISDIR:
      return QStringLiteral(" は、フォルダです。");
    case ENAMETOOLONG:
      return QStringLiteral(" は、名前が長すぎます。");
    case ELOOP:
      return QStringLiteral(" は、シンボリックリンクが多すぎます。");
    case ENOSPC:
      return QStringLiteral(" は、ディスクの空き容量が不足しているため書き込めません。");
    case EDQUOT:
      return QStringLiteral(" は、ディスクの使用量の上限を超えるため書き込めません。");
    case EFBIG:
      return QStringLiteral(" は、ファイルの大きさの上限を超えるため書き込めません。");
    case EMFILE:
    case ENFILE:
      return QStringLiteral(" は、開いているファイルが多すぎるため開けません。");
    case EIO:
      return QStringLiteral(" は、装置の入出力エラーのため使用できません。");
    case ENOLCK:
      return QStringLiteral(" は、ファイルシステムがロックを扱えないため使用できません。");
    default:
      if (const char* name = strerrorname_np(errnoValue)) {
        return QStringLiteral(" は、システムのエラー %1（%2）のため使用できません。")
            .arg(QString::number(errnoValue), QString::fromLatin1(name));
      }
      return QStringLiteral(" は、システムのエラー %1 のため使用できません。").arg(errnoValue);
  }
}

QString readReason(int errnoValue) {
  if (errnoValue == EACCES || errnoValue == EPERM) return QStringLiteral(" は、読み込む権限がありません。");
  return fileReason(errnoValue);
}

Vb::VbError fileError(int errnoValue, const QString& path, bool creating) {
  const bool folderAtFault =
      creating && (errnoValue == ENOENT || errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS);
  const QString named = folderAtFault ? QFileInfo(path).absolutePath() : path;
  return Vb::fileError(vbFileNumber(errnoValue, creating), named, fileReason(errnoValue));
}

}  // namespace SystemError
