#include "Hotrow2/uscHotrow2.h"

#include "Platform/Vb/VbError.h"

#include <QFrame>
#include <QPalette>
#include <QPushButton>

namespace {

// Design layout in pixels (15 twips each): 81 x 28 buttons, 3 pixels from the frame's top.
FunctionKeyBar::Layout hotrow2Layout() {
  FunctionKeyBar::Layout l;
  l.size = QSize(1024, 35);
  l.buttonSize = QSize(81, 28);
  l.buttonTop = 3;
  l.buttonLeft = {3, 87, 171, 255, 342, 426, 510, 594, 681, 765, 849, 933};
  l.font = QFont(QStringLiteral("ＭＳ ゴシック"));
  l.font.setPointSize(9);
  l.font.setBold(false);
  l.font.setItalic(false);
  return l;
}

}  // namespace

uscHotrow2::uscHotrow2(QWidget* parent) : FunctionKeyBar(hotrow2Layout(), parent), m_frame(new QFrame(this)) {
  m_frame->setObjectName(QStringLiteral("Frame"));
  m_frame->setFrameShape(QFrame::NoFrame);
  m_frame->setGeometry(0, 0, 1024, 34);
  m_frame->setAutoFillBackground(true);
  m_frame->setFocusPolicy(Qt::NoFocus);
  m_frame->lower();
  placeButtonsIn(m_frame);
  setFormBackColor(QColor(128, 128, 255));
}

QColor uscHotrow2::FormBackColor() const { return m_frame->palette().color(QPalette::Window); }

void uscHotrow2::setFormBackColor(const QColor& color) {
  QPalette p = m_frame->palette();
  p.setColor(QPalette::Window, color);
  m_frame->setPalette(p);
  // The buttons keep the system's button colours.
  for (int n = 1; n <= KeyCount; ++n) cmdBtn(n)->setPalette(palette());
}

QFont uscHotrow2::lastFont() const { return cmdBtn(KeyCount)->font(); }

bool uscHotrow2::FKeyFontBold() const { return lastFont().bold(); }

void uscHotrow2::setFKeyFontBold(bool bold) {
  for (int n = 1; n <= KeyCount; ++n) {
    QFont f = cmdBtn(n)->font();
    f.setBold(bold);
    cmdBtn(n)->setFont(f);
  }
}

bool uscHotrow2::FKeyFontItalic() const { return lastFont().italic(); }

void uscHotrow2::setFKeyFontItalic(bool italic) {
  for (int n = 1; n <= KeyCount; ++n) {
    QFont f = cmdBtn(n)->font();
    f.setItalic(italic);
    cmdBtn(n)->setFont(f);
  }
}

QString uscHotrow2::FKeyFontName() const { return lastFont().family(); }

void uscHotrow2::setFKeyFontName(const QString& name) {
  for (int n = 1; n <= KeyCount; ++n) {
    QFont f = cmdBtn(n)->font();
    f.setFamily(name);
    cmdBtn(n)->setFont(f);
  }
}

QString uscHotrow2::FKeyFontSize() const {
  // At most four decimals, no trailing zeros: 9 gives "9", 9.75 gives "9.75".
  QString text = QString::number(lastFont().pointSizeF(), 'f', 4);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

void uscHotrow2::setFKeyFontSize(const QString& size) {
  bool ok = false;
  const double points = size.trimmed().toDouble(&ok);
  if (!ok || points <= 0) throw Vb::VbError(Vb::ErrTypeMismatch);
  for (int n = 1; n <= KeyCount; ++n) {
    QFont f = cmdBtn(n)->font();
    f.setPointSizeF(points);
    cmdBtn(n)->setFont(f);
  }
}
