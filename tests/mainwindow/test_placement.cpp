// The main window's place and size in section "Settings".

#include "core/AppState.h"
#include "mainwindow/WorkingSpace.h"
#include "mainwindow/frmMain.h"
#include "platform/registry/Settings.h"
#include "testsupport/TestEnv.h"

#include <QGuiApplication>
#include <QScreen>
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
        workingspace::SaveWindowPlacement(&w); // keeps the earlier values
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

    void outsideTheDesktopTakesDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");
        const QPoint p(450 / 15, 600 / 15);
        const QSize s(9000 / 15, 6000 / 15);
        const QSize d(10700 / 15, 6100 / 15);
        QTest::newRow("huge width") << "MainWidth"
                                    << "999999" << p << QSize(d.width(), s.height());
        QTest::newRow("negative height") << "MainHeight"
                                         << "-900" << p << QSize(s.width(), d.height());
        QTest::newRow("far left") << "MainLeft"
                                  << "999999" << QPoint(1000 / 15, p.y()) << s;
        QTest::newRow("above the top") << "MainTop"
                                       << "-30000" << QPoint(p.x(), 1000 / 15) << s;
        QTest::newRow("fits") << "MainWidth"
                              << "19200" << p << QSize(1280, s.height());
    }
    void outsideTheDesktopTakesDefault()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QCOMPARE(QGuiApplication::primaryScreen()->virtualGeometry(), QRect(0, 0, 1280, 1024));
        TestEnv env;
        gChildWidth = 10700;
        gChildHeight = 6100;
        registry::SaveSetting("Pagrex", "Settings", "MainLeft", "450");
        registry::SaveSetting("Pagrex", "Settings", "MainTop", "600");
        registry::SaveSetting("Pagrex", "Settings", "MainWidth", "9000");
        registry::SaveSetting("Pagrex", "Settings", "MainHeight", "6000");
        registry::SaveSetting("Pagrex", "Settings", key, value);
        QWidget w;
        workingspace::RestoreWindowPlacement(&w);
        QCOMPARE(w.pos(), pos);
        QCOMPARE(w.size(), size);
    }
};

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
