#include "Peoplix/frmUserInfo.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "Hotrow/uscHotrow.h"
#include "Peoplix/PeoplixForms.h"
#include "Peoplix/UserStore.h"
#include "Peoplix/frmChgPaswd.h"
#include "Peoplix/frmPropaty.h"
#include "Peoplix/modPeoplixMain.h"
#include "Platform/Controls/ArrayGrid.h"
#include "Platform/Controls/HeldKeys.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbConvert.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

namespace Peoplix {

namespace {

constexpr int RightButton = 2;
constexpr qint16 ModeChange = 2;

// Array columns. Column 5 once held the stored password; the list never reads it, so it stays empty.
enum Column { Name = 0, Level, Group, Setsumei, Id, Unused, Pattern, GroupCode, DelFg, ColumnCount };

Controls::ArrayColumn listColumn(int column, const QString& caption, double characters) {
  Controls::ArrayColumn c;
  c.arrayColumn = column;
  c.caption = caption;
  c.widthCharacters = characters;
  return c;
}

}  // namespace

frmUserInfo::frmUserInfo(modPeoplixMain& module, QWidget* parent) : Controls::FormDialog(parent), m_module(module) {
  // The frame's font first: the menu bar's height is measured in it.
  setDialogFrame(*this, QStringLiteral("ﾕｰｻﾞｰﾏﾈｰｼﾞｬ"), twips(0, 0, DialogWidthTwips, 8400).size());
  menuBar = new QMenuBar(this);
  mnuU = menuBar->addMenu(QStringLiteral("ﾕｰｻﾞｰ"));
  const QStringList captions{QStringLiteral("新しいﾕｰｻﾞｰ"), QStringLiteral("削除"), QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"),
                             QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更")};
  for (int index = 1; index <= captions.size(); ++index) {
    QAction* item = mnuU->addAction(captions[index - 1]);
    connect(item, &QAction::triggered, this, [this, index] { mnuUser_Click(index); });
  }
  const int menuHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, width(), menuHeight);
  setFixedSize(width(), height() + menuHeight);
  Controls::centreOnScreen(*this);

  TDBGrid = new Controls::ArrayGrid(this);
  TDBGrid->setObjectName(QStringLiteral("TDBGrid"));
  TDBGrid->setGeometry(twips(105, 210, 11550, 7200).translated(0, menuHeight));
  TDBGrid->setColumns({listColumn(Name, QStringLiteral("ﾕｰｻﾞｰ名"), 15), listColumn(Level, QStringLiteral("ｾｷｭﾘﾃｨﾚﾍﾞﾙ"), 15),
                       listColumn(Group, QStringLiteral("所属ｸﾞﾙｰﾌﾟ"), 15), listColumn(Setsumei, QStringLiteral("説明"), 50)});
  TDBGrid->verticalHeader()->hide();
  TDBGrid->horizontalHeader()->setSectionsMovable(false);
  TDBGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TDBGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Hotrow = new uscHotrow(this);
  Hotrow->setObjectName(QStringLiteral("uscHotrow"));
  placeKeys(*Hotrow, 7665);
  Hotrow->move(Hotrow->pos() + QPoint(0, menuHeight));

  connect(Hotrow, &uscHotrow::KeyClick, this, &frmUserInfo::uscHotrow_KeyClick);
  connect(TDBGrid, &Controls::ArrayGrid::DblClick, this, &frmUserInfo::TDBGrid_DblClick);
  connect(TDBGrid, &Controls::ArrayGrid::KeyPress, this, &frmUserInfo::TDBGrid_KeyPress);
  connect(TDBGrid, &Controls::ArrayGrid::MouseDown, this, &frmUserInfo::TDBGrid_MouseDown);
  connect(TDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex&, const QModelIndex& previous) { TDBGrid_RowColChange(previous.row() + 1); });
  connect(TDBGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { TDBGrid_Scroll(0); });
  Form_Load();
}

void frmUserInfo::Form_Load() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setKeys(*Hotrow, {{9, QStringLiteral("終　　了")}});
  SuppressOpen = 0;
  InitDispProc();
  QApplication::restoreOverrideCursor();
}

bool frmUserInfo::fillList() {
  const std::optional<QList<UserStore::UserRow>> users = UserStore::loadUserList(m_module, m_module.CurDBMode);
  if (!users) {
    m_module.unexpectedDbError();
    return false;
  }
  // Sized by the rows read, so a user added between the count and the rows still fits.
  UserCount = qint16(users->size());
  Controls::ArrayModel& array = TDBGrid->array();
  array.ReDim(UserCount, ColumnCount);
  if (users->isEmpty()) return false;
  for (int i = 1; i <= users->size(); ++i) {
    const UserStore::UserRow& user = (*users)[i - 1];
    array.setValue(i, Name, user.name);
    array.setValue(i, Level, UserStore::levelText(user.secPattern));
    array.setValue(i, Group, UserStore::groupText(user.group));
    array.setValue(i, Setsumei, user.setsumei);
    array.setValue(i, Id, user.id);
    array.setValue(i, Pattern, user.secPattern);
    array.setValue(i, GroupCode, user.group);
    array.setValue(i, DelFg, user.delFg);
  }
  m_module.SelUserID = users->last().id;
  return true;
}

void frmUserInfo::InitDispProc() {
  try {
    if (fillList()) TDBGrid->ReBind();
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmUserInfo InitDispProc"), true);
  }
}

void frmUserInfo::DispProc() {
  try {
    if (!fillList()) {
      // An empty list shows no rows.
      if (UserCount == 0) TDBGrid->ReBind();
      return;
    }
    TDBGrid->ReBind();
    TDBGrid->setRow(0);
  } catch (const Vb::VbError& e) {
    m_module.reportError(m_module.CurDBMode, e, QStringLiteral("frmUserInfo DispProc"), true);
  }
}

void frmUserInfo::GetSelectedUser() {
  const Controls::ArrayModel& array = TDBGrid->array();
  const int row = TDBGrid->Bookmark();
  m_module.SelUserName = array.Value(row, Name).toString();
  m_module.SelSetsumei = array.Value(row, Setsumei).toString();
  m_module.SelUserID = array.Value(row, Id).toString();
  m_module.SelPassword.clear();
  m_module.SelSecPattern = UserStore::numberOf(array.Value(row, Pattern).toString());
  m_module.SelSecurityGroup = UserStore::numberOf(array.Value(row, GroupCode).toString());
  m_module.SelDelFg = UserStore::numberOf(array.Value(row, DelFg).toString());
  m_module.SelfService = false;
}

void frmUserInfo::UserDelete_Proc() {
  const qint16 kind = m_module.CurDBMode;
  try {
    if (!UserStore::managesUsers(UserStore::groupOf(m_module, kind, Vb::trim(m_module.CallerName)))) {
      m_module.exclamation(NoPermission);
      return;
    }
    const QString id = TDBGrid->array().Value(TDBGrid->Bookmark(), Id).toString();
    switch (UserStore::deleteUser(m_module, kind, id, m_module.CallerName)) {
      case UserStore::DeleteOutcome::Deleted:
      case UserStore::DeleteOutcome::Missing:
        return;
      case UserStore::DeleteOutcome::Protected:
        m_module.exclamation(QStringLiteral("該当のユーザは削除できません。"));
        return;
      case UserStore::DeleteOutcome::Self:
        m_module.exclamation(QStringLiteral("ログオン中のユーザは削除できません。"));
        return;
      case UserStore::DeleteOutcome::LastAdministrator:
        m_module.exclamation(QStringLiteral("最後のAdministratorのユーザは削除できません。"));
        return;
      case UserStore::DeleteOutcome::Failed:
        m_module.unexpectedDbError();
        return;
    }
  } catch (const Vb::VbError& e) {
    m_module.reportError(kind, e, QStringLiteral("frmUserInfo UserDelete_Proc"), true);
  }
}

void frmUserInfo::openProperties() {
  if (TDBGrid->Bookmark() < 1) return;
  try {
    GetSelectedUser();
  } catch (const Vb::VbError& e) {
    m_module.reportError(0, e, QStringLiteral("frmUserInfo mnuUser_Click"), false);
    return;
  }
  const int bookmark = TDBGrid->Bookmark();
  m_module.PropatyMode = ModeChange;
  frmPropaty form(m_module, this);
  form.exec();
  DispProc();
  TDBGrid->setBookmark(bookmark);
}

void frmUserInfo::mnuUser_Click(int index) {
  try {
    switch (index) {
      case 1: {
        m_module.SelUserName.clear();
        m_module.SelSetsumei.clear();
        m_module.SelPassword.clear();
        m_module.SelSecPattern = 0;
        m_module.SelSecurityGroup = 0;
        m_module.SelDelFg = 0;
        m_module.PropatyMode = ModeNew;
        frmPropaty form(m_module, this);
        form.exec();
        DispProc();
        return;
      }
      case 2:
        if (m_module.questionNo(QStringLiteral("削除を行います。\r\n\r\nよろしいですか。")) == Ui::No) return;
        UserDelete_Proc();
        DispProc();
        return;
      case 3:
        openProperties();
        return;
      case 4: {
        if (TDBGrid->Bookmark() < 1) return;
        GetSelectedUser();
        const int bookmark = TDBGrid->Bookmark();
        frmChgPaswd form(m_module, this);
        form.exec();
        DispProc();
        TDBGrid->setBookmark(bookmark);
        return;
      }
      default:
        return;
    }
  } catch (const Vb::VbError& e) {
    m_module.reportError(0, e, QStringLiteral("frmUserInfo mnuUser_Click"), false);
  }
}

void frmUserInfo::TDBGrid_DblClick() {
  if (SuppressOpen != 1 && TDBGrid->Row() >= 0) openProperties();
  SuppressOpen = 1;
}

void frmUserInfo::TDBGrid_KeyPress(int& keyAscii) {
  if (keyAscii != KeyEnter) return;
  if (TDBGrid->Bookmark() >= 1 && !Controls::HeldKeys::repeating()) openProperties();
}

void frmUserInfo::TDBGrid_MouseDown(int button, int, int, int) {
  if (button == RightButton) SuppressOpen = 1;
}

void frmUserInfo::TDBGrid_RowColChange(int) { SuppressOpen = 0; }

void frmUserInfo::TDBGrid_Scroll(int) { SuppressOpen = 1; }

void frmUserInfo::CloseProc() { accept(); }

void frmUserInfo::uscHotrow_KeyClick(int index) {
  if (index == 9) CloseProc();
}

}  // namespace Peoplix
