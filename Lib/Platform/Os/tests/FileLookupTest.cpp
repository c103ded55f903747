#include "Platform/Os/FileLookup.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FileLookup, FallsBackToANameThatDiffersOnlyInCase) {
  TempDir dir;
  dir.write(u"ROMO2.INI"_qs, "");
  dir.write(u"romo2.DLL"_qs, "");
  dir.write(u"Romo2.dll"_qs, "");
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"romo2.ini"_qs)), dir.file(u"ROMO2.INI"_qs));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"ROMO2.INI"_qs)), dir.file(u"ROMO2.INI"_qs));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"Romo2.dll"_qs)), dir.file(u"Romo2.dll"_qs));  // exact match first
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"none.ini"_qs)), dir.file(u"none.ini"_qs));
  EXPECT_EQ(Os::findFileNoCase(dir.file(u"no/dbcon.ini"_qs)), dir.file(u"no/dbcon.ini"_qs));
}

}  // namespace
