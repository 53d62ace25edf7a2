// Times the shot pipeline of a full-screen shot (grab, save as BMP, table
// row) beside a plain grab and a plain BMP write. Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_capture_pipeline [shots]

#include "capture/CaptureHost.h"
#include "capture/CaptureState.h"
#include "capture/MultiScreenCapture.h"
#include "capture/ScreenCapture.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/Startup.h"
#include "platform/screen/Screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class BenchHost : public CaptureHost {
public:
    QString ProjectBoxText() const override { return QStringLiteral("bench"); }
    bool ProjectBoxHas(const QString&) const override { return true; }
    void ProjectBoxAdd(const QString&) override {}
    void SetProjectBoxText(const QString&) override {}
    bool CheckProjectDir() override
    {
        gProjectName = QStringLiteral("bench");
        gProjectDir.clear();
        return false;
    }
    void cmdCloseWebSearch_Click() override {}
    bool BackupOldDocuments(const QString&) override { return true; }
    void show1stPic() override {}
    void AskChangeResolution() override {}
    void RestoreDisplayResolution() override {}
    int OldResolutionX() const override { return 0; }
    void MinimizeMainWindow() override {}
    void RestoreMainWindow() override {}
    void RemoveTrayIcon() override {}
    QWidget* ShowHelpTopic(const QString&, QWidget*) override { return nullptr; }
};

// Started without listening: the bench calls mkPic itself.
class IdleHook : public iTrace {
public:
    using iTrace::iTrace;
    bool Start(QString*) override { return true; }
};

double perShot(qint64 ns, int n)
{
    return double(ns) / 1e6 / n;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int shots = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir tmp;
    qputenv("PAGREX_HOME", tmp.path().toUtf8());
    InitApplicationPaths();
    EnsurePageDatabase();
    gBaseDirectory = tmp.path();
    gFileNamePrefix = QStringLiteral("pg");
    gBigPicSize = 100;
    gShowLessMessage = 1;
    gOption = {};
    gOption[optHideStopButtonDuringCapture] = 1;

    std::printf("X server: %s\n", screen::HasX11() ? "yes" : "no (black pictures)");
    const screen::Rect desk = screen::backend().DesktopRect();
    std::printf("desktop: %d x %d, %d shots each\n", desk.width(), desk.height(), shots);

    ScreenCapture grabber;
    QElapsedTimer t;
    t.start();
    QImage last;
    for (int i = 0; i < shots; ++i)
        last = grabber.CaptureScreen();
    const qint64 grabNs = t.nsecsElapsed();

    const QString plainFile = tmp.path() + QStringLiteral("/plain.bmp");
    t.restart();
    for (int i = 0; i < shots; ++i)
        last.save(plainFile, "BMP");
    const qint64 writeNs = t.nsecsElapsed();

    BenchHost host;
    MultiScreenCapture cap(&host);
    cap.setSettleDelay(0);
    cap.setHookFactory([](HookEvents* sink) { return new IdleHook(sink); });
    cap.mnuBeginCap_Click();
    if (!gCapturing) {
        std::fprintf(stderr, "the capture did not start\n");
        return 1;
    }
    t.restart();
    for (int i = 0; i < shots; ++i)
        cap.mkPic();
    const qint64 pipeNs = t.nsecsElapsed();
    const int recorded = gShots.LastRow();

    t.restart();
    cap.mnuStopCap_Click();
    const qint64 stopNs = t.nsecsElapsed();

    std::printf("plain grab:           %8.2f ms per shot\n", perShot(grabNs, shots));
    std::printf("plain BMP write:      %8.2f ms per shot\n", perShot(writeNs, shots));
    std::printf("shot pipeline:        %8.2f ms per shot (grab, save, table row; %d shots recorded;"
                " the 100 ms settle wait and the sound not included)\n",
                perShot(pipeNs, shots), recorded);
    std::printf("Step 2 (marks, rows): %8.2f ms per shot\n", perShot(stopNs, shots));
    return recorded == shots ? 0 : 1;
}
