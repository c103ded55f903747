#include "Formula/EditorTokens.h"
#include "Platform/Vb/VbError.h"
#include "TestSupport/VbErrorNumber.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Formula::EditorToken;

// The grid knows fields 3, 5, 6 and 12.
std::optional<Formula::EditorOperand> field(const QString& digits) {
  static const QMap<QString, QString> captions = {{"3", "売上"}, {"5", "数量"}, {"6", "単価"}, {"12", "原価"}};
  if (!captions.contains(digits)) return std::nullopt;
  return Formula::EditorOperand{captions.value(digits), u'V' + digits};
}

std::vector<EditorToken> tokensOf(const char* text) { return Formula::editorTokens(QString::fromUtf8(text), field); }

QString rows(const std::vector<EditorToken>& tokens) {
  QStringList out;
  for (const EditorToken& t : tokens) out << t.open + u'|' + t.caption + u'|' + t.close + u'|' + t.op + u'|' + t.value;
  return out.join(u' ');
}

TEST(FormulaEditorTokens, OneRowPerOperand) {
  struct Case {
    const char* text;
    const char* rows;
  };
  const Case cases[] = {
      {"(V3+V12)/100", "(|売上||+|V3 |原価|)|/|V12 |100|||100"},
      // A second operator is the sign of the next operand; before a field it is lost to the field's caption.
      {"V5*-3", "|数量||*|V5 |-3|||-3"},
      {"V5*-V6", "|数量||*|V5 |単価|||V6"},
      {"-V5", "|||-| |数量|||V5"},
      // An unknown field leaves its row as it was; a row never written is not there.
      {"V99+1", "|||+| |1|||1"},
      {"V5-V99", "|数量||-|V5"},
      {"1 v2", "|1 v2|||1 v2"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(tokensOf(c.text)), QString::fromUtf8(c.rows)) << c.text;
}

TEST(FormulaEditorTokens, BareVIsATypeMismatch) {
  EXPECT_EQ(errorNumberOf([] { tokensOf("V+1"); }), Vb::ErrTypeMismatch);
}

}  // namespace
