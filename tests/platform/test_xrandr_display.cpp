#include "platform/display/Display.h"

#include <QtTest>

// The real backend on the test's X server.
class TestXRandrDisplay : public QObject {
    Q_OBJECT

private slots:
    void readsSizeAndRefusesUnknownModes()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        auto display = platform::makeXRandrDisplay();
        const auto before = display->desktopSize();
        QVERIFY(before);
        QVERIFY(before->width() > 0 && before->height() > 0);
        QCOMPARE(display->setDesktopSize(QSize(123, 45)), platform::DisplayBackend::SwitchResult::Failed);
        QCOMPARE(display->desktopSize(), before);
        // Switching to the current size is a switch that takes effect.
        QCOMPARE(display->setDesktopSize(*before), platform::DisplayBackend::SwitchResult::Changed);
        QCOMPARE(display->desktopSize(), before);
    }

    void noServerMeansNoSize()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":4242");
        auto display = platform::makeXRandrDisplay();
        QVERIFY(!display->desktopSize());
        QCOMPARE(display->setDesktopSize(QSize(800, 600)), platform::DisplayBackend::SwitchResult::Failed);
        qputenv("DISPLAY", saved);
    }
};

QTEST_MAIN(TestXRandrDisplay)
#include "test_xrandr_display.moc"
