#pragma once
// A fresh demo database of one dialect handed to the user manager as a client hands it, the logon check to
// prove what the manager wrote, and the driving of its modal dialogs.
#include "TestSupport/EventLogCapture.h"
#include "TestSupport/ScreenPicture.h"
#include "TestSupport/ScriptedMessageService.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

#include "Logon/tests/LogonFixture.h"
#include "Peoplix/UserManager.h"
#include "Peoplix/modPeoplixMain.h"

class PeoplixTest : public ::testing::TestWithParam<Db::Dialect> {
 protected:
  PeoplixTest();
  ~PeoplixTest() override;

  qint16 kind() const { return fixture.kind().toShort(); }
  // The module state as the user list leaves it for a caller of that name.
  void callAs(const QString& caller);
  // Whether the logon component lets the user on with the password.
  bool logsOn(const QString& userName, const QString& password);
  // One column of the first row of a query, as text; "<none>" when there is no row.
  QString value(const QString& sql, const QString& column);
  // The number of rows of a query.
  int rows(const QString& sql);

  // Runs steps on the first shown dialog of type T once the event loop runs (inside the modal call that
  // follows); a dialog the steps leave open is closed and counts as a failure.
  template <typename T>
  void whenShown(std::function<void(T&)> steps) {
    QTimer::singleShot(0, [steps] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<T*>(widget);
        if (form == nullptr || !form->isVisible()) continue;
        steps(*form);
        if (form->isVisible()) {
          ADD_FAILURE() << "the dialog stayed open";
          form->close();
        }
        return;
      }
      ADD_FAILURE() << "no dialog was shown";
    });
  }

  ScriptedMessageService messages;
  EventLogCapture eventLog;
  LogonFixture fixture;
  UserManager manager;
  Peoplix::modPeoplixMain& module;
};

std::string dialectTestName(const ::testing::TestParamInfo<Db::Dialect>& info);
