#include "pages/PageDb.h"

#include "mainwindow/PageCommands.h"
#include "mainwindow/frmMain.h"
#include "pages/DatabaseBackup.h"
#include "pages/ProjectDeletion.h"
#include "pages/frmBackupDatabase.h"
#include "pages/frmDelProj.h"
#include "platform/IniFile.h"
#include "testsupport/MachineDoubles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using namespace PageTable;

namespace {
const QDateTime kWhen(QDate(2024, 3, 21), QTime(13, 43, 2));

QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QStringList texts(const QList<QJsonObject>& log)
{
    QStringList out;
    for (const QJsonObject& o : log)
        out << o["text"].toString();
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestProjectAdmin : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        initPageDb(*env);
        clockInstalled.emplace(clock);
        demoDir = env->baseDir() + "/demo";
        otherDir = env->baseDir() + "/other";
        QDir().mkpath(demoDir);
        QDir().mkpath(otherDir);
        writeFile(demoDir + "/0001.bmp", "pic");
        addPage("demo", 1, "OK", "d1", demoDir);
        addPage("demo", 2, "OK", "d2", demoDir);
        addPage("other", 1, "OK", "o1", otherDir);
        addPage("it's \"q\"", 1, "OK", "q1", QString());
        WriteIni(gIniFile, "Options", "ProjectName", "demo");
        mainBox = std::make_unique<QComboBox>();
        mainBox->setEditable(true);
        fillProjectNames(mainBox.get());
    }
    void cleanup()
    {
        clockInstalled.reset();
        mainBox.reset();
        env.reset();
    }

    void folderName_data();
    void folderName();
    void deleteOneProject();
    void deleteProjectAnsweredNo();
    void deleteProjectWithoutFolder();
    void deleteWithEmptyBox();
    void renameFails_data();
    void renameFails();
    void deleteAllKeepsProgramFolder();
    void rowsNotDeletedMoveNothing();
    void deleteAllProjects();
    void deleteAllAnsweredNo();
    void helpText();
    void commandRefillsMainBox();

    void backupCopies();
    void backupRefusesExistingTarget();
    void backupCancelAndEmptyName();
    void backupMissingSource();
    void backupBrowse();

private:
    QString ini() const { return ReadIni(gIniFile, "Options", "ProjectName", "<none>"); }
    int rows(const QString& project) const
    {
        return dbValue("SELECT COUNT(*) FROM PageData WHERE ProjectName = ?", {project}).toInt();
    }
    std::unique_ptr<TestEnv> env;
    FixedClock clock{kWhen};
    std::optional<platform::Clock::Install> clockInstalled;
    std::unique_ptr<QComboBox> mainBox;
    QString demoDir, otherDir;
};

void TestProjectAdmin::folderName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("afternoon") << kWhen << "_del_Mar21134302";
    QTest::newRow("small numbers") << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)) << "_del_Jan02030405";
    QTest::newRow("december night") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)) << "_del_Dec31235959";
}

void TestProjectAdmin::folderName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, suffix);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(ProjectDeletion::DeletedFolderName("/b/demo", when, english), "/b/demo" + suffix);
    QCOMPARE(ProjectDeletion::DeletedFolderName("/b/demo/", when, english), "/b/demo" + suffix);
}

void TestProjectAdmin::deleteOneProject()
{
    frmDelProj dlg(mainBox.get());
    QCOMPARE(items(dlg.cmbProj), items(mainBox.get()));
    QCOMPARE(dlg.cmbProj->currentText(), QString()); // nothing chosen at start
    mainBox->setEditText("demo");
    dlg.cmbProj->setEditText("  demo ");
    env->script({"Yes"});
    dlg.cmdDelete_Click();

    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Delete project\r\ndemo\r\nAre you sure?"));
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Pagrex"));
    QCOMPARE(rows("demo"), 0);
    QCOMPARE(rows("other"), 1);
    // The folder is moved, never removed.
    const QString moved = ProjectDeletion::DeletedFolderName(demoDir, kWhen);
    QVERIFY(!QFileInfo::exists(demoDir));
    QCOMPARE(readFile(moved + "/0001.bmp"), QByteArray("pic"));
    QVERIFY(QFileInfo(otherDir).isDir());
    // Neither box offers the project any more; the remembered one is cleared.
    QVERIFY(!items(mainBox.get()).contains("demo"));
    QCOMPARE(mainBox->currentText(), QStringLiteral("demo")); // gProjectName is not changed here
    QVERIFY(!items(dlg.cmbProj).contains("demo"));
    QCOMPARE(dlg.cmbProj->currentText(), QString());
    QVERIFY(items(dlg.cmbProj).contains("other"));
    QCOMPARE(ini(), QString());

    // A name with quotes is just a name.
    dlg.cmbProj->setEditText("it's \"q\"");
    env->script({"Yes"});
    dlg.cmdDelete_Click();
    QCOMPARE(rows("it's \"q\""), 0);
    QCOMPARE(rows("other"), 1);
}

void TestProjectAdmin::deleteProjectAnsweredNo()
{
    frmDelProj dlg(mainBox.get());
    dlg.cmbProj->setEditText("demo");
    env->script({"No"});
    dlg.cmdDelete_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["text"].toString(), QStringLiteral("Canceled."));
    QCOMPARE(rows("demo"), 2);
    QVERIFY(QFileInfo(demoDir).isDir());
    QCOMPARE(ini(), QStringLiteral("demo"));
    QVERIFY(items(mainBox.get()).contains("demo"));
}

void TestProjectAdmin::deleteProjectWithoutFolder()
{
    // No ProjectDirectory: the rows go, no folder moves, the option clears.
    frmDelProj dlg(mainBox.get());
    dlg.cmbProj->setEditText("it's \"q\"");
    env->script({"Yes"});
    dlg.cmdDelete_Click();
    QCOMPARE(rows("it's \"q\""), 0);
    QCOMPARE(QDir(env->baseDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"demo", "other"}));
    QCOMPARE(ini(), QString());
    // A folder that holds the base directory is never moved for one project.
    addPage("wide", 1, "OK", "w", QFileInfo(env->baseDir()).absolutePath());
    fillProjectNames(dlg.cmbProj);
    dlg.cmbProj->setEditText("wide");
    env->script({"Yes"});
    dlg.cmdDelete_Click();
    QCOMPARE(rows("wide"), 0);
    QVERIFY(QFileInfo(env->baseDir()).isDir());
}

void TestProjectAdmin::deleteWithEmptyBox()
{
    frmDelProj dlg(mainBox.get());
    dlg.cmbProj->setEditText("   ");
    dlg.cmdDelete_Click();
    QVERIFY(env->prompts().isEmpty());
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 4);
}

void TestProjectAdmin::renameFails_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("all");
    QTest::newRow("one, name taken by a file") << false << false;
    QTest::newRow("one, name taken by a folder") << true << false;
    QTest::newRow("all, name taken by a folder") << true << true;
}

void TestProjectAdmin::renameFails()
{
    // The new name is taken: nothing moves, no row goes, the option keeps
    // its value.
    QFETCH(bool, folder);
    QFETCH(bool, all);
    const QString from = all ? gBaseDirectory : demoDir;
    const QString taken = ProjectDeletion::DeletedFolderName(from, kWhen);
    if (folder) {
        QVERIFY(QDir().mkpath(taken));
        writeFile(taken + "/keep.txt", "in the way");
    } else {
        writeFile(taken, "in the way");
    }
    frmDelProj dlg(mainBox.get());
    dlg.cmbProj->setEditText("demo");
    env->script({"Yes"});
    all ? dlg.cmdDelAll_Click() : dlg.cmdDelete_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["text"].toString(),
             "Rename file directory \r\n" + from + " to \r\n" + taken
                 + " failed.\r\nSome applications may be using that directory.\r\nYou can do it later using Window "
                   "Explorer.");
    QCOMPARE(rows("demo"), 2);
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 4);
    QCOMPARE(readFile(demoDir + "/0001.bmp"), QByteArray("pic"));
    QCOMPARE(readFile(folder ? taken + "/keep.txt" : taken), QByteArray("in the way"));
    QVERIFY(items(mainBox.get()).contains("demo"));
    QCOMPARE(ini(), QStringLiteral("demo"));
}

void TestProjectAdmin::deleteAllKeepsProgramFolder()
{
    // The base directory holds the program's folder, whose path goes
    // through a symbolic link: the rows go, no folder moves.
    const QString base = env->path("big");
    QVERIFY(QDir().mkpath(base + "/prog"));
    QVERIFY(QFile::link(base, env->path("link")));
    const QByteArray home = qgetenv("PAGREX_HOME");
    qputenv("PAGREX_HOME", env->path("link/prog").toUtf8());
    gBaseDirectory = base;
    frmDelProj dlg(mainBox.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    env->script({"Yes"});
    QTest::mouseClick(dlg.cmdDelAll, Qt::LeftButton);
    qputenv("PAGREX_HOME", home);
    // The user is told that the rows went and why the folder stayed.
    QCOMPARE(texts(env->prompts()),
             (QStringList{"Delete ALL projects!\r\n\r\nAre you sure?",
                          "All projects were deleted from the database.\r\nThe base directory \r\n" + base
                              + "\r\nwas left in place, because it holds the program's own folder."}));
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 0);
    QVERIFY(QFileInfo(base + "/prog").isDir());
    QCOMPARE(QDir(env->path(".")).entryList({"*_del_*"}, QDir::AllEntries), QStringList{});
    QCOMPARE(ini(), QString());
}

void TestProjectAdmin::rowsNotDeletedMoveNothing()
{
    // The database went away: no folder is moved away from rows that stay.
    frmDelProj dlg(mainBox.get());
    const QString db = gDbFile;
    QVERIFY(QFile::rename(db, db + ".away"));
    dlg.cmbProj->setEditText("demo");
    env->script({"Yes"});
    dlg.cmdDelete_Click();
    QCOMPARE(env->prompts().last()["text"].toString(),
             QStringLiteral("Unable to delete project demo from the database."));
    env->clearPrompts();
    env->script({"Yes"});
    dlg.cmdDelAll_Click();
    QCOMPARE(env->prompts().last()["text"].toString(),
             QStringLiteral("Unable to delete the projects from the database."));
    QVERIFY(QFile::rename(db + ".away", db));
    QCOMPARE(rows("demo"), 2);
    QCOMPARE(QDir(env->baseDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"demo", "other"}));
    QVERIFY(QFileInfo(gBaseDirectory).isDir());
    QVERIFY(items(mainBox.get()).contains("demo"));
    QCOMPARE(ini(), QStringLiteral("demo"));
}

void TestProjectAdmin::deleteAllProjects()
{
    frmDelProj dlg(mainBox.get());
    dlg.cmbProj->setEditText("other");
    env->script({"Yes"});
    dlg.cmdDelAll_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Delete ALL projects!\r\n\r\nAre you sure?"));
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 0);
    QCOMPARE(dlg.cmbProj->count(), 0);
    QCOMPARE(dlg.cmbProj->currentText(), QString());
    // An empty base directory, and beside it the old one under its new name.
    QCOMPARE(QDir(gBaseDirectory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    const QString moved = ProjectDeletion::DeletedFolderName(gBaseDirectory, kWhen);
    QCOMPARE(readFile(moved + "/demo/0001.bmp"), QByteArray("pic"));
    QVERIFY(QFileInfo(moved + "/other").isDir());
    QCOMPARE(ini(), QString());
}

void TestProjectAdmin::deleteAllAnsweredNo()
{
    frmDelProj dlg(mainBox.get());
    env->script({"No"});
    dlg.cmdDelAll_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["text"].toString(), QStringLiteral("Canceled."));
    QCOMPARE(dbValue("SELECT COUNT(*) FROM PageData").toInt(), 4);
    QVERIFY(QFileInfo(demoDir).isDir());
    QCOMPARE(ini(), QStringLiteral("demo"));
}

void TestProjectAdmin::helpText()
{
    frmDelProj dlg(mainBox.get());
    dlg.cmdHelp_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("How to Delete a Project?"));
    const QStringList lines = p[0]["text"].toString().split("\r\n");
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringLiteral("Select a project from the list, click 'Delete' button, the project will be "));
    QCOMPARE(lines[12], QStringLiteral("will fail to be renamed."));
}

void TestProjectAdmin::commandRefillsMainBox()
{
    frmMain main;
    fillProjectNames(main.cmbProj);
    // The dialog deletes "other" without being shown.
    struct DeleteOther : PageCommands::Forms {
        void deleteProjectDialog(IMainShell& shell) override
        {
            frmDelProj dlg(shell.projectBox(), shell.asWidget());
            dlg.cmbProj->setEditText("other");
            dlg.cmdDelete_Click();
        }
    } forms;
    env->script({"Yes"});
    {
        const PageCommands::Forms::Install use(forms);
        PageCommands::mnuDeleteProject_Click(main);
    }
    QCOMPARE(items(main.cmbProj), (QStringList{"demo", "it's \"q\""}));
}

// --- backup ------------------------------------------------------------------

void TestProjectAdmin::backupCopies()
{
    frmBackupDatabase dlg;
    dlg.show();
    QCOMPARE(dlg.lblpath->text(), gDbFile);
    QVERIFY(env->prompts().isEmpty());
    const QString target = env->path("Pagrex_03212003.db");
    dlg.txtName->setText("Pagrex_03212003");
    env->script({"PATH:" + target});
    dlg.cmdSave_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0]["kind"].toString(), QStringLiteral("save"));
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("File Copy Done"));
    QCOMPARE(p[1]["text"].toString(),
             "The file you selected copied to \r\n" + target
                 + "\r\nBut, remember, the best way to backup is copy\r\nthe file to a CD or DVD.");
    QCOMPARE(readFile(target), readFile(gDbFile));
    QVERIFY(!dlg.isVisible());
}

void TestProjectAdmin::backupRefusesExistingTarget()
{
    frmBackupDatabase dlg;
    dlg.show();
    const QString target = env->path("old.db");
    writeFile(target, "keep me");
    dlg.txtName->setText("old");
    env->script({"PATH:" + target});
    dlg.cmdSave_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("File Exists"));
    QCOMPARE(p[1]["text"].toString(), target + " is an existing file, please enter another file name.");
    QCOMPARE(readFile(target), QByteArray("keep me"));
    QVERIFY(dlg.isVisible());
    // A copy that cannot be written is reported, the dialog stays.
    env->clearPrompts();
    const QString below = target + "/x.db"; // below a regular file
    env->script({"PATH:" + below});
    dlg.cmdSave_Click();
    const auto q = env->prompts();
    QCOMPARE(q.size(), 2);
    QCOMPARE(q[1]["title"].toString(), QStringLiteral("File Copy Failed"));
    QCOMPARE(q[1]["text"].toString(), "Unable to copy the selected file to \r\n" + below);
    QVERIFY(dlg.isVisible());
}

void TestProjectAdmin::backupCancelAndEmptyName()
{
    frmBackupDatabase dlg;
    dlg.show();
    // No name: the message, and no dialog.
    dlg.cmdSave_Click();
    auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["kind"].toString(), QStringLiteral("msgbox"));
    QCOMPARE(p[0]["text"].toString(),
             QStringLiteral("Please enter a file name. The best file name \r\nshould combine the database name with "
                            "today's date, such as Pagrex_03212003."));
    // Cancel in the save dialog writes nothing anywhere.
    env->clearPrompts();
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(env->path(""));
    dlg.txtName->setText("copy1");
    env->script({"CANCEL"});
    dlg.cmdSave_Click();
    QDir::setCurrent(cwd);
    p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["kind"].toString(), QStringLiteral("save"));
    QVERIFY(!QFileInfo::exists(env->path("copy1")));
    QVERIFY(dlg.isVisible());
}

void TestProjectAdmin::backupMissingSource()
{
    QVERIFY(QFile::remove(gDbFile));
    frmBackupDatabase dlg;
    auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["text"].toString(), "Database " + gDbFile + "\r\n does not exist, please select another one.");
    env->clearPrompts();
    dlg.txtName->setText("x");
    env->script({"PATH:" + env->path("x.db")});
    dlg.cmdSave_Click();
    p = env->prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("File Exists"));
    QCOMPARE(p[1]["text"].toString(), gDbFile + " does not exist, please select another database.");
    QVERIFY(!QFileInfo::exists(env->path("x.db")));
}

void TestProjectAdmin::backupBrowse()
{
    frmBackupDatabase dlg;
    const QString other = env->path("other.db");
    writeFile(other, "another database");
    env->script({"PATH:" + other});
    dlg.cmdBrowse_Click();
    QCOMPARE(dlg.lblpath->text(), other);
    // Cancelled after a name was typed: the name becomes the source.
    dlg.txtName->setText("typed");
    env->script({"CANCEL"});
    dlg.cmdBrowse_Click();
    QCOMPARE(dlg.lblpath->text(), QStringLiteral("typed"));
    // Copying the chosen one.
    dlg.lblpath->setText(other);
    const QString target = env->path("other_copy.db");
    env->script({"PATH:" + target});
    dlg.cmdSave_Click();
    QCOMPARE(readFile(target), QByteArray("another database"));
}

QTEST_MAIN(TestProjectAdmin)
#include "test_project_admin.moc"
