#include "Platform/Os/FileLookup.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FileLookup, FallsBackToANameThatDiffersOnlyInCase) {
  TempDir dir;
  dir.write(u"ROMO2.INI"_s, "");
  dir.write(u"romo2.DLL"_s, "");
  dir.write(u"Romo2.dll"_s, "");
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"romo2.ini"_s)), dir.file(u"ROMO2.INI"_s));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"ROMO2.INI"_s)), dir.file(u"ROMO2.INI"_s));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"Romo2.dll"_s)), dir.file(u"Romo2.dll"_s));  // exact match first
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"none.ini"_s)), dir.file(u"none.ini"_s));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"no/dbcon.ini"_s)), dir.file(u"no/dbcon.ini"_s));
}

}  // namespace
