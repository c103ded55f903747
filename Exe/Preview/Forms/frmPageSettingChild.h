#pragma once
// The page settings dialog of the preview window: orientation, paper, body font, zoom, printer and margins of
// the report on screen. It keeps the settings it found, so that a cancel after a refused OK puts them back.
#include "Preview/Forms/PageSettingForm.h"

class frmPageSettingChild : public PageSettingForm {
  Q_OBJECT

 public:
  explicit frmPageSettingChild(PreviewValues& pv, QWidget* parent = nullptr);

  // Fills the controls from the server state and disables the page navigation of the preview window.
  void Form_Load();
  void subForm_Init();
  // 0 keeps the twelve settings, 1 puts them back; any other mode does nothing.
  void subSettingSave(int mode);
  void Command1_Click(int index);

  // 1 after an OK that the page-fit check refused, 0 after one it accepted.
  qint16 mintOkRefused = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Settings {
    qint16 gintPaparSize = 0;
    QString gstrFontName;
    float gsngFontSize = 0;
    qint16 gintZoom = 0;
    qint16 gintLeftMargin = 0;
    qint16 gintRightMargin = 0;
    qint16 gintTopMargin = 0;
    qint16 gintBottomMargin = 0;
    qint16 gintOrientation = 0;
    bool gblnTermLine = false;
    QString gstrPrinterName;
    qint16 gintPrnFlg = 0;
  };
  Settings m_saved;
};
