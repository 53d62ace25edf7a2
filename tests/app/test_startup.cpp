#include "app/Startup.h"
#include "core/AppState.h"
#include "platform/IniFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "settings/frmBaseDir.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

class TestStartup : public QObject {
    Q_OBJECT

    void closeWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::processEvents();
    }

private slots:
    void pathsFromProgramFolder()
    {
        TestEnv env;
        InitApplicationPaths();
        QCOMPARE(gMainCaption, QStringLiteral("Pagrex"));
        QCOMPARE(gIniFile, env.home() + "/options.ini");
        QCOMPARE(gDbFile, env.home() + "/Pagrex.db");
        QCOMPARE(gConnectString, "Data Source=" + env.home() + "/Pagrex.db");
    }

    void baseDirectoryCreatedOnce()
    {
        TestEnv env;
        QVERIFY(Main());
        const QString base = env.userHome() + "/Pagrex";
        QVERIFY(QDir(base).exists());
        auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("Pagrex's base directory is not exist, it will be created now."));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["buttons"].toString(), QStringLiteral("OK"));
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown |= w->isVisible() && w->windowTitle() == "Pagrex";
        QVERIFY(shown);
        closeWindows();

        env.clearPrompts();
        QVERIFY(Main());
        QCOMPARE(env.prompts().size(), 0);
        closeWindows();
    }

    void brokenOptionsStartNormally()
    {
        TestEnv env;
        InitApplicationPaths();
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Options]\r\nBigPicSize=abc\r\nShowLessMessage=99999\r\nUseSystemMouseShape=maybe\r\nBaseDirectory="
                + env.baseDir().toUtf8() + "\r\n");
        f.close();
        QVERIFY(Main());
        QCOMPARE(gBigPicSize, int16_t(90));
        QCOMPARE(gShowLessMessage, int16_t(0));
        QCOMPARE(gUseSystemMouseShape, false);
        QCOMPARE(gBaseDirectory, env.baseDir());
        QCOMPARE(env.prompts().size(), 0);
        closeWindows();
    }

    // The base-directory chooser writes its one line; the hand-made lines
    // around it keep their bytes, Latin-1 and CR LF included.
    void chooserKeepsOtherLines()
    {
        TestEnv env;
        InitApplicationPaths();
        const QByteArray before = "; Pagrex \xe9t\xe9\r\n[Options]\r\nProjectName=Pr\xf6j\r\n";
        const QByteArray after = "Fremd=Gr\xfc\xdf\r\n\r\n[HotKeys]\r\nShowPageList=Alt-P\r\n";
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before + "BaseDirectory=" + env.path("gone").toUtf8() + "\r\n" + after);
        f.close();
        env.script({QStringLiteral("PATH:") + env.baseDir()});
        bool chosen = false;
        std::function<void()> browseWhenShown = [&] {
            auto* dlg = qobject_cast<frmBaseDir*>(QApplication::activeModalWidget());
            if (!dlg) {
                QTimer::singleShot(10, browseWhenShown);
                return;
            }
            chosen = true;
            dlg->cmdBrowse->click();
        };
        QTimer::singleShot(0, browseWhenShown);
        QVERIFY(Main());
        QVERIFY(chosen);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before + "BaseDirectory=" + env.baseDir().toUtf8() + "\r\n" + after);
        f.close();
        QCOMPARE(gProjectName, QString::fromLatin1("Pr\xf6j"));
        closeWindows();
    }

    // A registry store that cannot be read: one message naming the kept
    // file; the next start, with the store written again, says nothing.
    void damagedRegistryStoreReportedOnce()
    {
        TestEnv env;
        InitApplicationPaths();
        QVERIFY(WriteIni(gIniFile, "Options", "BaseDirectory", env.baseDir()));
        const QString store = env.path("config/Pagrex/registry.json");
        QVERIFY(QDir().mkpath(env.path("config/Pagrex")));
        QFile f(store);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"name\": \"\", \"keys\": [{\"name\": \"Soft");
        f.close();
        registry::ReloadRegistry(); // as a new process finds it

        QVERIFY(Main());
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 "Pagrex's registry store could not be read:\r\n" + store + "\r\n\r\nThe file is kept as " + store
                     + ".damaged\r\nPagrex starts with an empty store: the window's place and the working space "
                       "are\r\nsaved again as you work.");
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("exclamation"));
        QVERIFY(QFile::exists(store + ".damaged"));
        closeWindows();

        QVERIFY(registry::SaveSetting("Pagrex", "Settings", "MainLeft", "0"));
        env.clearPrompts();
        registry::ReloadRegistry();
        QVERIFY(Main());
        QCOMPARE(env.prompts().size(), 0);
        closeWindows();

        // Damaged a second time: kept beside the first, which stays whole.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"name\": ");
        f.close();
        env.clearPrompts();
        registry::ReloadRegistry();
        QVERIFY(Main());
        const auto again = env.prompts();
        QCOMPARE(again.size(), 1);
        QVERIFY2(again[0]["text"].toString().contains("\r\nThe file is kept as " + store + ".damaged.2\r\n"),
                 qPrintable(again[0]["text"].toString()));
        QFile first(store + ".damaged");
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("{\"name\": \"\", \"keys\": [{\"name\": \"Soft"));
        QFile second(store + ".damaged.2");
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("{\"name\": "));
        closeWindows();
    }

    void runStateReset()
    {
        gShotCounter = 7;
        gTrayAllowed = false;
        gRightClickPending = gShowPicFile = gAllPagesMode = gAddNotesMode = gNewBlankPage = gReuseText = true;
        ResetRunState();
        QCOMPARE(gShotCounter, 1);
        QVERIFY(gTrayAllowed);
        QVERIFY(!gRightClickPending && !gShowPicFile && !gAllPagesMode && !gAddNotesMode && !gNewBlankPage
                && !gReuseText);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
