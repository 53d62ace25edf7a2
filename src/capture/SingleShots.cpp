#include "capture/SingleShots.h"

#include "capture/ShotResult.h"
#include "capture/frmRegion.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/screen/Screen.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

DelayAnswer ParseDelay(const QString& answer, int32_t& seconds)
{
    if (answer.isEmpty())
        return DelayAnswer::Empty;
    bool ok = false;
    const double v = QLocale::c().toDouble(answer.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return DelayAnswer::NotNumeric;
    // A whole number of 32 bits, halves to even; larger answers are refused.
    const double whole = std::nearbyint(v);
    if (whole < double(std::numeric_limits<int32_t>::min()) || whole > double(std::numeric_limits<int32_t>::max()))
        return DelayAnswer::Refused;
    seconds = int32_t(whole);
    if (answer.contains(QLatin1Char('.')) || seconds <= 0)
        return DelayAnswer::Refused;
    return DelayAnswer::Accepted;
}

SingleShots::SingleShots(IMainWindow& host, bool& activePending, bool& desktopPending, QString& savePath,
                         QObject* parent)
    : QObject(parent),
      m_ActiveShotPending(activePending),
      m_DesktopShotPending(desktopPending),
      m_SavePath(savePath),
      m_host(host)
{}

void SingleShots::make1Shot(bool activeWindow)
{
    for (;;) {
        const auto answer =
            prompts::InputBox(QStringLiteral("How many seconds to wait before taking a snapshot?") + kCrLf
                                  + QStringLiteral("Enter a positive integer number only. For 3 seconds, click 'OK'."),
                              QStringLiteral("How long to wait?"), QStringLiteral("3"));
        int32_t seconds = 0;
        const DelayAnswer kind = ParseDelay(answer.value_or(QString()), seconds);
        if (kind == DelayAnswer::Empty)
            return;
        if (kind == DelayAnswer::NotNumeric)
            continue;
        if (kind == DelayAnswer::Refused) {
            prompts::MsgBox(QStringLiteral("Must enter an integer number greater than 0, such as 1,2,3.."));
            continue;
        }
        m_DelaySeconds = seconds;
        break;
    }
    // A cancelled dialog leaves a shot armed earlier with its own file.
    const QString path = getSavePath();
    if (path.isEmpty())
        return;
    m_SavePath = path;
    m_host.minimizeMainWindow();
    if (activeWindow)
        m_ActiveShotPending = true;
    else
        m_DesktopShotPending = true;
}

void SingleShots::Timer1_Timer()
{
    if (m_taking)
        return;
    const bool armed = m_ActiveShotPending || m_DesktopShotPending;
    if (m_Countdown == 0) {
        if (armed)
            m_Countdown = m_DelaySeconds;
        return;
    }
    if (!armed)
        return;
    --m_Countdown;
    if (m_Countdown != 0)
        return;
    m_taking = true;
    try {
        takeShot();
    } catch (...) {
        m_taking = false;
        throw;
    }
    m_taking = false;
}

void SingleShots::takeShot()
{
    const QString path = m_SavePath;
    const QImage picture = m_ActiveShotPending ? m_capture.CaptureActiveWindow() : m_capture.CaptureScreen();
    // The armed state ends whatever the save gives.
    m_SavePath.clear();
    m_ActiveShotPending = false;
    m_DesktopShotPending = false;
    const bool saved = SaveShotPicture(picture, path);
    if (saved)
        PlayCameraSound();
    if (m_host.mainWindowMinimized())
        m_host.restoreMainWindow();
    if (!saved)
        return;
    gCurrentPicturePath = path;
    OpenShotResult(m_host, path);
}

void SingleShots::mnuRegion_Click()
{
    gRegionSavePath = getSavePath();
    if (gRegionSavePath.isEmpty())
        return;
    if (gShowLessMessage == 0)
        prompts::MsgBox(QStringLiteral("After you click the 'OK' button, move mouse to the top-left of the") + kCrLf
                            + QStringLiteral("region you want to make a region snapshot, press left button on the")
                            + kCrLf + QStringLiteral("mouse. The mouse showing a crossas cursor. Hold the button, and")
                            + kCrLf
                            + QStringLiteral("move the mouse until the whole region is covered. Release the button,")
                            + kCrLf + QStringLiteral("then, the screen shot is made and saved on your compute.") + kCrLf
                            + kCrLf + QStringLiteral("Click 'OK' to continue."),
                        vbOKOnly, QStringLiteral("Tips: How to make a region snapshot?"));
    m_host.minimizeMainWindow();
    frmRegion::ShowDefault(m_host);
}
