#include "Peoplix/frmSecurity.h"

#include <QApplication>
#include <QHeaderView>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Controls/ArrayGrid.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

namespace Peoplix {

namespace {

enum SecurityColumn {
  NameColumn = 0,
  AdministratorColumn,
  PowerUserColumn,
  UserColumn,
  GuestColumn,
  IdColumn,
  SecurityColumnCount
};

const QList<Controls::ValueItem>& permissionItems() {
  static const QList<Controls::ValueItem> items{{QStringLiteral("0"), QStringLiteral("なし")},
                                                {QStringLiteral("1"), QStringLiteral("読み取り")},
                                                {QStringLiteral("2"), QStringLiteral("変更")}};
  return items;
}

Controls::ArrayColumn groupColumn(int column, const QString& caption) {
  Controls::ArrayColumn c;
  c.arrayColumn = column;
  c.caption = caption;
  c.widthCharacters = 13;
  c.valueItems = permissionItems();
  c.editable = true;
  return c;
}

// The hourglass for the length of a scope, also when it is left by an exception.
class Hourglass {
 public:
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

frmSecurity::frmSecurity(modPeoplixMain& module, QWidget* parent) : Controls::FormDialog(parent), m_module(module) {
  setDialogFrame(*this, QStringLiteral("ｾｷｭﾘﾃｨ設定"), twips(0, 0, DialogWidthTwips, 6600).size());
  TDBGrid = new Controls::ArrayGrid(this);
  TDBGrid->setObjectName(QStringLiteral("TDBGrid"));
  TDBGrid->setGeometry(twips(105, 150, 11535, 5400));
  Controls::ArrayColumn name;
  name.arrayColumn = NameColumn;
  name.caption = QStringLiteral("名　　　　　称");
  name.widthCharacters = 34;
  TDBGrid->setColumns({name, groupColumn(AdministratorColumn, QStringLiteral("Administrator")),
                       groupColumn(PowerUserColumn, QStringLiteral("Power User")),
                       groupColumn(UserColumn, QStringLiteral("User")), groupColumn(GuestColumn, QStringLiteral("Guest"))});
  TDBGrid->verticalHeader()->hide();
  TDBGrid->horizontalHeader()->setSectionsMovable(false);
  TDBGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  placeKeys(*Hotrow, 5760);
  connect(Hotrow, &uscHotrow::KeyClick, this, &frmSecurity::uscHotrow_KeyClick);
  Form_Load();
}

void frmSecurity::Form_Load() {
  const Hourglass hourglass;
  setKeys(*Hotrow, {{1, ExecuteCaption}, {9, BackCaption}});
  DispProc();
}

void frmSecurity::DispProc() {
  try {
    const QList<UserStore::SecurityRow> rows = UserStore::loadSecurity(m_module, m_module.CurDBMode);
    Controls::ArrayModel& array = TDBGrid->array();
    array.ReDim(int(rows.size()), SecurityColumnCount);
    RowCount = qint16(rows.size());
    for (int i = 1; i <= rows.size(); ++i) {
      const UserStore::SecurityRow& row = rows[i - 1];
      array.setValue(i, NameColumn, row.name);
      array.setValue(i, AdministratorColumn, row.administrator);
      array.setValue(i, PowerUserColumn, row.powerUser);
      array.setValue(i, UserColumn, row.user);
      array.setValue(i, GuestColumn, row.guest);
      array.setValue(i, IdColumn, row.id);
    }
    TDBGrid->ReBind();
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmSecurity DispProc"), true);
  }
}

void frmSecurity::uscHotrow_KeyClick(int index) {
  if (index == 1) F1_proc();
  if (index == 9) CloseProc();
}

void frmSecurity::F1_proc() {
  const Hourglass hourglass;
  try {
    TDBGrid->Update();
    const qint16 kind = m_module.CurDBMode;
    // Only a manager of users writes permissions, whoever opened the grid.
    if (!UserStore::managesUsers(UserStore::groupOf(m_module, kind, Vb::trim(m_module.CallerName)))) {
      m_module.exclamation(NoPermission);
      return;
    }
    const Controls::ArrayModel& array = TDBGrid->array();
    for (int i = 1; i <= RowCount; ++i) {
      const UserStore::SecurityRow row{
          array.Value(i, NameColumn).toString(), array.Value(i, AdministratorColumn).toString(),
          array.Value(i, PowerUserColumn).toString(), array.Value(i, UserColumn).toString(),
          array.Value(i, GuestColumn).toString(), array.Value(i, IdColumn).toString()};
      if (row.id.isEmpty()) break;
      if (!UserStore::saveSecurityRow(m_module, kind, row)) {
        m_module.unexpectedDbError();
        break;
      }
    }
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmSecurity F1_proc"), true);
  }
}

void frmSecurity::CloseProc() { close(); }

}  // namespace Peoplix
