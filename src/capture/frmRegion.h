#pragma once
// The region window: covers the monitor that holds the pointer with a
// frozen copy of it, one screen pixel to one screen pixel at any scale; a
// drag with the left (or middle) button selects a rectangle, and the release
// saves that part of the copy as the region shot.

#include "platform/screen/PointerEvents.h"
#include "platform/screen/Screen.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <deque>

class IMainWindow;

// The picture-clip control: a picture and the rectangle cut out of it
// (pixels, 16-bit).
class PictureClip : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QImage Picture;
    int16_t ClipX = 0;
    int16_t ClipY = 0;
    int16_t ClipWidth = 0;
    int16_t ClipHeight = 0;
    // The clip rectangle's part of the picture.
    QImage Clip() const;
};

// Where the selection shape goes for a drag from the start to the current
// point (any units): the rectangle between the two, whatever the direction.
QRect RegionShapeRect(int32_t startX, int32_t startY, int32_t curX, int32_t curY);

class frmRegion : public QWidget {
    Q_OBJECT
public:
    explicit frmRegion(IMainWindow& host, QWidget* parent = nullptr);
    ~frmRegion() override;

    // The one default instance: loads and shows it (or shows the one loaded).
    static frmRegion* ShowDefault(IMainWindow& host);
    static frmRegion* DefaultInstance();

    // Events (buttons 1 left, 2 right, 4 middle; X and Y in twips of the
    // frozen picture's pixels, which are the screen's).
    void Form_Load();
    void Form_Activate();
    void Form_MouseDown(int button, int32_t X, int32_t Y);
    void Form_MouseMove(int button, int32_t X, int32_t Y);
    void Form_MouseUp(int button, int32_t X, int32_t Y);
    void ShowFrozenDesktop();
    void SaveRegionShot();

    QWidget* shRect = nullptr;
    PictureClip* PicClip = nullptr;

    int m_DragState = 1; // 1 idle, 0 dragging
    int32_t m_StartX = 0;
    int32_t m_StartY = 0;
    int32_t m_CurX = 0;
    int32_t m_CurY = 0;

    // The window's picture (the frozen monitor, later the clipped part).
    QImage Picture;
    // The shape's place and size, twips.
    QRect shapeTwips() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void setShape(const QRect& twips);
    // The frozen picture's pixel under the pointer at the event.
    QPoint picturePoint(const QMouseEvent* e, screen::PointerAction action);
    void unload();

    IMainWindow& m_host;
    QRect m_shape;                                    // twips
    screen::Rect m_monitor;                           // the frozen monitor on the root
    std::deque<screen::PointerEvent> m_pointerEvents; // the window system's, not yet seen as Qt's
    bool m_closing = false;
};
