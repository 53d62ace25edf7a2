// The shot commands through the main window: the countdown on its timer,
// the viewer opening on the saved file, and the About boxes.

#include "testsupport/ShotFakes.h"
#include "testsupport/TestEnv.h"

#include "capture/frmRegion.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/IMainWindow.h"
#include "imaging/PaintForm.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmVpic.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

class TestShotsMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    FakeScreen scr;
    std::optional<screen::Backend::Install> useScr;
    std::unique_ptr<frmMain> w;

    frmVpic* openedViewer() const
    {
        for (TabForm* f : w->loadedForms())
            if (auto* v = qobject_cast<frmVpic*>(f))
                return v;
        return nullptr;
    }
    // Closes the modal dialog that opens next and answers its title.
    static void closeNextModal(QString* title)
    {
        QTimer::singleShot(0, [title] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *title = d->windowTitle();
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        gOption = {};
        gShowLessMessage = 1;
        gFormCounter = 0;
        gProjectName.clear();
        gCurrentPicturePath.clear();
        useScr.emplace(scr);
        w = std::make_unique<frmMain>();
        w->Timer1->stop(); // the test ticks by hand
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        UnloadPaintForm();
        useScr.reset();
        env.reset();
    }

    void desktopShotOpensViewer()
    {
        const QString file = env->path("single/desk.bmp");
        QVERIFY(QDir().mkpath(env->path("single")));
        env->script({"TEXT:2", "PATH:" + file});
        w->mnuDesktop_Click();
        QVERIFY(w->m_DesktopShotPending);
        QCOMPARE(w->m_SavePath, file);
        QVERIFY(w->isMinimized());

        for (int i = 0; i < 2; ++i)
            w->Timer1_Timer();
        QVERIFY(!QFile::exists(file));
        w->Timer1_Timer();
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(1024, 768));
        QVERIFY(!w->isMinimized());
        QVERIFY(!w->m_DesktopShotPending);
        QVERIFY(w->m_SavePath.isEmpty());

        frmVpic* v = openedViewer();
        QVERIFY(v);
        QCOMPARE(w->tab1->tabText(0), QStringLiteral("Screen Shots"));
        QVERIFY(v->File1->listIndex() >= 0);
        QCOMPARE(v->File1->item(v->File1->listIndex())->text(), QStringLiteral("desk.bmp"));
    }

    void regionThroughMainWindow()
    {
        const QString file = env->path("region.bmp");
        env->script({"PATH:" + file});
        w->mnuRegion_Click();
        QPointer<frmRegion> f = frmRegion::DefaultInstance();
        QVERIFY(f);
        QVERIFY(w->isMinimized());
        QTest::mousePress(f, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 260), f->mapToGlobal(QPointF(340, 260)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f, &move);
        QTest::mouseRelease(f, Qt::LeftButton, Qt::NoModifier, QPoint(340, 260));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
        QImage img;
        QVERIFY(isBmpFile(file, &img));
        QCOMPARE(img.size(), QSize(40, 60));
        QCOMPARE(img.pixel(0, 0), screenPixel(300, 200));
        QVERIFY(!w->isMinimized());
        QVERIFY(openedViewer());
    }

    void aboutBoxes()
    {
        QString title;
        closeNextModal(&title);
        w->mnuHelpAbout_Click();
        QCOMPARE(title, QStringLiteral("About Pagrex"));

        title.clear();
        closeNextModal(&title);
        MainWindow().showAboutBox(w.get());
        QCOMPARE(title, QStringLiteral("About Pagrex"));
    }
};

QTEST_MAIN(TestShotsMainWindow)
#include "test_shots_mainwindow.moc"
