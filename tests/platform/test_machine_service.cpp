#include "platform/Clock.h"
#include "testsupport/MachineDoubles.h"

#include <QtTest>

class TestMachineService : public QObject {
    Q_OBJECT
private slots:
    void installsNestAndGiveThePreviousBack()
    {
        platform::Clock& real = platform::Clock::real();
        QCOMPARE(&platform::Clock::current(), &real);
        FixedClock outer(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        FixedClock inner(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
        {
            const platform::Clock::Install useOuter(outer);
            QCOMPARE(platform::Clock::current().now(), outer.when);
            {
                const platform::Clock::Install useInner(inner);
                QCOMPARE(platform::Clock::current().now(), inner.when);
            }
            QCOMPARE(platform::Clock::current().now(), outer.when);
        }
        QCOMPARE(&platform::Clock::current(), &real);
        QVERIFY(qAbs(real.now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    // The library's code sees the double the test installed.
    void theLibrarySeesTheDouble()
    {
        FixedPrinters printers({QStringLiteral("Office")});
        const platform::Printers::Install use(printers);
        QCOMPARE(platform::printerNames(), QStringList{QStringLiteral("Office")});
        QCOMPARE(printers.queries, 1);
    }
};

QTEST_GUILESS_MAIN(TestMachineService)
#include "test_machine_service.moc"
