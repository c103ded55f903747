#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "Platform/Controls/FormDialog.h"

namespace {

// Escape typed into a field of a shown dialog, with or without a cancel button.
TEST(FormDialog, EscapePressesTheCancelButtonOrDoesNothing) {
  enum class Cancel { None, Enabled, Disabled };
  struct Case {
    const char* name;
    Cancel cancel;
    int clicks;
  };
  for (const Case& c : {Case{"no cancel button", Cancel::None, 0}, Case{"cancel button", Cancel::Enabled, 1},
                        Case{"disabled cancel button", Cancel::Disabled, 0}}) {
    SCOPED_TRACE(c.name);
    Controls::FormDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* button = new QPushButton(QStringLiteral("キャンセル"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(button);
    if (c.cancel != Cancel::None) dialog.setCancelButton(button);
    button->setEnabled(c.cancel != Cancel::Disabled);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    field->setText(QStringLiteral("typed"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(clicked.size(), c.clicks);
    EXPECT_TRUE(rejected.isEmpty()) << "Escape never closes the dialog by itself";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
  }
}

TEST(FormDialog, OtherKeysStillReachTheDefaultButton) {
  Controls::FormDialog dialog;
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  (new QVBoxLayout(&dialog))->addWidget(ok);
  QSignalSpy clicked(ok, &QPushButton::clicked);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(clicked.size(), 1);
}

}  // namespace
