// Real grabs on the X server: run under xvfb-run with xdotool.
#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "core/Options.h"
#include "core/PageTable.h"
#include "mainwindow/HotKeyTable.h"
#include "mainwindow/frmMain.h"
#include "platform/hotkeys/HotKeys.h"

#include <QComboBox>
#include <QPointer>
#include <QProcess>
#include <QtTest>
#include <optional>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// Another X client, to hold combinations and to see whether ours are held.
class OtherClient {
public:
    OtherClient() : dpy(XOpenDisplay(nullptr)) {}
    ~OtherClient()
    {
        if (dpy)
            XCloseDisplay(dpy);
    }
    // True when the grab of keysym with the modifiers succeeded.
    bool grab(KeySym sym, unsigned mods)
    {
        s_error = false;
        XErrorHandler old = XSetErrorHandler(&onError);
        XGrabKey(dpy, XKeysymToKeycode(dpy, sym), mods, DefaultRootWindow(dpy), False, GrabModeAsync, GrabModeAsync);
        XSync(dpy, False);
        XSetErrorHandler(old);
        return !s_error;
    }
    void ungrab(KeySym sym, unsigned mods)
    {
        XUngrabKey(dpy, XKeysymToKeycode(dpy, sym), mods, DefaultRootWindow(dpy));
        XSync(dpy, False);
    }
    Display* dpy;

private:
    static int onError(Display*, XErrorEvent* e)
    {
        if (e->error_code == BadAccess)
            s_error = true;
        return 0;
    }
    static inline bool s_error = false;
};

// Records each hot key in `seen`; its command runs only when `runs` is set.
struct RecordingHotKeys : HotKeyObserver {
    explicit RecordingHotKeys(QList<int>& seen) : seen(seen) {}
    QList<int>& seen;
    bool runs = false;
    bool intercept(int id) override
    {
        seen << id;
        return !runs;
    }
};

} // namespace

class TestHotKeysX11 : public QObject {
    Q_OBJECT

    QList<int> seen;
    RecordingHotKeys keys{seen};
    std::optional<HotKeyObserver::Install> recording;

    bool pressAndWait(const QString& keys, int expectedCount)
    {
        if (!xdotool({QStringLiteral("key"), keys}))
            return false;
        QTest::qWait(50);
        for (int i = 0; i < 60 && seen.size() < expectedCount; ++i)
            QTest::qWait(50);
        QTest::qWait(150); // nothing further arrives
        return true;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
    }
    void init()
    {
        seen.clear();
        keys.runs = false; // the commands themselves are not run here
        recording.emplace(keys);
    }
    void cleanup() { recording.reset(); }

    void defaultsRunTheirCommands()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        gHotKeys = {"Ctrl-F1", "Ctrl-F2", "Ctrl-F3", "Ctrl-F5",  "Ctrl-F6",
                    "Ctrl-F7", "Ctrl-F8", "Ctrl-F9", "Ctrl-F10", "Ctrl-F11"};
        OtherClient other;
        QVERIFY(other.dpy);
        {
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(platform::hotkeys::registeredCount(), 10);
            QCOMPARE(gHotKeyCount, 10);
            QCOMPARE(env.prompts().size(), 0);

            const QStringList keys{"ctrl+F1", "ctrl+F2", "ctrl+F3", "ctrl+F4",  "ctrl+F5", "ctrl+F6",
                                   "ctrl+F7", "ctrl+F8", "ctrl+F9", "ctrl+F10", "ctrl+F11"};
            for (const QString& k : keys)
                QVERIFY(pressAndWait(k, seen.size() + (k == "ctrl+F4" ? 0 : 1)));
            QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

            // NumLock and CapsLock do not get in the way.
            seen.clear();
            QVERIFY(xdotool({"key", "Num_Lock"}));
            QVERIFY(pressAndWait("ctrl+F5", 1));
            QVERIFY(xdotool({"key", "Num_Lock"}));
            QVERIFY(xdotool({"key", "Caps_Lock"}));
            QVERIFY(pressAndWait("ctrl+F6", 2));
            QVERIFY(xdotool({"key", "Caps_Lock"}));
            QCOMPARE(seen, (QList<int>{4, 5}));

            // Held: another client cannot take it.
            QVERIFY(!other.grab(XK_F5, ControlMask));
            w.close();
        }
        // After the unload none is held any longer.
        QCOMPARE(platform::hotkeys::registeredCount(), 0);
        QCOMPARE(gHotKeyCount, 0);
        for (KeySym s : {XK_F1, XK_F5, XK_F11}) {
            QVERIFY(other.grab(s, ControlMask));
            other.ungrab(s, ControlMask);
        }
        seen.clear();
        QVERIFY(pressAndWait("ctrl+F5", 0));
        QVERIFY(seen.isEmpty());
    }

    void startedWithLastProjectAndCtrlF5()
    {
        TestEnv env;
        env.initPaths();
        QFile ini(gIniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Options]\r\nProjectName=beta\r\n");
        ini.close();
        LoadOptions(); // the hot keys take their defaults
        QCOMPARE(gProjectName, QStringLiteral("beta"));
        QVERIFY(EnsurePageDatabase());
        for (const char* p : {"alpha", "beta", "beta"})
            QVERIFY(PageTable::insertShotRow(p, "/x/a.bmp", "OK", 1, QDate(2024, 1, 2), env.baseDir()));
        keys.runs = true; // the command runs
        gMainForm = new frmMain;
        QPointer<frmMain> w = gMainForm;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QCOMPARE(w->cmbProj->count(), 2);
        QCOMPARE(w->cmbProj->currentText(), QStringLiteral("beta"));
        QVERIFY(pressAndWait("ctrl+F5", 1));
        QCOMPARE(seen, QList<int>{4}); // id 4: mnuBeginCap_Click
        QVERIFY(w);
        w->close();
        delete w.data();
        QVERIFY(gMainForm == nullptr);
        QCOMPARE(platform::hotkeys::registeredCount(), 0);
    }

    void unusualEntriesKeepTheirIds()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        gHotKeys = {"Ctrl-f1", "Control-F2", "Alt-P", "Ctrl-F5", "Ctrl-F5", "Shift-9", "F8", "Ctrl-F9", "", "Ctrl-F11"};
        OtherClient other;
        QVERIFY(other.grab(XK_F9, ControlMask)); // someone else holds Ctrl+F9
        {
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(env.prompts().size(), 0); // refusals are silent
            // Alt+P, Ctrl+F5 (first), Shift+9, Ctrl+F11.
            QCOMPARE(platform::hotkeys::registeredCount(), 4);
            QVERIFY(pressAndWait("ctrl+F1", 0));
            QVERIFY(pressAndWait("alt+p", 1));
            QVERIFY(pressAndWait("ctrl+F5", 2));
            QVERIFY(pressAndWait("shift+9", 3));
            QVERIFY(pressAndWait("ctrl+F11", 4));
            QCOMPARE(seen, (QList<int>{3, 4, 6, 10}));
            w.close();
        }
        other.ungrab(XK_F9, ControlMask);
        QCOMPARE(platform::hotkeys::registeredCount(), 0);
    }
};

QTEST_MAIN(TestHotKeysX11)
#include "test_hotkeys_x11.moc"
