// The main window's place and size in section "Settings".

#include "mainwindow/WorkingSpace.h"
#include "mainwindow/frmMain.h"
#include "platform/registry/Settings.h"
#include "testsupport/TestEnv.h"

#include <QWidget>
#include <QtTest>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void defaults()
    {
        TestEnv env;
        gChildWidth = 10700;
        gChildHeight = 6100;
        QWidget w;
        workingspace::RestoreWindowPlacement(&w);
        QCOMPARE(w.pos(), QPoint(1000 / 15, 1000 / 15));
        QCOMPARE(w.size(), QSize(10700 / 15, 6100 / 15));
    }

    void roundTripAndMinimised()
    {
        TestEnv env;
        QWidget w;
        w.move(30, 45);
        w.resize(900, 600);
        workingspace::SaveWindowPlacement(&w);
        QCOMPARE(registry::GetSetting("Pagrex", "Settings", "MainLeft", ""), QStringLiteral("450"));
        QCOMPARE(registry::GetSetting("Pagrex", "Settings", "MainTop", ""), QStringLiteral("675"));
        QCOMPARE(registry::GetSetting("Pagrex", "Settings", "MainWidth", ""), QStringLiteral("13500"));
        QCOMPARE(registry::GetSetting("Pagrex", "Settings", "MainHeight", ""), QStringLiteral("9000"));

        w.resize(100, 100);
        w.setWindowState(Qt::WindowMinimized);
        workingspace::SaveWindowPlacement(&w);   // keeps the earlier values
        QCOMPARE(registry::GetSetting("Pagrex", "Settings", "MainWidth", ""), QStringLiteral("13500"));

        QWidget next;
        workingspace::RestoreWindowPlacement(&next);
        QCOMPARE(next.pos(), QPoint(30, 45));
        QCOMPARE(next.size(), QSize(900, 600));
    }

    void badValueTakesDefault()
    {
        TestEnv env;
        gChildWidth = 10700;
        registry::SaveSetting("Pagrex", "Settings", "MainLeft", "left");
        registry::SaveSetting("Pagrex", "Settings", "MainTop", "1500");
        QWidget w;
        workingspace::RestoreWindowPlacement(&w);
        QCOMPARE(w.pos(), QPoint(1000 / 15, 100));
    }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
