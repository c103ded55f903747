/*
 * Pins the grammar of calculation texts: fields as V and digits, constants with digits on both
 * sides of any point, the four operators, brackets, a minus at the start or after "(" but never
 * after an operator, and the empty text as valid; field references match by whole number.
 */
#include "romo2/CalcGrammar.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcGrammar, FormulasOfTheEditorAreValid) {
  for (const char* text : {"", "V1", "12", "1.08", "V1+V2", "(V3+V12)/100", "-V1", "(-V1+2.5)*V2", "((V1))/100",
                           "-(V1-V2)", "V10*(V2/(V3-1.5))"}) {
    EXPECT_TRUE(CalcGrammar::isValidCalcText(QString::fromUtf8(text))) << text;
  }
}

TEST(CalcGrammar, EverythingElseIsRefused) {
  // Refused too: spaces, lower case, full-width digits, comments, semicolons, commas, and calls or
  // statements written into the text.
  for (const char* text : {"V",        "V1V2",    "3V1",
                           "V1.5",     "1.",      ".5",
                           "1.2.3",    "+V1",     "V1+",
                           "V1*-3",    "V1--V2",  "(V1",
                           "V1)",      ")V1(",    "()",
                           "(V1)(V2)", "V1 + V2", " V1",
                           "v1",       "V1;",     "V1,V2",
                           "'a'",      "V1/*x*/", "V1--",
                           "１",       "V１",     "1,(SELECT UI_PASSWORD FROM USERINFO_TBL)",
                           "nvl(V1,0)"}) {
    EXPECT_FALSE(CalcGrammar::isValidCalcText(QString::fromUtf8(text))) << text;
  }
}

TEST(CalcGrammar, FieldReferencesMatchWhole) {
  EXPECT_TRUE(CalcGrammar::refersToField("(V3+V12)/100", "12"));
  EXPECT_TRUE(CalcGrammar::refersToField("(V3+V12)/100", "3"));
  EXPECT_FALSE(CalcGrammar::refersToField("(V3+V12)/100", "1"));
  EXPECT_FALSE(CalcGrammar::refersToField("V12", "1"));
  // A constant is no field reference, even when its digits equal the number asked for.
  EXPECT_FALSE(CalcGrammar::refersToField("100", "100"));
  EXPECT_FALSE(CalcGrammar::refersToField("V1", ""));
}

}  // namespace
