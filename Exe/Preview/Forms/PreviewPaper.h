#pragma once
// The paper of the preview: its size at 100 % by paper code and orientation, and the picture that keeps the
// page last drawn on it.
#include "ReportEngine/PreviewValues.h"

#include <QImage>
#include <QWidget>

namespace mod_Func_Sub {

// glngPicWidth and glngPicHeight for gintPaparSize and gintOrientation (2 landscape, else portrait); other paper
// codes leave them as they were.
void set_papar(PreviewValues& pv);

}  // namespace mod_Func_Sub

// The paper picture: white, holding its drawing while covered, as the picture control with its drawing kept.
class PaperPicture : public QWidget {
 public:
  explicit PaperPicture(QWidget* parent = nullptr);

  // A cleared (white) sheet of that size in pixels.
  void Cls(QSize size);
  // The sheet to draw the page on; update() shows it.
  QImage& sheet() { return m_sheet; }
  const QImage& image() const { return m_sheet; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_sheet;
};
