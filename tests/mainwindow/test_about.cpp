#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "mainwindow/frmAbout.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace registry;

namespace {
const QString kMsInfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocation = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
} // namespace

class TestAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // A program that leaves a marker file when it runs.
    QString markerProgram(const QString& path, const QString& marker)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }
    static bool waitFor(const QString& file)
    {
        return QTest::qWaitFor([&] { return QFile::exists(file); }, 5000);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        gMainCaption = QStringLiteral("Pagrex");
        DeleteKey(HKEY_LOCAL_MACHINE, kMsInfo);
        DeleteKey(HKEY_LOCAL_MACHINE, kLocation);
    }
    void cleanup()
    {
        DeleteKey(HKEY_LOCAL_MACHINE, kMsInfo);
        DeleteKey(HKEY_LOCAL_MACHINE, kLocation);
        env.reset();
    }

    void texts()
    {
        frmAbout box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About Pagrex"));
        QCOMPARE(box.pos(), QPoint(0, 0));
        auto* title = box.findChild<QLabel*>("lblTitle");
        auto* version = box.findChild<QLabel*>("lblVersion");
        QVERIFY(title && version);
        QCOMPARE(title->text(), QStringLiteral("Pagrex"));
        QCOMPARE(
            version->text(),
            QStringLiteral("Version %1.%2.%3").arg(frmAbout::kMajor).arg(frmAbout::kMinor).arg(frmAbout::kRevision));
        QCOMPARE(title->geometry(), QRect(70, 16, 273, 17));
        QVERIFY(!box.findChild<QLabel*>("lblDescription")->text().isEmpty());
        QVERIFY(box.findChild<QLabel*>("picIcon"));
        QVERIFY(box.findChild<QFrame*>("Line1(0)") && box.findChild<QFrame*>("Line1(1)"));
        auto* sys = box.findChild<QPushButton*>("cmdSysInfo");
        auto* ok = box.findChild<QPushButton*>("cmdOK");
        QVERIFY(sys && ok);
        QCOMPARE(sys->text(), QStringLiteral("&System Info..."));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), QRect(294, 261, 97, 23));
    }

    void okEnterAndEscClose_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
    }
    void okEnterAndEscClose()
    {
        QFETCH(int, how);
        frmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (how == 0)
            box.findChild<QPushButton*>("cmdOK")->click();
        else
            QTest::keyClick(&box, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!box.isVisible());
        QVERIFY(env->prompts().isEmpty());
    }

    void getKeyValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::newRow("string") << 0 << true << "/usr/bin/info";
        QTest::newRow("string with NUL") << 1 << true << "/usr/bin";
        QTest::newRow("number") << 2 << true << "1234";
        QTest::newRow("expandable string") << 3 << true << "";
        QTest::newRow("binary") << 4 << true << "";
        QTest::newRow("no such value") << 5 << false << "";
        QTest::newRow("no such key") << 6 << false << "";
        QTest::newRow("longer than the buffer") << 7 << false << "";
    }
    void getKeyValue()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        QFETCH(QString, text);
        const QString name = QStringLiteral("PATH");
        RegValue v;
        switch (kind) {
        case 0: v = RegValue::String(name, "/usr/bin/info"); break;
        case 1: v = RegValue::String(name, QStringLiteral("/usr/bin") + QChar(0) + "/rest"); break;
        case 2: v = RegValue::Number(name, 1234); break;
        case 3: v = RegValue::ExpandString(name, "%SystemRoot%\\msinfo32.exe"); break;
        case 4: v = RegValue::Binary(name, "\x01\x02"); break;
        case 5: v = RegValue::String("OTHER", "x"); break;
        case 7: v = RegValue::String(name, QString(1024, 'a')); break;
        default: break;
        }
        if (kind != 6)
            QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, kMsInfo, v));
        const auto [f, t] = frmAbout::GetKeyValue(HKEY_LOCAL_MACHINE, kMsInfo, name);
        QCOMPARE(f, found);
        QCOMPARE(t, text);
    }

    void sysInfoStartsRegisteredProgram()
    {
        const QString marker = env->path("ran-path");
        const QString prog = markerProgram(env->path("sysinfo.sh"), marker);
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, kMsInfo, RegValue::String("PATH", prog)));
        frmAbout box;
        box.findChild<QPushButton*>("cmdSysInfo")->click();
        QVERIFY(waitFor(marker));
        QVERIFY(env->prompts().isEmpty());
    }

    void sysInfoFromLocationFolder()
    {
        const QString folder = env->path("tools");
        QVERIFY(QDir().mkpath(folder));
        const QString marker = env->path("ran-location");
        markerProgram(folder + "/MSINFO32.EXE", marker);
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, kLocation, RegValue::String("MSINFO", folder)));
        frmAbout::StartSysInfo();
        QVERIFY(waitFor(marker));
        QVERIFY(env->prompts().isEmpty());
    }

    void sysInfoUnavailable_data()
    {
        QTest::addColumn<int>("setup");
        QTest::newRow("neither key") << 0;
        QTest::newRow("PATH as expandable string") << 1;
        QTest::newRow("PATH names no program") << 2;
        QTest::newRow("location folder without the program") << 3;
    }
    void sysInfoUnavailable()
    {
        QFETCH(int, setup);
        if (setup == 1)
            WriteValue(HKEY_LOCAL_MACHINE, kMsInfo, RegValue::ExpandString("PATH", "/bin/true"));
        else if (setup == 2)
            WriteValue(HKEY_LOCAL_MACHINE, kMsInfo, RegValue::String("PATH", env->path("missing")));
        else if (setup == 3)
            WriteValue(HKEY_LOCAL_MACHINE, kLocation, RegValue::String("MSINFO", env->path("")));
        frmAbout::StartSysInfo();
        const auto p = env->prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0]["text"].toString(), kUnavailable);
        QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(p[0]["buttons"].toString(), QStringLiteral("OK"));
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
