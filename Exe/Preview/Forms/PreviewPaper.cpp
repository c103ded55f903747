#include "Preview/Forms/PreviewPaper.h"

#include <QPaintEvent>
#include <QPainter>

namespace mod_Func_Sub {

namespace {

struct PaperTwips {
  qint16 code;
  qint32 portraitWidth;
  qint32 portraitHeight;
  qint32 landscapeWidth;
  qint32 landscapeHeight;
};

// B4 keeps the shorter long side in landscape, as the pictures always had it.
constexpr PaperTwips kPapers[] = {
    {9, 11482, 16414, 16414, 11482},
    {8, 16414, 23389, 23389, 16414},
    {13, 9894, 14146, 14146, 9894},
    {12, 14146, 20213, 19646, 14146},
};

}  // namespace

void set_papar(PreviewValues& pv) {
  for (const PaperTwips& paper : kPapers) {
    if (paper.code != pv.gintPaparSize) continue;
    const bool landscape = pv.gintOrientation == 2;
    pv.glngPicWidth = landscape ? paper.landscapeWidth : paper.portraitWidth;
    pv.glngPicHeight = landscape ? paper.landscapeHeight : paper.portraitHeight;
    return;
  }
}

}  // namespace mod_Func_Sub

PaperPicture::PaperPicture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void PaperPicture::Cls(QSize size) {
  m_sheet = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // The paper is sized in twips at 15 to the pixel, so the page is drawn at 96 dots to the inch whatever the
  // screen's resolution.
  constexpr int DotsPerMeter = 3780;
  m_sheet.setDotsPerMeterX(DotsPerMeter);
  m_sheet.setDotsPerMeterY(DotsPerMeter);
  m_sheet.fill(Qt::white);
  update();
}

void PaperPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawImage(0, 0, m_sheet);
}
