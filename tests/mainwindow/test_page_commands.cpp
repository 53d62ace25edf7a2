#include "pages/PageDb.h"

#include "mainwindow/PageCommands.h"
#include "mainwindow/frmMain.h"
#include "pages/clsPageData1.h"
#include "pages/frmPageData1.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmVpic.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <optional>

using namespace PageTable;

namespace {
// Counts the viewers instead of opening them; the other forms open as usual.
struct CountedViewer : PageCommands::Forms {
    explicit CountedViewer(int& opened) : opened(opened) {}
    int& opened;
    bool viewer(IMainShell&) override
    {
        ++opened;
        return true;
    }
};
} // namespace

class TestPageCommands : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        initPageDb(*env);
        gAllPagesMode = gAddNotesMode = gNewBlankPage = false;
        gShowPicFile = false;
        gCurrentPicturePath.clear();
        gOption[optPaintTool] = 0;
        projectDir = env->baseDir() + QStringLiteral("/P");
        QDir().mkpath(projectDir);
        main = std::make_unique<frmMain>();
        viewerOpened = 0;
        formsInstalled.emplace(countedViewer);
    }
    void cleanup()
    {
        formsInstalled.reset();
        main.reset();
        env.reset();
    }

    void guardMessages_data();
    void guardMessages();
    void stepThreeLeavesOutDeleted();
    void blankPageCountsRows();
    void importTwoImages();
    void importKeepsExistingFile();
    void importIntoMovedBaseDirectory();
    void firstPicture();
    void editorOpensViewerAndBrowser();
    void viewerTab();

private:
    void chooseProject(const QString& name)
    {
        main->cmbProj->clear();
        fillProjectNames(main->cmbProj);
        main->cmbProj->setEditText(name);
        gProjectName = name;
    }
    QString tabCaption(int i) const { return main->tab1->tabText(i); }
    QString makeImage(const QString& name, const QByteArray& content)
    {
        QDir().mkpath(env->path("pics"));
        const QString p = env->path("pics/") + name;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return p;
    }
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> main;
    QString projectDir;
    int viewerOpened = 0;
    CountedViewer countedViewer{viewerOpened};
    std::optional<PageCommands::Forms::Install> formsInstalled;
};

void TestPageCommands::guardMessages_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    const QString pick = QStringLiteral("Please select a project from the pink dropdown list.");
    QTest::newRow("Step 3") << 0 << QStringLiteral("You can only add comments to an existing project. \r\n") + pick;
    QTest::newRow("all pages") << 1 << QStringLiteral("You can only add comments to an existing project. \r\n") + pick;
    QTest::newRow("blank page")
        << 2 << QStringLiteral("You can only add a 'No-image' Text Page to an existing project. \r\n") + pick;
    QTest::newRow("page list") << 3
                               << QStringLiteral("Pagrex can only show Page List of an existing project. \r\n") + pick;
    QTest::newRow("copy image") << 4 << pick;
}

void TestPageCommands::guardMessages()
{
    QFETCH(int, command);
    QFETCH(QString, text);
    addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QString(), projectDir);
    chooseProject(QString());
    env->clearPrompts();
    switch (command) {
    case 0: PageCommands::mnuPageList_Click(*main); break;
    case 1: PageCommands::mnuAllPage_Click(*main); break;
    case 2: PageCommands::mnuBlankPage_Click(*main); break;
    case 3: PageCommands::mnuPageGrid_Click(*main); break;
    case 4: PageCommands::mnuOddProject_Click(*main); break;
    }
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first()[QStringLiteral("title")].toString(), QStringLiteral("Please select a project"));
    QCOMPARE(p.first()[QStringLiteral("text")].toString(), text);
    QCOMPARE(main->tab1->count(), 0);
}

void TestPageCommands::stepThreeLeavesOutDeleted()
{
    addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("a"), projectDir);
    addPage(QStringLiteral("P"), 2, QStringLiteral("Deleted"), QStringLiteral("b"), projectDir);
    addPage(QStringLiteral("P"), 3, QStringLiteral("OK"), QStringLiteral("c"), projectDir);
    chooseProject(QStringLiteral("P"));
    PageCommands::mnuPageList_Click(*main);
    QCOMPARE(main->tab1->count(), 1);
    QCOMPARE(tabCaption(0), QStringLiteral("Add Notes"));
    QCOMPARE(gNextTabCaption, QStringLiteral("Add Notes"));
    QVERIFY(!gAddNotesMode);
    auto* editor = main->findChild<frmPageData1*>();
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Edit record"));

    // Edit All Pages shows the deleted page too.
    PageCommands::mnuAllPage_Click(*main);
    QCOMPARE(main->tab1->count(), 2);
    QCOMPARE(gPageRecordCount, 3);
}

void TestPageCommands::blankPageCountsRows()
{
    for (int n = 1; n <= 7; ++n)
        addPage(QStringLiteral("P"), n, QStringLiteral("OK"), QString(), projectDir);
    addPage(QStringLiteral("Other"), 1);
    chooseProject(QStringLiteral("P"));
    PageCommands::mnuBlankPage_Click(*main);
    QCOMPARE(gPageCount, 7);
    QCOMPARE(tabCaption(0), QStringLiteral("New Page"));
    auto* editor = main->findChild<frmPageData1*>();
    QVERIFY(editor);
    QCOMPARE(editor->fieldText(colPageNumber), QStringLiteral("8"));
    editor->cmdUpdate_Click();
    QCOMPARE(gPageCount, 8);
    // The new-page editor closes itself and its tab.
    QTRY_COMPARE(main->tab1->count(), 0);
    QTRY_VERIFY(!main->findChild<frmPageData1*>());
    QCOMPARE(countProjectRows(QStringLiteral("P")), 8);
}

void TestPageCommands::importTwoImages()
{
    for (int n = 1; n <= 4; ++n)
        addPage(QStringLiteral("P"), n, QStringLiteral("Hold"), QString(), projectDir);
    chooseProject(QStringLiteral("P"));
    const QString a = makeImage(QStringLiteral("a.jpg"), "AAA");
    const QString b = makeImage(QStringLiteral("b.gif"), "BBB");
    env->script(
        {QStringLiteral("PATH:") + a, QStringLiteral("Yes"), QStringLiteral("PATH:") + b, QStringLiteral("No")});
    env->clearPrompts();
    PageCommands::mnuOddProject_Click(*main);

    QCOMPARE(QFile(projectDir + QStringLiteral("/5_a.jpg")).exists(), true);
    QCOMPARE(QFile(projectDir + QStringLiteral("/6_b.gif")).exists(), true);
    for (const auto& [n, file] : {std::pair{5, QStringLiteral("/5_a.jpg")}, std::pair{6, QStringLiteral("/6_b.gif")}}) {
        QCOMPARE(
            dbValue(QStringLiteral("SELECT ScreenShotFilePath FROM PageData WHERE PageNumber = ?"), {n}).toString(),
            projectDir + file);
        QCOMPARE(dbValue(QStringLiteral("SELECT PageStatus FROM PageData WHERE PageNumber = ?"), {n}).toString(),
                 QStringLiteral("OK"));
        QCOMPARE(dbValue(QStringLiteral("SELECT ProjectDirectory FROM PageData WHERE PageNumber = ?"), {n}).toString(),
                 projectDir);
        QCOMPARE(dbValue(QStringLiteral("SELECT [Date] FROM PageData WHERE PageNumber = ?"), {n}).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
    }
    const auto p = env->prompts();
    QCOMPARE(p.size(), 4);
    QCOMPARE(p[0][QStringLiteral("kind")].toString(), QStringLiteral("open"));
    QCOMPARE(p[1][QStringLiteral("title")].toString(), QStringLiteral("Add More Images?"));
    QCOMPARE(p[1][QStringLiteral("text")].toString(),
             QStringLiteral("Image ") + a
                 + QStringLiteral("\r\nhas been added into the project.\r\nTo avoid overwriting other files, it has "
                                  "been renamed as: \r\n\r\n")
                 + projectDir + QStringLiteral("/5_a.jpg\r\n\r\nAdd more image files?"));
    // No answers Yes: the viewer opens on the first "OK" picture.
    QCOMPARE(viewerOpened, 1);
    QVERIFY(gShowPicFile);
    QVERIFY(gCurrentPicturePath.startsWith(projectDir));
}

void TestPageCommands::importKeepsExistingFile()
{
    addPage(QStringLiteral("P"), 4, QStringLiteral("OK"), QString(), projectDir);
    chooseProject(QStringLiteral("P"));
    QFile keep(projectDir + QStringLiteral("/5_a.jpg"));
    keep.open(QIODevice::WriteOnly);
    keep.write("KEEP");
    keep.close();
    const QString a = makeImage(QStringLiteral("a.jpg"), "NEW");
    env->script({QStringLiteral("PATH:") + a, QStringLiteral("No")});
    PageCommands::mnuOddProject_Click(*main);

    QFile kept(projectDir + QStringLiteral("/5_a.jpg"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("KEEP"));
    const QString target =
        dbValue(QStringLiteral("SELECT ScreenShotFilePath FROM PageData WHERE PageNumber = 5")).toString();
    QCOMPARE(target, projectDir + QStringLiteral("/5_a(1).jpg"));
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("NEW"));
}

void TestPageCommands::importIntoMovedBaseDirectory()
{
    // The stored folder exists, the folder under the new base directory not.
    addPage(QStringLiteral("P"), 3, QStringLiteral("OK"), QString(), projectDir);
    chooseProject(QStringLiteral("P"));
    const QString newBase = env->path("newbase");
    QDir().mkpath(newBase);
    gBaseDirectory = newBase;
    const QString a = makeImage(QStringLiteral("a.bmp"), "A");
    env->script({QStringLiteral("PATH:") + a, QStringLiteral("No")});
    PageCommands::mnuOddProject_Click(*main);
    QVERIFY(QFile::exists(newBase + QStringLiteral("/P/4_a.bmp")));
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE PageNumber = 4")).toInt(), 1);

    // Cancelling the first dialog adds nothing.
    env->script({QStringLiteral("CANCEL")});
    PageCommands::mnuOddProject_Click(*main);
    QCOMPARE(countProjectRows(QStringLiteral("P")), 2);
}

void TestPageCommands::firstPicture()
{
    const QString pic = projectDir + QStringLiteral("/p0001.bmp");
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QString(), projectDir);
    dbExec(QStringLiteral("UPDATE PageData SET ScreenShotFilePath = ? WHERE ID = ?"), {pic, id});
    chooseProject(QStringLiteral("P"));

    // File missing: show1stPic opens nothing, says nothing.
    env->clearPrompts();
    PageCommands::show1stPic(*main);
    QCOMPARE(viewerOpened, 0);
    QVERIFY(gCurrentPicturePath.isEmpty());
    QCOMPARE(env->prompts().size(), 0);
    // The viewer command opens the viewer anyway, without a picture.
    PageCommands::mnuViewScreenShot_Click(*main);
    QCOMPARE(viewerOpened, 1);
    QVERIFY(!gShowPicFile);

    QFile f(pic);
    f.open(QIODevice::WriteOnly);
    f.write("BM");
    f.close();
    PageCommands::show1stPic(*main);
    QCOMPARE(viewerOpened, 2);
    QCOMPARE(gCurrentPicturePath, pic);
    QVERIFY(gShowPicFile);
}

void TestPageCommands::editorOpensViewerAndBrowser()
{
    const QString pic = projectDir + QStringLiteral("/p0001.bmp");
    QFile f(pic);
    f.open(QIODevice::WriteOnly);
    f.write("BM");
    f.close();
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QString(), projectDir);
    dbExec(QStringLiteral("UPDATE PageData SET ScreenShotFilePath = ?, HTMLFilePath = ? WHERE ID = ?"),
           {pic, projectDir + QStringLiteral("/p1.htm"), id});
    chooseProject(QStringLiteral("P"));
    // The browser's caption is noted instead of a tab being opened.
    struct NotedBrowser : CountedViewer {
        using CountedViewer::CountedViewer;
        QString caption;
        void browser(IMainShell&, const QString& c) override { caption = c; }
    } forms(viewerOpened);
    const PageCommands::Forms::Install use(forms);
    const QString& browserCaption = forms.caption;
    PageCommands::mnuPageList_Click(*main);
    auto* editor = main->findChild<frmPageData1*>();
    QVERIFY(editor);

    editor->cmdOpenPic_Click();
    QCOMPARE(viewerOpened, 1);
    QCOMPARE(gCurrentPicturePath, pic);
    QVERIFY(gShowPicFile);

    editor->cmdViewHTML_Click();
    QCOMPARE(browserCaption, QStringLiteral("Contents"));
    QCOMPARE(gBrowserFile, projectDir + QStringLiteral("/p1.htm"));
    QVERIFY(gBrowserLocalFile);
}

void TestPageCommands::viewerTab()
{
    const QString pic = projectDir + QStringLiteral("/p0001.bmp");
    QImage(8, 8, QImage::Format_RGB32).save(pic, "BMP");
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QString(), projectDir);
    dbExec(QStringLiteral("UPDATE PageData SET ScreenShotFilePath = ? WHERE ID = ?"), {pic, id});
    chooseProject(QStringLiteral("P"));
    formsInstalled.reset(); // the real viewer
    PageCommands::show1stPic(*main);
    QCOMPARE(main->tab1->count(), 1);
    QCOMPARE(tabCaption(0), QStringLiteral("Screen Shots"));
    auto* viewer = main->findChild<frmVpic*>();
    QVERIFY(viewer);
    QCOMPARE(viewer->File1->listIndex(), 0);
}

QTEST_MAIN(TestPageCommands)
#include "test_page_commands.moc"
