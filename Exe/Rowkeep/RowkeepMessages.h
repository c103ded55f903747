#pragma once
// The texts the table maintenance program shows.
namespace RowkeepMessages {

inline constexpr char16_t AlreadyRunning[] = u"既に起動されています。";
inline constexpr char16_t SettingsMissing[] = u"初期設定ファイルが見つからないか、設定が間違っています。";
inline constexpr char16_t BadArguments[] = u"パラメータまたは引数が不正です。";
inline constexpr char16_t LogonFailed[] = u"ユーザ名またはパスワードが間違っています。";
inline constexpr char16_t NoSuchTable[] = u"該当するスキーマまたはテーブルは存在しません。";
inline constexpr char16_t NotMaintained[] = u"指定されたテーブルはマスタ保守対象ではありません。";
inline constexpr char16_t NoMaintainedTable[] = u"保守可能なテーブルはありません。";
inline constexpr char16_t TooManyRows[] = u"表示可能最大行数を超えました。検索条件を指定または変更してください。";
inline constexpr char16_t NoShownField[] = u"表示可能な項目がありません。";
inline constexpr char16_t NoPrimaryKey[] = u"指定されたテーブルには主キーの項目が存在しません。";
inline constexpr char16_t NoData[] = u"該当するデータがありません。";
inline constexpr char16_t NoReadRight[] = u"該当のテーブルまたはフィールドを参照する権限がありません。";
inline constexpr char16_t RowInUse[] = u"このレコードは他の端末で使用中です。";
inline constexpr char16_t RowNotSingle[] = u"削除するレコードが一件に特定できません。";
inline constexpr char16_t RowNotUpdated[] = u"更新するレコードが一件に特定できません。";
inline constexpr char16_t DuplicateKey[] = u"入力された主キーのデータはすでに存在しています。";
inline constexpr char16_t NotInMaster[] = u"このコードはマスタに存在しません。";
inline constexpr char16_t RequiredField[] = u"必須項目のため、入力省略できません。";
inline constexpr char16_t AutoNumberFailed[] = u"自動発番できませんでした。";
inline constexpr char16_t AutoNumberTooLarge[] = u"最大値を超えたため、自動発番できませんでした。";
inline constexpr char16_t AutoNumberNotNumeric[] = u"自動発番項目の最大値が数値ではありません。";
// A default of the maintenance settings that the database does not take: %1 the caption, %2 the column, %3 the
// default; the field that takes input adds what the user can do himself.
inline constexpr char16_t DefaultRefused[] =
    u"項目「%1」（%2）の既定値「%3」はこのデータベースでは使用できないため、登録できません。";
// The subject of a default too long for its column (%1 the field's caption, %2 its column, %3 the default): a fixed
// one, and an SQL one whose value is.
inline constexpr char16_t DefaultTooLong[] = u"項目「%1」（%2）の既定値「%3」";
inline constexpr char16_t DefaultTooLongSqlValue[] = u"項目「%1」（%2）の既定値「%3」が返す値";
inline constexpr char16_t DefaultRefusedTypeValue[] = u"この項目に値を入力して登録し直すか、";
inline constexpr char16_t DefaultRefusedAskAdministrator[] =
    u"管理者にチューンデスク処理でこの項目の既定値を直すよう依頼してください。";
// A typed text longer than its column: the field (%1 its caption) and what to do, around the limit and the size.
inline constexpr char16_t TextTooLongField[] = u"項目「%1」";
inline constexpr char16_t TextTooLongRemedy[] = u"短くしてから登録してください。";
// What a reported failure concerns, on the line above its reason: %1 the table's name, %2 the field's caption.
inline constexpr char16_t TableConcern[] = u"テーブル「%1」の処理でエラーが発生しました。";
inline constexpr char16_t FieldConcern[] = u"テーブル「%1」の項目「%2」の処理でエラーが発生しました。";
// A master query of a field that the database refused or that is not one SELECT: %1 the field's caption.
inline constexpr char16_t MasterQueryFailed[] = u"項目「%1」のマスタ参照ＳＱＬを実行できません。";
inline constexpr char16_t DeleteFailed[] = u"テーブル「%1」のデータを削除できません。";
// A field the catalogue leaves optional whose column takes no null: %1 the caption.
inline constexpr char16_t NullRefused[] =
    u"項目「%1」はデータベースで入力が必須のため、空のままでは登録できません。値を入力してから登録してください。";
inline constexpr char16_t AskRegister[] = u"登録します。よろしいですか？";
inline constexpr char16_t AskBack[] = u"戻ります。よろしいですか？";
inline constexpr char16_t DateRange[] = u"100/01/01 ～ 9999/12/31の範囲の日付を入力してください。";
// A date its field's column does not hold: %1 the caption, %2 the column's span ("1753/01/01 ～ 9999/12/31").
inline constexpr char16_t DateOutsideColumn[] = u"項目「%1」には%2の範囲の日付を入力してください。";
inline constexpr char16_t TimeRange[] = u"00:00:00 ～ 23:59:59の範囲の時刻を入力してください。";
inline constexpr char16_t NumberRange[] = u"の値を入力してください。";
inline constexpr char16_t PrecisionTooHigh[] = u"表示可能な精度を超えているため、最大値で設定します。";
inline constexpr char16_t AskDelete[] = u"削除します。よろしいですか？";
// The table list asks on two lines, the data list on one.
inline constexpr char16_t AskPrintLines[] = u"印刷します。\r\nよろしいですか？";
inline constexpr char16_t AskPreviewLines[] = u"プレビューを表示します。\r\nよろしいですか？";
inline constexpr char16_t AskPrint[] = u"印刷します。よろしいですか？";
inline constexpr char16_t AskPreview[] = u"プレビューを表示します。よろしいですか？";
inline constexpr char16_t CsvFailed[] = u"ＣＳＶ出力に失敗しました。";
inline constexpr char16_t CsvDone[] = u"ＣＳＶファイルを作成しました。";
inline constexpr char16_t PrintFailed[] = u"印刷処理に失敗しました。";
// What the messages call the file of a job handed to the main program.
inline constexpr char16_t JobFileKind[] = u"バッチ情報ファイル";

}  // namespace RowkeepMessages
