// The browser tab and the working space that reopens browser tabs.

#include "core/AppState.h"
#include "mainwindow/WorkingSpace.h"
#include "mainwindow/frmBrowser.h"
#include "platform/registry/Settings.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QUrl>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

QString writePage(const QString& path, const QByteArray& title)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("<html><head><title>" + title + "</title></head><body>" + title + "</body></html>");
    return path;
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

bool waitLoaded(frmBrowser&, QSignalSpy& spy, int count = 1)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 20000);
}

QStringList history(frmBrowser& b)
{
    auto* box = b.findChild<QComboBox*>(QStringLiteral("cboAddress"));
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        gMainCaption = QStringLiteral("Pagrex");
        gBrowserLocalFile = false;
        gBrowserFile.clear();
        gBrowserURL.clear();
        gCurrentUser.clear();
    }
    void cleanup() { env.reset(); }

    void controls()
    {
        frmBrowser b;
        for (const char* name : {"tbToolBar", "picAddress", "lblAddress", "cboAddress", "brwWebBrowser", "timTimer"})
            QVERIFY2(b.findChild<QObject*>(QString::fromLatin1(name)), name);
        auto* bar = b.findChild<QToolBar*>(QStringLiteral("tbToolBar"));
        QStringList keys, tips;
        for (QAction* a : bar->actions()) {
            keys << a->objectName();
            tips << a->toolTip();
        }
        QCOMPARE(keys, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "Search", "print"}));
        QCOMPARE(tips.last(), QStringLiteral("Print Current Page"));
        QCOMPARE(b.findChild<QLabel*>(QStringLiteral("lblAddress"))->text(), QStringLiteral("&Address"));
    }

    // The index page: caption "<" + its file URL once loaded.
    void localFileCaption()
    {
        const QString page = writePage(env->path("index.htm"), "Contents");
        gBrowserFile = page;
        gBrowserLocalFile = true;
        frmBrowser b;
        b.setWindowTitle(QStringLiteral("Contents"));
        QSignalSpy done(&b, &frmBrowser::navigationComplete);
        b.show();
        QVERIFY(!gBrowserLocalFile);
        QCOMPARE(gBrowserURL, fileUrl(page));
        QVERIFY(waitLoaded(b, done));
        QCOMPARE(b.windowTitle(), "<" + fileUrl(page));
        QCOMPARE(history(b), QStringList{fileUrl(page)});
    }

    void emptyLocalFileStaysBlank()
    {
        gBrowserLocalFile = true;
        gBrowserURL = QStringLiteral("http://old.example/");
        frmBrowser b;
        b.setWindowTitle(QStringLiteral("Contents"));
        QVERIFY(gBrowserLocalFile);
        QVERIFY(b.browser()->url().isEmpty());
        QCOMPARE(history(b), QStringList{});
        QTest::qWait(50);
        QCOMPARE(b.windowTitle(), QStringLiteral("Contents"));
    }

    // Typed addresses (Enter), the same address twice, and a history entry chosen.
    void history_()
    {
        const QString a = writePage(env->path("a.htm"), "A");
        const QString bb = writePage(env->path("b.htm"), "B");
        gBrowserURL = fileUrl(a);
        frmBrowser b;
        QSignalSpy done(&b, &frmBrowser::navigationComplete);
        QSignalSpy started(b.browser(), &QWebEngineView::loadStarted);
        b.show();
        QVERIFY(waitLoaded(b, done, 1));
        auto* box = b.findChild<QComboBox*>(QStringLiteral("cboAddress"));

        box->lineEdit()->setText(bb); // a local path as typed
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY(waitLoaded(b, done, 2));
        QCOMPARE(history(b), (QStringList{fileUrl(bb), fileUrl(a)}));
        QCOMPARE(b.windowTitle(), "<" + fileUrl(bb));

        box->lineEdit()->setText(fileUrl(bb));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY(waitLoaded(b, done, 3));
        QCOMPARE(history(b), (QStringList{fileUrl(bb), fileUrl(a)}));

        const int loadsBefore = started.count();
        box->setCurrentIndex(1);
        emit box->activated(1);
        QVERIFY(waitLoaded(b, done, 4));
        QTest::qWait(200);
        QCOMPARE(started.count(), loadsBefore + 1); // no second navigation
        QCOMPARE(history(b), (QStringList{fileUrl(a), fileUrl(bb)}));
        QCOMPARE(b.windowTitle(), "<" + fileUrl(a));

        b.tbToolBar_ButtonClick(QStringLiteral("Back"));
        QVERIFY(waitLoaded(b, done, 5));
        QCOMPARE(b.windowTitle(), "<" + fileUrl(bb));
    }

    void printCancelled()
    {
        const QString a = writePage(env->path("a.htm"), "A");
        gBrowserURL = fileUrl(a);
        frmBrowser b;
        QSignalSpy done(&b, &frmBrowser::navigationComplete);
        QVERIFY(waitLoaded(b, done));
        env->script({"CANCEL"});
        b.tbToolBar_ButtonClick(QStringLiteral("print"));
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("print"));
    }

    void printToPdf()
    {
        const QString a = writePage(env->path("a.htm"), "Printed page");
        gBrowserURL = fileUrl(a);
        frmBrowser b;
        QSignalSpy done(&b, &frmBrowser::navigationComplete);
        QVERIFY(waitLoaded(b, done));
        QSignalSpy printed(b.browser(), &QWebEngineView::printFinished);
        const QString pdf = env->path("out.pdf");
        env->script({"PATH:" + pdf});
        b.tbToolBar_ButtonClick(QStringLiteral("print"));
        QVERIFY(QTest::qWaitFor([&] { return printed.count() > 0; }, 20000));
        QCOMPARE(printed.first().first().toBool(), true);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    // Three windows saved, two of them browser tabs; those two come back.
    void workingSpaceRoundTrip()
    {
        const QString a = writePage(env->path("a.htm"), "A");
        gCurrentUser = QStringLiteral("Ann");
        workingspace::SaveWorkingSpace({"Screen Shots", "<" + fileUrl(a), "<" + fileUrl(a) + "#x", "Pagrex"});
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "count", ""), QStringLiteral("3"));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "form1", ""), QStringLiteral("Screen Shots-"));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "form2", ""), "<" + fileUrl(a));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "currentUser", ""), QStringLiteral("Ann"));
        registry::SaveSetting("Pagrex", "WorkingSpace", "form4", "<http://stale.example/"); // above count

        gCurrentUser.clear();
        std::vector<std::unique_ptr<TabForm>> opened;
        QStringList captions;
        workingspace::RestoreWorkingSpace([&](TabForm* f, const QString& caption) {
            f->setWindowTitle(caption);
            captions << caption;
            opened.emplace_back(f);
        });
        QCOMPARE(gCurrentUser, QStringLiteral("Ann"));
        QCOMPARE(captions, (QStringList{"Browser", "Browser"}));
        QCOMPARE(opened[0]->windowTitle(), QStringLiteral("Browser"));
        auto* first = static_cast<frmBrowser*>(opened[0].get());
        QSignalSpy done(first, &frmBrowser::navigationComplete);
        QVERIFY(waitLoaded(*first, done));
        QCOMPARE(first->windowTitle(), "<" + fileUrl(a));
    }

    void workingSpaceNothingSaved_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "many";
        QTest::newRow("too large") << "99999999999";
    }
    void workingSpaceNothingSaved()
    {
        QFETCH(QString, count);
        workingspace::SaveWorkingSpace({});
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "count", ""), QStringLiteral("0"));
        QCOMPARE(registry::GetSetting("Pagrex", "WorkingSpace", "currentUser", "x"), QString());
        registry::SaveSetting("Pagrex", "WorkingSpace", "form1", "<http://example.invalid/");
        registry::SaveSetting("Pagrex", "WorkingSpace", "count", count);
        int opened = 0;
        workingspace::RestoreWorkingSpace([&](TabForm* f, const QString&) {
            ++opened;
            delete f;
        });
        QCOMPARE(opened, 0);
        QCOMPARE(gCurrentUser, QString()); // written back empty, read back empty
    }
};

int main(int argc, char* argv[])
{
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBrowser t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_browser.moc"
