#pragma once
// A paint device with the metrics of an A4 portrait PDF page (10 mm margins) that records
// where each text lands, so a test can check a printout by the positions of its texts.
#include <vector>

#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QTransform>

namespace tabrix {

struct DrawnText {
  QString text;
  double left = 0;
  double right = 0;
  double y = 0;
};

class TextRecorder : public QPaintDevice {
 public:
  TextRecorder() : printer_(QPrinter::HighResolution) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    page_ = printer_.pageLayout().paintRectPixels(printer_.resolution());
  }
  ~TextRecorder() override = default;

  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<DrawnText>& texts() const { return engine_.texts; }
  QRect page() const { return QRect(QPoint(0, 0), page_.size()); }

 protected:
  int metric(PaintDeviceMetric m) const override {
    const int dpi = printer_.resolution();
    switch (m) {
      case PdmWidth:
        return page_.width();
      case PdmHeight:
        return page_.height();
      case PdmWidthMM:
        return qRound(page_.width() * 25.4 / dpi);
      case PdmHeightMM:
        return qRound(page_.height() * 25.4 / dpi);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const QTransform t = painter()->transform();
      texts.push_back({item.text(), t.map(p).x(), t.map(QPointF(p.x() + item.width(), p.y())).x(),
                       t.map(p).y()});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<DrawnText> texts;
  };

  QPrinter printer_;
  QRect page_;
  mutable Engine engine_;
};

}  // namespace tabrix
