#include "capture/frmRegion.h"

#include "base/ErrorTrap.h"
#include "base/Twips.h"
#include "base/VbError.h"
#include "capture/ShotResult.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/screen/LogicalCoordinates.h"
#include "platform/screen/Screen.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdlib>

namespace {

// The selection shape: an outline only, transparent to the mouse.
class RectShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r);
        QPen dash(Qt::white, 1, Qt::DotLine);
        p.setPen(dash);
        p.drawRect(r);
    }
};

int buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Runs an event's work: no exception leaves the handler.
template <typename F>
void guarded(F&& f)
{
    TrapShowingText(std::forward<F>(f), [](const QString& text) { prompts::MsgBox(text, vbExclamation); });
}

QPointer<frmRegion>& defaultInstance()
{
    static QPointer<frmRegion> instance;
    return instance;
}

} // namespace

QImage PictureClip::Clip() const
{
    if (Picture.isNull() || ClipWidth <= 0 || ClipHeight <= 0)
        return {};
    return Picture.copy(ClipX, ClipY, ClipWidth, ClipHeight);
}

QRect RegionShapeRect(int32_t startX, int32_t startY, int32_t curX, int32_t curY)
{
    const int32_t w = std::abs(curX - startX);
    const int32_t h = std::abs(curY - startY);
    const int32_t left = curX >= startX ? startX : curX;
    const int32_t top = curY >= startY ? startY : curY;
    return QRect(left, top, w, h);
}

frmRegion::frmRegion(IMainWindow& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_host(host)
{
    setObjectName(QStringLiteral("frmRegion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    shRect = new RectShape(this);
    shRect->setObjectName(QStringLiteral("shRect"));
    shRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    shRect->hide();

    PicClip = new PictureClip(this);
    PicClip->setObjectName(QStringLiteral("PicClip"));
}

frmRegion::~frmRegion() = default;

frmRegion* frmRegion::DefaultInstance()
{
    return defaultInstance().data();
}

frmRegion* frmRegion::ShowDefault(IMainWindow& host)
{
    frmRegion* f = defaultInstance().data();
    if (!f) {
        f = new frmRegion(host);
        defaultInstance() = f;
        f->Form_Load();
    }
    f->showFullScreen();
    f->Form_Activate();
    return f;
}

void frmRegion::Form_Load()
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->clear();
    setShape(QRect());
    shRect->hide();
    m_DragState = 1;
    QCoreApplication::processEvents();
    // On a real screen the main window takes a moment to leave it.
    if (screen::HasX11()) {
        QEventLoop wait;
        QTimer::singleShot(150, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    ShowFrozenDesktop();
}

void frmRegion::ShowFrozenDesktop()
{
    // The monitor that holds the pointer, covered exactly, with its pixels.
    auto& b = screen::backend();
    const screen::Rect d = b.DesktopRect();
    m_monitor = d;
    if (QScreen* s = screen::QtScreenAt(d.left, d.top))
        setScreen(s);
    setGeometry(screen::ToLogical(d));
    Picture = b.Grab(d.left, d.top, d.width(), d.height());
    update();
}

void frmRegion::Form_Activate()
{
    raise();
    activateWindow();
    setFocus();
}

void frmRegion::Form_MouseDown(int button, int32_t X, int32_t Y)
{
    // Messages shown from here on must not end up below this window.
    if (QWindow* w = windowHandle())
        w->setFlags(w->flags() & ~Qt::WindowStaysOnTopHint);
    if (button == 2)
        return;
    m_DragState = 0;
    m_StartX = X;
    m_StartY = Y;
}

void frmRegion::Form_MouseMove(int button, int32_t X, int32_t Y)
{
    if (button == 2)
        return;
    m_CurX = X;
    m_CurY = Y;
    if (m_DragState != 0)
        return;
    setShape(RegionShapeRect(m_StartX, m_StartY, X, Y));
    shRect->show();
}

void frmRegion::Form_MouseUp(int button, int32_t, int32_t)
{
    if (button == 2 || m_closing)
        return;
    PicClip->Picture = Picture;
    m_DragState = 1;
    // In pixels; a drag past the screen's edge keeps only the part on it.
    const QRect px = QRect(TwipsToPixelsTruncated(m_shape.left()), TwipsToPixelsTruncated(m_shape.top()),
                           TwipsToPixelsTruncated(m_shape.width()), TwipsToPixelsTruncated(m_shape.height()))
                         .intersected(Picture.rect());
    PicClip->ClipX = int16_t(px.left());
    PicClip->ClipY = int16_t(px.top());
    PicClip->ClipWidth = int16_t(px.width());
    PicClip->ClipHeight = int16_t(px.height());
    if (px.width() < 2 || px.height() < 2) {
        unload();
        return;
    }
    Picture = PicClip->Clip();
    // Out of the way of any message the save shows.
    hide();
    SaveRegionShot();
    shRect->hide();
    unload();
}

void frmRegion::SaveRegionShot()
{
    const QString path = gRegionSavePath;
    bool saved = false;
    if (!path.isEmpty()) {
        saved = SaveShotPicture(PicClip->Clip(), path);
        if (saved)
            PlayCameraSound();
    }
    if (m_host.mainWindowMinimized())
        m_host.restoreMainWindow();
    gRegionSavePath.clear();
    if (!saved)
        return;
    gCurrentPicturePath = path;
    OpenShotResult(m_host, path);
}

void frmRegion::setShape(const QRect& twips)
{
    m_shape = twips;
    // Device pixels to the widget's logical ones.
    const qreal r = devicePixelRatioF();
    const int left = int(std::floor(TwipsToPixelsTruncated(twips.left()) / r));
    const int top = int(std::floor(TwipsToPixelsTruncated(twips.top()) / r));
    const int right = int(std::ceil(TwipsToPixelsTruncated(twips.left() + twips.width()) / r));
    const int bottom = int(std::ceil(TwipsToPixelsTruncated(twips.top() + twips.height()) / r));
    shRect->setGeometry(left, top, right - left, bottom - top);
}

void frmRegion::unload()
{
    m_closing = true;
    m_DragState = 1;
    close();
}

QPoint frmRegion::picturePoint(const QMouseEvent* e, screen::PointerAction action)
{
    // The window system's own event behind Qt's when there is one: on a
    // scaled desktop Qt's positions are whole logical pixels, coarser than
    // the screen's.
    const QWindow* w = windowHandle();
    const QScreen* on = w ? w->screen() : nullptr;
    const QPoint logical(int(std::lround(e->globalPosition().x())), int(std::lround(e->globalPosition().y())));
    QPoint root = screen::ToRoot(e->globalPosition(), on);
    for (auto it = m_pointerEvents.begin(); it != m_pointerEvents.end(); ++it) {
        const QPointF l = screen::ToLogical(it->root.x(), it->root.y());
        if (it->action == action && it->time == e->timestamp()
            && QPoint(int(std::lround(l.x())), int(std::lround(l.y()))) == logical) {
            root = it->root;
            m_pointerEvents.erase(m_pointerEvents.begin(), it + 1);
            break;
        }
    }
    return root - QPoint(m_monitor.left, m_monitor.top);
}

bool frmRegion::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (const auto p = screen::PointerEventOf(eventType, message)) {
        m_pointerEvents.push_back(*p);
        while (m_pointerEvents.size() > 64)
            m_pointerEvents.pop_front();
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void frmRegion::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (Picture.isNull())
        return;
    // One picture pixel to one screen pixel, whatever the scale.
    if (Picture.devicePixelRatio() != devicePixelRatioF())
        Picture.setDevicePixelRatio(devicePixelRatioF());
    p.drawImage(QPointF(0, 0), Picture);
}

void frmRegion::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = picturePoint(e, screen::PointerAction::Press);
    guarded([&] { Form_MouseDown(buttonOf(e->button()), PixelsToTwips(pt.x()), PixelsToTwips(pt.y())); });
}

void frmRegion::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = picturePoint(e, screen::PointerAction::Move);
    guarded([&] { Form_MouseMove(buttonsOf(e->buttons()), PixelsToTwips(pt.x()), PixelsToTwips(pt.y())); });
}

void frmRegion::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = picturePoint(e, screen::PointerAction::Release);
    guarded([&] { Form_MouseUp(buttonOf(e->button()), PixelsToTwips(pt.x()), PixelsToTwips(pt.y())); });
}

void frmRegion::keyPressEvent(QKeyEvent* e)
{
    // Esc gives up the selection as a click without a drag does.
    if (e->key() == Qt::Key_Escape) {
        unload();
        return;
    }
    QWidget::keyPressEvent(e);
}
