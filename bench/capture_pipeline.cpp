// Times the shot pipeline of a full-screen shot (grab, save as BMP, table
// row) and Step 2 (marks drawn into every shot file, rows) beside the floor
// of the machine: the server copying the screen into shared memory, and a
// plain write (and read) of as many bytes as a shot file holds, flushed to
// the disk where the shot files are. Floor and pipeline take turns shot by
// shot, so that a busy machine slows both.
// Run under an X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_capture_pipeline [shots]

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
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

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

double perShot(qint64 ns, int n)
{
    return double(ns) / 1e6 / n;
}

// The server's copy of the whole root window into a shared segment: no
// conversion, no check.
class FloorGrab {
public:
    FloorGrab(int w, int h)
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
    void grab() { XShmGetImage(m_dpy, DefaultRootWindow(m_dpy), m_img, 0, 0, AllPlanes); }

private:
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

    const qsizetype fileBytes = 54 + ((qsizetype(desk.width()) * 3 + 3) / 4) * 4 * desk.height();
    std::vector<char> bytes(size_t(fileBytes), 'x');
    FloorGrab floorGrab(desk.width(), desk.height());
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
    cap.setHookFactory([](HookEvents* sink) { return new IdleHook(sink); });
    cap.mnuBeginCap_Click();
    if (!gCapturing) {
        std::fprintf(stderr, "the capture did not start\n");
        return 1;
    }
    qint64 pipeNs = 0, pipeFloorNs = 0;
    for (int i = 0; i < shots; ++i) {
        t.start();
        if (floorGrab.ok())
            floorGrab.grab();
        floorWrite(floorFile, bytes, Flush::No);
        pipeFloorNs += t.nsecsElapsed();
        t.start();
        cap.mkPic();
        pipeNs += t.nsecsElapsed();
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
    std::printf("  its floor:           %8.2f ms per shot  ratio %.2f\n", perShot(pipeFloorNs, shots),
                double(pipeNs) / double(std::max<qint64>(1, pipeFloorNs)));
    std::printf("Step 2 (marks, rows):  %8.2f ms per shot\n", perShot(stopNs, shots));
    std::printf("  its floor:           %8.2f ms per shot  ratio %.2f\n", perShot(stopFloorNs, shots),
                double(stopNs) / double(std::max<qint64>(1, stopFloorNs)));
    return recorded == shots ? 0 : 1;
}
