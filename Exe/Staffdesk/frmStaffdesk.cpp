#include "Staffdesk/frmStaffdesk.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Peoplix/UserManager.h"
#include "Peoplix/UserStore.h"
#include "Platform/Controls/WindowPlace.h"

namespace Staffdesk {

frmStaffdesk::frmStaffdesk(UserManager& manager, qint16 group, QWidget* parent) : Controls::FormDialog(parent), m_manager(manager) {
  setObjectName(QStringLiteral("frmStaffdesk"));
  setWindowTitle(QStringLiteral("ユーザーマネージャ"));
  auto* layout = new QVBoxLayout(this);
  const bool manages = Peoplix::UserStore::managesUsers(group);
  const struct {
    int index;
    const char16_t* caption;
    bool enabled;
  } buttons[] = {{UserList, u"ユーザー一覧", manages},
                 {Security, u"ｾｷｭﾘﾃｨ設定", manages},
                 {Password, u"ﾊﾟｽﾜｰﾄﾞの変更", true},
                 {End, u"終了", true}};
  for (const auto& button : buttons) {
    auto* command = new QPushButton(QString::fromUtf16(button.caption), this);
    command->setObjectName(QStringLiteral("CmdBtn%1").arg(button.index));
    command->setMinimumSize(200, 40);
    command->setEnabled(button.enabled);
    layout->addWidget(command);
    CmdBtn[std::size_t(button.index)] = command;
    connect(command, &QPushButton::clicked, this, [this, index = button.index] { CmdBtn_Click(index); });
  }
  setFixedSize(sizeHint());
  Controls::centreOnScreen(*this);
}

void frmStaffdesk::CmdBtn_Click(int index) {
  // The user list and the permission grid refuse a user outside groups 2 and 3 themselves.
  switch (index) {
    case UserList:
      m_manager.UserInfoShow();
      break;
    case Security:
      m_manager.SecurityShow();
      break;
    case Password:
      changeOwnPassword();
      break;
    case End:
      close();
      break;
    default:
      break;
  }
}

void frmStaffdesk::changeOwnPassword() {
  // The password change proves the user by his current password before it asks for the new one.
  bool given = false;
  const QString current = QInputDialog::getText(this, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"), QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞ"),
                                                QLineEdit::Password, QString(), &given);
  if (!given) return;
  m_manager.setPassword(current);
  m_manager.ChgPaswdShow();
  m_manager.setPassword(QString());
}

}  // namespace Staffdesk
