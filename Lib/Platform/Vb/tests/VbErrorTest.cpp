/*
 * Checks the Japanese run-time texts that errorText gives for VB error numbers, and the number,
 * description, detail and what() text a VbError carries.
 */
#include "Platform/Vb/VbError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ErrorCase {
  int number;
  const char* text;
};

// Lets the test runner name each parameter by its error number alone.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.number; }

class ErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTextTest, GivesTheRunTimeText) {
  EXPECT_EQ(Vb::errorText(GetParam().number), QString::fromUtf8(GetParam().text));
}

// Numbers with no text of their own, such as 0, 1000 and -1, get the application-defined error
// text.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorTextTest,
    ::testing::Values(ErrorCase{5, "プロシージャの呼び出し、または引数が不正です。"},
                      ErrorCase{6, "オーバーフローしました。"},
                      ErrorCase{9, "インデックスが有効範囲にありません。"},
                      ErrorCase{11, "0 で除算しました。"}, ErrorCase{13, "型が一致しません。"},
                      ErrorCase{53, "ファイルが見つかりません。"}, ErrorCase{70, "書き込みできません。"},
                      ErrorCase{75, "パス名が無効です。"}, ErrorCase{76, "パスが見つかりません。"},
                      ErrorCase{91, "オブジェクト変数または With ブロック変数が設定されていません。"},
                      ErrorCase{94, "Null の使い方が不正です。"},
                      ErrorCase{3021, "カレント レコードがありません。"},
                      ErrorCase{462, "リモート サーバー コンピュータが存在しないか、または利用できません。"},
                      ErrorCase{Vb::ErrCallRejected, "呼び出し先が呼び出しを拒否しました。"},
                      ErrorCase{0, "アプリケーション定義またはオブジェクト定義のエラーです。"},
                      ErrorCase{1000, "アプリケーション定義またはオブジェクト定義のエラーです。"},
                      ErrorCase{-1, "アプリケーション定義またはオブジェクト定義のエラーです。"}));

TEST(VbErrorTest, CarriesNumberAndTextOfTheNumber) {
  const Vb::VbError error(Vb::ErrTypeMismatch);
  EXPECT_EQ(error.number(), Vb::ErrTypeMismatch);
  EXPECT_EQ(error.description(), QStringLiteral("型が一致しません。"));
  // what() joins the number and the description with one space.
  EXPECT_STREQ(error.what(), "13 型が一致しません。");
}

// A description given at construction replaces the number's own text.
TEST(VbErrorTest, KeepsAnOwnDescription) {
  const Vb::VbError error(1722, QStringLiteral("数値が無効です。"));
  EXPECT_EQ(error.number(), 1722);
  EXPECT_EQ(error.description(), QStringLiteral("数値が無効です。"));
}

// The cause as the part that failed told it stays beside the text, for the log.
TEST(VbErrorTest, KeepsTheCauseBesideTheText) {
  const Vb::VbError error(462, Vb::errorText(462), QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
  EXPECT_EQ(error.description(), Vb::errorText(462));
  EXPECT_EQ(error.detail(), QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
  // The detail is added in parentheses after the description in what() only; description() stays
  // the plain text.
  EXPECT_EQ(QString::fromStdString(error.what()),
            QStringLiteral("462 ") + Vb::errorText(462) + QStringLiteral(" (org.freedesktop.DBus.Error.ServiceUnknown)"));
}

}  // namespace
