#include "base/ErrorTrap.h"
#include "base/VbError.h"

#include <QtTest>
#include <stdexcept>

// The event handlers' error trap hands every failure to the form's reporter;
// a catch (...) that goes on logs what it caught.
class TestHandlerTrap : public QObject {
    Q_OBJECT
private slots:
    void reporterGetsTheFailure()
    {
        QString seen = QStringLiteral("none");
        auto report = [&](const std::exception* e) {
            if (const auto* vb = dynamic_cast<const VbException*>(e))
                seen = vb->description() + QLatin1Char(' ') + QString::number(vb->number());
            else
                seen = e ? QString::fromLocal8Bit(e->what()) : QStringLiteral("unknown");
        };
        RunHandler([] {}, report);
        QCOMPARE(seen, QStringLiteral("none"));
        RunHandler([] { throw VbException(vberr::PathNotFound, QStringLiteral("Path not found")); }, report);
        QCOMPARE(seen, QStringLiteral("Path not found 76"));
        RunHandler([] { throw std::runtime_error("disk gone"); }, report);
        QCOMPARE(seen, QStringLiteral("disk gone"));
        RunHandler([] { throw 7; }, report);
        QCOMPARE(seen, QStringLiteral("unknown"));
    }

    void reporterMayLetUnknownsThrough()
    {
        bool passed = false;
        try {
            RunHandler([] { throw 7; },
                       [](const std::exception* e) {
                           if (!e)
                               throw;
                       });
        } catch (int v) {
            passed = v == 7;
        }
        QVERIFY(passed);
    }

    // Nothing leaves the trap that shows the failure's text, not even a
    // thrown value that is no std::exception. A VbException shows its
    // description whole, also where its what() stops short.
    void textTrapShowsEveryFailure()
    {
        QStringList shown;
        const auto show = [&](const QString& text) { shown << text; };
        const QString cut = QString(QStringLiteral("Path")) + QChar(0) + QStringLiteral(" not found");
        TrapShowingText([] {}, show);
        TrapShowingText([] { throw VbException(vberr::PathNotFound, QStringLiteral("Path not found")); }, show);
        TrapShowingText([&] { throw VbException(vberr::PathNotFound, cut); }, show);
        TrapShowingText([] { throw std::runtime_error("disk gone"); }, show);
        TrapShowingText([] { throw 7; }, show);
        QCOMPARE(shown, (QStringList{"Path not found", cut, "disk gone", "Unexpected error"}));
    }

    // The trap that shows a VbException with its number lets nothing escape
    // either.
    void numberTrapShowsEveryFailure()
    {
        QStringList shown;
        const auto show = [&](const QString& text) { shown << text; };
        TrapShowingNumber([] {}, show);
        TrapShowingNumber([] { throw VbException(vberr::PathNotFound, QStringLiteral("Path not found")); }, show);
        TrapShowingNumber([] { throw std::runtime_error("disk gone"); }, show);
        TrapShowingNumber([] { throw 7; }, show);
        QCOMPARE(shown, (QStringList{"Path not found 76", "disk gone", "Unexpected error"}));
    }

    // The logging trap logs the place and what failed, and goes on.
    void loggingTrapLogsAndGoesOn()
    {
        int ran = 0;
        TrapLogging([&] { ++ran; }, "capture: a step failed");
        QTest::ignoreMessage(QtWarningMsg, "capture: a step failed: disk gone");
        TrapLogging([] { throw std::runtime_error("disk gone"); }, "capture: a step failed");
        QTest::ignoreMessage(QtWarningMsg, "capture: a step failed: unknown exception");
        TrapLogging([] { throw 7; }, "capture: a step failed");
        QCOMPARE(ran, 1);
    }

    void warnCaughtLogsThePlace()
    {
        QTest::ignoreMessage(QtWarningMsg, "frmTest::cmd_Click: disk gone");
        try {
            throw std::runtime_error("disk gone");
        } catch (...) {
            WarnCaught("frmTest::cmd_Click");
        }
        QTest::ignoreMessage(QtWarningMsg, "frmTest::cmd_Click: unknown exception");
        try {
            throw 7;
        } catch (...) {
            WarnCaught("frmTest::cmd_Click");
        }
    }
};

QTEST_MAIN(TestHandlerTrap)
#include "test_handler_trap.moc"
