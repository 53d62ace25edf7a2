#include "pages/PageDb.h"

#include "mainwindow/MainWindowServices.h"
#include "mainwindow/PageCommands.h"
#include "mainwindow/frmMain.h"
#include "pages/frmPageData1.h"
#include "pages/frmPageList.h"
#include "testsupport/MachineDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <optional>

using namespace PageTable;

class TestPageList : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        initPageDb(*env);
        gAllPagesMode = gAddNotesMode = gNewBlankPage = false;
        gStartPageID = 0;
        // Inserted out of order: the list sorts by project, then page.
        b2 = addPage("B", 2, "OK", "zzz");
        a1 = addPage("A", 1, "OK", "alpha");
        a3 = addPage("A", 3, "Deleted", "gamma");
        a2 = addPage("A", 2, "OK", "has abc inside");
        b1 = addPage("B", 1, "OK", "beta");
        c1 = addPage("C", 1, "OK", "c one");
        // The text is looked for in the sub-title, keyword and body text too.
        dbExec("UPDATE PageData SET SubTitle = ? WHERE [ID] = ?", {"xABCx", b1});
        dbExec("UPDATE PageData SET KeyWord = ? WHERE [ID] = ?", {"abc", c1});
        gProjectName = "A";
        bell.rings = 0;
        bellInstalled.emplace(bell);
    }
    void cleanup()
    {
        bellInstalled.reset();
        list.reset();
        main.reset();
        env.reset();
    }

    void listsTheCurrentProject();
    void search_data();
    void search();
    void clearListsEverything();
    void movesBeepAtTheEnds();
    void keysMoveTheRows();
    void deleteRows();
    void focusLossKeepsTheRow_data();
    void focusLossKeepsTheRow();
    void refreshSeesOtherWriters();
    void searchHistory();
    void commandOpensTheList();
    void openPage();
    void openDeletedPage();
    void failingQueryIsShown();

private:
    frmPageList& open()
    {
        list = std::make_unique<frmPageList>(main ? &main->services() : nullptr);
        return *list;
    }
    QList<int> ids() const
    {
        QList<int> out;
        auto* m = list->grdDataGrid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toInt();
        return out;
    }
    QString status() const { return list->lblStatus->text(); }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<frmPageList> list;
    int a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, c1 = 0;
    CountingBell bell;
    std::optional<sound::Bell::Install> bellInstalled;
};

void TestPageList::listsTheCurrentProject()
{
    frmPageList& l = open();
    QCOMPARE(ids(), (QList<int>{a1, a2, a3}));
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
    QCOMPARE(l.cmbProj->currentText(), QStringLiteral("A"));
    QCOMPARE(l.cmbProj->itemText(0), QString());
    QVERIFY(l.optSearch[0]->isChecked());
    // Columns: ID and the first ProjectName hidden, captions of the rest.
    QTableView* g = l.grdDataGrid;
    QCOMPARE(g->model()->columnCount(), 8);
    QVERIFY(g->isColumnHidden(0));
    QVERIFY(g->isColumnHidden(1));
    const QStringList captions{"Page", "Page Title", "Status", "Snap Shot File", "Project Name", "Date"};
    for (int c = 2; c < 8; ++c) {
        QVERIFY(!g->isColumnHidden(c));
        QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), captions[c - 2]);
    }
    QCOMPARE(g->horizontalHeader()->sectionSize(3), 5000 / 15);
    QCOMPARE(g->model()->index(1, 3).data().toString(), QStringLiteral("has abc inside"));
    QCOMPARE(g->model()->index(2, 4).data().toString(), QStringLiteral("Deleted"));
    QCOMPARE(g->model()->index(0, 6).data().toString(), QStringLiteral("A"));
}

void TestPageList::search_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("andMode");
    QTest::addColumn<QStringList>("expected"); // project + page
    QTest::newRow("everything") << ""
                                << "" << false << QStringList{"A1", "A2", "A3", "B1", "B2", "C1"};
    QTest::newRow("project or text") << "A"
                                     << "abc" << false << QStringList{"A1", "A2", "A3", "B1", "C1"};
    QTest::newRow("project and text") << "A"
                                      << "abc" << true << QStringList{"A2"};
    QTest::newRow("text alone, or") << ""
                                    << "abc" << false << QStringList{"A2", "B1", "C1"};
    QTest::newRow("text alone, and") << ""
                                     << "abc" << true << QStringList{"A2", "B1", "C1"};
    QTest::newRow("project alone, and") << "B"
                                        << "" << true << QStringList{"B1", "B2"};
    QTest::newRow("no match") << "B"
                              << "nothing" << true << QStringList{};
    QTest::newRow("quote in text") << ""
                                   << "it's" << false << QStringList{};
}

void TestPageList::search()
{
    QFETCH(QString, project);
    QFETCH(QString, text);
    QFETCH(bool, andMode);
    QFETCH(QStringList, expected);
    frmPageList& l = open();
    // Each change runs the search: the last one counts.
    if (andMode)
        l.optSearch[1]->click();
    l.txtSearch[0]->setEditText(text);
    l.cmbProj->setEditText(project);
    QStringList got;
    auto* m = l.grdDataGrid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        got << m->index(r, 6).data().toString() + m->index(r, 2).data().toString();
    QCOMPARE(got, expected);
    QCOMPARE(status(), expected.isEmpty() ? QStringLiteral("-1 of 0 Record(s)")
                                          : QStringLiteral("1 of %1 Record(s)").arg(expected.size()));
}

void TestPageList::clearListsEverything()
{
    frmPageList& l = open();
    l.optSearch[1]->click();
    l.txtSearch[0]->setEditText("abc");
    QCOMPARE(ids(), (QList<int>{a2}));
    l.cmdClear->click();
    QCOMPARE(l.txtSearch[0]->currentText(), QString());
    QCOMPARE(l.cmbProj->currentText(), QString());
    QVERIFY(l.optSearch[0]->isChecked());
    QCOMPARE(ids().size(), 6);
}

void TestPageList::movesBeepAtTheEnds()
{
    frmPageList& l = open();
    l.cmdPrevious->click();
    QCOMPARE(bell.rings, 1);
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
    l.cmdNext->click();
    QCOMPARE(status(), QStringLiteral("2 of 3 Record(s)"));
    QCOMPARE(l.grdDataGrid->currentIndex().row(), 1);
    l.cmdLast->click();
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    l.cmdNext->click();
    QCOMPARE(bell.rings, 2);
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    l.cmdFirst->click();
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
    // A click in the grid moves the row set.
    l.grdDataGrid->setCurrentIndex(l.grdDataGrid->model()->index(2, 3));
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    // On an empty set the buttons do nothing and show nothing.
    l.cmbProj->setEditText("none");
    l.cmdNext->click();
    l.cmdPrevious->click();
    QCOMPARE(bell.rings, 2);
    QCOMPARE(status(), QStringLiteral("-1 of 0 Record(s)"));
    QVERIFY(env->prompts().isEmpty());
}

void TestPageList::keysMoveTheRows()
{
    frmPageList& l = open();
    l.show();
    QTableView* g = l.grdDataGrid;
    g->setFocus();
    QTest::keyClick(g, Qt::Key_End);
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    QTest::keyClick(g, Qt::Key_Up); // one row, not two
    QCOMPARE(status(), QStringLiteral("2 of 3 Record(s)"));
    QTest::keyClick(g, Qt::Key_Home);
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
    QTest::keyClick(g, Qt::Key_PageDown);
    QCOMPARE(status(), QStringLiteral("2 of 3 Record(s)"));
    QTest::keyClick(g, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(bell.rings, 1);
    QTest::keyClick(g, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
}

void TestPageList::deleteRows()
{
    frmPageList& l = open();
    // The middle row: the next one becomes current.
    l.cmdNext->click();
    l.cmdDelete->click();
    QCOMPARE(ids(), (QList<int>{a1, a3}));
    QCOMPARE(status(), QStringLiteral("2 of 2 Record(s)"));
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData WHERE [ID] = ?", {a2}).toInt(), 0);
    // The last row: the new last one becomes current.
    l.cmdDelete->click();
    QCOMPARE(ids(), (QList<int>{a1}));
    QCOMPARE(status(), QStringLiteral("1 of 1 Record(s)"));
    // The grid itself drops the row, not only its model.
    QCOMPARE(l.grdDataGrid->verticalHeader()->count(), 1);
    // The only row: an empty grid.
    l.cmdDelete->click();
    QCOMPARE(ids(), QList<int>{});
    QCOMPARE(status(), QStringLiteral("-1 of 0 Record(s)"));
    QCOMPARE(l.grdDataGrid->verticalHeader()->count(), 0);
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData WHERE ProjectName = 'A'").toInt(), 0);
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 3);
    QVERIFY(env->prompts().isEmpty());
    // Deleting on an empty set shows the row set's error.
    l.cmdDelete->click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
    QVERIFY(p[0]["text"].toString().contains("current record"));
}

void TestPageList::focusLossKeepsTheRow_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("delete page") << false;
    QTest::newRow("open a row deleted elsewhere") << true;
}

void TestPageList::focusLossKeepsTheRow()
{
    // End in the project box, then a click elsewhere: the box losing the
    // focus runs no search, so the last row stays the one acted on.
    QFETCH(bool, open);
    main = std::make_unique<frmMain>();
    fillProjectNames(main->cmbProj);
    frmPageList& l = this->open();
    l.resize(900, 500);
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    l.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&l));
    l.cmbProj->setFocus();
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(status(), QStringLiteral("3 of 3 Record(s)"));
    if (open) {
        dbExec("DELETE FROM PageData WHERE [ID] = ?", {a3});
        QWidget* vp = l.grdDataGrid->viewport();
        const QRect cell = l.grdDataGrid->visualRect(l.grdDataGrid->model()->index(2, 3));
        // A person's double click: a click, then the second press.
        QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(vp, Qt::LeftButton, {}, cell.center());
        const auto p = env->prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0]["text"].toString(),
                 QStringLiteral("The Screen Shot does not exist in the database any more or never existed."));
        QCOMPARE(gStartPageID, a3);
    } else {
        QTest::mouseClick(l.cmdDelete, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), l.cmdDelete);
        QCOMPARE(ids(), (QList<int>{a1, a2}));
        QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData WHERE [ID] = ?", {a1}).toInt(), 1);
        QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData WHERE [ID] = ?", {a3}).toInt(), 0);
    }
}

void TestPageList::refreshSeesOtherWriters()
{
    frmPageList& l = open();
    const int a4 = addPage("A", 4, "OK", "late");
    dbExec("DELETE FROM PageData WHERE [ID] = ?", {a1});
    QCOMPARE(ids(), (QList<int>{a1, a2, a3}));
    l.cmdRefresh->click();
    QCOMPARE(ids(), (QList<int>{a2, a3, a4}));
    QCOMPARE(status(), QStringLiteral("1 of 3 Record(s)"));
}

void TestPageList::searchHistory()
{
    frmPageList& l = open();
    QComboBox* box = l.txtSearch[0];
    box->setEditText("abc");
    l.txtSearch_LostFocus();
    l.txtSearch_LostFocus();
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QStringLiteral("abc"));
    QCOMPARE(box->currentText(), QStringLiteral("abc"));
    box->setEditText("alp");
    l.txtSearch_LostFocus();
    QCOMPARE(box->count(), 2);
}

void TestPageList::commandOpensTheList()
{
    main = std::make_unique<frmMain>();
    fillProjectNames(main->cmbProj);
    main->cmbProj->setEditText("A");
    PageCommands::mnuPageGrid_Click(*main);
    QCOMPARE(main->tab1->tabText(0), QStringLiteral("Page List"));
    auto* opened = qobject_cast<frmPageList*>(main->loadedForms().last());
    QVERIFY(opened);
    QCOMPARE(opened->adoPrimaryRS()->RecordCount(), 3);
    QCOMPARE(opened->cmbProj->currentText(), QStringLiteral("A"));
}

void TestPageList::openPage()
{
    main = std::make_unique<frmMain>();
    fillProjectNames(main->cmbProj);
    main->cmbProj->setEditText("A");
    frmPageList& l = open();
    // The list copies the main window's projects after an empty entry.
    QCOMPARE(l.cmbProj->count(), 4);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(l.cmbProj->itemText(i + 1), main->cmbProj->itemText(i));
    // A row of another project: it becomes the current project.
    l.cmbProj->setEditText("");
    l.grdDataGrid->setCurrentIndex(l.grdDataGrid->model()->index(4, 3)); // B2
    l.grdDataGrid_DblClick();
    QCOMPARE(gStartPageID, b2);
    QCOMPARE(gProjectName, QStringLiteral("B"));
    QCOMPARE(main->cmbProj->currentText(), QStringLiteral("B"));
    QCOMPARE(main->tab1->tabText(0), QStringLiteral("Page: %1").arg(b2));
    QVERIFY(!gAllPagesMode); // taken by the editor
    auto* editor = qobject_cast<frmPageData1*>(main->loadedForms().last());
    QVERIFY(editor);
    QCOMPARE(editor->fieldText(colID), QString::number(b2));
    QCOMPARE(editor->fieldText(colPageTitle), QStringLiteral("zzz"));
    QVERIFY(env->prompts().isEmpty());
}

void TestPageList::openDeletedPage()
{
    main = std::make_unique<frmMain>();
    frmPageList& l = open();
    const int tabs = main->tab1->count();
    l.cmdNext->click();
    dbExec("DELETE FROM PageData WHERE [ID] = ?", {a2});
    l.grdDataGrid_DblClick();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(),
             QStringLiteral("The Screen Shot does not exist in the database any more or never existed."));
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
    QCOMPARE(main->tab1->count(), tabs);
    QCOMPARE(gStartPageID, a2);
    QCOMPARE(gProjectName, QStringLiteral("A"));
    QVERIFY(!gAllPagesMode);
}

void TestPageList::failingQueryIsShown()
{
    frmPageList& l = open();
    QVERIFY(QFile::remove(gDbFile));
    l.txtSearch[0]->setEditText("a");
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
    QVERIFY(!p[0]["text"].toString().isEmpty());
    // The rows shown before stay.
    QCOMPARE(ids(), (QList<int>{a1, a2, a3}));
}

QTEST_MAIN(TestPageList)
#include "test_page_list.moc"
