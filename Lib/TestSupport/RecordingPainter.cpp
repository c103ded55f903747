#include "TestSupport/RecordingPainter.h"

#include <QPageSize>
#include <QPen>

#include <cmath>

RecordingEngine::RecordingEngine(int dpi)
    : QPaintEngine(QPaintEngine::AllFeatures),
      m_dpi(dpi),
      m_layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {}

bool RecordingEngine::begin(QPaintDevice*) {
  m_active = true;
  return true;
}

bool RecordingEngine::end() {
  m_active = false;
  m_ended = true;
  return true;
}

void RecordingEngine::updateState(const QPaintEngineState& state) {
  if (state.state() & QPaintEngine::DirtyPen) m_pen = state.pen();
}

DrawOp RecordingEngine::penOp(DrawOp::Kind kind) const {
  DrawOp op;
  op.kind = kind;
  op.sheet = m_sheet;
  op.penWidth = m_pen.width();
  op.penStyle = m_pen.style();
  op.cosmetic = m_pen.isCosmetic();
  return op;
}

void RecordingEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
  const bool continues = !m_ops.empty() && m_ops.back().kind == DrawOp::Text && m_ops.back().sheet == m_sheet &&
                         std::abs(p.y() - m_lastBaseline) < 0.01 && std::abs(p.x() - m_lastTextEnd) < 0.5;
  if (continues) {
    m_ops.back().text += textItem.text();
    m_ops.back().width += textItem.width();
  } else {
    DrawOp op;
    op.kind = DrawOp::Text;
    op.sheet = m_sheet;
    op.text = textItem.text();
    op.p1 = QPointF(p.x(), p.y() - textItem.ascent());
    op.width = textItem.width();
    op.family = textItem.font().family();
    op.pointSize = textItem.font().pointSizeF();
    m_ops.push_back(op);
  }
  m_lastBaseline = p.y();
  m_lastTextEnd = p.x() + textItem.width();
}

void RecordingEngine::drawLines(const QLineF* lines, int lineCount) {
  for (int i = 0; i < lineCount; ++i) {
    DrawOp op = penOp(DrawOp::Line);
    op.p1 = lines[i].p1();
    op.p2 = lines[i].p2();
    m_ops.push_back(op);
  }
}

void RecordingEngine::drawLines(const QLine* lines, int lineCount) {
  for (int i = 0; i < lineCount; ++i) {
    const QLineF line(lines[i]);
    drawLines(&line, 1);
  }
}

void RecordingEngine::drawRects(const QRectF* rects, int rectCount) {
  for (int i = 0; i < rectCount; ++i) {
    DrawOp op = penOp(DrawOp::Rect);
    op.p1 = rects[i].topLeft();
    op.p2 = rects[i].bottomRight();
    m_ops.push_back(op);
  }
}

void RecordingEngine::drawRects(const QRect* rects, int rectCount) {
  for (int i = 0; i < rectCount; ++i) {
    const QRectF rect(rects[i]);
    drawRects(&rect, 1);
  }
}

void RecordingEngine::setProperty(PrintEnginePropertyKey key, const QVariant& value) {
  switch (key) {
    case PPK_QPageLayout: m_layout = value.value<QPageLayout>(); break;
    case PPK_QPageSize: m_layout.setPageSize(value.value<QPageSize>()); break;
    case PPK_Orientation: m_layout.setOrientation(QPageLayout::Orientation(value.toInt())); break;
    default: m_properties[key] = value; break;
  }
}

QVariant RecordingEngine::property(PrintEnginePropertyKey key) const {
  switch (key) {
    case PPK_QPageLayout: return QVariant::fromValue(m_layout);
    case PPK_QPageSize: return QVariant::fromValue(m_layout.pageSize());
    case PPK_Orientation: return int(m_layout.orientation());
    case PPK_Resolution: return m_dpi;
    default: {
      const auto it = m_properties.find(key);
      return it == m_properties.end() ? QVariant() : it->second;
    }
  }
}

bool RecordingEngine::newPage() {
  ++m_sheet;
  return true;
}

bool RecordingEngine::abort() {
  m_aborted = true;
  return true;
}

int RecordingEngine::metric(QPaintDevice::PaintDeviceMetric metric) const {
  const QRect pixels = m_layout.fullRectPixels(m_dpi);
  const QRectF mm = m_layout.fullRect(QPageLayout::Millimeter);
  switch (metric) {
    case QPaintDevice::PdmWidth: return pixels.width();
    case QPaintDevice::PdmHeight: return pixels.height();
    case QPaintDevice::PdmWidthMM: return qRound(mm.width());
    case QPaintDevice::PdmHeightMM: return qRound(mm.height());
    case QPaintDevice::PdmNumColors: return INT_MAX;
    case QPaintDevice::PdmDepth: return 32;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY: return m_dpi;
    case QPaintDevice::PdmDevicePixelRatio: return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

QPrinter::PrinterState RecordingEngine::printerState() const {
  return m_aborted ? QPrinter::Aborted : m_active ? QPrinter::Active : QPrinter::Idle;
}

RecordingPrinter::RecordingPrinter(int dpi) : m_engine(std::make_unique<RecordingEngine>(dpi)) {
  setEngines(m_engine.get(), m_engine.get());
}
