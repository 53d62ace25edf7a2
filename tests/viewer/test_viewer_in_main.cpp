// The viewer as a tab page of the real main window.

#include "ViewerTestSupport.h"
#include "core/AppState.h"
#include "core/PageTable.h"
#include "mainwindow/PageCommands.h"
#include "mainwindow/TabPageArea.h"
#include "mainwindow/frmMain.h"
#include "testsupport/TestEnv.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmVpic.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace viewer;

class TestViewerInMain : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    QString dir;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        gBaseDirectory = env->baseDir();
        gProjectName = QStringLiteral("Proj");
        gProjectDir.clear();
        gCurrentPicturePath.clear();
        gShowPicFile = false;
        gCurrentTool.clear();
        dir = env->baseDir() + "/Proj";
        QDir().mkpath(dir);
        QVERIFY(writeImage(dir + "/a.bmp", 40, 30, Qt::white, "bmp"));
        QVERIFY(writeImage(dir + "/b.bmp", 40, 30, Qt::gray, "bmp"));
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void opensAsTabPage()
    {
        frmVpic* v = OpenViewer(dir + "/b.bmp");
        QCOMPARE(w->loadedForms().size(), 1);
        QCOMPARE(w->loadedForms().first(), v);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("Screen Shots"));
        QCOMPARE(v->tag(), QString::number(v->formID));
        QScrollArea* sub = w->pageArea->pageOf(v);
        QVERIFY(sub);
        QTRY_VERIFY(sub->isVisible());
        QCOMPARE(v->windowTitle(), "Screen Shots " + dir + "/b.bmp");
    }

    void deleteClosesItsTabPage()
    {
        PageTableDouble table(*env);
        table.add("Proj", dir + "/a.bmp");
        QPointer<frmVpic> v = OpenViewer(dir + "/a.bmp");
        QPointer<QScrollArea> sub = w->pageArea->pageOf(v);
        QCOMPARE(w->tab1->count(), 1);
        env->script({"Yes"});
        v->tlbmain_ButtonClick("pDelete");
        QCOMPARE(table.statuses(), QStringList{"Deleted"});
        QCOMPARE(w->tab1->count(), 0);
        QTRY_VERIFY(v.isNull());
        QTRY_VERIFY(sub.isNull());
    }

    void closingTheMainWindowAsksAboutChanges()
    {
        frmVpic* v = OpenViewer(dir + "/a.bmp");
        gCurrentTool = "drawbox";
        v->Picture1_MouseDown(1, 0, 15, 15);
        v->Picture1_MouseUp(1, 0, 300, 300);
        const QString out = dir + "/saved.bmp";
        env->clearPrompts();
        env->script({"Yes", "PATH:" + out});
        w->close();
        const auto p = env->prompts();
        QVERIFY(!p.isEmpty());
        QCOMPARE(p[0]["text"].toString(), QStringLiteral("Do you want to save the changes?"));
        QCOMPARE(p[0]["buttons"].toString(), QStringLiteral("YesNo"));
        QVERIFY(QFile::exists(out));
    }

    void listedProjectWithoutItsFolder()
    {
        // The working directory holds a picture of its own.
        const QString work = env->path("work");
        QVERIFY(QDir().mkpath(work));
        QVERIFY(writeImage(work + "/other.bmp", 40, 30, Qt::black, "bmp"));
        const QString before = QDir::currentPath();
        QDir::setCurrent(work);
        const QString gone = env->baseDir() + "/Gone";
        QVERIFY(PageTable::insertShotRow("Gone", gone + "/pg0001.bmp", "OK", 1, QDate(2024, 5, 1), gone));
        {
            const QSignalBlocker block(w->cmbProj);
            PageTable::fillProjectNames(w->cmbProj);
        }
        w->cmbProj->setCurrentIndex(w->cmbProj->findText("Gone"));
        gOption[optPaintTool] = 0;
        PageCommands::mnuViewScreenShot_Click(*w);
        QDir::setCurrent(before);
        QCOMPARE(w->loadedForms().size(), 1);
        auto* v = qobject_cast<frmVpic*>(w->loadedForms().first());
        QVERIFY(v);
        QCOMPARE(QDir(v->Dir1->path()), QDir(env->baseDir()));
        QCOMPARE(v->File1->listIndex(), -1);
        QCOMPARE(v->txtFileName->text(), QString());
    }
};

QTEST_MAIN(TestViewerInMain)
#include "test_viewer_in_main.moc"
