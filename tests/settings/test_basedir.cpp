#include "app/Startup.h"
#include "core/AppState.h"
#include "core/Options.h"
#include "platform/IniFile.h"
#include "settings/frmBaseDir.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QString iniBaseDirectory()
{
    return ReadIni(gIniFile, QStringLiteral("Options"), QStringLiteral("BaseDirectory"), QStringLiteral("<missing>"));
}

void writeIni(const QString& baseDir)
{
    QFile f(gIniFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Options]\r\nBaseDirectory=" + baseDir.toUtf8() + "\r\n");
}

// Clicks Browse in the modal chooser once it shows; counts the dialogs seen.
void clickBrowseWhenShown(int* seen, int clicks)
{
    QTimer::singleShot(0, [seen, clicks] {
        auto* dlg = qobject_cast<frmBaseDir*>(QApplication::activeModalWidget());
        if (!dlg) {
            clickBrowseWhenShown(seen, clicks);
            return;
        }
        ++*seen;
        for (int i = 0; i < clicks; ++i)
            dlg->cmdBrowse->click();
        if (dlg->isVisible())
            dlg->reject(); // the close box
    });
}

void closeWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace

class TestBaseDir : public QObject {
    Q_OBJECT
private slots:
    void window()
    {
        TestEnv env;
        frmBaseDir dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Base Directory"));
        QCOMPARE(dlg.cmdBrowse->text(), QStringLiteral("&Browse"));
        QCOMPARE(dlg.lblBaseDir->text(), QString());
        QVERIFY(dlg.Label1->text().startsWith(QStringLiteral("Please select a directory as base director.")));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Base Directory:"));
        QCOMPARE(dlg.lblBaseDir->toolTip(),
                 QStringLiteral("You cannot type in the path, please click 'Browse' button to select a directory"));
    }

    void choose_data()
    {
        QTest::addColumn<QString>("answer"); // "" cancels
        QTest::addColumn<bool>("closes");
        QTest::newRow("existing folder") << "<base>" << true;
        QTest::newRow("cancel") << "" << false;
        QTest::newRow("missing folder") << "<missing>" << false;
    }
    void choose()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        TestEnv env;
        env.initPaths();
        writeIni(QStringLiteral("/old/base"));
        const QString folder = answer == "<base>"      ? env.baseDir()
                               : answer == "<missing>" ? env.path("nope")
                                                       : QString();
        env.script({folder.isEmpty() ? QStringLiteral("CANCEL") : QStringLiteral("PATH:") + folder});
        gBaseDirectory = QStringLiteral("/old/base");
        frmBaseDir dlg;
        dlg.show();
        dlg.cmdBrowse_Click();
        QCOMPARE(dlg.lblBaseDir->text(), folder);
        QCOMPARE(gBaseDirectory, folder);
        const auto log = env.prompts();
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("folder"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Select a Folder"));
        if (closes) {
            QCOMPARE(log.size(), 1);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(!dlg.isVisible());
            QCOMPARE(iniBaseDirectory(), folder);
        } else {
            QCOMPARE(log.size(), 2);
            QCOMPARE(log[1]["text"].toString(),
                     folder + QStringLiteral("\r\nis not exist. Please select an existing directory."));
            QCOMPARE(log[1]["title"].toString(), QStringLiteral("Pagrex"));
            QCOMPARE(log[1]["buttons"].toString(), QStringLiteral("OK"));
            QVERIFY(dlg.isVisible());
            QCOMPARE(iniBaseDirectory(), QStringLiteral("/old/base"));
        }
    }

    // Start-up shows the chooser for a missing folder that is not the default.
    void startupChooses()
    {
        TestEnv env;
        env.initPaths();
        writeIni(env.path("gone"));
        env.script({QStringLiteral("PATH:") + env.baseDir()});
        int seen = 0;
        clickBrowseWhenShown(&seen, 1);
        QVERIFY(Main());
        QCOMPARE(seen, 1);
        QCOMPARE(gBaseDirectory, env.baseDir());
        QCOMPARE(iniBaseDirectory(), env.baseDir());
        QCOMPARE(env.prompts().size(), 1);
        closeWindows();

        // The next start reads that folder and shows nothing.
        env.clearPrompts();
        seen = 0;
        QVERIFY(Main());
        QCOMPARE(gBaseDirectory, env.baseDir());
        QCOMPARE(env.prompts().size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        closeWindows();
    }

    // The comparison with the default is exact: another letter case opens the chooser.
    void startupCaseDiffersFromDefault()
    {
        TestEnv env;
        env.initPaths();
        const QString other = env.userHome() + "/pagrex";
        writeIni(other);
        env.script({QStringLiteral("CANCEL")});
        int seen = 0;
        clickBrowseWhenShown(&seen, 1);
        QVERIFY(Main());
        QCOMPARE(seen, 1);
        // Closed with its close box after a cancelled picker: start-up goes on
        // with the missing folder rather than an empty one.
        QCOMPARE(gBaseDirectory, other);
        QVERIFY(!QDir(other).exists());
        QVERIFY(!QDir(env.userHome() + "/Pagrex").exists());
        QCOMPARE(iniBaseDirectory(), other);
        closeWindows();
    }

    void startupClosedUnused()
    {
        TestEnv env;
        env.initPaths();
        writeIni(env.path("gone"));
        int seen = 0;
        clickBrowseWhenShown(&seen, 0);
        QVERIFY(Main());
        QCOMPARE(seen, 1);
        QCOMPARE(gBaseDirectory, env.path("gone"));
        QCOMPARE(env.prompts().size(), 0);
        closeWindows();
    }
};

QTEST_MAIN(TestBaseDir)
#include "test_basedir.moc"
