// Step 4 in the real main window: the HTML files are written, a "Contents"
// tab shows index.htm, closing it removes the tab; the working space saves it.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "mainwindow/WorkingSpace.h"
#include "mainwindow/frmBrowser.h"
#include "mainwindow/frmMain.h"
#include "platform/registry/Settings.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

class TestStep4 : public QObject {
    Q_OBJECT
private slots:
    void step4OpensContents()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        const QString dir = env.baseDir() + "/Demo";
        QVERIFY(QDir().mkpath(dir));
        QFile old(dir + "/pg1A.htm");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier run");
        old.close();
        PageRecord r;
        r.ProjectName = "Demo";
        r.PageStatus = "OK";
        r.PageNumber = 1;
        r.PageTitle = "First page";
        r.ProjectDirectory = dir;
        QVERIFY(PageTable::insertPage(r));

        gMainCaption = "Pagrex";
        gBaseDirectory = env.baseDir();
        gFileNamePrefix = "pg";
        gFinalDocumentFormat = 0;
        gShowLessMessage = 0;
        gProjectName = "Demo";
        {
            frmMain w;
            gMainForm = &w;
            w.setWindowTitle(gMainCaption);
            FillComboFromQuery("select distinct ProjectName from PageData", {}, w.cmbProj);
            w.cmbProj->setEditText("Demo");
            w.show();

            w.mnuCreateHTML_Click();
            const auto log = env.prompts();
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0]["text"].toString(),
                     "HTML pages created for this project are in \r\n" + dir + "\r\n\r\nThe file names end with .htm");
            QVERIFY(QFile::exists(dir + "/index.htm"));
            QVERIFY(QFile::exists(dir + "/oldDocument/pg1A.htm")); // the earlier run moved aside
            QCOMPARE(w.tab1->count(), 1);
            QCOMPARE(w.tab1->tabText(0), QStringLiteral("Contents"));
            const auto forms = w.loadedForms();
            QCOMPARE(forms.size(), 1);
            auto* browser = qobject_cast<frmBrowser*>(forms[0]);
            QVERIFY(browser);
            const QString caption = "<" + QUrl::fromLocalFile(dir + "/index.htm").toString();
            QVERIFY(QTest::qWaitFor([&] { return browser->windowTitle() == caption; }, 20000));

            w.mnuSaveWorkingSpace_Click();
            QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "count", ""), QStringLiteral("1"));
            QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "form1", ""), caption);

            browser->close();
            QCOMPARE(w.tab1->count(), 0);
            gMainForm = nullptr;
        }
    }
};

int main(int argc, char* argv[])
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStep4 t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_step4.moc"
