/*
 * Checks that, once installQtTranslations has run, Qt's own file dialogs and input dialog show
 * their labels and buttons in Japanese rather than in Qt's English. Each test opens a modal dialog
 * through a callback, and a zero-delay timer, which fires inside that dialog's modal loop, gathers
 * the visible texts and rejects it. The fixture installs the translations before each test and
 * deletes every QTranslator child of the application afterwards.
 */
#include "Platform/UiScreen/QtMessageService.h"
#include "Platform/UiScreen/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts a user reads on the modal dialog that `open` shows: its labels and buttons. The dialog is closed.
QStringList textsOfDialog(const std::function<void()>& open) {
  QStringList texts;
  // The callback fills texts by reference during open(), so the list is complete only after open
  // returns.
  QTimer::singleShot(0, [&texts] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no dialog is shown";
      return;
    }
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (label->isVisible()) texts << label->text();
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
      if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
    dialog->reject();
  });
  open();
  return texts;
}

class QtTranslations : public ::testing::Test {
 protected:
  void SetUp() override { Ui::installQtTranslations(); }
  // Other tests of this program see Qt's texts as they come.
  void TearDown() override { qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>()); }
};

TEST_F(QtTranslations, FileDialogsSpeakJapanese) {
  for (const auto kind : {Ui::FileDialogRequest::Kind::Open, Ui::FileDialogRequest::Kind::Save,
                          Ui::FileDialogRequest::Kind::Folder}) {
    // The three kinds run in one test, so each failure is tagged with the kind's integer value.
    SCOPED_TRACE(int(kind));
    Ui::FileDialogRequest request;
    request.kind = kind;
    request.title = QStringLiteral("参照");
    const QStringList texts = textsOfDialog([&request] { Ui::QtMessageService().chooseFile(request, nullptr); });
    const QString all = texts.join(u'|');
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << all.toStdString();
    // Both mnemonic and plain English forms are listed, because Qt labels may carry the & marker.
    for (const char* english :
         {"Look in:", "File &name:", "Directory:", "Files of type:", "&Open", "&Save", "&Choose", "Cancel"})
      EXPECT_FALSE(texts.contains(QLatin1String(english))) << english << " in " << all.toStdString();
  }
}

TEST_F(QtTranslations, InputDialogButtonsSpeakJapanese) {
  const QStringList texts = textsOfDialog([] {
    QInputDialog::getText(nullptr, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"), QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞ"), QLineEdit::Password);
  });
  EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u'|').toStdString();
  // Both "Cancel" and "&Cancel" are ruled out, since the button may be labelled with or without
  // its mnemonic marker.
  EXPECT_FALSE(texts.contains(QStringLiteral("Cancel"))) << texts.join(u'|').toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("&Cancel"))) << texts.join(u'|').toStdString();
}

}  // namespace
