#include "capture/frmToolBar.h"

#include "base/Twips.h"
#include "base/VbError.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>

namespace {

QPixmap buttonBitmap(const QString& text, const QColor& face, const QColor& ink)
{
    QPixmap pm(36, 15);
    pm.fill(face);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, 35, 14);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(0, 0, 36, 15), Qt::AlignCenter, text);
    return pm;
}

QPixmap cameraIcon(bool pressed)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int dy = pressed ? 2 : 0;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(3, 9 + dy, 26, 17), 3, 3);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(11, 5 + dy, 10, 5));
    p.setBrush(pressed ? QColor(255, 255, 255) : QColor(150, 200, 255));
    p.drawEllipse(QPointF(16, 17.5 + dy), 6, 6);
    p.setBrush(pressed ? QColor(255, 240, 120) : QColor(200, 0, 0));
    p.drawEllipse(QPointF(25, 12 + dy), 1.5, 1.5);
    return pm;
}

QLabel* box(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(TwipsToPixelsTruncated(x), TwipsToPixelsTruncated(y), TwipsToPixelsTruncated(w),
                   TwipsToPixelsTruncated(h));
    return l;
}

} // namespace

void ClickablePicture::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

frmToolBar::frmToolBar(std::function<void()> stopCapture, IMainWindow* host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_stopCapture(std::move(stopCapture)), m_host(host)
{
    setObjectName(QStringLiteral("frmToolBar"));
    setWindowTitle(QStringLiteral("Pagrex"));
    // The bar never takes the focus, so that it never becomes the window a
    // shot takes (as when the window clicked closes and the focus moves on).
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(TwipsToPixelsTruncated(1080), TwipsToPixelsTruncated(705));

    Picture2 = box(this, "Picture2", 0, 0, 1080, 750);
    Picture2->setAutoFillBackground(true);
    Picture2->setStyleSheet(QStringLiteral("background-color: rgb(128,128,255);"));

    picStop = new ClickablePicture(this);
    picStop->setObjectName(QStringLiteral("picStop"));
    picStop->setGeometry(TwipsToPixelsTruncated(525), TwipsToPixelsTruncated(225), TwipsToPixelsTruncated(540),
                         TwipsToPixelsTruncated(240));
    picStop->setPixmap(buttonBitmap(QStringLiteral("STOP"), QColor(255, 64, 64), Qt::white));
    picStop->setToolTip(QStringLiteral("Stop capturing screens"));

    picHelp = new ClickablePicture(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(TwipsToPixelsTruncated(525), TwipsToPixelsTruncated(450), TwipsToPixelsTruncated(540),
                         TwipsToPixelsTruncated(240));
    picHelp->setPixmap(buttonBitmap(QStringLiteral("HELP"), QColor(230, 230, 230), Qt::black));
    picHelp->setToolTip(QStringLiteral("Read online help without stopping screen capture"));

    Picture1 = box(this, "Picture1", 0, 225, 540, 450);
    Picture1->setAutoFillBackground(true);
    Picture1->setStyleSheet(QStringLiteral("background-color: rgb(255,255,0);"));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setToolTip(QStringLiteral("Stop multi-screen snap shot now."));

    picCameraUp = box(this, "picCameraUp", 0, 0, 480, 480);
    picCameraUp->setPixmap(cameraIcon(false));
    picCameraUp->hide();
    picCameraDown = box(this, "picCameraDown", 0, 0, 480, 480);
    picCameraDown->setPixmap(cameraIcon(true));
    picCameraDown->hide();

    connect(picStop, &ClickablePicture::clicked, this, &frmToolBar::picStop_Click);
    connect(picHelp, &ClickablePicture::clicked, this, &frmToolBar::picHelp_Click);
    Form_Load();
}

void frmToolBar::Form_Load()
{
    Picture1->setPixmap(picCameraUp->pixmap());
}

void frmToolBar::PicIconFlash()
{
    Picture1->setPixmap(picCameraDown->pixmap());
    if (isVisible())
        Picture1->repaint();
    QThread::msleep(50);
    Picture1->setPixmap(picCameraUp->pixmap());
    if (isVisible())
        Picture1->repaint();
}

void frmToolBar::picStop_Click()
{
    // The capture closes the bar while it stops: keep what runs after.
    IMainWindow* host = m_host;
    const std::function<void()> stop = m_stopCapture;
    try {
        stop();
    } catch (...) {
        WarnCaught("frmToolBar::picStop_Click");
    }
    if (host)
        host->restoreMainWindow();
}

void frmToolBar::picHelp_Click()
{
    if (!m_host)
        return;
    try {
        if (QWidget* w = m_host->ShowHelpTopic(QStringLiteral("::/multi.htm"), this))
            gHelpWnd = w;
    } catch (...) {
        WarnCaught("frmToolBar::picHelp_Click");
    }
}
