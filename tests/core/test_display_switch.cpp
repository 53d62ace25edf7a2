#include "core/AppState.h"
#include "core/DisplaySwitch.h"
#include "core/OsVersion.h"
#include "platform/display/Display.h"
#include "platform/registry/Settings.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QtTest>
#include <optional>

namespace {
class FakeDisplay : public platform::DisplayBackend {
public:
    QSize size{1024, 768};
    QList<QSize> modes{{1024, 768}, {800, 600}, {1280, 1024}};
    SwitchResult answer = SwitchResult::Changed; // for a mode it has
    QList<QSize> requests;

    std::optional<QSize> desktopSize() override { return size; }
    SwitchResult setDesktopSize(const QSize& s) override
    {
        requests << s;
        if (!modes.contains(s))
            return SwitchResult::Failed;
        if (answer == SwitchResult::Changed)
            size = s;
        return answer;
    }
};

const QString kOfferTitle = QStringLiteral("Change Display Resolution?");
} // namespace

class TestDisplaySwitch : public QObject {
    Q_OBJECT

    FakeDisplay* m_display = nullptr;
    std::optional<platform::DisplayBackend::Install> m_installed;

    QString stored(const QString& key) { return GetSetting("Pagrex", "DisplayResolution", key, "<none>"); }

private slots:
    void init()
    {
        m_display = new FakeDisplay;
        m_installed.emplace(*m_display);
        gOption[optChangeResolution] = 1;
        gThemedOS = false;
        gResolutionChanged = false;
        gOldResolutionX = 0;
        gShowLessMessage = 0;
    }
    void cleanup()
    {
        m_installed.reset();
        delete m_display;
    }

    void themedOs_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("nt");
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<bool>("themed");
        QTest::newRow("NT 5.0") << true << true << 5u << 0u << false;
        QTest::newRow("NT 5.1") << true << true << 5u << 1u << true;
        QTest::newRow("NT 5.2") << true << true << 5u << 2u << true;
        QTest::newRow("NT 6.0") << true << true << 6u << 0u << false;
        QTest::newRow("NT 6.1") << true << true << 6u << 1u << true;
        QTest::newRow("NT 4.1") << true << true << 4u << 1u << false;
        QTest::newRow("other family 5.1") << true << false << 5u << 1u << false;
        QTest::newRow("failed query") << false << true << 5u << 1u << false;
    }
    void themedOs()
    {
        QFETCH(bool, ok);
        QFETCH(bool, nt);
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(bool, themed);
        FixedSystemVersion version({ok, nt, major, minor});
        const platform::SystemVersion::Install use(version);
        QCOMPARE(IsThemedOS(), themed);
    }

    void thisSystemIsNotThemed()
    {
        const OsVersionInfo v = QueryOsVersion();
        QVERIFY(v.ok);
        QVERIFY(!v.ntFamily);
        QVERIFY(v.major > 0);
        QVERIFY(!IsThemedOS());
    }

    void noOffer_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("width");
        QTest::newRow("option off") << 0 << 1024;
        QTest::newRow("800 wide") << 1 << 800;
    }
    void noOffer()
    {
        QFETCH(int, option);
        QFETCH(int, width);
        TestEnv env;
        gOption[optChangeResolution] = int16_t(option);
        m_display->size = QSize(width, 600);
        QVERIFY(!AskChangeResolution());
        QCOMPARE(env.prompts().size(), 0);
        QCOMPARE(stored("resolutionX"), QStringLiteral("<none>"));
        QVERIFY(m_display->requests.isEmpty());
    }

    void answerNoChangesNothing()
    {
        TestEnv env;
        env.script({"No"});
        QVERIFY(!AskChangeResolution());
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), kOfferTitle);
        QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("YesNo"));
        QVERIFY(log[0]["text"].toString().startsWith(
            "If you change your display to 800x600, the program will\r\nmake a smaller snap shot."));
        QVERIFY(log[0]["text"].toString().contains(
            "will get better picture. \r\n\r\nIf click Yes, the display resolution will change.\r\n\r\n"));
        QVERIFY(log[0]["text"].toString().endsWith("Wait for the screen to work again."));
        QVERIFY(m_display->requests.isEmpty());
        QVERIFY(!gResolutionChanged);
        QCOMPARE(stored("resolutionX"), QStringLiteral("<none>"));
    }

    void answerYesSwitchesAndRestores()
    {
        TestEnv env;
        env.script({"Yes"});
        QVERIFY(!AskChangeResolution()); // not themed: the caller goes on
        QCOMPARE(m_display->size, QSize(800, 600));
        QVERIFY(gResolutionChanged);
        QCOMPARE(gOldResolutionX, int16_t(1024));
        QCOMPARE(stored("resolutionX"), QStringLiteral("1024"));
        QCOMPARE(stored("resolutionY"), QStringLiteral("768"));
        QCOMPARE(env.prompts().size(), 1);

        env.clearPrompts();
        RestoreDisplayResolution();
        QCOMPARE(m_display->size, QSize(1024, 768));
        QVERIFY(!gResolutionChanged);
        QCOMPARE(stored("resolutionX"), QStringLiteral("0"));
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Now change display back"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Chanage Diplay Back"));

        // Nothing recorded any more: a second restore does nothing.
        m_display->requests.clear();
        RestoreDisplayResolution();
        QVERIFY(m_display->requests.isEmpty());
        QCOMPARE(env.prompts().size(), 1);
    }

    void themedSystemEndsAfterTheSwitch()
    {
        TestEnv env;
        gThemedOS = true;
        env.script({"Yes", "OK"});
        QVERIFY(AskChangeResolution());
        const auto log = env.prompts();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1]["title"].toString(), QStringLiteral("Restart Pagrex"));
        QVERIFY(log[1]["text"].toString().startsWith("This is NOT an error message, every thing is fine.\r\n"));
        QVERIFY(log[1]["text"].toString().endsWith("click OK.\r\n\r\nPlease RE-RUN Pagrex, now."));
        QCOMPARE(stored("resolutionX"), QStringLiteral("1024"));
    }

    void failedSwitchLeavesEverythingAsItWas()
    {
        TestEnv env;
        gThemedOS = true;
        m_display->modes = {{1024, 768}}; // the server lacks 800x600
        env.script({"Yes"});
        QVERIFY(!AskChangeResolution());
        QCOMPARE(m_display->requests, (QList<QSize>{{800, 600}}));
        QVERIFY(!gResolutionChanged);
        QCOMPARE(gOldResolutionX, int16_t(0));
        QCOMPARE(stored("resolutionX"), QStringLiteral("<none>"));
        QCOMPARE(env.prompts().size(), 1); // no restart message
    }

    void restartQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
    }
    void restartQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, result);
        TestEnv env;
        m_display->answer = platform::DisplayBackend::SwitchResult::RestartNeeded;
        env.script({answer});
        QCOMPARE(ChangeScreenResolution(800, 600), result);
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("You must restart your computer to apply these changes.\r\n\r\nRestart now?"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Screen Resolution Changed"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("information"));
    }

    void restoreRules_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<bool>("switches");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("800") << "800" << false;
        QTest::newRow("missing") << "" << false;
        QTest::newRow("1280") << "1280" << true;
    }
    void restoreRules()
    {
        QFETCH(QString, x);
        QFETCH(bool, switches);
        TestEnv env;
        gShowLessMessage = 1;
        m_display->size = QSize(800, 600);
        if (!x.isEmpty())
            SaveSetting("Pagrex", "DisplayResolution", "resolutionX", x);
        SaveSetting("Pagrex", "DisplayResolution", "resolutionY", "1024");
        RestoreDisplayResolution();
        QCOMPARE(m_display->size, switches ? QSize(1280, 1024) : QSize(800, 600));
        QCOMPARE(env.prompts().size(), 0); // ShowLessMessage leaves the note out
    }
};

QTEST_MAIN(TestDisplaySwitch)
#include "test_display_switch.moc"
