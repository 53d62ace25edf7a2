// Times the shot pipeline of a full-screen shot (grab, save as BMP, table
// row) and Step 2 (marks drawn into every shot file, rows) beside the floor
// of the machine: the server copying the screen into shared memory, and a
// plain write (and read) of as many bytes as a shot file holds, flushed to
// the disk where the shot files are. Floor and pipeline take turns shot by
// shot, so that a busy machine slows both.
// The turns are as far apart as the program's shots: it waits 100 ms
// before each grab, not timed here.
// Each shot is taken as a left-button release on the bare desktop in the
// middle of the last monitor takes it; the floor grabs that monitor.
// Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_capture_pipeline [shots]
// or on four layouts, each on an X server of its own (Xvfb, the monitors
// set through RandR): one and two monitors of 1280x1024 and of 3840x2160:
//   build/bench/bench_capture_pipeline --layouts [shots]

#include "app/Startup.h"
#include "capture/CaptureState.h"
#include "capture/MultiScreenCapture.h"
#include "capture/ScreenCapture.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/StandaloneServices.h"
#include "imaging/BmpFile.h"
#include "platform/screen/Screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>

namespace {

class BenchHost : public StandaloneServices {
public:
    QString projectBoxText() const override { return QStringLiteral("bench"); }
    bool projectBoxHas(const QString&) const override { return true; }
    bool CheckProjectDir() override
    {
        gProjectName = QStringLiteral("bench");
        gProjectDir.clear();
        return false;
    }
    bool BackupOldDocuments(const QString&) override { return true; }
    void AskChangeResolution() override {}
    void RestoreDisplayResolution() override {}
    int OldResolutionX() const override { return 0; }
    QWidget* ShowHelpTopic(const QString&, QWidget*) override { return nullptr; }
};

// Started without listening: the bench calls mkPic itself.
class IdleHook : public iTrace {
public:
    using iTrace::iTrace;
    bool Start(QString*) override { return true; }
};

// The middle value: what a shot costs when the machine's other work does
// not get in the way.
qint64 median(std::vector<qint64> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double perShot(qint64 ns, int n)
{
    return double(ns) / 1e6 / n;
}

// The server's copy of the monitor into a shared segment: no conversion,
// no check.
class FloorGrab {
public:
    FloorGrab(int x, int y, int w, int h) : m_x(x), m_y(y)
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_dpy = x11 ? x11->display() : nullptr;
        if (!m_dpy || !XShmQueryExtension(m_dpy))
            return;
        const int scr = DefaultScreen(m_dpy);
        m_img = XShmCreateImage(m_dpy, DefaultVisual(m_dpy, scr), unsigned(DefaultDepth(m_dpy, scr)), ZPixmap, nullptr,
                                &m_info, unsigned(w), unsigned(h));
        if (!m_img)
            return;
        m_info.shmid = shmget(IPC_PRIVATE, size_t(m_img->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
        m_info.shmaddr = m_img->data = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
        m_info.readOnly = False;
        XShmAttach(m_dpy, &m_info);
        XSync(m_dpy, False);
        shmctl(m_info.shmid, IPC_RMID, nullptr);
    }
    bool ok() const { return m_img != nullptr; }
    void grab() { XShmGetImage(m_dpy, DefaultRootWindow(m_dpy), m_img, m_x, m_y, AllPlanes); }

private:
    int m_x = 0;
    int m_y = 0;
    Display* m_dpy = nullptr;
    XImage* m_img = nullptr;
    XShmSegmentInfo m_info{};
};

// A plain write of the bytes to a file, flushed to the disk where the
// program flushes too (Step 2 replaces a shot through QSaveFile; a new shot
// is renamed into place unflushed); and a plain read back.
enum class Flush { No, Yes };
bool floorWrite(const QString& file, const std::vector<char>& bytes, Flush flush)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())
                    && (flush == Flush::No || ::fdatasync(fd) == 0);
    return ::close(fd) == 0 && ok;
}
bool floorRead(const QString& file, std::vector<char>& bytes)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::read(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && ok;
}

// An Xvfb of w x h on a free display; its number, or "" when it did not start.
std::string startServer(int w, int h, pid_t* server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    *server = fork();
    if (*server == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (*server > 0 && poll(&p, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    return number;
}

// n monitors of w x h side by side, the first one primary and with the
// server's output.
bool setMonitors(const std::string& display, int n, int w, int h)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return false;
    const Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResources(d, root);
    for (int k = 0; k < n; ++k) {
        const bool withOutput = k == 0 && res && res->noutput > 0;
        XRRMonitorInfo* m = XRRAllocateMonitor(d, withOutput ? 1 : 0);
        m->name = XInternAtom(d, k == 0 ? "A" : "B", False);
        m->x = k * w;
        m->y = 0;
        m->width = w;
        m->height = h;
        m->mwidth = w / 4;
        m->mheight = h / 4;
        m->primary = k == 0;
        if (withOutput)
            m->outputs[0] = res->outputs[0];
        XRRSetMonitor(d, root, m);
        XFree(m);
    }
    if (res)
        XRRFreeScreenResources(res);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

// This program once per layout, each on an X server of its own.
int runLayouts(const char* self, const char* shots)
{
    struct Layout {
        int monitors, w, h;
    };
    int status = 0;
    for (const Layout& l :
         {Layout{1, 1280, 1024}, Layout{2, 1280, 1024}, Layout{1, 3840, 2160}, Layout{2, 3840, 2160}}) {
        std::printf("=== %d monitor%s of %d x %d\n", l.monitors, l.monitors > 1 ? "s" : "", l.w, l.h);
        std::fflush(stdout);
        pid_t server = 0;
        const std::string number = startServer(l.monitors * l.w, l.h, &server);
        if (number.empty() || (l.monitors > 1 && !setMonitors(":" + number, l.monitors, l.w, l.h))) {
            std::printf("Xvfb did not start\n");
            status = 1;
        } else {
            const pid_t child = fork();
            if (child == 0) {
                setenv("DISPLAY", (":" + number).c_str(), 1);
                unsetenv("QT_QPA_PLATFORM");
                execl(self, self, shots, static_cast<char*>(nullptr));
                _exit(127);
            }
            int childStatus = 0;
            waitpid(child, &childStatus, 0);
            if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
                status = 1;
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--layouts")
        return runLayouts(argv[0], argc > 2 ? argv[2] : "30");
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
    // The last monitor, the pointer in its middle.
    QRect lastMonitor;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const QRect r(g.topLeft() * s->devicePixelRatio(), g.size() * s->devicePixelRatio());
        if (lastMonitor.isNull() || r.x() > lastMonitor.x() || (r.x() == lastMonitor.x() && r.y() > lastMonitor.y()))
            lastMonitor = r;
    }
    const QPoint at = lastMonitor.center();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        XWarpPointer(x11->display(), None, DefaultRootWindow(x11->display()), 0, 0, 0, 0, at.x(), at.y());
        XSync(x11->display(), False);
    }
    const screen::Rect desk = screen::backend().DesktopRect();
    std::printf("%lld monitor(s); the shots' one: %d x %d at (%d, %d), %d shots each\n",
                (long long)QGuiApplication::screens().size(), desk.width(), desk.height(), desk.left, desk.top, shots);

    const qsizetype fileBytes = 54 + ((qsizetype(desk.width()) * 3 + 3) / 4) * 4 * desk.height();
    std::vector<char> bytes(size_t(fileBytes), 'x');
    FloorGrab floorGrab(desk.left, desk.top, desk.width(), desk.height());
    if (!floorGrab.ok())
        std::printf("no shared memory on this display: the floor grab is left out\n");

    ScreenCapture grabber;
    QElapsedTimer t;
    QImage last;
    qint64 floorGrabNs = 0, floorWriteNs = 0, grabNs = 0, writeNs = 0, qtWriteNs = 0;
    const QString plainFile = tmp.path() + QStringLiteral("/plain.bmp");
    const QString floorFile = tmp.path() + QStringLiteral("/floor.bin");
    for (int i = 0; i < shots; ++i) {
        t.start();
        if (floorGrab.ok())
            floorGrab.grab();
        floorGrabNs += t.nsecsElapsed();
        t.start();
        floorWrite(floorFile, bytes, Flush::No);
        floorWriteNs += t.nsecsElapsed();
        t.start();
        last = QImage(); // as a shot lets its picture go
        last = grabber.CaptureScreen();
        grabNs += t.nsecsElapsed();
        t.start();
        SaveBmp(last, plainFile);
        writeNs += t.nsecsElapsed();
        t.start();
        last.save(plainFile, "BMP");
        qtWriteNs += t.nsecsElapsed();
    }

    BenchHost host;
    MultiScreenCapture cap(&host);
    cap.setSettleDelay(0);
    constexpr useconds_t kSettleMs = 100;
    cap.setHookFactory([](HookEvents* sink) { return new IdleHook(sink); });
    cap.mnuBeginCap_Click();
    if (!gCapturing) {
        std::fprintf(stderr, "the capture did not start\n");
        return 1;
    }
    qint64 pipeNs = 0, pipeFloorNs = 0;
    std::vector<qint64> pipeEach, floorEach;
    for (int i = 0; i < shots; ++i) {
        // The program waits before each grab (left out of its time here);
        // what a shot left to do in the background is done meanwhile.
        usleep(kSettleMs * 1000);
        t.start();
        if (floorGrab.ok())
            floorGrab.grab();
        floorWrite(floorFile, bytes, Flush::No);
        floorEach.push_back(t.nsecsElapsed());
        pipeFloorNs += floorEach.back();
        t.start();
        int16_t button = 1, shift = 0;
        float x = float(at.x()), y = float(at.y());
        cap.sh_MouseUp(button, shift, x, y);
        pipeEach.push_back(t.nsecsElapsed());
        pipeNs += pipeEach.back();
    }
    const int recorded = gShots.LastRow();

    // Step 2's floor: each shot file read and written once, plainly.
    t.start();
    for (int k = 1; k <= recorded; ++k) {
        floorRead(gShots.at(k, ShotTable::colFile), bytes);
        floorWrite(floorFile, bytes, Flush::Yes);
    }
    const qint64 stopFloorNs = t.nsecsElapsed();
    t.start();
    cap.mnuStopCap_Click();
    const qint64 stopNs = t.nsecsElapsed();

    std::printf("floor grab (shm copy): %8.2f ms per shot\n", perShot(floorGrabNs, shots));
    std::printf("floor write:           %8.2f ms per shot (%lld bytes)\n", perShot(floorWriteNs, shots),
                (long long)fileBytes);
    std::printf("plain grab:            %8.2f ms per shot\n", perShot(grabNs, shots));
    std::printf("BMP write:             %8.2f ms per shot (Qt's writer: %.2f ms)\n", perShot(writeNs, shots),
                perShot(qtWriteNs, shots));
    std::printf("shot pipeline:         %8.2f ms per shot (grab, save, table row; %d shots recorded;"
                " the 100 ms settle wait and the sound not included)\n",
                perShot(pipeNs, shots), recorded);
    std::printf("  its floor:           %8.2f ms per shot  ratio %.2f (of the medians: %.2f)\n",
                perShot(pipeFloorNs, shots), double(pipeNs) / double(std::max<qint64>(1, pipeFloorNs)),
                double(median(pipeEach)) / double(std::max<qint64>(1, median(floorEach))));
    std::printf("Step 2 (marks, rows):  %8.2f ms per shot\n", perShot(stopNs, shots));
    std::printf("  its floor:           %8.2f ms per shot  ratio %.2f\n", perShot(stopFloorNs, shots),
                double(stopNs) / double(std::max<qint64>(1, stopFloorNs)));
    return recorded == shots ? 0 : 1;
}
