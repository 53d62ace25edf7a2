#pragma once
// The paint editor's canvas: shows the document's picture inside a fixed
// single border, scaled by the view's zoom factor. The picture itself is
// never scaled by the view.

#include <QWidget>

namespace imaging {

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

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PaintDocument& m_Doc;
    float m_Zoom = 1.0f;
};

} // namespace imaging
