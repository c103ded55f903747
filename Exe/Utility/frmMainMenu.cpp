/*
 * Shows a two-button menu that opens the connection-file editor or closes itself. Button 0 creates
 * an editor as a child window and hides the menu only when the editor's ShowForm succeeds. The
 * editor's close shows the menu again. Indexes 0 and 99 match the object names cmdBtn0 and
 * cmdBtn99.
 */
#include "Utility/frmMainMenu.h"

#include "Platform/Controls/ButtonKeys.h"
#include "Platform/Controls/WindowPlace.h"
#include "Utility/frmEditDBCon.h"

#include <QPushButton>
#include <QVBoxLayout>

frmMainMenu::frmMainMenu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("ユーティリティ"));
  setObjectName(QStringLiteral("frmMainMenu"));
  m_settings = new QPushButton(QStringLiteral("dbCon.ini 設定"), this);
  m_settings->setObjectName(QStringLiteral("cmdBtn0"));
  m_quit = new QPushButton(QStringLiteral("終了"), this);
  m_quit->setObjectName(QStringLiteral("cmdBtn99"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_settings);
  layout->addWidget(m_quit);
  setFixedSize(240, 110);
  connect(m_settings, &QPushButton::clicked, this, [this] { cmdBtn_Click(0); });
  connect(m_quit, &QPushButton::clicked, this, [this] { cmdBtn_Click(99); });
  Controls::pressFocusedButtonOnEnter(*this);
}

// Any index other than 0 or 99 gives nullptr.
QPushButton* frmMainMenu::cmdBtn(int index) const { return index == 0 ? m_settings : index == 99 ? m_quit : nullptr; }

frmEditDBCon* frmMainMenu::editor() const { return m_editor; }

void frmMainMenu::ShowForm() {
  Controls::centreOnScreen(*this);
  show();
}

void frmMainMenu::cmdBtn_Click(int index) {
  if (index == 0) {
    // No program folder is passed, so the editor looks for dbCon.ini in the executable's folder.
    // An editor whose ShowForm fails deletes itself later, and m_editor is left as it was.
    auto* editor = new frmEditDBCon(this);
    if (editor->ShowForm()) {
      // m_editor is a QPointer, so it turns null once the editor deletes itself on close.
      m_editor = editor;
      hide();
    }
  } else if (index == 99) {
    close();
  }
}
