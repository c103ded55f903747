/*
 * Edits one connection file in a fixed-size window, and lblFileName's text is the only record of
 * which file that is. Every read and write goes through DBConFile with that path. ShowForm looks
 * for dbCon.ini in the program folder and enables the edit frame only for a file DBConFile does
 * not refuse, and cmdRef_Click can switch to another file. In new mode a name typed in txtConnect
 * is added. In change mode cboConnect replaces that box, is filled from the file, and loads the
 * chosen entry, which a save rewrites in place or moves one row. File-layer failures arrive as
 * Vb::VbError and are shown as messages.
 */
#include "Utility/frmEditDBCon.h"

#include "DbCon/DBConFile.h"
#include "Utility/EnterAsTab.h"
#include "Platform/Os/FileLookup.h"
#include "Platform/Controls/WindowPlace.h"
#include "Platform/Ui/MessageService.h"
#include "Platform/Vb/VbError.h"
#include "Platform/Vb/VbString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Title of each message box shown through showInformation and showError.
const QString kTitle = QStringLiteral("Utility");

}  // namespace

// An empty programFolder falls back to the executable's folder. WA_DeleteOnClose makes the window
// free itself when closed, so a caller must not keep a plain pointer to it past close.
frmEditDBCon::frmEditDBCon(QWidget* menu, const QString& programFolder)
    : QWidget(menu, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_menu(menu),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("frmEditDBCon"));
  setWindowTitle(QStringLiteral("DBCon.ini 設定"));
  buildControls();
  // The filter is a child of this form and is deleted with it; it sees the whole application's
  // keys but acts only on widgets whose window is this form.
  new EnterAsTab(this);
}

void frmEditDBCon::buildControls() {
  // Label[4] sits above the file row, so the array index does not follow screen order.
  Label[4] = new QLabel(QStringLiteral("設定するDBCon.iniファイル"), this);
  lblFileName = new QLabel(this);
  lblFileName->setFrameShape(QFrame::Panel);
  lblFileName->setFrameShadow(QFrame::Sunken);
  lblFileName->setMinimumWidth(360);
  cmdRef = new QPushButton(QStringLiteral("参照"), this);

  fmeEdit = new QFrame(this);
  fmeEdit->setFrameShape(QFrame::StyledPanel);
  auto* modeBox = new QGroupBox(fmeEdit);
  optBtn[0] = new QRadioButton(QStringLiteral("新規"), modeBox);
  optBtn[1] = new QRadioButton(QStringLiteral("変更"), modeBox);
  optBtn[0]->setChecked(true);
  auto* modeLayout = new QHBoxLayout(modeBox);
  modeLayout->addWidget(optBtn[0]);
  modeLayout->addWidget(optBtn[1]);

  Label[0] = new QLabel(QStringLiteral("ＤＢ接続一覧"), fmeEdit);
  txtConnect = new QLineEdit(fmeEdit);
  cboConnect = new QComboBox(fmeEdit);
  cboConnect->setEditable(false);
  // txtConnect and cboConnect take turns as the name input: new mode shows the text box, change
  // mode shows the list.
  cboConnect->hide();

  auto* rowBox = new QGroupBox(QStringLiteral("ＤＢ接続一覧並替"), fmeEdit);
  optRowBtn[0] = new QRadioButton(QStringLiteral("上"), rowBox);
  optRowBtn[1] = new QRadioButton(QStringLiteral("下"), rowBox);
  optRowBtn[2] = new QRadioButton(QStringLiteral("変更しない"), rowBox);
  optRowBtn[2]->setChecked(true);
  auto* rowLayout = new QHBoxLayout(rowBox);
  // The row-order choices only apply to change mode, so they start disabled until optBtn_Click(1)
  // enables them.
  for (QRadioButton* b : optRowBtn) {
    b->setEnabled(false);
    rowLayout->addWidget(b);
  }

  Label[1] = new QLabel(QStringLiteral("ユーザ名"), fmeEdit);
  txtUserID = new QLineEdit(fmeEdit);
  Label[2] = new QLabel(QStringLiteral("パスワード"), fmeEdit);
  txtPassword = new QLineEdit(fmeEdit);
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
  Label[3] = new QLabel(QStringLiteral("ネット・サービス名"), fmeEdit);
  txtServiceName = new QLineEdit(fmeEdit);

  auto* dbBox = new QGroupBox(QStringLiteral("接続ＤＢ種別"), fmeEdit);
  optDbModeBtn[0] = new QRadioButton(QStringLiteral("Oracle"), dbBox);
  optDbModeBtn[1] = new QRadioButton(QStringLiteral("SQLServer"), dbBox);
  optDbModeBtn[0]->setChecked(true);
  auto* dbLayout = new QHBoxLayout(dbBox);
  dbLayout->addWidget(optDbModeBtn[0]);
  dbLayout->addWidget(optDbModeBtn[1]);

  Label1 = new QLabel(fmeEdit);
  Label2 = new QLabel(fmeEdit);
  // Both note lines stay empty, and so take no visible room, until SQL Server is chosen.
  for (QLabel* note : {Label1, Label2}) note->setStyleSheet(QStringLiteral("color: red;"));

  auto* grid = new QGridLayout(fmeEdit);
  grid->addWidget(modeBox, 0, 0, 1, 2);
  grid->addWidget(Label[0], 1, 0);
  grid->addWidget(txtConnect, 1, 1);
  grid->addWidget(cboConnect, 2, 1);
  grid->addWidget(rowBox, 3, 0, 1, 2);
  grid->addWidget(Label[1], 4, 0);
  grid->addWidget(txtUserID, 4, 1);
  grid->addWidget(Label[2], 5, 0);
  grid->addWidget(txtPassword, 5, 1);
  grid->addWidget(Label[3], 6, 0);
  grid->addWidget(txtServiceName, 6, 1);
  grid->addWidget(dbBox, 7, 0, 1, 2);
  grid->addWidget(Label1, 8, 0, 1, 2);
  grid->addWidget(Label2, 9, 0, 1, 2);

  cmdBtn[0] = new QPushButton(QStringLiteral("設定"), this);
  cmdBtn[1] = new QPushButton(QStringLiteral("閉じる"), this);
  // No button becomes the default on focus, which leaves Enter to EnterAsTab.
  for (QPushButton* b : {cmdRef, cmdBtn[0], cmdBtn[1]}) b->setAutoDefault(false);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(lblFileName, 1);
  fileRow->addWidget(cmdRef);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdBtn[0]);
  buttons->addWidget(cmdBtn[1]);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label[4]);
  top->addLayout(fileRow);
  top->addWidget(fmeEdit);
  top->addLayout(buttons);
  // The window takes the layout's size hint, so showing the SQL Server notes or swapping the name
  // boxes resizes it.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Only the first button of each radio group is placed in the Tab chain.
  setTabOrder(cmdRef, optBtn[0]);
  setTabOrder(optBtn[0], txtConnect);
  setTabOrder(txtConnect, cboConnect);
  setTabOrder(cboConnect, optRowBtn[0]);
  setTabOrder(optRowBtn[0], txtUserID);
  setTabOrder(txtUserID, txtPassword);
  setTabOrder(txtPassword, txtServiceName);
  setTabOrder(txtServiceName, optDbModeBtn[0]);
  setTabOrder(optDbModeBtn[0], cmdBtn[0]);
  setTabOrder(cmdBtn[0], cmdBtn[1]);

  // i is captured by value, so each lambda calls the handler with its own button's index.
  for (int i = 0; i < 2; ++i) {
    connect(optBtn[i], &QRadioButton::clicked, this, [this, i] { optBtn_Click(i); });
    connect(optDbModeBtn[i], &QRadioButton::clicked, this, [this, i] { optDbModeBtn_Click(i); });
    connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
  }
  connect(cmdRef, &QPushButton::clicked, this, &frmEditDBCon::cmdRef_Click);
  // The guard skips the -1 that an unblocked clear() or setCurrentIndex(-1) emits, so emptying or
  // deselecting the list never tries to read an entry.
  connect(cboConnect, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) cboConnect_Click();
  });
  // Focus-in on these four boxes reaches eventFilter below, which selects their text.
  for (QLineEdit* box : {txtConnect, txtUserID, txtPassword, txtServiceName}) box->installEventFilter(this);
}

// The path of the file being edited; it is empty while no file has been accepted.
QString frmEditDBCon::fileName() const { return lblFileName->text(); }

bool frmEditDBCon::ShowForm() {
  try {
    const QString path = Os::findFileNoCase(QDir(m_programFolder).filePath(QStringLiteral("dbCon.ini")));
    // A file the readers refuse is not edited: it would list no entries. The editor opens as without a file,
    // so that another one can be chosen, and says why; so it does for a FIFO or a folder of the file's name.
    const QString refused = DBConFile::refusal(path);
    // Editing needs both no refusal and a regular file. With no dbCon.ini in the folder, the frame
    // is disabled, the label stays empty and no message is shown.
    const bool found = refused.isEmpty() && QFileInfo(path).isFile();
    fmeEdit->setEnabled(found);
    lblFileName->setText(found ? path : QString());
    cboConnect->clear();
    cboConnect->hide();
    txtConnect->clear();
    txtConnect->show();
    clearValues();
    // The size is settled before centring, so the centre is computed from the final size.
    adjustSize();
    Controls::centreOnScreen(*this);
    show();
    // The refusal is shown after show(), so its box has a visible editor as parent.
    if (!refused.isEmpty()) showError(refused, true);
    return true;
  } catch (const std::exception& e) {
    showError(QString::fromLocal8Bit(e.what()), true);
    // A failed open deletes the form later and returns false; the menu hides itself only on true,
    // so it stays up.
    deleteLater();
    return false;
  }
}

void frmEditDBCon::clearValues() {
  txtUserID->clear();
  txtPassword->clear();
  txtServiceName->clear();
}

// Signals are blocked around clearing and filling, so no currentIndexChanged reaches
// cboConnect_Click while the list is rebuilt. strConnectName mirrors the items. On a VbError both
// stay empty and the error is shown.
bool frmEditDBCon::lsSetConnectList(QComboBox* combo) {
  combo->blockSignals(true);
  combo->clear();
  combo->blockSignals(false);
  strConnectName.clear();
  try {
    const DBConFile::ConnectList list = DBConFile::readConnectList(fileName());
    combo->blockSignals(true);
    for (const QString& name : list.names) {
      combo->addItem(name);
      strConnectName.append(name);
    }
    // The list is left with nothing chosen; callers pick an entry themselves.
    combo->setCurrentIndex(-1);
    combo->blockSignals(false);
    return list.hasText;
  } catch (const Vb::VbError& e) {
    showError(e.description(), true);
    return false;
  }
}

// Index 0 is new mode and index 1 is change mode.
void frmEditDBCon::optBtn_Click(int index) {
  if (index == 0) {
    cboConnect->clear();
    cboConnect->hide();
    txtConnect->clear();
    txtConnect->show();
    clearValues();
    txtConnect->setFocus();
    for (QRadioButton* b : optRowBtn) b->setEnabled(false);
  } else {
    cboConnect->clear();
    cboConnect->show();
    txtConnect->clear();
    txtConnect->hide();
    // The list is read from the file on each switch to change mode.
    lsSetConnectList(cboConnect);
    for (QRadioButton* b : optRowBtn) b->setEnabled(true);
    // Selecting row 0 is done with signals on, so the first entry's values load at once.
    if (cboConnect->count() > 0) {
      cboConnect->setCurrentIndex(0);
      txtUserID->setFocus();
    }
  }
}

// Only relabels and shows or clears the notes; the saved DBMode is read from which button is
// checked at save time.
void frmEditDBCon::optDbModeBtn_Click(int index) {
  if (index == 0) {
    Label[3]->setText(QStringLiteral("ネット・サービス名"));
    Label1->clear();
    Label2->clear();
  } else {
    Label[3]->setText(QStringLiteral("データベース名"));
    Label1->setText(QStringLiteral("※データベース名：「サーバー名￥データベース名」の"));
    // Nine ideographic spaces (U+3000) lead the second note line.
    Label2->setText(QString(9, QChar(0x3000)) + QStringLiteral("形式で設定してください。"));
  }
}

void frmEditDBCon::cboConnect_Click() {
  try {
    // The chosen name is trimmed before the lookup.
    const DBConFile::DBConEntry entry = DBConFile::readEntry(fileName(), Vb::trim(cboConnect->currentText()));
    txtUserID->setText(entry.UserID);
    txtPassword->setText(entry.Password);
    txtServiceName->setText(entry.ServiceName);
    // A DBMode other than "0" or "1" leaves the radio buttons and labels as they were.
    if (entry.DBMode == QLatin1String("0")) {
      optDbModeBtn[0]->setChecked(true);
      optDbModeBtn_Click(0);
    } else if (entry.DBMode == QLatin1String("1")) {
      optDbModeBtn[1]->setChecked(true);
      optDbModeBtn_Click(1);
    }
  } catch (const Vb::VbError& e) {
    // The boxes still hold the entry chosen before; a save would write its values under this one.
    clearValues();
    showError(e.description(), true);
  }
}

// Blank means empty after trimming, so a password of "   " counts as blank.
bool frmEditDBCon::valuesAreBlank() const {
  return Vb::trim(txtUserID->text()).isEmpty() || Vb::trim(txtPassword->text()).isEmpty() ||
         Vb::trim(txtServiceName->text()).isEmpty();
}

// Index 1 closes the window; index 0 saves according to the checked mode.
void frmEditDBCon::cmdBtn_Click(int index) {
  if (index == 1) {
    close();
    return;
  }
  if (optBtn[0]->isChecked())
    saveNewEntry();
  else
    saveChangedEntry();
}

void frmEditDBCon::saveNewEntry() {
  const QString name = Vb::trim(txtConnect->text());
  // An empty name returns with no message, which is why a save without a file, whose name box is
  // cleared, does nothing.
  if (name.isEmpty()) return;
  if (valuesAreBlank()) {
    showError(QStringLiteral("入力エラー"), false);
    return;
  }
  // The name is trimmed but the values are stored as typed; for example "  検証  " is added as 検証.
  const DBConFile::DBConEntry entry{txtUserID->text(), txtPassword->text(), txtServiceName->text(),
                                    optDbModeBtn[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")};
  // The list and strConnectName are refreshed from the file with signals blocked, so no entry
  // loads into the boxes.
  lsSetConnectList(cboConnect);
  try {
    // addEntry refuses values or names the file cannot hold, a name differing from an entry only
    // in ASCII case, and an entry the 1,024-byte list read would not show. Each refusal is a
    // VbError shown as critical, and nothing is written.
    DBConFile::addEntry(fileName(), name, entry);
  } catch (const Vb::VbError& e) {
    showError(e.description(), true);
    return;
  }
  cboConnect->setCurrentIndex(-1);
  txtConnect->setFocus();
  showInformation(QStringLiteral("設定しました。"));
  txtConnect->clear();
  clearValues();
}

void frmEditDBCon::saveChangedEntry() {
  // k is the row in cboConnect, whose order is the order readConnectList gave; -1 (nothing chosen)
  // returns silently.
  const int k = cboConnect->currentIndex();
  if (k < 0) return;
  if (valuesAreBlank()) {
    showError(QStringLiteral("入力エラー"), false);
    return;
  }
  const DBConFile::DBConEntry entry{txtUserID->text(), txtPassword->text(), txtServiceName->text(),
                                    optDbModeBtn[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")};
  const QString name = cboConnect->currentText();
  try {
    // A move takes both the row and the name, while a plain change looks the entry up by trimmed
    // name. Up on the first row moves nothing but still saves the values.
    if (optRowBtn[0]->isChecked())
      DBConFile::moveEntry(fileName(), k, name, DBConFile::MoveDirection::Up, entry);
    else if (optRowBtn[1]->isChecked())
      DBConFile::moveEntry(fileName(), k, name, DBConFile::MoveDirection::Down, entry);
    else
      DBConFile::changeEntry(fileName(), Vb::trim(name), entry);
  } catch (const Vb::VbError& e) {
    showError(e.description(), true);
    return;
  }
  cboConnect->setFocus();
  showInformation(QStringLiteral("設定しました。"));
  // The list is reread after the write so a move shows the new order; it ends with nothing chosen
  // and the boxes cleared.
  lsSetConnectList(cboConnect);
  cboConnect->setCurrentIndex(-1);
  clearValues();
}

void frmEditDBCon::cmdRef_Click() {
  Ui::FileDialogRequest request;
  request.kind = Ui::FileDialogRequest::Kind::Open;
  request.title = QStringLiteral("DBCon.ini指定");
  request.fileName = QStringLiteral("DBCon.ini");
  // The dialog opens in the current file's folder, or in the program folder when no file is set.
  request.directory = fileName().isEmpty() ? m_programFolder : QFileInfo(fileName()).absolutePath();
  request.filters = {QStringLiteral("iniﾌｧｲﾙ(xls) (*.ini)")};
  const QString picked = Ui::chooseFile(request, this);
  if (picked.isEmpty()) return;
  // A pick that is not a regular file or that DBConFile refuses leaves the current file and the
  // frame's state unchanged.
  if (!QFileInfo(picked).isFile()) {
    showError(QStringLiteral("ファイルが見つかりません。"), true);
    return;
  }
  if (const QString refused = DBConFile::refusal(picked); !refused.isEmpty()) {
    showError(refused, true);
    return;
  }
  lblFileName->setText(QFileInfo(picked).absoluteFilePath());
  fmeEdit->setEnabled(true);
  // In change mode the name box is hidden; the entry list takes the focus instead.
  if (txtConnect->isVisibleTo(this))
    txtConnect->setFocus();
  else
    cboConnect->setFocus();
}

void frmEditDBCon::showInformation(const QString& text) {
  Ui::showMessage({kTitle, text, Ui::Icon::Information, Ui::Buttons::Ok, Ui::DefaultButton::First}, this);
}

// Input errors pass false and get the exclamation icon; file errors pass true and get the critical
// icon.
void frmEditDBCon::showError(const QString& text, bool critical) {
  Ui::showMessage({kTitle, text, critical ? Ui::Icon::Critical : Ui::Icon::Exclamation, Ui::Buttons::Ok,
                   Ui::DefaultButton::First},
                  this);
}

// The menu is shown again before the close is accepted; WA_DeleteOnClose then deletes this form.
void frmEditDBCon::closeEvent(QCloseEvent* event) {
  if (auto* menu = m_menu) menu->show();
  event->accept();
}

bool frmEditDBCon::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // selectAll is deferred to a later pass of the event loop, so it runs after the rest of the
    // focus change has been handled.
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
  }
  // The event is always passed on and never consumed here.
  return QWidget::eventFilter(watched, event);
}
