// The Options page as a tab page of the real main window.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/Options.h"
#include "mainwindow/frmMain.h"
#include "platform/IniFile.h"
#include "settings/frmOption.h"
#include "testsupport/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

class TestOptionsInMain : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;

    QList<frmOption*> pages() const
    {
        QList<frmOption*> found;
        for (TabForm* f : w->loadedForms())
            if (auto* p = qobject_cast<frmOption*>(f))
                found << p;
        return found;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        LoadOptions();
        gBaseDirectory = env->baseDir();
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void optionsCommandOpensTabs()
    {
        auto* action = w->findChild<QAction*>(QStringLiteral("mnuOption"));
        QVERIFY(action);
        action->trigger();
        action->trigger();
        QCOMPARE(pages().size(), 2);
        QCOMPARE(w->tab1->count(), 2);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("Set Options"));
        QCOMPARE(w->tab1->tabText(1), QStringLiteral("Set Options"));
        QCOMPARE(pages()[0]->windowTitle(), QStringLiteral("Set Options"));
        QVERIFY(pages()[0]->formID != pages()[1]->formID);
        QCOMPARE(env->prompts().size(), 0);
    }

    void cancelClosesTheSelectedTab()
    {
        w->mnuOption_Click();
        QPointer<frmOption> p = pages().first();
        p->cmdCancel->click();
        QCOMPARE(w->tab1->count(), 0);
        QTRY_VERIFY(p.isNull());
        QCOMPARE(env->prompts().size(), 0);
    }

    void saveRemovesItsTab()
    {
        w->mnuOption_Click();
        QPointer<frmOption> first = pages().first();
        w->mnuOption_Click();
        QCOMPARE(w->tab1->count(), 2);
        first->cmdSave->click();
        QCOMPARE(w->tab1->count(), 1);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(pages().size(), 1);
        QCOMPARE(ReadIni(gIniFile, "HotKeys", "SingleRegionCapture", ""), QStringLiteral("Ctrl-F1"));
    }

    void paintTestOpensAViewer()
    {
        w->mnuOption_Click();
        frmOption* p = pages().first();
        p->cmbPaintSoftware->setCurrentIndex(0);
        p->cmdPaintTest->click();
        QCOMPARE(w->tab1->count(), 2);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("Screen Shots"));
        QCOMPARE(env->prompts().size(), 0);
    }

    void f1OnlyOnThePageItself()
    {
        w->mnuOption_Click();
        frmOption* p = pages().first();
        p->cmbLayout->setFocus();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(p, &release);
        QVERIFY(!gHelpWnd || !gHelpWnd->isVisible());
        p->setFocus();
        p->cmbLayout->clearFocus();
        if (p->focusWidget() && p->focusWidget() != p)
            QSKIP("the page cannot take the focus here");
        QKeyEvent again(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(p, &again);
        QVERIFY(gHelpWnd);
        QTRY_VERIFY(gHelpWnd->isVisible());
    }
};

QTEST_MAIN(TestOptionsInMain)
#include "test_options_in_main.moc"
