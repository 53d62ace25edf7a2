#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "mainwindow/HotKeyTable.h"
#include "mainwindow/frmMain.h"
#include "platform/prompts/Prompts.h"

#include <QMessageBox>
#include <QtTest>

using namespace platform::hotkeys;

namespace {
int gPassedOn = 0;
int32_t recordingProc(WindowHandle, uint32_t msg, uintptr_t, intptr_t)
{
    ++gPassedOn;
    return static_cast<int32_t>(msg) + 1;
}

// Records each hot key and keeps its command from running.
struct RecordingHotKeys : HotKeyObserver {
    QList<int> seen;
    bool intercept(int id) override
    {
        seen << id;
        return true;
    }
};
} // namespace

class TestHotKeyTable : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint>("mods");
        QTest::addColumn<uint>("vk");
        QTest::newRow("Ctrl-F1") << "Ctrl-F1" << true << 2u << 112u;
        QTest::newRow("Ctrl-F16") << "Ctrl-F16" << true << 2u << 127u;
        QTest::newRow("Alt-P") << "Alt-P" << true << 1u << 80u;
        QTest::newRow("Shift-9") << "Shift-9" << true << 4u << 57u;
        QTest::newRow("Ctrl-A") << "Ctrl-A" << true << 2u << 65u;
        QTest::newRow("Alt-0") << "Alt-0" << true << 1u << 48u;
        QTest::newRow("lower-case key") << "Ctrl-f1" << false << 0u << 0u;
        QTest::newRow("lower-case letter") << "Alt-p" << false << 0u << 0u;
        QTest::newRow("spelled-out modifier") << "Control-F1" << false << 0u << 0u;
        QTest::newRow("lower-case modifier") << "ctrl-F1" << false << 0u << 0u;
        QTest::newRow("no dash") << "F5" << false << 0u << 0u;
        QTest::newRow("plus instead of dash") << "Ctrl+F5" << false << 0u << 0u;
        QTest::newRow("F17") << "Ctrl-F17" << false << 0u << 0u;
        QTest::newRow("F0") << "Ctrl-F0" << false << 0u << 0u;
        QTest::newRow("F01") << "Ctrl-F01" << false << 0u << 0u;
        QTest::newRow("empty") << "" << false << 0u << 0u;
        QTest::newRow("two modifiers") << "Ctrl-Alt-F1" << false << 0u << 0u;
        QTest::newRow("blank") << "Ctrl- F1" << false << 0u << 0u;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(uint, mods);
        QFETCH(uint, vk);
        const auto c = ParseHotKeyText(text);
        QCOMPARE(c.has_value(), ok);
        if (ok) {
            QCOMPARE(c->modifiers, mods);
            QCOMPARE(c->vk, vk);
        }
    }

    void commandsOfIds()
    {
        QCOMPARE(HotKeyCommandOf(1), &frmMain::mnuRegion_Click);
        QCOMPARE(HotKeyCommandOf(2), &frmMain::mnuActiveWindow_Click);
        QCOMPARE(HotKeyCommandOf(3), &frmMain::mnuDesktop_Click);
        QCOMPARE(HotKeyCommandOf(4), &frmMain::mnuBeginCap_Click);
        QCOMPARE(HotKeyCommandOf(5), &frmMain::mnuStopCap_Click);
        QCOMPARE(HotKeyCommandOf(6), &frmMain::mnuPageList_Click);
        QCOMPARE(HotKeyCommandOf(7), &frmMain::mnuCreateHTML_Click);
        QCOMPARE(HotKeyCommandOf(8), &frmMain::mnuIndexPage_Click);
        QCOMPARE(HotKeyCommandOf(9), &frmMain::mnuViewWord_Click);
        QCOMPARE(HotKeyCommandOf(10), &frmMain::mnuViewScreenShot_Click);
        QVERIFY(HotKeyCommandOf(0) == nullptr);
        QVERIFY(HotKeyCommandOf(11) == nullptr);
    }

    void windowProcedure()
    {
        TestEnv env;
        env.initPaths();
        frmMain w;
        RecordingHotKeys keys;
        QList<int>& seen = keys.seen;
        const HotKeyObserver::Install recording(keys);
        // The main window's procedure is HotKeyWndProc while it exists.
        QCOMPARE(SendMessage(w.hWnd(), WM_HOTKEY, 4, 0), 0);
        QCOMPARE(SendMessage(w.hWnd(), WM_HOTKEY, 11, 0), 0);
        QCOMPARE(seen, (QList<int>{4, 11}));
        QVERIFY(!RunHotKeyCommand(11));

        // Any other message goes to the procedure it replaced.
        const WndProc saved = gOldWndProc;
        gOldWndProc = &recordingProc;
        gPassedOn = 0;
        QCOMPARE(SendMessage(w.hWnd(), 0x200, 0, 0), 0x201);
        QCOMPARE(gPassedOn, 1);
        SendMessage(w.hWnd(), WM_HOTKEY, 5, 0);
        QCOMPARE(gPassedOn, 1); // hot keys are not passed on
        gOldWndProc = saved;

        // No second command inside a running one: hot key 7 is sent while
        // hot key 6 is being handled.
        struct Nesting : RecordingHotKeys {
            WindowHandle window = 0;
            bool intercept(int id) override
            {
                RecordingHotKeys::intercept(id);
                if (id == 6)
                    SendMessage(window, WM_HOTKEY, 7, 0);
                return true;
            }
        } nesting;
        nesting.window = w.hWnd();
        {
            const HotKeyObserver::Install nested(nesting);
            SendMessage(w.hWnd(), WM_HOTKEY, 6, 0);
        }
        QCOMPARE(nesting.seen, QList<int>{6});
        // Nor while a modal dialog is open.
        seen.clear();
        QMessageBox box;
        box.setModal(true);
        QTimer::singleShot(0, [&] {
            SendMessage(w.hWnd(), WM_HOTKEY, 8, 0);
            box.done(0);
        });
        box.exec();
        QVERIFY(seen.isEmpty());
        SendMessage(w.hWnd(), WM_HOTKEY, 8, 0);
        QCOMPARE(seen, QList<int>{8});
    }

    void unloadPutsOldProcedureBack()
    {
        TestEnv env;
        env.initPaths();
        WindowHandle h = 0;
        {
            frmMain w;
            h = w.hWnd();
            w.close();
        }
        // With the default procedure back, nothing is dispatched any more.
        RecordingHotKeys keys;
        const HotKeyObserver::Install recording(keys);
        SendMessage(h, WM_HOTKEY, 4, 0);
        QCOMPARE(keys.seen.size(), 0);
        QCOMPARE(gHotKeyCount, 0);
    }
};

QTEST_MAIN(TestHotKeyTable)
#include "test_hotkey_table.moc"
