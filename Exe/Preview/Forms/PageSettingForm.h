#pragma once
// What the two page settings dialogs of the preview server share: the page tab (orientation, paper, body
// font, zoom, printer) and the margin tab with its page pictures, their handlers, the filling of those tabs
// from the server state and the writing of their settings back into it.
#include "ReportEngine/PreviewValues.h"

#include "Platform/Controls/FormDialog.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace PageSetup {
class MarginPicture;
}  // namespace PageSetup

namespace Controls {
class NumberInput;
class UpDown;
}  // namespace Controls

// What the dialogs hand on to the rest of the server. Each is the real call unless replaced.
struct PageSettingActions {
  std::function<bool(PreviewValues&)> pageFits;
  std::function<void(PreviewValues&, qint32&, qint32&, qint16)> printPages;
  std::function<void(PreviewValues&)> showPreview;
  std::function<void(PreviewValues&)> showPageView;
  std::function<void(bool)> setPageNavigationEnabled;

  PageSettingActions();
};

class PageSettingForm : public Controls::FormDialog {
  Q_OBJECT

 public:
  PreviewValues& pv() const { return m_pv; }

  void chkDefPrinter_Click();
  void Opt_Click(int index);
  void subLine_Set(const QString& mode, int index = 0);
  void ImtxtMargin_GotFocus(int index);
  // Shows the dialog in the middle of the screen.
  void showCentred();

  QTabWidget* TabPage;
  std::array<QRadioButton*, 2> Opt{};
  QComboBox* cmbSIZE;
  QComboBox* cmbFSIZE;
  QComboBox* Combo_Zoom;
  QCheckBox* chkDefPrinter;
  QComboBox* cmbPRINT;
  std::array<Controls::NumberInput*, 4> ImtxtMargin{};
  std::array<Controls::UpDown*, 4> UpDownMargin{};
  PageSetup::MarginPicture* ImFrmA4T;
  PageSetup::MarginPicture* ImFrmA4Y;
  std::map<int, QPushButton*> Command1;

  QString mstrDefPrinter;
  PageSettingActions actions;

 protected:
  PageSettingForm(PreviewValues& pv, QWidget* parent);

  // The buttons below the tabs, left to right, each with its index.
  void addCommands(const std::vector<std::pair<int, QString>>& buttons);

  // Opening: the lists and the printer choice; then the margins, the first tab and the orientation.
  void fillPageTab();
  void fillMarginTab();
  // Orientation, paper, font, zoom, margins, paper format and printer into the server state.
  void writePageSettings();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* makePageTab();
  QWidget* makeMarginTab();
  qint16 marginValue(int index, qint16 current);

  PreviewValues& m_pv;
};
