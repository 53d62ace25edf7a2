// The tray on a desktop with a window manager and a panel with a tray
// (openbox and tint2): the real program, driven with clicks through the X
// server as a person does.
#include "testsupport/ProgramRun.h"
#include "testsupport/TestEnv.h"
#include "testsupport/XTools.h"

#include "app/Startup.h"
#include "core/Database.h"
#include "mainwindow/frmMain.h"
#include "platform/registry/Settings.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

using xtools::run;
using xtools::windowManagerRuns;

// A window's place on the screen and size; empty when it is not mapped.
QRect screenRect(const QString& id)
{
    const QString out = run("xwininfo", {"-id", id});
    if (!out.contains("IsViewable"))
        return {};
    auto value = [&](const char* name) {
        const int at = out.indexOf(QLatin1String(name));
        return at < 0 ? 0 : out.mid(at + int(qstrlen(name))).section('\n', 0, 0).trimmed().toInt();
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
}

// The program's windows that are mapped now.
QStringList mappedWindows(ProgramRun& prog)
{
    QString out;
    ProgramRun::xdotool(
        {"search", "--onlyvisible", "--pid", QString::number(prog.process().processId()), "--name", "^Pagrex$"}, &out);
    return out.split('\n', Qt::SkipEmptyParts);
}

// "Normal", "Iconic" or "" (not managed) from the window's WM_STATE.
QString wmState(const QString& id)
{
    const QString out = run("xprop", {"-id", id, "WM_STATE"});
    return out.section("window state:", 1).section('\n', 0, 0).trimmed();
}

bool clickAt(const QPoint& p, int button = 1)
{
    return ProgramRun::xdotool(
        {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", QString::number(button)});
}

} // namespace

class TestTrayX11 : public QObject {
    Q_OBJECT

    xtools::WindowManager m_wm;
    QProcess m_panel;
    QTemporaryDir m_panelHome;
    // Where a person clicks: in the main window, and in its menus.
    QPoint m_intoTray;
    QPoint m_projectBox;
    QPoint m_startCap;
    QPoint m_multiMenu;
    QSize m_trayMenuSize;
    QSize m_multiMenuSize;
    QHash<QString, QPoint> m_trayItem;
    QPoint m_exitItem;

    // The program's mapped window, other than the ones given, whose size
    // fits; empty when there is none within the time.
    QString waitForWindow(ProgramRun& prog, const QStringList& others, std::function<bool(QSize)> fits)
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString& id : mappedWindows(prog)) {
                    if (others.contains(id))
                        continue;
                    const QRect r = screenRect(id);
                    if (!r.isEmpty() && fits(r.size())) {
                        found = id;
                        return true;
                    }
                }
                return false;
            },
            10000);
        return found;
    }

    // Starts the program and waits until the window manager shows it.
    void start(ProgramRun& prog)
    {
        QVERIFY(prog.start());
        QTRY_COMPARE_WITH_TIMEOUT(wmState(prog.windowId()), QStringLiteral("Normal"), 10000);
        QTest::qWait(500);
    }

    // "." sends the program to the tray; answers the tray icon's window.
    QString intoTray(ProgramRun& prog)
    {
        const QString main = prog.windowId();
        const QRect r = screenRect(main);
        if (r.isEmpty() || !clickAt(r.topLeft() + m_intoTray))
            return {};
        if (!QTest::qWaitFor([&] { return screenRect(main).isEmpty(); }, 10000))
            return {};
        return waitForWindow(prog, {main}, [](QSize s) { return s.width() <= 64 && s.height() <= 64; });
    }

    // A right click on the tray icon, then a click on the item.
    bool trayMenuItem(ProgramRun& prog, const QString& icon, const QString& item)
    {
        const QRect r = screenRect(icon);
        if (r.isEmpty() || !clickAt(r.center(), 3))
            return false;
        const QString menu = waitForWindow(prog, {prog.windowId(), icon}, [&](QSize s) { return s == m_trayMenuSize; });
        if (menu.isEmpty())
            return false;
        QTest::qWait(200);
        return clickAt(screenRect(menu).topLeft() + m_trayItem.value(item));
    }

    QString setting(const QString& section, const QString& key)
    {
        return registry::GetSetting("Pagrex", section, key, "(none)");
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        for (const char* tool : {"xdotool", "xprop", "xwininfo", "openbox", "tint2"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
        QVERIFY2(!windowManagerRuns(), "another window manager runs on this display");
        QVERIFY(m_wm.start());
        // The panel writes its settings under its own home.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", m_panelHome.path());
        e.insert("XDG_CONFIG_HOME", m_panelHome.path());
        m_panel.setProcessEnvironment(e);
        m_panel.setStandardOutputFile(QProcess::nullDevice());
        m_panel.setStandardErrorFile(QProcess::nullDevice());
        m_panel.start("tint2", {});
        QVERIFY(m_panel.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);

        // The program's window at its first-start size, made here to learn
        // where its controls and menu items lie.
        SetApplicationFont();
        TestEnv env;
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        m_intoTray = w.cmdIntoTray->mapTo(&w, w.cmdIntoTray->rect().center());
        m_projectBox = w.cmbProj->mapTo(&w, w.cmbProj->rect().center());
        QWidget* startCap = w.Toolbar2->widgetForAction(w.findChild<QAction*>("StartCap"));
        QVERIFY(startCap);
        m_startCap = startCap->mapTo(&w, startCap->rect().center());
        auto* multi = w.findChild<QMenu*>("mnuMulti");
        QVERIFY(multi);
        m_multiMenu = w.menuBar()->mapTo(&w, w.menuBar()->actionGeometry(multi->menuAction()).center());
        m_multiMenuSize = multi->sizeHint();
        m_exitItem = multi->actionGeometry(w.findChild<QAction*>("mnuFileExit")).center();
        m_trayMenuSize = w.mPopupSys->sizeHint();
        for (QAction* a : w.mPopupSys->actions())
            m_trayItem.insert(a->objectName(), w.mPopupSys->actionGeometry(a).center());
    }

    void cleanupTestCase()
    {
        if (m_panel.state() != QProcess::NotRunning) {
            m_panel.terminate();
            if (!m_panel.waitForFinished(5000)) {
                m_panel.kill();
                m_panel.waitForFinished();
            }
        }
        m_wm.stop();
    }

    // Exit ends the program once its shut-down has run, also from the tray,
    // and the tray icon's window is no entry of the working space.
    void exitEndsProgram_data()
    {
        QTest::addColumn<bool>("fromTray");
        QTest::newRow("tray menu") << true;
        QTest::newRow("main menu") << false;
    }
    void exitEndsProgram()
    {
        QFETCH(bool, fromTray);
        TestEnv env;
        ProgramRun prog(env);
        start(prog);
        if (fromTray) {
            const QString icon = intoTray(prog);
            QVERIFY(!icon.isEmpty());
            QVERIFY(trayMenuItem(prog, icon, "mPopExit"));
        } else {
            const QString main = prog.windowId();
            QVERIFY(clickAt(screenRect(main).topLeft() + m_multiMenu));
            const QString menu = waitForWindow(prog, {main}, [&](QSize s) { return s == m_multiMenuSize; });
            QVERIFY(!menu.isEmpty());
            QTest::qWait(200);
            QVERIFY(clickAt(screenRect(menu).topLeft() + m_exitItem));
        }
        QVERIFY(prog.process().waitForFinished(10000));
        QCOMPARE(prog.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(prog.process().exitCode(), 0);
        QCOMPARE(setting("WorkingSpace", "count"), QStringLiteral("0"));
        QCOMPARE(setting("WorkingSpace", "form1"), QStringLiteral("(none)"));
    }

    // Step 1 from the tray menu ("&Start to Capture Screens"), from the
    // toolbar, or by its hot key while in the tray: the main window is down
    // while the capture runs, and before Step 1's own message.
    void startCaptureMinimises_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("message");
        const QString saved = QStringLiteral("All screen-shots will be saved at ");
        const QString enter = QStringLiteral("Please enter a new project name into the pink");
        auto row = [](const char* name, const char* route, const char* project, const QString& message) {
            QTest::newRow(name) << QString::fromLatin1(route) << QString::fromLatin1(project) << message;
        };
        row("tray menu, project named", "tray menu", "demo", saved);
        row("tray menu, empty box", "tray menu", "", enter);
        row("toolbar", "toolbar", "demo", saved);
        row("hot key in the tray", "hot key", "demo", saved);
    }
    void startCaptureMinimises()
    {
        QFETCH(QString, route);
        QFETCH(QString, project);
        QFETCH(QString, message);
        TestEnv env;
        ProgramRun prog(env);
        start(prog);
        const QString main = prog.windowId();
        if (!project.isEmpty()) {
            QVERIFY(clickAt(screenRect(main).topLeft() + m_projectBox));
            QVERIFY(ProgramRun::xdotool({"type", "--delay", "50", project}));
        }
        if (route == QLatin1String("toolbar")) {
            QVERIFY(clickAt(screenRect(main).topLeft() + m_startCap));
        } else {
            const QString icon = intoTray(prog);
            QVERIFY(!icon.isEmpty());
            if (route == QLatin1String("hot key"))
                QVERIFY(prog.key("ctrl+F5"));
            else
                QVERIFY(trayMenuItem(prog, icon, "mnuPopStartCap"));
        }
        auto shown = [&] {
            const auto log = env.prompts();
            return std::any_of(log.begin(), log.end(),
                               [&](const QJsonObject& p) { return p["text"].toString().startsWith(message); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(wmState(main), QStringLiteral("Iconic"), 5000);
        QVERIFY(screenRect(main).isEmpty());
        // It stays down.
        QTest::qWait(1000);
        QCOMPARE(wmState(main), QStringLiteral("Iconic"));
        QVERIFY(prog.quit());
    }
};

QTEST_MAIN(TestTrayX11)
#include "test_tray_x11.moc"
