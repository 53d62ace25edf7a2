#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/TabPageArea.h"
#include "mainwindow/WorkingSpace.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

namespace {
class ProbeForm : public TabForm {
public:
    using TabForm::TabForm;
    int closes = 0;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;

    ProbeForm* openTab(const QString& caption)
    {
        auto* f = new ProbeForm;
        w->addTab(f, caption);
        f->show();
        return f;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        gFormCounter = 0;
        gTrayAllowed = true;
        gProjectName.clear();
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(env->prompts().size(), 0);
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void childSizeRule_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("childW");
        QTest::addColumn<int>("childH");
        QTest::addColumn<int>("newW"); // 0: unchanged
        QTest::addColumn<int>("newH");
        QTest::newRow("too small") << 9000 << 5000 << 10700 << 6100 << 10880 << 7840;
        QTest::newRow("at minimum") << 10880 << 7840 << 10700 << 6100 << 0 << 0;
        QTest::newRow("one twip under") << 10879 << 7839 << 10700 << 6100 << 10880 << 7840;
        QTest::newRow("large") << 18000 << 12000 << 17820 << 10260 << 0 << 0;
        QTest::newRow("wider than 16 bits") << 60000 << 40000 << 59820 << 38260 << 0 << 0;
    }
    void childSizeRule()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, childW);
        QFETCH(int, childH);
        QFETCH(int, newW);
        QFETCH(int, newH);
        const ChildSize cs = ChildSizeRule(w, h);
        QCOMPARE(int(cs.childWidth), std::min(childW, 32767));
        QCOMPARE(int(cs.childHeight), std::min(childH, 32767));
        QCOMPARE(cs.newMainWidth.value_or(0), newW);
        QCOMPARE(cs.newMainHeight.value_or(0), newH);
    }

    void windowSnapsBackToMinimum()
    {
        w->resize(9000 / 15, 5000 / 15);
        QTRY_COMPARE(w->width(), TwipsToPixels(10880));
        QTRY_COMPARE(w->height(), TwipsToPixels(7840));
        QCOMPARE(gChildWidth, 10700);
        QCOMPARE(gChildHeight, 6100);
        QVERIFY(w->minimumWidth() >= TwipsToPixels(10880));
        QVERIFY(w->minimumHeight() >= TwipsToPixels(7840));

        w->resize(1200, 900);
        QTRY_COMPARE(w->width(), 1200);
        QCOMPARE(gChildWidth, 1200 * 15 - 180);
        QCOMPARE(gChildHeight, 900 * 15 - 1740);
    }

    void pagesAreBorderlessAndFillTheArea()
    {
        ProbeForm* a = openTab("A");
        auto* wide = new ProbeForm;
        auto* far = new QPushButton("Far", wide);
        far->setGeometry(900, 700, 80, 24);
        w->addTab(wide, "Wide");
        wide->show();
        for (TabForm* f : {static_cast<TabForm*>(a), static_cast<TabForm*>(wide)}) {
            QVERIFY(!f->isWindow());
            for (QWidget* p = f->parentWidget(); p != w.get(); p = p->parentWidget())
                QVERIFY2(!p->inherits("QMdiSubWindow") && !p->isWindow(), p->metaObject()->className());
        }
        // A page with room fills the area and follows the window.
        w->tab1->setCurrentIndex(1);
        QScrollArea* pageA = w->pageArea->pageOf(a);
        QTRY_COMPARE(a->size(), pageA->viewport()->size());
        QCOMPARE(pageA->size(), w->pageArea->size());
        w->resize(1100, 850);
        QTRY_COMPARE(w->width(), 1100);
        QTRY_COMPARE(a->size(), pageA->viewport()->size());
        QCOMPARE(a->width(), w->pageArea->width());
        w->resize(TwipsToPixels(kMinMainWidth), TwipsToPixels(kMinMainHeight));
        QTRY_COMPARE(w->width(), TwipsToPixels(kMinMainWidth));
        // A page larger than the area keeps its size and scrolls to every control.
        w->tab1->setCurrentIndex(0);
        QScrollArea* pageWide = w->pageArea->pageOf(wide);
        QTRY_VERIFY(pageWide->isVisible());
        QCOMPARE(wide->size(), QSize(980, 724));
        QVERIFY(pageWide->verticalScrollBar()->maximum() > 0);
        QVERIFY(pageWide->horizontalScrollBar()->maximum() > 0);
        pageWide->ensureWidgetVisible(far, 0, 0);
        const QRect shown = QRect(far->mapTo(pageWide->viewport(), QPoint()), far->size());
        QVERIFY(pageWide->viewport()->rect().contains(shown));
    }

    void minimisedChangesNothing()
    {
        ProbeForm* a = openTab("A");
        w->resize(1100, 850);
        QTRY_COMPARE(w->width(), 1100);
        const int cw = gChildWidth, ch = gChildHeight;
        const QSize childSize = a->size();
        w->setWindowState(Qt::WindowMinimized);
        w->MDIForm_Resize();
        QCOMPARE(gChildWidth, cw);
        QCOMPARE(gChildHeight, ch);
        QCOMPARE(a->size(), childSize);
    }

    void tabsNumberOrderAndSelection()
    {
        QCOMPARE(w->tab1->count(), 0);
        QVERIFY(!w->tab1->isVisible());
        QVERIFY(w->picSigleShot->isVisible());
        QVERIFY(w->picMultiShot->isVisible());

        ProbeForm* first = openTab("First");
        ProbeForm* second = openTab("Second");
        QCOMPARE(first->formID, 0);
        QCOMPARE(second->formID, 1);
        QCOMPARE(first->tag(), QStringLiteral("0"));
        QCOMPARE(second->windowTitle(), QStringLiteral("Second"));
        QCOMPARE(w->tab1->count(), 2);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("Second"));
        QCOMPARE(w->tab1->tabText(1), QStringLiteral("First"));
        QCOMPARE(w->tab1->tabData(0).toString(), QStringLiteral("1"));
        QCOMPARE(w->tab1->currentIndex(), 0);
        QCOMPARE(gFormCounter, int16_t(2));
        QVERIFY(!w->picSigleShot->isVisible());
        QVERIFY(!w->picMultiShot->isVisible());

        // Choosing the other tab brings its window to the front.
        w->tab1->setCurrentIndex(1);
        QCOMPARE(w->pageArea->currentWidget(), w->pageArea->pageOf(first));
        QVERIFY(first->isVisible());
        QVERIFY(!second->isVisible());

        // Closing one of two keeps the welcome screen hidden.
        w->cmdCloseTab_Click();
        QCOMPARE(w->tab1->count(), 1);
        QCOMPARE(first->closes, 1);
        QVERIFY(!w->picSigleShot->isVisible());
        QCOMPARE(w->loadedForms(), QList<TabForm*>{second});

        // A number that matches no tab removes nothing.
        w->deleteTab(QStringLiteral("7"));
        QCOMPARE(w->tab1->count(), 1);

        // Closing the last shows the welcome screen; numbers are not reused.
        w->cmdCloseTab_Click();
        QCOMPARE(w->tab1->count(), 0);
        QVERIFY(w->picSigleShot->isVisible());
        QVERIFY(w->picMultiShot->isVisible());
        QVERIFY(w->picSigleShot->width() > 0);
        QVERIFY(w->tab1->isVisible());
        ProbeForm* third = openTab("Third");
        QCOMPARE(third->formID, 2);
        QTRY_VERIFY(w->loadedForms() == QList<TabForm*>{third});
    }

    void childClosingItselfRemovesItsTab()
    {
        ProbeForm* a = openTab("A");
        openTab("B");
        w->deleteTab(a->formID); // what a child does when it closes itself
        QCOMPARE(w->tab1->count(), 1);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("B"));
        QCOMPARE(w->tab1->tabData(0).toString(), QStringLiteral("1"));
        w->deleteTab(QStringLiteral(" 1 "));
        QCOMPARE(w->tab1->count(), 0);
        QVERIFY(w->picSigleShot->isVisible());
    }

    void formClosingItselfLeavesNoFrame()
    {
        ProbeForm* a = openTab("A");
        auto* b = new ProbeForm;
        b->setAttribute(Qt::WA_DeleteOnClose);
        w->addTab(b, "B");
        b->show();
        ProbeForm* c = openTab("C");
        c->refuseClose = true;
        QPointer<QWidget> frameA = w->pageArea->pageOf(a);
        a->close();
        w->deleteTab(a->formID);
        b->close();
        w->deleteTab(1);
        c->close(); // refused: stays
        QTRY_VERIFY(!frameA);
        QTRY_COMPARE(w->pageArea->count(), 1);
        QCOMPARE(w->loadedForms(), QList<TabForm*>{c});
        QCOMPARE(w->tab1->count(), 1);
    }

    void formGoingWithoutItsTabLeavesNoDeadTab()
    {
        ProbeForm* a = openTab("A");
        auto* b = new ProbeForm;
        b->setAttribute(Qt::WA_DeleteOnClose);
        w->addTab(b, "B");
        b->show();
        b->close(); // gone without deleteTab
        QTRY_COMPARE(w->tab1->count(), 1);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("A"));
        a->close();
        QTRY_COMPARE(w->tab1->count(), 0);
        QVERIFY(w->loadedForms().isEmpty());
        QVERIFY(w->picSigleShot->isVisible());
        // Nothing dead is left for the X to trip on.
        ProbeForm* c = openTab("C");
        w->cmdCloseTab_Click();
        QCOMPARE(c->closes, 1);
        QCOMPARE(w->tab1->count(), 0);
        QVERIFY(w->picSigleShot->isVisible());
    }

    void closeAllScreens()
    {
        QList<ProbeForm*> forms{openTab("A"), openTab("B"), openTab("C")};
        forms[1]->refuseClose = true; // goes whatever its unload answers
        w->cmdCloseWebSearch_Click();
        QCOMPARE(w->tab1->count(), 0);
        for (ProbeForm* f : forms)
            QCOMPARE(f->closes, 1);
        QVERIFY(w->loadedForms().isEmpty());
        QVERIFY(w->picSigleShot->isVisible());
        QVERIFY(w->picSigleShot->width() > 0);
        w->cmdCloseTab_Click(); // no tab: nothing happens
    }

    void stripControls()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagrex"));
        QCOMPARE(w->findChild<QPushButton*>("cmdCloseTab")->text(), QStringLiteral("X"));
        QCOMPARE(w->findChild<QPushButton*>("cmdCloseTab")->toolTip(), QStringLiteral("Close top screen."));
        QCOMPARE(w->findChild<QPushButton*>("cmdCloseWebSearch")->toolTip(), QStringLiteral("Close All Screens."));
        QCOMPARE(w->findChild<QPushButton*>("cmdIntoTray")->toolTip(),
                 QStringLiteral("Minimize this Program into System Tray."));
        QCOMPARE(w->cmbProj->toolTip(), QStringLiteral("Enter a New Project Name or Select One from the List"));
        QCOMPARE(w->findChild<QLabel*>("Label1")->text(), QStringLiteral("Single Shot:"));
        QCOMPARE(w->findChild<QLabel*>("Label3")->text(),
                 QStringLiteral("As easy as 1-2-3-4 !  See instructions below:"));
        QVERIFY(w->findChild<QLabel*>("Label12")->text().startsWith("2. Run your application, such as WinZip."));
        QCOMPARE(w->Timer1->interval(), 1000);
        QVERIFY(w->Timer1->isActive());
        // Step 1 of the resize: the strip follows the window's width.
        w->resize(1000, 800);
        QTRY_COMPARE(w->width(), 1000);
        QCOMPARE(w->tab1->width(), TwipsToPixels(1000 * 15 - 460));
        QCOMPARE(w->cmdCloseTab->x(), TwipsToPixels(1000 * 15 - 400));
        QCOMPARE(w->Picture2->x(), (1000 - w->Picture2->width()) / 2);
        QCOMPARE(w->picMultiShot->x(), w->Picture2->x());
    }

    void menusAndToolbars()
    {
        const QStringList menus{"&Multi-Snapshot-Project", "&Edit", "&Admin", "&Single-Snapshot", "&Help"};
        QStringList seen;
        for (QAction* a : w->menuBar()->actions())
            seen << a->text();
        QCOMPARE(seen, menus);
        struct Entry {
            const char* name;
            const char* caption;
        };
        const Entry entries[] = {
            {"mnuBeginCap", "Step 1. &Begin Capture Screens"},
            {"mnuCreateHTML", "Step 4. &Generate Final Documentation"},
            {"mnuAllPage", "Edit All Pages(include pages whose image was deleted)"},
            {"mnuBackupDatabase", "&Backup a Database"},
            {"mnuDesktop", "&Whole Desktop Snapshot"},
            {"mnuHelpAbout", "About"},
            {"mnuPopStartCap", "&Start to Capture Screens"},
            {"mPopExit", "&Exit"},
        };
        for (const Entry& e : entries) {
            auto* a = w->findChild<QAction*>(e.name);
            QVERIFY2(a, e.name);
            QCOMPARE(a->text(), QString::fromLatin1(e.caption));
            QVERIFY(a->shortcut().isEmpty());
        }
        QStringList keys;
        for (QAction* a : w->Toolbar2->actions())
            keys << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(keys, (QStringList{"StartCap", "StopCap", "PageList", "CreateHTML", "-", "Painter", "HTMLindex",
                                    "ViewWord", "PageGrid"}));
        QCOMPARE(w->findChild<QAction*>("Desktop")->toolTip(), QStringLiteral("Whole Window Snap Shot"));
        QCOMPARE(w->findChild<QAction*>("CreateHTML")->toolTip(),
                 QStringLiteral("Automatically Generate Final HTML, Word and PDF Documents"));
        QCOMPARE(w->mPopupSys->title(), QStringLiteral("&SysTray"));
        w->Toolbar2_ButtonClick(QStringLiteral("NoSuchKey")); // nothing
    }

    void helpContentsShowsTopic()
    {
        QDir().mkpath(env->home() + "/help");
        QFile f(env->home() + "/help/features.htm");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Features</h1><p>Welcome text</p></body></html>");
        f.close();
        w->findChild<QAction*>("mnuHelpContents")->trigger();
        QVERIFY(gHelpWnd);
        QVERIFY(gHelpWnd->isVisible());
        auto* browser = gHelpWnd->findChild<QTextBrowser*>("helpBrowser");
        QVERIFY(browser->toPlainText().contains("Welcome text"));
        // One help window for every call.
        w->Toolbar1_ButtonClick(QStringLiteral("Help"));
        QCOMPARE(w->findChildren<QWidget*>("HelpWindow").size(), 1);
    }

    void shippedHelpTopicsExist()
    {
        for (const char* t :
             {"features", "option", "style1", "style2", "multi", "notes", "backupDB", "data1", "pageList"}) {
            const QString p = QStringLiteral(PAGREX_SOURCE_DIR "/resources/help/") + t + ".htm";
            QVERIFY2(QFileInfo(p).isFile(), qPrintable(p));
        }
    }

    void trayRefusedDuringCapture()
    {
        gTrayAllowed = false;
        w->cmdIntoTray->click();
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Cannot Send Icon into System Tray"));
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("Screen capture is running, you cannot send the icon into\r\n"
                                "system tray. Please click the Yellow Camera Button or the Step 2 \r\n"
                                "Button to stop the capture first. Then you can send the \r\n"
                                "icon into the system tray."));
        QVERIFY(w->isVisible());
        QVERIFY(!w->isMinimized());
        gTrayAllowed = true;
    }

    void intoTrayAndBack()
    {
        w->cmdIntoTray_Click();
        QVERIFY(w->windowState() & Qt::WindowMinimized);
        // No tray here: the window stays reachable.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QVERIFY(w->isVisible());
        // A pointer move over the icon does nothing; a left click restores.
        w->MDIForm_MouseMove(0, 0, 512.0f * 15, 0);
        QCOMPARE(w->m_TrayMessage, 512);
        QVERIFY(w->windowState() & Qt::WindowMinimized);
        w->MDIForm_MouseMove(0, 0, 513.0f * 15, 0);
        QVERIFY(!(w->windowState() & Qt::WindowMinimized));
        QVERIFY(w->isVisible());
        QCOMPARE(w->m_TrayBusy, int16_t(0));
    }

    void trayMenuFromRightClick()
    {
        w->MDIForm_MouseMove(0, 0, 517.0f * 15, 0);
        QTRY_VERIFY(w->mPopupSys->isVisible());
        QStringList names;
        for (QAction* a : w->mPopupSys->actions())
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(names, (QStringList{"mnuPopRegion", "mnuPopActiveWindow", "mnuPopDesktop", "-", "mnuPopStartCap",
                                     "mnuPopAddNotes", "mnuPopGenerateDoc", "-", "mPopRestore", "mPopExit"}));
        w->mPopupSys->close();
        // Start to capture from the tray: back, then minimised for the capture.
        w->findChild<QAction*>("mnuPopStartCap")->trigger();
        QVERIFY(w->windowState() & Qt::WindowMinimized);
        w->findChild<QAction*>("mPopRestore")->trigger();
        QVERIFY(!(w->windowState() & Qt::WindowMinimized));
    }

    void exitUnloadsWindowAndOwnedWindows()
    {
        w->mnuHelpContents_Click();
        QVERIFY(gHelpWnd && gHelpWnd->isVisible());
        w->findChild<QAction*>("mnuFileExit")->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(!gHelpWnd->isVisible());
    }

    void helpWindowIsNoLoadedForm()
    {
        auto* about = new QWidget(nullptr, Qt::Window);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->setWindowTitle(QStringLiteral("Other"));
        about->show();
        w->findChild<QAction*>("mnuHelpContents")->trigger();
        QVERIFY(gHelpWnd && gHelpWnd->isVisible());
        const QStringList captions = workingspace::LoadedWindowCaptions(w->loadedForms());
        QVERIFY2(!captions.contains(gHelpWnd->windowTitle()), qPrintable(captions.join(", ")));
        QVERIFY(captions.contains(QStringLiteral("Other")));
        about->close();
        gHelpWnd->close();
    }

    void trayRecordAndLoadState()
    {
        QCOMPARE(gTrayIcon.cbSize, 88);
        QCOMPARE(gTrayIcon.uID, 1);
        QCOMPARE(gTrayIcon.uFlags, 7);
        QCOMPARE(gTrayIcon.uCallbackMessage, 512);
        QCOMPARE(gTrayIcon.szTip, QStringLiteral("Pagrex"));
        QCOMPARE(gMainForm, w.get());
        QVERIFY(!w->m_ActiveShotPending && !w->m_DesktopShotPending);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
