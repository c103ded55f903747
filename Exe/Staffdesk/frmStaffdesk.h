#pragma once
// The user manager's front end: the way to each dialog of the component, the user list and the function
// permissions for the groups that manage users, the own password change for every user.
#include "Platform/Controls/FormDialog.h"

#include <array>

class QPushButton;
class UserManager;

namespace Staffdesk {

class frmStaffdesk : public Controls::FormDialog {
  Q_OBJECT

 public:
  // manager is set up for the logged-on user; group is his group as the user table holds it.
  frmStaffdesk(UserManager& manager, qint16 group, QWidget* parent = nullptr);

  enum Command { UserList = 0, Security = 1, Password = 2, End = 9 };
  // 0 the user list (modal), 1 the permission grid (beside the front end), 2 the own password change after the
  // current password is given, 9 closes the front end.
  void CmdBtn_Click(int index);

  // Buttons 0, 1, 2 and 9; the others stay empty.
  std::array<QPushButton*, 10> CmdBtn{};

 private:
  void changeOwnPassword();

  UserManager& m_manager;
};

}  // namespace Staffdesk
