#include "Platform/Os/SystemError.h"

#include "Platform/Vb/FileError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

namespace SystemError {

namespace {

// An errno in the user's words: the reason on its own, and as it follows a file's name.
struct Words {
  const char16_t* reason;
  const char16_t* file;
};

// The C library's own texts are English wherever its Japanese catalogue is not installed (and in the POSIX locale of
// cron): the user reads these words instead. Nothing for an errno without words of its own.
std::optional<Words> wordsOf(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return Words{u"ファイルまたはフォルダが見つかりません", u" は、見つかりません。"};
    case ENOTDIR:
      return Words{u"パスの途中にフォルダでないものがあります", u" は、途中にフォルダでないものがあります。"};
    case ETXTBSY:
      return Words{u"実行中のプログラムです", u" は、実行中のプログラムです。"};
    case EACCES:
    case EPERM:
      return Words{u"権限がありません", u" は、書き込む権限がありません。"};
    case EROFS:
      return Words{u"読み取り専用のファイルシステムです", u" は、読み取り専用のファイルシステムにあります。"};
    case EISDIR:
      return Words{u"フォルダです", u" は、フォルダです。"};
    case ENAMETOOLONG:
      return Words{u"名前が長すぎます", u" は、名前が長すぎます。"};
    case ELOOP:
      return Words{u"シンボリックリンクが多すぎます", u" は、シンボリックリンクが多すぎます。"};
    case ENOSPC:
      return Words{u"ディスクの空き容量が不足しています", u" は、ディスクの空き容量が不足しているため書き込めません。"};
    case EDQUOT:
      return Words{u"ディスクの使用量の上限を超えています", u" は、ディスクの使用量の上限を超えるため書き込めません。"};
    case EFBIG:
      return Words{u"ファイルの大きさの上限を超えています", u" は、ファイルの大きさの上限を超えるため書き込めません。"};
    case EMFILE:
    case ENFILE:
      return Words{u"開いているファイルが多すぎます", u" は、開いているファイルが多すぎるため開けません。"};
    case EIO:
      return Words{u"装置の入出力エラーです", u" は、装置の入出力エラーのため使用できません。"};
    case EAGAIN:
      return Words{u"他のプロセスが使用中です", u" は、他のプロセスが使用中です。"};
    case ENOMEM:
      return Words{u"メモリが不足しています", u" は、メモリが不足しているため使用できません。"};
    case EXDEV:
      return Words{u"別のファイルシステムへは移動できません", u" は、別のファイルシステムへは移動できません。"};
    case EPIPE:
      return Words{u"読み出すプログラムが閉じています", u" は、読み出すプログラムが閉じたため書き込めません。"};
    case ENOLCK:
      return Words{u"ファイルシステムがロックを扱えません", u" は、ファイルシステムがロックを扱えないため使用できません。"};
    default:
      return std::nullopt;
  }
}

// "システムのエラー 16（EBUSY）": an errno without words of its own, by its number and symbol.
QString systemError(int errnoValue) {
  if (const char* name = strerrorname_np(errnoValue)) {
    return QStringLiteral("システムのエラー %1（%2）").arg(QString::number(errnoValue), QString::fromLatin1(name));
  }
  return QStringLiteral("システムのエラー %1").arg(errnoValue);
}

}  // namespace

QString reason(int errnoValue) {
  if (const std::optional<Words> words = wordsOf(errnoValue)) return QString::fromUtf16(words->reason);
  return systemError(errnoValue);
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
  if (const std::optional<Words> words = wordsOf(errnoValue)) return QString::fromUtf16(words->file);
  const QString system = systemError(errnoValue);
  // A bare number is set off from the particle by a blank, as a symbol is by its brackets.
  return QStringLiteral(" は、") + system + (system.endsWith(u'）') ? QString() : QStringLiteral(" ")) +
         QStringLiteral("のため使用できません。");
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

Vb::VbError lockError(int errnoValue, const QString& path) {
  return Vb::fileError(Vb::ErrPathAccess, path, fileReason(errnoValue));
}

}  // namespace SystemError
