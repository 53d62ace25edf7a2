#pragma once
// The paint editor's canvas: shows the document's picture inside a fixed
// single border, scaled by the view's zoom factor. The picture itself is
// never scaled by the view.

#include <QWidget>
#include <functional>

class QMouseEvent;
class QKeyEvent;
class QPainter;

namespace imaging {

// The kinds of mouse event the canvas and the selection report.
enum MouseKind : int { kMousePress = 0, kMouseMove = 1, kMouseRelease = 2, kMouseDoubleClick = 3 };

class PaintDocument;

class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    PaintCanvas(const PaintDocument& doc, QWidget* parent);

    void setZoom(float zoom);
    float zoom() const { return m_Zoom; }
    // The outer size shown on screen, pixels (picture x zoom plus border).
    QSize displaySize() const;
    // Takes the display size and repaints.
    void refresh();
    // A point of the widget as picture pixels (the zoom taken off).
    QPointF toPicture(QPointF widgetPos) const;
    // A picture pixel as a point of the widget.
    QPoint toWidget(QPointF picturePos) const;

    // Mouse events (their MouseKind) and key
    // releases go to the form; overlay paints over the picture.
    std::function<void(int kind, QMouseEvent*)> onMouse;
    std::function<void(QKeyEvent*)> onKeyUp;
    std::function<void(QPainter&)> onOverlay;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    const PaintDocument& m_Doc;
    float m_Zoom = 1.0f;
};

// A small surface that relays its mouse events and paints by a callback
// (the floating selection).
class RelayWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(int kind, QMouseEvent*)> onMouse;
    std::function<void(QPainter&)> onPaint;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace imaging
