// What the list of a file dialog shows: each entry's type in Japanese whatever the locale, and its size, type and
// date whole.
#include "Platform/UiScreen/QtMessageService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "TestSupport/TempDir.h"

namespace {

TEST(FileDialogList, TypesSpeakJapaneseAndEveryColumnButTheNameShowsWhole) {
  TempDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("出力")));
  // resize grows each empty file to the given byte count, so the size texts run from a few bytes
  // to megabytes and differ in length.
  for (const auto& [name, size] : {std::pair{"売上.csv", 4}, std::pair{"romo2.DLL", 123456}, std::pair{"README", 5000000}}) {
    QFile file(dir.file(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
  }
  QMap<QString, QString> types;
  QStringList cut;
  // A zero-delay timer runs only once chooseFile has entered the dialog's modal loop, so
  // activeModalWidget is the dialog by then.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog is shown";
      return;
    }
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = list == nullptr ? nullptr : qobject_cast<QFileSystemModel*>(list->model());
    if (model == nullptr) {
      ADD_FAILURE() << "the dialog has no detailed list";
      dialog->reject();
      return;
    }
    const auto typeOf = [&](int row) { return model->index(row, 2, list->rootIndex()).data().toString(); };
    // The model fills the type column after the rows appear. Waiting for four rows (three files
    // and the folder) alone could pass while some types are still empty.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      const int rows = model->rowCount(list->rootIndex());
      for (int row = 0; row < rows; ++row)
        if (typeOf(row).isEmpty()) return false;
      return rows == 4;
    }));
    // Lets pending events run before the list's texts and column widths are read.
    QApplication::processEvents();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
      types[model->index(row, 0, list->rootIndex()).data().toString()] = typeOf(row);
    // The room a cell's text has: its column less the margins its item is drawn with.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      // Starts at column 1: the name column may cut its text; only size, type and date must fit.
      for (int column = 1; column < model->columnCount(); ++column) {
        const QString text = model->index(row, column, list->rootIndex()).data().toString();
        // A text is cut when its width plus the margins exceeds its column. For example, a
        // 90-pixel date with 6 pixels of margins does not fit a 95-pixel column.
        if (list->fontMetrics().horizontalAdvance(text) + margins > list->columnWidth(column)) cut << text;
      }
    }
    dialog->reject();
  });
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Open;
  request.title = QStringLiteral("参照");
  request.directory = dir.path();
  Ui::QtMessageService().chooseFile(request, nullptr);

  QStringList shown;
  // QMap iterates its keys in sorted order, so the joined text does not depend on how the list is
  // sorted. 'R' (0x52) sorts before 'r' (0x72), and both sort before the Japanese names.
  for (auto it = types.cbegin(); it != types.cend(); ++it) shown << it.key() + u'=' + it.value();
  EXPECT_EQ(shown.join(u'|').toStdString(), "README=ファイル|romo2.DLL=DLL ファイル|出力=ファイル フォルダー|売上.csv=CSV ファイル");
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u',').toStdString();
}

}  // namespace
