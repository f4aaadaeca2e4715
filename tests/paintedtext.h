#pragma once
// What a widget really paints as text: each piece of text its paint events
// draw (after any cutting with "…"), where it lands and in which colour. A
// size hint says what a widget wants; this says what the pupil sees.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QScreen>
#include <QTransform>
#include <QWidget>

#include <memory>

namespace testsupport {

struct PaintedText
{
    QString text;
    QRectF rect;   // the text's advance and line height, in the widget's pixels
    QColor colour; // the pen it was drawn with
};

// A paint device that draws nothing and notes every text item.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : size_(size), engine_(std::make_unique<Engine>(this)) {}
    ~TextRecorder() override
    {
        // QPaintDevice's own destructor asks whether a painter is still open.
        engine_.reset();
    }

    QPaintEngine *paintEngine() const override { return engine_.get(); }
    const QList<PaintedText> &texts() const { return texts_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
        case PdmDpiY:
        case PdmPhysicalDpiY: return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                pen_ = state.pen().color();
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QRectF local(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            device_->texts_.push_back({item.text(), transform_.mapRect(local), pen_});
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        Type type() const override { return User; }

    private:
        TextRecorder *device_;
        QColor pen_ = Qt::black;
        QTransform transform_;
    };

    QSize size_;
    std::unique_ptr<Engine> engine_;
    QList<PaintedText> texts_;
};

// The texts `widget` and its children paint, in the widget's coordinates.
inline QList<PaintedText> paintedtexts(QWidget *widget)
{
    TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.texts();
}

} // namespace testsupport
