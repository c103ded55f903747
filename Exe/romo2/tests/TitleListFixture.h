#pragma once
// The title list over a fresh demo database: a logged-on user of a group opens it in a mode; the screen's
// boxes are answered by a scripted message service. The screen makes no preview server object of its own
// unless a test hands it the maker.
#include "romo2/forms/frmTitleIT.h"
#include "romo2/tests/DemoProgram.h"
#include "TestSupport/ScriptedMessageService.h"

#include <QStringList>

#include <memory>

class TitleListFixture {
 public:
  explicit TitleListFixture(Db::Dialect dialect);

  std::unique_ptr<frmTitleIT> open(qint16 mode, const QString& user, const QString& group,
                                   frmTitleIT::PreviewFactory makePreview = noPreview());
  static frmTitleIT::PreviewFactory noPreview();

  // The texts of a grid column in rows 1 to the row count.
  static QStringList column(const frmTitleIT& form, int col);
  // F1 to F8 as "1" on and "0" off.
  static QString keys(const frmTitleIT& form);

  // Rows of a user's title in each of the seven definition tables, PTN_TBL first.
  QList<qlonglong> titleRows(const QString& user, int no) const;
  // The user's titles in the stored order.
  QStringList storedOrder(const QString& user) const;
  // A user of the group who owns copies of admin's titles 1 and 2.
  void addUserWithTitles(const QString& id, const QString& name, const QString& group) const;
  // Admin's title 9 with `fields` copies of a table field; `shown` of them are shown.
  void addTitleWithFields(int fields, int shown) const;

  DemoProgram demo;
  ScriptedMessageService messages;
};
