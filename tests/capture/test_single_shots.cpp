#include "testsupport/ShotFakes.h"
#include "testsupport/TestEnv.h"

#include "capture/CaptureState.h"
#include "core/AppState.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
const QString kDelayPrompt = QStringLiteral("How many seconds to wait before taking a snapshot?\r\n"
                                            "Enter a positive integer number only. For 3 seconds, click 'OK'.");
const QString kRefused = QStringLiteral("Must enter an integer number greater than 0, such as 1,2,3..");
} // namespace

class TestSingleShots : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    FakeScreen scr;
    std::optional<screen::Backend::Install> useScr;
    FakeShotHost host;
    bool active = false;
    bool desktop = false;
    QString savePath;
    std::unique_ptr<SingleShots> shots;

    QString shotFile(const QString& name = QStringLiteral("shot.bmp")) const { return env->path(name); }

    void arm(bool activeWindow, int delay, const QString& file)
    {
        env->script({"TEXT:" + QString::number(delay), "PATH:" + file});
        shots->make1Shot(activeWindow);
        QVERIFY(activeWindow ? shots->m_ActiveShotPending : shots->m_DesktopShotPending);
        env->clearPrompts();
        host.calls.clear();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        gOption = {};
        gBigPicSize = 100;
        gCurrentPicturePath.clear();
        gShowPicFile = false;
        gLastMouseX = -100;
        gLastMouseY = 0;
        gRightClickX = 0;
        gRightClickY = 0;
        useScr.emplace(scr);
        host = FakeShotHost();
        active = desktop = false;
        savePath.clear();
        shots = std::make_unique<SingleShots>(host, active, desktop, savePath);
    }
    void cleanup()
    {
        shots.reset();
        useScr.reset();
        env.reset();
    }

    void parseDelay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seconds");
        const int empty = int(DelayAnswer::Empty), nn = int(DelayAnswer::NotNumeric), ref = int(DelayAnswer::Refused),
                  ok = int(DelayAnswer::Accepted);
        QTest::newRow("default") << "3" << ok << 3;
        QTest::newRow("spaces") << " 7 " << ok << 7;
        QTest::newRow("exponent") << "1e1" << ok << 10;
        QTest::newRow("empty") << "" << empty << 0;
        QTest::newRow("letters") << "abc" << nn << 0;
        QTest::newRow("blank") << "   " << nn << 0;
        QTest::newRow("half") << "2.5" << ref << 2;
        QTest::newRow("trailing dot") << "3." << ref << 3;
        QTest::newRow("zero") << "0" << ref << 0;
        QTest::newRow("negative") << "-1" << ref << -1;
        QTest::newRow("beyond 32 bits") << "99999999999" << ref << 0;
        QTest::newRow("infinity") << "inf" << nn << 0;
    }
    void parseDelay()
    {
        QFETCH(QString, answer);
        QFETCH(int, kind);
        QFETCH(int, seconds);
        int32_t got = 0;
        QCOMPARE(int(ParseDelay(answer, got)), kind);
        if (kind != int(DelayAnswer::Empty) && kind != int(DelayAnswer::NotNumeric))
            QCOMPARE(got, seconds);
    }

    // abc is asked again silently, 2.5, 0 and -1 with the message; 4 arms.
    void delayQuestionAndSaveDialog()
    {
        const QString base = platform::defaultBaseDirectory();
        QVERIFY(!QDir(base).exists());
        env->script({"TEXT:abc", "TEXT:2.5", "OK", "TEXT:0", "OK", "TEXT:-1", "OK", "TEXT:4", "PATH:" + shotFile()});
        shots->mnuDesktop_Click();

        const auto p = env->prompts();
        QCOMPARE(p.size(), 9);
        for (int i : {0, 1, 3, 5, 7}) {
            QCOMPARE(p[i]["kind"].toString(), QStringLiteral("input"));
            QCOMPARE(p[i]["title"].toString(), QStringLiteral("How long to wait?"));
            QCOMPARE(p[i]["text"].toString(), kDelayPrompt);
            QCOMPARE(p[i]["default"].toString(), QStringLiteral("3"));
        }
        for (int i : {2, 4, 6}) {
            QCOMPARE(p[i]["kind"].toString(), QStringLiteral("msgbox"));
            QCOMPARE(p[i]["text"].toString(), kRefused);
            QCOMPARE(p[i]["title"].toString(), QStringLiteral("Pagrex"));
        }
        QCOMPARE(p[8]["kind"].toString(), QStringLiteral("save"));
        QCOMPARE(p[8]["text"].toString(), base + "/snapshot1.bmp");
        QCOMPARE(p[8]["filter"].toString(), QStringLiteral("Image Files (*.bmp)"));
        QVERIFY(QDir(base).exists()); // made before the dialog opened

        QCOMPARE(shots->m_DelaySeconds, 4);
        QCOMPARE(savePath, shotFile());
        QVERIFY(desktop);
        QVERIFY(!active);
        QCOMPARE(host.calls, QStringList{"Minimize"});
    }

    void cancelArmsNothing_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("cancel at the question") << QStringList{"CANCEL"};
        QTest::newRow("empty answer") << QStringList{"TEXT:"};
        QTest::newRow("cancel in the save dialog") << QStringList{"TEXT:3", "CANCEL"};
    }
    void cancelArmsNothing()
    {
        QFETCH(QStringList, answers);
        env->script(answers);
        shots->mnuActiveWindow_Click();
        QCOMPARE(env->prompts().size(), answers.size());
        QVERIFY(!active);
        QVERIFY(!desktop);
        QVERIFY(savePath.isEmpty());
        QVERIFY(host.calls.isEmpty());
    }

    // The shot comes on the third tick after the tick that picked it up.
    void activeWindowShotAfterCountdown()
    {
        const QString file = shotFile();
        arm(true, 3, file);
        shots->Timer1_Timer(); // picks the armed shot up
        QCOMPARE(shots->m_Countdown, 3);
        shots->Timer1_Timer();
        shots->Timer1_Timer();
        QVERIFY(!QFile::exists(file));
        QVERIFY(host.calls.isEmpty());
        shots->Timer1_Timer();

        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(500, 400));
        QCOMPARE(img.pixel(0, 0), screenPixel(100, 50));
        QCOMPARE(img.pixel(499, 399), screenPixel(599, 449));
        QCOMPARE(host.calls, (QStringList{"Restore", "Viewer:" + file}));
        QCOMPARE(gCurrentPicturePath, file);
        QVERIFY(gShowPicFile);
        QVERIFY(!active && !desktop && savePath.isEmpty());
        QCOMPARE(shots->m_Countdown, 0);
        QVERIFY(env->prompts().isEmpty());

        // Idle again: further ticks do nothing.
        shots->Timer1_Timer();
        QCOMPARE(host.calls.size(), 2);
    }

    void desktopShot()
    {
        const QString file = shotFile(QStringLiteral("desk.bmp"));
        arm(false, 1, file);
        shots->Timer1_Timer();
        shots->Timer1_Timer();
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(1024, 768));
        QCOMPARE(img.pixel(300, 200), screenPixel(300, 200));
        QCOMPARE(img.pixel(1023, 767), screenPixel(1023, 767));
    }

    // Both armed: the active window wins; a later Cancel in the save
    // dialog keeps the earlier file.
    void secondCommandWhileArmed()
    {
        const QString file = shotFile();
        arm(false, 2, file);
        shots->Timer1_Timer();
        env->script({"TEXT:1", "CANCEL"});
        shots->make1Shot(true);
        QVERIFY(!active);
        QCOMPARE(savePath, file);
        env->script({"TEXT:1", "PATH:" + file});
        shots->make1Shot(true);
        QVERIFY(active && desktop);
        shots->Timer1_Timer(); // the running countdown goes on: 2 -> 1
        QVERIFY(!QFile::exists(file));
        shots->Timer1_Timer();
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(500, 400));
        QVERIFY(!active && !desktop);
    }

    void paintToolOpensEditor_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("starts");
        QTest::newRow("editor starts") << 1 << true;
        QTest::newRow("editor missing") << 1 << false;
        QTest::newRow("other tool") << 2 << true;
    }
    void paintToolOpensEditor()
    {
        QFETCH(int, tool);
        QFETCH(bool, starts);
        gOption[optPaintTool] = int16_t(tool);
        host.paintStarts = starts;
        const QString file = shotFile();
        arm(false, 1, file);
        shots->Timer1_Timer();
        shots->Timer1_Timer();
        QVERIFY(QFile::exists(file));
        QStringList expected{"Restore"};
        if (tool == 1)
            expected << "Paint:" + file;
        QCOMPARE(host.calls, expected);
        const auto p = env->prompts();
        if (tool == 1 && !starts) {
            QCOMPARE(p.size(), 1);
            QCOMPARE(p[0]["text"].toString(), QStringLiteral("Your PC does not have Microsoft Paint installed.\r\n"
                                                             "Select the Built-in Paint Tool or another paint tool\r\n"
                                                             "on the Admin->Option screen."));
            QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
        } else {
            QVERIFY(p.isEmpty());
        }
    }

    // A folder that vanished: the failure is shown, the armed state ends,
    // the main window comes back and nothing is opened.
    void failingSave()
    {
        QFile blocker(env->path("plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString file = env->path("plainfile/shot.bmp");
        arm(true, 1, file);
        shots->Timer1_Timer();
        shots->Timer1_Timer();
        const auto p = env->prompts();
        QCOMPARE(p.size(), 1);
        QVERIFY(p[0]["text"].toString().startsWith("The snapshot could not be saved as " + file));
        QCOMPARE(host.calls, QStringList{"Restore"});
        QVERIFY(!active && !desktop && savePath.isEmpty());
        QVERIFY(gCurrentPicturePath.isEmpty());
    }

    // No foreground window: the capture gives nothing and that is reported.
    void noForegroundWindow()
    {
        scr.fg = 0;
        const QString file = shotFile();
        arm(true, 1, file);
        shots->Timer1_Timer();
        shots->Timer1_Timer();
        QVERIFY(!QFile::exists(file));
        QCOMPARE(env->prompts().size(), 1);
        QVERIFY(!active);
    }
};

QTEST_MAIN(TestSingleShots)
#include "test_single_shots.moc"
