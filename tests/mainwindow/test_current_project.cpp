#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "mainwindow/CurrentProject.h"
#include "mainwindow/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TestCurrentProject : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<frmMain> w;
    QString alphaDir;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->initPaths();
        QVERIFY(EnsurePageDatabase());
        alphaDir = env->baseDir() + "/alpha";
        QVERIFY(QDir().mkpath(alphaDir));
        const QDate d(2024, 5, 1);
        QVERIFY(PageTable::insertShotRow("alpha", alphaDir + "/p0001.bmp", "OK", 1, d, alphaDir));
        QVERIFY(PageTable::insertShotRow("beta", "/x/b.bmp", "OK", 1, d, env->baseDir() + "/gone"));
        QVERIFY(PageTable::insertShotRow("beta", "/x/c.bmp", "OK", 2, d, env->baseDir() + "/gone"));
        gProjectName = QStringLiteral("beta");
        gShotCounter = 9;
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        env->clearPrompts();
    }
    void cleanup()
    {
        w.reset();
        env.reset();
    }

    void loadFillsBoxWithLastProject()
    {
        QStringList items;
        for (int i = 0; i < w->cmbProj->count(); ++i)
            items << w->cmbProj->itemText(i);
        items.sort();
        QCOMPARE(items, (QStringList{"alpha", "beta"}));
        QCOMPARE(w->cmbProj->currentText(), QStringLiteral("beta"));
    }

    void keyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("verdict");
        const int pass = int(ProjectKeyVerdict::Pass), refuse = int(ProjectKeyVerdict::Refuse);
        QTest::newRow("backspace") << 8 << pass;
        QTest::newRow("underscore") << 95 << pass;
        QTest::newRow("dash") << 45 << pass;
        QTest::newRow("enter") << 13 << int(ProjectKeyVerdict::MoveFocus);
        QTest::newRow("A") << int('A') << pass;
        QTest::newRow("z") << int('z') << pass;
        QTest::newRow("0") << int('0') << pass;
        QTest::newRow("9") << int('9') << pass;
        QTest::newRow("blank") << 32 << refuse;
        QTest::newRow("dot") << int('.') << refuse;
        QTest::newRow("slash") << int('/') << refuse;
        QTest::newRow("backslash") << int('\\') << refuse;
        QTest::newRow("e acute") << 0xE9 << refuse;
        QTest::newRow("escape") << 27 << refuse;
    }
    void keyFilter()
    {
        QFETCH(int, key);
        QFETCH(int, verdict);
        QCOMPARE(int(FilterProjectKey(key)), verdict);
    }

    void typingIntoTheBox()
    {
        // Keys go where a person's go: to the box, which has the focus.
        QComboBox* box = w->cmbProj;
        QLineEdit* edit = box->lineEdit();
        edit->clear();
        box->setFocus();
        QTest::keyClicks(box, "my project");
        QCOMPARE(edit->text(), QStringLiteral("myproject"));
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Only alphabet, number, - and _ allowed in this box."));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        // Each refused key has its message.
        QTest::keyClicks(box, "a.b c");
        QCOMPARE(edit->text(), QStringLiteral("myprojectabc"));
        QCOMPARE(env->prompts().size(), 3);
        env->clearPrompts();

        edit->clear();
        QTest::keyClicks(box, "my_project-2");
        QCOMPARE(edit->text(), QStringLiteral("my_project-2"));
        QCOMPARE(env->prompts().size(), 0);
        // Editing keys are no characters: no message.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("y_project-"));
        QTest::keyClicks(box, "2");
        edit->home(false);
        QTest::keyClicks(box, "m");
        QCOMPARE(env->prompts().size(), 0);

        // Enter is swallowed and moves the focus on; nothing is added to the list.
        auto* page = new TabForm;
        auto* field = new QLineEdit(page);
        w->addTab(page, QStringLiteral("Page"));
        page->show();
        box->setFocus();
        QVERIFY(box->hasFocus());
        const int items = box->count();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->count(), items);
        QVERIFY(!box->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("my_project-2"));
        Q_UNUSED(field);
        QCOMPARE(env->prompts().size(), 0);

        // Pasted text obeys the same rule.
        edit->clear();
        edit->insert(QStringLiteral("../etc"));
        QCOMPARE(edit->text(), QString());
    }

    void typingIntoTheInnerEdit()
    {
        // Should the line edit itself hold the focus, the same rule holds.
        QLineEdit* edit = w->cmbProj->lineEdit();
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, "a b");
        QCOMPARE(edit->text(), QStringLiteral("ab"));
        QCOMPARE(env->prompts().size(), 1);
    }

    void listedNameWithBlankOpens()
    {
        const QString dir = env->baseDir() + "/my proj";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(PageTable::insertShotRow("my proj", dir + "/p0001.bmp", "OK", 1, QDate(2024, 5, 1), dir));
        {
            const QSignalBlocker block(w->cmbProj);
            PageTable::fillProjectNames(w->cmbProj);
        }
        w->cmbProj->setCurrentIndex(w->cmbProj->findText("my proj"));
        QVERIFY(w->CheckProjectDir());
        QCOMPARE(gProjectName, QStringLiteral("my proj"));
        QCOMPARE(gProjectDir, dir);
        QCOMPARE(env->prompts().size(), 0);
    }

    void clickTakesChosenName()
    {
        gProjectName = QStringLiteral("beta");
        w->cmbProj->setCurrentIndex(w->cmbProj->findText("alpha"));
        w->cmbProj_Click();
        QCOMPARE(gProjectName, QStringLiteral("alpha"));
        w->cmbProj->setEditText("  ");
        w->cmbProj_Click();
        QCOMPARE(gProjectName, QStringLiteral("alpha"));
    }

    void checkListedProject()
    {
        w->cmbProj->setEditText(" alpha ");
        QVERIFY(w->CheckProjectDir());
        QCOMPARE(gProjectName, QStringLiteral("alpha"));
        QCOMPARE(gProjectDir, alphaDir);
        QCOMPARE(env->prompts().size(), 0);
    }

    void checkInaccessibleFolder()
    {
        w->cmbProj->setEditText("beta");
        QVERIFY(!w->CheckProjectDir());
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("This project directory is not accessible:\r\n") + env->baseDir() + "/gone");
        QCOMPARE(gProjectDir, env->baseDir() + "/gone");
    }

    void checkUnlistedProject()
    {
        gProjectDir = QStringLiteral("/left/over");
        w->cmbProj->setEditText("newone");
        QVERIFY(!w->CheckProjectDir());
        QCOMPARE(env->prompts().size(), 0);
        QCOMPARE(gProjectName, QStringLiteral("newone"));
        QCOMPARE(gProjectDir, QString());
        QCOMPARE(gShotCounter, 1);
    }

    void checkRefusesNameThatWasNotTyped()
    {
        // From options.ini or the database: not filtered by the keys.
        w->cmbProj->setEditText("../../etc");
        gProjectDir = QStringLiteral("/left/over");
        QVERIFY(!w->CheckProjectDir());
        QCOMPARE(gProjectName, QString());
        QCOMPARE(gProjectDir, QString());
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Only alphabet, number, - and _ allowed in this box."));
    }

    void projectGuard_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text"); // empty: passes
        const QString tail = QStringLiteral("Please select a project from the pink dropdown list.");
        QTest::newRow("listed") << "alpha"
                                << "alpha" << int(GuardedCommand::PageList) << QString();
        QTest::newRow("step 3, empty box") << ""
                                           << "alpha" << int(GuardedCommand::PageList)
                                           << "You can only add comments to an existing project. \r\n" + tail;
        QTest::newRow("all pages, typed name not listed")
            << "typed"
            << "typed" << int(GuardedCommand::AllPage)
            << "You can only add comments to an existing project. \r\n" + tail;
        QTest::newRow("blank page") << "x"
                                    << "nope" << int(GuardedCommand::BlankPage)
                                    << "You can only add a 'No-image' Text Page to an existing project. \r\n" + tail;
        QTest::newRow("page list") << "x"
                                   << "nope" << int(GuardedCommand::PageGrid)
                                   << "Pagrex can only show Page List of an existing project. \r\n" + tail;
        QTest::newRow("image copy") << ""
                                    << "" << int(GuardedCommand::OddProject) << tail;
    }
    void projectGuard()
    {
        QFETCH(QString, box);
        QFETCH(QString, current);
        QFETCH(int, command);
        QFETCH(QString, text);
        w->cmbProj->setEditText(box);
        gProjectName = current;
        const bool passed = w->ProjectGuard(ProjectGuardFirstLine(GuardedCommand(command)));
        QCOMPARE(passed, text.isEmpty());
        const auto log = env->prompts();
        QCOMPARE(log.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            QCOMPARE(log[0]["text"].toString(), text);
            QCOMPARE(log[0]["title"].toString(), QStringLiteral("Please select a project"));
        }
    }

    void validNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Demo_1-a" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "my project" << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("path") << "a/b" << false;
        QTest::newRow("non-ascii") << QString::fromUtf8("caf\u00e9") << false;
    }
    void validNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(IsValidProjectName(name), valid);
    }

    void safeFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Demo_1-a" << true;
        QTest::newRow("blank") << "my proj" << true;
        QTest::newRow("non-ascii") << QString::fromUtf8("caf\u00e9") << true;
        QTest::newRow("inner dots") << "v1..2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("control") << "a\tb" << false;
    }
    void safeFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(IsSafeFolderName(name), safe);
    }
};

QTEST_MAIN(TestCurrentProject)
#include "test_current_project.moc"
