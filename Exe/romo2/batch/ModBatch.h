#pragma once
// The unattended run of one saved title from a batch information file, and the writer of such files.
#include "romo2/base/ProgramValues.h"

#include <QString>

#include <functional>

namespace ModBatch {

inline constexpr char16_t Section[] = u"Batch Information";

// The name under which every copy of the program, interactive or batch, marks itself running.
inline constexpr char16_t CopyName[] = u"romo2";

// Log texts of the run (each written after LogPrefix).
inline constexpr char16_t InvalidFile[] = u"バッチ情報ファイルが不正です。";
// Why the file's protected password did not open: %1 the file, %2 why (damaged, the key missing, another key).
inline constexpr char16_t PasswordNotOpened[] = u"バッチ情報ファイル %1 の Password を復元できません。%2";
inline constexpr char16_t SecondCopy[] = u"プログラムを２重起動しました。";
// What a refused preview run adds on standard error: %1 the program's title.
inline constexpr char16_t SecondCopyReason[] =
    u"%1が実行中のため、プレビュー・印刷を実行できません。実行中の%1を終了してから、やり直してください。";
inline constexpr char16_t LogonFailed[] = u"ユーザ名またはパスワードが間違っています。";
inline constexpr char16_t TitleMissing[] = u"検索パターンが存在しません。";
inline constexpr char16_t NotPermitted[] = u"該当のテーブルまたはフィールドを参照する権限がありません。";
inline constexpr char16_t CsvDone[] = u"CSVファイルを作成しました。";
inline constexpr char16_t CsvFailed[] = u"CSVファイル作成に失敗しました。";

// The run of the batch information file at commandLine: -1 when the output was produced, 0 otherwise. Every
// outcome is reported in the program log only. Once the file is read the run marks itself a running copy for
// the rest of the run: a preview run ("P") only when no other copy runs, and it is refused otherwise; the page
// settings and CSV runs beside any. printerName reads the default printer's device name
// (ModWinAPI::cmGetPrinterName), which a preview run needs; only the program's screen side reaches the printers.
qint16 exeBatch(ProgramValues& values, const QString& commandLine, const std::function<QString()>& printerName);

// Reads the file (output kind, run mode, user, password, title, CSV path) and its connection entry. False
// when the file is missing, a required key is empty, the password is a protected value that does not open
// for this user (reported as an error, on standard error too, with why), or the connection entry is incomplete.
bool ExecParameterGet(ProgramValues& values, const QString& path);

// Finds the title PtnHdr.strPtnNm of LogonUser, checks the user's rights on it and loads it.
bool readPtn(ProgramValues& values);

// The title's extracted fields, conditions and joins against LogonUser's level, stopping at the first refusal.
bool chkPtnSecurity(ProgramValues& values);

// Puts the file's condition values "<n>J_1" and "<n>J_2" into CndTbl; empty or missing keys keep the title's
// values.
bool chgCnd(ProgramValues& values, const QString& path);

// Fills Bat.BatCndValues from CndTbl: element n holds condition n's operator code and its values in the file's
// written form, the same in either dialect.
bool getCndValues(ProgramValues& values);

// What the writer calls the file in its messages.
inline constexpr char16_t FileKind[] = u"バッチ情報ファイル";

// Writes a batch information file for the title, the password protected so that only this user's account can
// read it: a new file is private to the user (mode 0600), one replaced keeps its mode and group. The file is
// written whole by Os::writeWholeFile, so the earlier file at path stays as it was when anything fails. A file
// that would not give back each value as it is (valueRefusal) is not written. Throws Vb::VbError naming the file
// and why when it cannot be written or replaced (held, a folder, read-only, a missing folder, a full disk), and
// as Protect::protect when the password cannot be protected; false when a value could not be written.
bool writeBatchFile(ProgramValues& values, const QString& path, const QString& csvPath, const QString& ptnName);

// Why the file of writeBatchFile cannot hold one of its values (the user, title, CSV path or a condition value) so
// that the run reads it back as it is, decided by reading each value back as the run does: the first such value
// and why (its first character that would change, or a length the run's reader cuts), for the user's message;
// empty when every value reads back. A value with blanks or quotes at its ends is written between double quotes,
// which the run's reader takes off again.
QString valueRefusal(const ProgramValues& values, const QString& csvPath, const QString& ptnName);

// A condition value of the file as the run uses it: 255 bytes at most, one enclosing pair of quotes removed,
// and in a value that stood in apostrophes every doubled apostrophe taken back to one, as the writer doubled
// it; a hand-written value without enclosing apostrophes is taken as it stands.
QString readCndValue(const QString& path, const QString& key);

}  // namespace ModBatch
