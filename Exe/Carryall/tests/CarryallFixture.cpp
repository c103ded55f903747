#include "Carryall/tests/CarryallFixture.h"

#include "Carryall/frmExp.h"
#include "Carryall/frmImp.h"
#include "Carryall/TransferSchema.h"
#include "Platform/Controls/SpreadGrid.h"
#include "Platform/Db/DatabaseOf.h"
#include "Platform/Db/DesktopDb.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbVariant.h"
#include "TitlePick/TitlePicker.h"
#include "TitlePick/tests/TransferDemo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

CarryallFixture::CarryallFixture() {
  // Test programs stand in <build>/tests, the programs and the template in <build>/bin.
  const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Carryall.DLL");
  EXPECT_TRUE(QFile::copy(built, folder.dir.file(QStringLiteral("Carryall.DLL"))));
}

void CarryallFixture::open(CarryallValues& values, Db::Dialect dialect, const QString& user) {
  openDemo(values, dialect, folder.databasePath(dialect), user);
  values.programFolder = folder.dir.path();
}

bool CarryallFixture::exportTitles(CarryallValues& values, const QList<TitleKey>& titles, const QString& path) {
  frmExp screen(values);
  screen.cmbUserID->setCurrentIndex(0);
  screen.Picker->cmbUserID_Click();
  for (int row = 1; row <= screen.Picker->titleCount(); ++row) {
    const TitleKey key{screen.spdTITLE->GetText(2, row), screen.spdTITLE->GetText(3, row)};
    if (titles.contains(key)) screen.spdTITLE->SetText(1, row, QStringLiteral("1"));
  }
  screen.LblOutFileNM->setText(path);
  messages.clear();
  messages.queueAnswer(6);
  screen.FuncBtn_KeyClick(1);
  return messages.texts().contains(QStringLiteral("出力処理終了しました。"));
}

std::unique_ptr<frmImp> CarryallFixture::importScreen(CarryallValues& values, const QString& path,
                                                      const QList<TitleKey>& ticked) {
  auto screen = std::make_unique<frmImp>(values);
  screen->LblGetFileNm->setText(path);
  screen->FncFileRead();
  for (int row = 1; row <= screen->titleCount(); ++row) {
    const TitleKey key{screen->spdTITLE->GetText(frmImp::ColUser, row), screen->spdTITLE->GetText(frmImp::ColTitle, row)};
    if (ticked.isEmpty() || ticked.contains(key)) screen->spdTITLE->SetText(frmImp::ColCheck, row, QStringLiteral("1"));
  }
  return screen;
}

void CarryallFixture::runImport(frmImp& screen, bool asked) {
  messages.clear();
  if (asked) messages.queueAnswer(6);
  screen.FuncBtn_KeyClick(1);
}

QStringList CarryallFixture::results(const frmImp& screen) {
  QStringList rows;
  for (int row = 1; row <= screen.titleCount(); ++row) {
    QStringList cells;
    for (int col = frmImp::ColUser; col <= frmImp::ColMessage; ++col) cells << screen.spdTITLE->GetText(col, row);
    rows << cells.join(u'|');
  }
  return rows;
}

QStringList CarryallFixture::definitions(CarryallValues& values) {
  QStringList dump;
  for (const TransferSchema::TransferTable& table : TransferSchema::tables()) {
    const QString sql = QStringLiteral("SELECT * FROM ") + table.name + QStringLiteral(" ORDER BY USER_ID, PTN_NO, ") +
                        table.columns[2];
    std::unique_ptr<Db::Recordset> rows =
        values.DBMode == 0 ? Db::databaseOf<Db::OraDatabase>(values.DataBase)->CreateDynaset(sql, Db::ORADYN_READONLY)
                           : Db::databaseOf<Db::AdoConnection>(values.DataBase)->Execute(sql);
    for (; !rows->Eof(); rows->MoveNext()) {
      QStringList cells{table.name};
      for (int i = 0; i < rows->Fields().Count(); ++i) {
        const QVariant& value = rows->Fields(i).Value();
        cells << (Vb::isNull(value) ? QStringLiteral("<null>") : value.toString());
      }
      dump << cells.join(u'|');
    }
  }
  return dump;
}

void CarryallFixture::tamper(const QString& path, const QStringList& statements) {
  Db::DesktopDb file(path, Db::DesktopDb::Mode::ReadWrite);
  for (const QString& statement : statements) file.Execute(statement);
}
