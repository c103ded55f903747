// A program that holds a database shows a file dialog on the database's folder while another program opens and
// closes the database: the holder keeps its locks, so its later writes and row locks reach the other programs.
#include "Platform/UiScreen/QtMessageService.h"

#include "Platform/Db/Engine/EmbeddedBackend.h"
#include "TestSupport/TempDir.h"
#include "demo/Fixture/DemoDb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Db::Dialect;

QString visit(const QString& what, const QString& path, Dialect dialect, const QString& sql) {
  QProcess visitor;
  visitor.start(QStringLiteral(DB_VISITOR), {what, path, QString::number(int(dialect)), sql});
  if (!visitor.waitForFinished(30000)) return QStringLiteral("no answer");
  return QString::fromUtf8(visitor.readAllStandardOutput()).trimmed();
}

QString lockSql(Dialect dialect, const QString& key) {
  if (dialect == Dialect::Oracle) {
    return QStringLiteral("select * from CUSTOMER_MST where CUST_CD = '%1' for update nowait").arg(key);
  }
  return QStringLiteral("select * from CUSTOMER_MST WITH(ROWLOCK,UPDLOCK) where CUST_CD = '%1'").arg(key);
}

// The files of the folder that this process holds open although they were deleted.
QStringList deletedHeld(const QString& folder) {
  QStringList held;
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
    const QString target = QFile::symLinkTarget(fds.filePath(fd));
    if (target.startsWith(folder) && target.endsWith(QLatin1String(" (deleted)"))) held << target;
  }
  return held;
}

// Shows the file dialog on the folder and, once its list shows every file there (a name filter would hide some
// from the list, not from the dialog's reading), runs `meanwhile` before closing it.
void showDialogWhile(const QString& folder, const std::function<void()>& meanwhile) {
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no file dialog is shown";
      return;
    }
    auto* model = dialog->findChild<QFileSystemModel*>();
    const qsizetype files = QDir(folder).entryList(QDir::Files).size();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 && (!model || model->rowCount(model->index(folder)) < files)) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(model->rowCount(model->index(folder)), files);
    meanwhile();
    dialog->reject();
  });
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Save;
  request.title = QStringLiteral("作成CSVファイル指定");
  request.directory = folder;
  Ui::QtMessageService().chooseFile(request, nullptr);
}

class DialogBesideDatabase : public ::testing::TestWithParam<Dialect> {};

TEST_P(DialogBesideDatabase, AnotherProgramsRunLeavesTheHoldersLocksAndWritesWhole) {
  const Dialect dialect = GetParam();
  TempDir dir;
  const QString path = DemoDb::create(dir.path(), dialect, {.quickLogin = true});
  const QString folder = QFileInfo(path).absolutePath();
  auto holder = Db::openEmbedded(path, dialect, DemoDb::DbUser, DemoDb::DbPassword);
  if (dialect == Dialect::SqlServer) holder->execute(QStringLiteral("SET LOCK_TIMEOUT 0"));
  QStringList keys;
  for (auto rows = holder->query(QStringLiteral("select CUST_CD from CUSTOMER_MST order by CUST_CD")); rows->next();) {
    keys << rows->value(0).toString();
  }
  ASSERT_GE(keys.size(), 2);
  holder->beginTransaction();
  holder->query(lockSql(dialect, keys[0]));

  showDialogWhile(folder, [&] { EXPECT_EQ(visit(QStringLiteral("plain"), path, dialect, {}), QStringLiteral("DONE")); });
  EXPECT_EQ(deletedHeld(folder), QStringList());

  // One row locked before the other program's run, one after it: a second editor is refused both.
  holder->query(lockSql(dialect, keys[1]));
  const QString refused = dialect == Dialect::Oracle ? QStringLiteral("ERROR 54") : QStringLiteral("ERROR 1222");
  for (const QString& key : keys.first(2)) EXPECT_EQ(visit(QStringLiteral("lock"), path, dialect, lockSql(dialect, key)), refused);

  holder->execute(QStringLiteral("update CUSTOMER_MST set CUST_NM = '書込後' where CUST_CD = '%1'").arg(keys[0]));
  holder->commit();
  EXPECT_EQ(visit(QStringLiteral("read"), path, dialect,
                  QStringLiteral("select CUST_NM from CUSTOMER_MST where CUST_CD = '%1'").arg(keys[0])),
            QStringLiteral("書込後"));
  EXPECT_EQ(visit(QStringLiteral("lock"), path, dialect, lockSql(dialect, keys[1])), QStringLiteral("LOCKED"));
}

INSTANTIATE_TEST_SUITE_P(BothDialects, DialogBesideDatabase, ::testing::Values(Dialect::Oracle, Dialect::SqlServer),
                         [](const auto& info) { return info.param == Dialect::Oracle ? "Oracle" : "SqlServer"; });

}  // namespace
