/*
 * Builds a main window of fifteen numbered places, each a coloured number box beside a button,
 * along with a two-digit number field and a menu bar. A button click, Enter in the number field
 * and the end menu item all end in CmdBtn_Click. It highlights the chosen place, checks the user
 * group, and then opens the title list (places 1 and 2), closes the window (place 15) or starts
 * the program MenuLaunch names for the place. Focus changes on the buttons reach SetBtnColor
 * through eventFilter. Closing removes the work files once, releases the held temp file and emits
 * unloaded.
 */
#include "romo2/forms/frmMenu.h"

#include "Common/cmfDispMessage.h"
#include "Platform/Controls/ButtonKeys.h"
#include "PreviewClient/clsPreview.h"
#include "Platform/Controls/TextInput.h"
#include "Platform/Controls/WaitCursor.h"
#include "Platform/Os/ProcessStart.h"
#include "Platform/Os/TempName.h"
#include "Platform/Vb/VbError.h"
#include "romo2/start/MenuLaunch.h"
#include "romo2/start/ModMain.h"
#include "romo2/base/ModSub.h"
#include "romo2/base/ProgramVersion.h"
#include "romo2/forms/frmAbout.h"
#include "romo2/forms/frmKensak.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The captions of the places; an empty caption marks a place whose button is always disabled.
constexpr std::array<QStringView, frmMenu::PlaceCount> kCaptions{
    u"タイトル一覧画面", u"帳票印刷一覧画面", u"", u"", u"", u"ＣＳＶデータ取込処理", u"ＤＢメンテナンス処理",
    u"システム情報設定処理", u"ユーザーマネージャー", u"", u"設定情報出力", u"検索情報出力／取込", u"", u"",
    u"終了"};

// The places a user of group "0" or "1" cannot use.
constexpr std::array<int, 6> kProgramPlaces{6, 7, 8, 9, 11, 12};

const QColor kHighlightShape(0x00, 0x00, 0x9F);  // &H9F0000 as Windows writes a colour: blue 9F

// Side in pixels of each square number box.
constexpr int kShapeSide = 30;

}  // namespace

// makeListPreview starts as the program's own preview maker; m_values is held by reference, so
// user level and screen mode changes reach the caller's values.
frmMenu::frmMenu(ProgramValues& values, std::unique_ptr<Os::HeldTempFile> workTemp, QWidget* parent)
    : QMainWindow(parent),
      makeListPreview(&frmTitleIT::programPreview),
      m_values(values),
      m_workTemp(std::move(workTemp)) {
  setObjectName(QStringLiteral("frmMenu"));
  buildMenuBar();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  Frame1 = new QGroupBox(QStringLiteral("メニュー"), central);
  layout->addWidget(Frame1);
  buildPlaces();

  imtNO = new Controls::TextInput(central);
  imtNO->setObjectName(QStringLiteral("imtNO"));
  imtNO->setMaxLength(2);
  imtNO->setAllowedKinds(Controls::CharKinds::Digits);
  imtNO->setFixedWidth(60);
  layout->addWidget(imtNO, 0, Qt::AlignRight);
  connect(imtNO, &Controls::InputBase::KeyPress, this, &frmMenu::imtNO_KeyPress);
  setCentralWidget(central);

  // Enter presses whichever button has the focus.
  Controls::pressFocusedButtonOnEnter(*this);
  // Must follow buildPlaces, because Form_Load disables buttons through CmdBtn, which are still
  // null before it.
  Form_Load();
  // Fixed to the size the finished layout asks for, so the window cannot be resized.
  setFixedSize(sizeHint());
}

frmMenu::~frmMenu() = default;

void frmMenu::buildMenuBar() {
  QMenu* processing = menuBar()->addMenu(QStringLiteral("処理"));
  meuEnd = processing->addAction(QStringLiteral("終了"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
  meuVer = help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  connect(meuEnd, &QAction::triggered, this, &frmMenu::meuEnd_Click);
  connect(meuVer, &QAction::triggered, this, &frmMenu::meuVer_Click);
}

// Three columns of five places, numbered from top to bottom and then from left to right.
void frmMenu::buildPlaces() {
  auto* grid = new QGridLayout(Frame1);
  grid->setHorizontalSpacing(16);
  // Example: place 7 goes to row (7-1)%5 = 1 and column (7-1)/5 = 1, the second row of the middle
  // column; place 15 goes to row 4, column 2.
  for (int index = 1; index <= PlaceCount; ++index) {
    Place& place = m_places.at(index - 1);
    place.shape = new QFrame(Frame1);
    place.shape->setFrameShape(QFrame::Box);
    place.shape->setFixedSize(kShapeSide, kShapeSide);
    place.shape->setAutoFillBackground(true);
    place.number = new QLabel(QString::number(index), place.shape);
    place.number->setAlignment(Qt::AlignCenter);
    auto* shapeLayout = new QHBoxLayout(place.shape);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->addWidget(place.number);

    const QString caption = kCaptions.at(index - 1).toString();
    place.button = new QPushButton(caption, Frame1);
    place.button->setObjectName(QStringLiteral("CmdBtn%1").arg(index));
    place.button->setAutoDefault(false);
    place.button->setMinimumWidth(190);
    // Places 3, 4, 5, 10, 13 and 14 have empty captions and stay disabled.
    place.button->setEnabled(!caption.isEmpty());
    // Focus in and out on every button reaches eventFilter, which colours the place.
    place.button->installEventFilter(this);
    // The index is captured by value, so each button passes its own place number.
    connect(place.button, &QPushButton::clicked, this, [this, index] { CmdBtn_Click(index); });

    auto* cell = new QHBoxLayout;
    cell->addWidget(place.shape);
    cell->addWidget(place.button);
    grid->addLayout(cell, (index - 1) % 5, (index - 1) / 5);
    // Every place starts in its normal colours.
    SetBtnColor(1, index);
  }
}

void frmMenu::Form_Load() {
  setWindowTitle(kProgramTitle.toString() + QStringLiteral("Ver.") + ProgramVersion::text());
  // Groups "0" and "1" lose places 6, 7, 8, 9, 11 and 12. Any other level keeps them enabled here,
  // but CmdBtn_Click still lets only "2" and "3" into places 6 to 14.
  if (m_values.UserLevel == u"0" || m_values.UserLevel == u"1") {
    for (int index : kProgramPlaces) CmdBtn(index)->setEnabled(false);
  }
}

bool frmMenu::mayStartPrograms() const { return m_values.UserLevel == u"2" || m_values.UserLevel == u"3"; }

void frmMenu::CmdBtn_Click(int index) {
  // The hourglass stays for the whole click unless showTitleList releases it.
  Controls::WaitCursor hourglass;
  // All places are reset, then only the chosen one is highlighted; processEvents repaints this
  // before the possibly long work that follows.
  for (int i = 1; i <= PlaceCount; ++i) SetBtnColor(1, i);
  SetBtnColor(0, index);
  QCoreApplication::processEvents();
  // The group is checked here too: a disabled button is not the only way in.
  if (index >= 6 && index <= 14 && !mayStartPrograms()) return;
  // Places 1 and 2 open the same list in the mode of their number.
  if (index == 1 || index == 2) {
    showTitleList(index, hourglass);
  } else if (index == EndPlace) {
    close();
  } else if (const MenuLaunch::LaunchProgram* program = MenuLaunch::programOf(index)) {
    startProgram(*program);
  }
}

void frmMenu::showTitleList(int index, Controls::WaitCursor& hourglass) {
  // The list reads its mode, 1 or 2, from ScreenMode.
  m_values.ScreenMode = static_cast<qint16>(index);
  frmTitleIT list(m_values, this, makeListPreview);
  list.showSearchScreen = [this](frmTitleIT& owner) { frmKensak::showModal(m_values, &owner); };
  // The list is loaded under the hourglass; its own commands set the pointer while it is open.
  hourglass.release();
  // Modal: the menu waits here until the list closes.
  list.exec();
}

void frmMenu::startProgram(const MenuLaunch::LaunchProgram& program) {
  // The launch line is built from the connection and user values, the program, and the directory
  // holding the settings file.
  const MenuLaunch::LaunchLine line =
      MenuLaunch::launchLine(m_values, program, QFileInfo(m_values.IniPath).absolutePath());
  // A missing program file has already been reported by ChkExeFile, so nothing is started.
  if (!ChkExeFile(line.program)) return;
  // The menu does not wait for the program; a program file that cannot be run is an error of the click.
  if (!Os::startDetached(line.program, line.arguments, QString(), line.environment)) {
    ProgramErrorReporter(m_values).reportError(QStringLiteral("frmMenu CmdBtn_Click"),
                                               Vb::VbError(Vb::ErrFileNotFound));
  }
}

bool frmMenu::ChkExeFile(const QString& path) {
  // isFile is false for a directory or a missing path, so both get the message.
  if (QFileInfo(path).isFile()) return true;
  Common::cmfDispMessage message;
  message.setMsgTitle(kProgramTitle.toString());
  message.setParentWidget(this);
  message.setMessageString(path + QStringLiteral("のファイルが存在しません。"));
  message.DispMsgCritical();
  return false;
}

void frmMenu::CmdBtn_GotFocus(int index) { SetBtnColor(0, index); }

void frmMenu::CmdBtn_LostFocus(int index) { SetBtnColor(1, index); }

void frmMenu::SetBtnColor(int mode, int index) {
  // An index outside 1 to 15 or a mode other than 0 or 1 changes nothing.
  if (index < 1 || index > PlaceCount || (mode != 0 && mode != 1)) return;
  const Place& place = m_places.at(index - 1);
  QPalette shape = place.shape->palette();
  // The normal box colour follows the application's button colour, so an unhighlighted box matches
  // the buttons.
  shape.setColor(QPalette::Window, mode == 0 ? kHighlightShape : QApplication::palette().color(QPalette::Button));
  place.shape->setPalette(shape);
  QPalette number = place.number->palette();
  number.setColor(QPalette::WindowText, mode == 0 ? QColor(Qt::yellow) : QColor(Qt::black));
  place.number->setPalette(number);
}

void frmMenu::imtNO_KeyPress(int& keyAscii) {
  // Only Enter, code 13, acts; other keys come back unchanged.
  if (keyAscii != 13) return;
  keyAscii = 0;
  bool isNumber = false;
  const int index = imtNO->Text().trimmed().toInt(&isNumber);
  // Example: "7" or " 7" opens place 7, while empty text, "0", "16" or the disabled place 3 do
  // nothing.
  if (!isNumber || index < 1 || index > PlaceCount || !CmdBtn(index)->isEnabled()) return;
  for (int i = 1; i <= PlaceCount; ++i) SetBtnColor(1, i);
  SetBtnColor(0, index);
  CmdBtn_Click(index);
}

// Ending through place 15 gives the menu item the same highlight and close as the button.
void frmMenu::meuEnd_Click() { CmdBtn_Click(EndPlace); }

void frmMenu::meuVer_Click() {
  // The about window is made once, owned by the menu, and reused by later clicks.
  if (!m_about) m_about = new frmAbout(this);
  m_about->show();
  m_about->raise();
}

void frmMenu::Form_QueryUnload() {
  // The work files are removed before the hold on the temporary file is released.
  ModMain::removeWorkFiles(m_values);
  m_workTemp.reset();
}

void frmMenu::closeEvent(QCloseEvent* event) {
  event->accept();
  // close() can be called again, for example from place 15 after the window has already closed;
  // the flag keeps the cleanup and the signal to one time.
  if (m_unloaded) return;
  m_unloaded = true;
  Form_QueryUnload();
  emit unloaded();
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event) {
  // Only the button whose place matches the watched object is recoloured.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    for (int index = 1; index <= PlaceCount; ++index) {
      if (watched != CmdBtn(index)) continue;
      if (event->type() == QEvent::FocusIn) {
        CmdBtn_GotFocus(index);
      } else {
        CmdBtn_LostFocus(index);
      }
    }
  }
  // The event is always passed on, so the buttons still take and lose focus normally.
  return QMainWindow::eventFilter(watched, event);
}
