#pragma once
// The print dialog of the preview window "印刷設定": all pages, the page shown or a range of pages, and the
// number of copies, printed with the page settings in force.
#include "ReportEngine/PreviewValues.h"

#include "Platform/Controls/FormDialog.h"

#include <QPointer>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class frmViewZoom;

namespace Controls {
class Frame3D;
class NumberInput;
class UpDown;
}  // namespace Controls

class frmPrintOption : public Controls::FormDialog {
  Q_OBJECT

 public:
  // Prints pages first to last, copies times (Print_Proc unless replaced).
  using PrintRoutine = std::function<void(PreviewValues&, qint32&, qint32&, qint16)>;

  // The page view is disabled while the dialog is open and enabled again when one of its buttons closes it.
  frmPrintOption(PreviewValues& pv, frmViewZoom* view, QWidget* parent);

  void Form_Load();
  // 0 "印　刷", 9 "ｷｬﾝｾﾙ".
  void Command1_Click(int index);

  PrintRoutine printRoutine;

  Controls::Frame3D* ImContainer = nullptr;
  QGroupBox* FramePrtRang = nullptr;
  std::array<QRadioButton*, 3> OptPrt{};
  Controls::NumberInput* txtStP = nullptr;
  Controls::UpDown* UpDownStP = nullptr;
  Controls::NumberInput* txtEnP = nullptr;
  Controls::UpDown* UpDownEnP = nullptr;
  QGroupBox* FramePrtBusu = nullptr;
  QLabel* lblBusu = nullptr;
  Controls::NumberInput* txtBusu = nullptr;
  Controls::UpDown* UpDownBusu = nullptr;
  std::array<QPushButton*, 10> Command1{};  // 0 and 9

 private:
  void printPages(qint32 first, qint32 last, qint16 copies);
  void closeDialog();

  PreviewValues& m_pv;
  QPointer<frmViewZoom> m_view;
};
