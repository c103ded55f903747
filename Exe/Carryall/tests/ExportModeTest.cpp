// The transfer file takes the mode and group of the file it replaces, or a new file's where none stood.
#include "Carryall/TransferExport.h"
#include "Carryall/TransferSchema.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportMode, TheFileTakesTheModeOfTheFileItReplacesOrOfTheFolder) {
  TempDir dir;
  const QString templatePath = dir.file("Carryall.DLL");
  TransferSchema::createTemplate(templatePath);
  EXPECT_TRUE(writesTheRightModes(dir.path(), "titles.mdb", Os::NewFileMode::Ordinary, "earlier",
                                  [&templatePath](const QString& output) {
                                    TransferExport::WorkFile(templatePath, output).place();
                                  }));
}

}  // namespace
