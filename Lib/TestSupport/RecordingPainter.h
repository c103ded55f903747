#pragma once
// A paint device and a printer that record what is drawn on them, in device units, instead of making pixels:
// texts with their top-left corner, font family and size; lines and rectangles with their pen; page breaks.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPageLayout>
#include <QPointF>
#include <QPrintEngine>
#include <QPrinter>
#include <QString>

#include <map>
#include <memory>
#include <vector>

struct DrawOp {
  enum Kind { Text, Line, Rect };
  Kind kind = Text;
  int sheet = 1;        // sheets count from 1 and grow with each page break
  QString text;
  QPointF p1;           // text: its top-left corner; line: its start; rectangle: its top-left corner
  QPointF p2;           // line: its end; rectangle: its bottom-right corner
  double width = 0;     // text: its printed width
  QString family;
  double pointSize = 0;
  int penWidth = 0;     // pixels of a cosmetic pen (0 and 1 both draw one pixel)
  Qt::PenStyle penStyle = Qt::NoPen;
  bool cosmetic = false;
};

class RecordingEngine : public QPaintEngine, public QPrintEngine {
 public:
  explicit RecordingEngine(int dpi);

  const std::vector<DrawOp>& ops() const { return m_ops; }
  int sheets() const { return m_sheet; }
  int dpi() const { return m_dpi; }
  const QPageLayout& pageLayout() const { return m_layout; }
  bool ended() const { return m_ended; }
  bool aborted() const { return m_aborted; }

  // QPaintEngine
  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
  void drawLines(const QLineF* lines, int lineCount) override;
  void drawLines(const QLine* lines, int lineCount) override;
  void drawRects(const QRectF* rects, int rectCount) override;
  void drawRects(const QRect* rects, int rectCount) override;
  QPaintEngine::Type type() const override { return QPaintEngine::User; }

  // QPrintEngine
  void setProperty(PrintEnginePropertyKey key, const QVariant& value) override;
  QVariant property(PrintEnginePropertyKey key) const override;
  bool newPage() override;
  bool abort() override;
  int metric(QPaintDevice::PaintDeviceMetric metric) const override;
  QPrinter::PrinterState printerState() const override;

 private:
  DrawOp penOp(DrawOp::Kind kind) const;

  int m_dpi;
  int m_sheet = 1;
  bool m_active = false;
  bool m_ended = false;
  bool m_aborted = false;
  QPen m_pen;
  QPageLayout m_layout;
  std::map<int, QVariant> m_properties;
  // The end and baseline of the last text, to join the runs QPainter splits one text into.
  double m_lastTextEnd = 0;
  double m_lastBaseline = 0;
  std::vector<DrawOp> m_ops;
};

// A paint device of A4 size at the given resolution, like the preview paper.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(int dpi = 100) : m_engine(dpi) {}
  QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&m_engine); }
  const RecordingEngine& engine() const { return m_engine; }

 protected:
  int metric(PaintDeviceMetric metric) const override { return m_engine.metric(metric); }

 private:
  RecordingEngine m_engine;
};

// A printer whose jobs are recorded.
class RecordingPrinter : public QPrinter {
 public:
  explicit RecordingPrinter(int dpi = 100);
  const RecordingEngine& engine() const { return *m_engine; }

 private:
  std::unique_ptr<RecordingEngine> m_engine;
};
