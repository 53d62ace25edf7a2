// Tab pages driven as a person does, on a real X display: keys and clicks
// go through the X server (xdotool), not straight to a widget.
#include "OnePageProject.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TestEnv.h"

#include "app/Startup.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "mainwindow/TabPageArea.h"
#include "mainwindow/frmMain.h"
#include "pages/frmPageData1.h"
#include "settings/frmOption.h"
#include "viewer/frmVpic.h"

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>

#include <memory>

class TestTabPagesX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    QString dir;

    bool keys(const QString& k) { return ProgramRun::xdotool({"key", "--clearmodifiers", k}); }
    bool clickOn(QWidget* c)
    {
        const QPoint p = c->mapToGlobal(c->rect().center());
        return ProgramRun::xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    void activate()
    {
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
    }
    TabForm* formOfTab(int i) const
    {
        for (TabForm* f : w->loadedForms())
            if (f->tag().trimmed() == w->tab1->tabData(i).toString().trimmed())
                return f;
        return nullptr;
    }
    // The tab strip and the pages in step; the welcome screen exactly while no tab is left.
    void checkInStep()
    {
        const QList<TabForm*> forms = w->loadedForms();
        QCOMPARE(w->tab1->count(), forms.size());
        for (int i = 0; i < w->tab1->count(); ++i)
            QVERIFY2(formOfTab(i), qPrintable(w->tab1->tabText(i)));
        if (w->tab1->count() > 0) {
            TabForm* shown = formOfTab(w->tab1->currentIndex());
            QCOMPARE(w->pageArea->currentWidget(), w->pageArea->pageOf(shown));
            QVERIFY(shown->isVisible());
        }
        QCOMPARE(w->picSigleShot->isVisible(), w->tab1->count() == 0);
    }

private slots:
    void initTestCase() { SetApplicationFont(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        dir = MakeOnePageProject(*env);
        QVERIFY(!dir.isEmpty());
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        activate();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    // Alt+S on the real program's Options page presses Save, not the menu.
    void altSSavesOptionsPage()
    {
        w.reset();
        TestEnv real;
        ProgramRun run(real);
        QVERIFY(run.start());
        QVERIFY(run.waitForPrompts(1)); // the first start's base-directory notice
        real.clearPrompts();
        QVERIFY(ProgramRun::xdotool({"windowactivate", "--sync", run.windowId()})
                || ProgramRun::xdotool({"windowfocus", "--sync", run.windowId()}));
        QVERIFY(run.key("alt+a"));
        QTest::qWait(200);
        QVERIFY(run.key("o"));
        QTest::qWait(500);
        QVERIFY(run.key("alt+s"));
        QVERIFY(run.waitForPrompts(1));
        QCOMPARE(real.prompts().first()["text"].toString(),
                 QStringLiteral("Change on hot key will be effect after restart the application."));
        QVERIFY(QFile::exists(real.home() + QStringLiteral("/options.ini")));
        QVERIFY(run.quit());
    }

    // The page's own letter wins over a menu title's; other letters open the menu.
    void pageKeysBeatMenuTitles_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pressed"); // the page's button, or empty
        QTest::addColumn<QString>("menu");    // the menu that opens, or empty
        QTest::newRow("options: Save") << "options"
                                       << "alt+s"
                                       << "cmdSave"
                                       << "";
        QTest::newRow("options: Help") << "options"
                                       << "alt+h"
                                       << "cmdHelp"
                                       << "";
        QTest::newRow("options: menu M") << "options"
                                         << "alt+m"
                                         << ""
                                         << "&Multi-Snapshot-Project";
        QTest::newRow("editor: Modify") << "editor"
                                        << "alt+m"
                                        << "cmdEdit"
                                        << "";
        QTest::newRow("editor: Save") << "editor edit"
                                      << "alt+s"
                                      << "cmdUpdate"
                                      << "";
        QTest::newRow("editor: menu A") << "editor"
                                        << "alt+a"
                                        << ""
                                        << "&Admin";
    }
    void pageKeysBeatMenuTitles()
    {
        QFETCH(QString, page);
        QFETCH(QString, key);
        QFETCH(QString, pressed);
        QFETCH(QString, menu);
        env->script({"OK", "OK"});
        TabForm* form = nullptr;
        if (page == QLatin1String("options")) {
            form = OpenOptionsPage();
        } else {
            gAllPagesMode = true;
            auto* e = new frmPageData1;
            w->addTab(e, QStringLiteral("Add Notes"));
            e->show();
            if (page == QLatin1String("editor"))
                e->cmdCancel_Click(); // the browsing set
            form = e;
        }
        QVERIFY(form);
        QTRY_VERIFY(form->isAncestorOf(QApplication::focusWidget()));
        int clicks = 0;
        QPointer<QPushButton> button;
        if (!pressed.isEmpty()) {
            button = form->findChild<QPushButton*>(pressed);
            QVERIFY(button && button->isVisible());
            connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        }
        QVERIFY(keys(key));
        if (!pressed.isEmpty()) {
            QTRY_COMPARE(clicks, 1);
            QVERIFY(!w->menuBar()->activeAction());
        } else {
            QTRY_VERIFY(w->menuBar()->activeAction());
            QCOMPARE(w->menuBar()->activeAction()->text(), menu);
            QVERIFY(keys("Escape"));
            QVERIFY(keys("Escape"));
        }
    }

    // Closing pages in any order, by the X, Close All and a page's own button.
    void closingInAnyOrder_data()
    {
        QTest::addColumn<QStringList>("steps"); // "tab N" selects, "x", "all", "own" (Cancel)
        QTest::newRow("x three times") << QStringList{"x", "x", "x"};
        QTest::newRow("last first, own") << QStringList{"tab 2", "own", "x", "x"};
        QTest::newRow("middle, then own") << QStringList{"tab 1", "x", "own", "x"};
        QTest::newRow("own, then all") << QStringList{"own", "all"};
        QTest::newRow("all at once") << QStringList{"all"};
    }
    void closingInAnyOrder()
    {
        QFETCH(QStringList, steps);
        QVERIFY(OpenOptionsPage());
        QVERIFY(viewer::OpenViewer(dir + QStringLiteral("/a.bmp")));
        QVERIFY(OpenOptionsPage());
        QCOMPARE(w->tab1->count(), 3);
        checkInStep();
        for (const QString& step : steps) {
            const int before = w->tab1->count();
            if (step.startsWith(QLatin1String("tab "))) {
                const int i = step.mid(4).toInt();
                QVERIFY(ProgramRun::xdotool(
                    {"mousemove", "--sync", QString::number(w->tab1->mapToGlobal(w->tab1->tabRect(i).center()).x()),
                     QString::number(w->tab1->mapToGlobal(w->tab1->tabRect(i).center()).y()), "click", "1"}));
                QTRY_COMPARE(w->tab1->currentIndex(), i);
            } else if (step == QLatin1String("x")) {
                QVERIFY(clickOn(w->cmdCloseTab));
                QTRY_COMPARE(w->tab1->count(), before - 1);
            } else if (step == QLatin1String("all")) {
                QVERIFY(clickOn(w->cmdCloseWebSearch));
                QTRY_COMPARE(w->tab1->count(), 0);
            } else {
                auto* options = qobject_cast<frmOption*>(formOfTab(w->tab1->currentIndex()));
                QVERIFY2(options, "own close needs an Options page");
                auto* cancel = options->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
                w->pageArea->pageOf(options)->ensureWidgetVisible(cancel);
                QVERIFY(clickOn(cancel));
                QTRY_COMPARE(w->tab1->count(), before - 1);
            }
            QTRY_COMPARE(w->loadedForms().size(), w->tab1->count());
            checkInStep();
        }
        QCOMPARE(w->tab1->count(), 0);
        QVERIFY(w->picSigleShot->isVisible());
        QVERIFY(w->picMultiShot->isVisible());
    }
};

QTEST_MAIN(TestTabPagesX11)
#include "test_tab_pages_x11.moc"
