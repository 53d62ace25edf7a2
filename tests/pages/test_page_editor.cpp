#include "PageDb.h"
#include "testsupport/MachineDoubles.h"

#include "pages/PageEditorRules.h"
#include "pages/clsPageData1.h"
#include "pages/frmPageData1.h"
#include "testsupport/FakeMainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace PageTable;

class TestPageEditor : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        initPageDb(*env);
        gAllPagesMode = gAddNotesMode = gNewBlankPage = false;
        gStartPageID = 0;
        gPageCount = 0;
        gProjectName = QStringLiteral("P");
        gProjectDir = env->baseDir() + QStringLiteral("/P");
    }
    void cleanup() { env.reset(); }

    void loadsInEditingSet();
    void saveChecks_data();
    void saveChecks();
    void newPageNumberingAndClose();
    void cancelNewPageCloses();
    void deleteOnLastRow();
    void outsideChangeReportedOnSave();
    void onlyEditedColumnsWritten();
    void lineBreaksStoredAsCrLf();
    void moveRunsSaveChecks();
    void numberKeys();
    void tabLeavesFilteredFields_data();
    void tabLeavesFilteredFields();
    void paintStopsWhenPathCheckFails();
    void editOpensInWord();
    void layoutOnLeaving_data();
    void layoutOnLeaving();
    void missingPathOnLeaving();
    void lengthLimit();
    void spellCheck();
    void loadFailure();
    void dateText_data();
    void dateText();

private:
    std::unique_ptr<frmPageData1> openAddNotes()
    {
        gAddNotesMode = true;
        auto f = std::make_unique<frmPageData1>();
        return f;
    }
    QString text(frmPageData1& f, int i) { return f.fieldText(i); }
    QPushButton* button(frmPageData1& f, const char* name) { return f.findChild<QPushButton*>(QLatin1String(name)); }
    QString status(frmPageData1& f) { return f.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }
    std::unique_ptr<TestEnv> env;
};

void TestPageEditor::loadsInEditingSet()
{
    addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("one"));
    addPage(QStringLiteral("P"), 2, QStringLiteral("Deleted"));
    addPage(QStringLiteral("P"), 3, QStringLiteral("OK"), QStringLiteral("three"));
    auto f = openAddNotes();
    QVERIFY(f->isLoaded());
    // Loading ends with Modify: its status line stays.
    QCOMPARE(status(*f), QStringLiteral("Edit record"));
    QCOMPARE(text(*f, colPageTitle), QStringLiteral("one"));
    QCOMPARE(text(*f, colDate), QStringLiteral("03/05/2024"));
    QVERIFY(f->findChild<QLineEdit*>(QStringLiteral("txtFields_0")));
    QVERIFY(f->findChild<QPlainTextEdit*>(QStringLiteral("txtFields_3")));
    // Editing set: Save and Cancel shown, New Page hidden; the record-count
    // rule then enables the record buttons.
    QVERIFY(!button(*f, "cmdUpdate")->isHidden());
    QVERIFY(!button(*f, "cmdCancel")->isHidden());
    QVERIFY(button(*f, "cmdAdd")->isHidden());
    QVERIFY(button(*f, "cmdDelete")->isHidden());
    QVERIFY(button(*f, "cmdNext")->isEnabled());
    // After Save: browsing set; New Page stays disabled in this editor.
    f->cmdUpdate_Click();
    QVERIFY(button(*f, "cmdUpdate")->isHidden());
    QVERIFY(!button(*f, "cmdAdd")->isHidden());
    QVERIFY(!button(*f, "cmdAdd")->isEnabled());
    QVERIFY(button(*f, "cmdNext")->isEnabled());
    f->cmdNext_Click();
    QCOMPARE(status(*f), QStringLiteral("2 of 2 Record(s)"));
    QCOMPARE(text(*f, colPageTitle), QStringLiteral("three"));
}

void TestPageEditor::saveChecks_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("storedStatus");
    QTest::newRow("blank page number")
        << int(colPageNumber) << QStringLiteral("  ") << QStringLiteral("Pagrex")
        << QStringLiteral("Blank is not allowed in Page Number field, please enter data for this field.") << false
        << QStringLiteral("ok");
    QTest::newRow("blank project name")
        << int(colProjectName) << QString() << QStringLiteral("Pagrex")
        << QStringLiteral("Blank is not allowed in Project Name field, please enter data for this field.") << false
        << QStringLiteral("ok");
    QTest::newRow("status ok") << int(colPageStatus) << QStringLiteral(" ok ") << QString() << QString() << true
                               << QStringLiteral("OK");
    QTest::newRow("status Hold") << int(colPageStatus) << QStringLiteral("Hold") << QStringLiteral("One page blocked!")
                                 << QStringLiteral(
                                        "If the 'Page Status' is not 'OK', the page will not be included into\r\n"
                                        "automatically generated final documents.\r\n")
                                 << true << QStringLiteral("Hold");
    QTest::newRow("invalid date") << int(colDate) << QStringLiteral("13/45/2003") << QStringLiteral("Pagrex")
                                  << QStringLiteral("One of the date fields contains invalid date text.\r\n"
                                                    "Please use format of mm/dd/yyyy, i.e. 12/31/2003")
                                  << false << QStringLiteral("ok");
    QTest::newRow("page number beyond a Long")
        << int(colPageNumber) << QStringLiteral("99999999999") << QStringLiteral("Pagrex") << QStringLiteral("Overflow")
        << false << QStringLiteral("ok");
    QTest::newRow("layout 3") << int(colLayout) << QStringLiteral("3") << QStringLiteral("Pagrex")
                              << QStringLiteral("Only 0,1,2 allowed in layout.") << false << QStringLiteral("ok");
}

void TestPageEditor::saveChecks()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, title);
    QFETCH(QString, textStart);
    QFETCH(bool, written);
    QFETCH(QString, storedStatus);
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("ok"), QStringLiteral("t"));
    auto f = openAddNotes();
    f->setFieldText(colPageTitle, QStringLiteral("edited"));
    f->setFieldText(field, value);
    env->clearPrompts();
    f->cmdUpdate_Click();
    const auto p = env->prompts();
    if (title.isEmpty()) {
        QCOMPARE(p.size(), 0);
    } else {
        QVERIFY(!p.isEmpty());
        QCOMPARE(p.first()[QStringLiteral("title")].toString(), title);
        QVERIFY2(p.first()[QStringLiteral("text")].toString().startsWith(textStart),
                 qPrintable(p.first()[QStringLiteral("text")].toString()));
    }
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             written ? QStringLiteral("edited") : QStringLiteral("t"));
    QCOMPARE(dbValue(QStringLiteral("SELECT PageStatus FROM PageData WHERE ID = ?"), {id}).toString(), storedStatus);
    if (written && field == colPageStatus)
        QCOMPARE(text(*f, colPageStatus), storedStatus);
    if (field == colLayout)
        QCOMPARE(text(*f, colLayout), QStringLiteral("0"));
}

void TestPageEditor::newPageNumberingAndClose()
{
    for (int n : {1, 2, 5})
        addPage(QStringLiteral("P"), n);
    gNewBlankPage = true;
    gPageCount = 3;
    auto* f = new frmPageData1;
    QPointer<frmPageData1> guard(f);
    f->formID = 42;
    QSignalSpy closed(f, &frmPageData1::closeTab);
    QCOMPARE(status(*f), QStringLiteral("Add record"));
    QCOMPARE(text(*f, colPageNumber), QStringLiteral("4"));
    QCOMPARE(text(*f, colProjectName), QStringLiteral("P"));
    QCOMPARE(text(*f, colPageStatus), QStringLiteral("OK"));
    QCOMPARE(text(*f, colLayout), QStringLiteral("0"));
    QCOMPARE(text(*f, colProjectDirectory), gProjectDir);
    QCOMPARE(text(*f, colDate), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    f->setFieldText(colPageTitle, QStringLiteral("no image"));
    f->cmdUpdate_Click();
    QCOMPARE(gPageCount, 4);
    QVERIFY(!gNewBlankPage);
    QCOMPARE(dbValue(QStringLiteral("SELECT PageNumber FROM PageData WHERE PageTitle = 'no image'")).toInt(), 4);
    QCOMPARE(dbValue(QStringLiteral("SELECT ProjectDirectory FROM PageData WHERE PageTitle = 'no image'")).toString(),
             gProjectDir);
    QCOMPARE(dbValue(QStringLiteral("SELECT [Date] FROM PageData WHERE PageTitle = 'no image'")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toInt(), 42);
    QTRY_VERIFY(guard.isNull());
}

void TestPageEditor::cancelNewPageCloses()
{
    addPage(QStringLiteral("P"), 1);
    gNewBlankPage = true;
    gPageCount = 1;
    auto* f = new frmPageData1;
    QPointer<frmPageData1> guard(f);
    QSignalSpy closed(f, &frmPageData1::closeTab);
    f->cmdCancel_Click();
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM PageData")).toInt(), 1);
    QVERIFY(!gNewBlankPage);
}

void TestPageEditor::deleteOnLastRow()
{
    addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("one"));
    addPage(QStringLiteral("P"), 2, QStringLiteral("OK"), QStringLiteral("two"));
    auto f = openAddNotes();
    f->cmdUpdate_Click();
    f->cmdLast_Click();
    CountingBell bell;
    const sound::Bell::Install useBell(bell);
    f->cmdDelete_Click();
    QCOMPARE(bell.rings, 1);
    QCOMPARE(text(*f, colPageTitle), QStringLiteral("one"));
    QCOMPARE(status(*f), QStringLiteral("1 of 1 Record(s)"));
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM PageData")).toInt(), 1);
}

void TestPageEditor::outsideChangeReportedOnSave()
{
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("old"));
    auto f = openAddNotes();
    dbExec(QStringLiteral("UPDATE PageData SET PageTitle = 'theirs' WHERE ID = ?"), {id});
    f->setFieldText(colPageTitle, QStringLiteral("mine"));
    env->clearPrompts();
    f->cmdUpdate_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QVERIFY(p.first()[QStringLiteral("text")].toString().contains(QStringLiteral("changed since it was last read")));
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("theirs"));
    // Still in the editing set, the user's text kept.
    QVERIFY(!button(*f, "cmdUpdate")->isHidden());
    QCOMPARE(text(*f, colPageTitle), QStringLiteral("mine"));
}

void TestPageEditor::onlyEditedColumnsWritten()
{
    const int32_t id = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("old"));
    auto f = openAddNotes();
    dbExec(QStringLiteral("UPDATE PageData SET Note1 = 'their note', PageNumber = 7 WHERE ID = ?"), {id});
    f->setFieldText(colSubTitle, QStringLiteral("sub"));
    env->clearPrompts();
    f->cmdUpdate_Click();
    QCOMPARE(env->prompts().size(), 0);
    QCOMPARE(dbValue(QStringLiteral("SELECT SubTitle FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("sub"));
    QCOMPARE(dbValue(QStringLiteral("SELECT Note1 FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("their note"));
    QCOMPARE(dbValue(QStringLiteral("SELECT PageNumber FROM PageData WHERE ID = ?"), {id}).toInt(), 7);
}

void TestPageEditor::lineBreaksStoredAsCrLf()
{
    const int32_t id = addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    auto* body = f->findChild<QPlainTextEdit*>(QStringLiteral("txtFields_3"));
    body->setFocus();
    QTest::keyClicks(body, QStringLiteral("line one"));
    QTest::keyClick(body, Qt::Key_Return);
    QTest::keyClicks(body, QStringLiteral("line two"));
    f->cmdUpdate_Click();
    QCOMPARE(dbValue(QStringLiteral("SELECT PageSummary FROM PageData WHERE ID = ?"), {id}).toString(),
             QStringLiteral("line one\r\nline two"));
    f->cmdRefresh_Click();
    QCOMPARE(body->toPlainText(), QStringLiteral("line one\nline two"));
}

void TestPageEditor::moveRunsSaveChecks()
{
    const int32_t a = addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("one"));
    addPage(QStringLiteral("P"), 2, QStringLiteral("OK"), QStringLiteral("two"));
    auto f = openAddNotes();
    f->cmdUpdate_Click();
    f->setFieldText(colPageTitle, QStringLiteral("edited"));
    f->setFieldText(colPageNumber, QString());
    env->clearPrompts();
    f->cmdNext_Click();
    QCOMPARE(env->prompts().size(), 1);
    QCOMPARE(status(*f), QStringLiteral("Edit record"));
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {a}).toString(),
             QStringLiteral("one"));
    f->setFieldText(colPageNumber, QStringLiteral("1"));
    f->cmdNext_Click();
    QCOMPARE(status(*f), QStringLiteral("2 of 2 Record(s)"));
    QCOMPARE(dbValue(QStringLiteral("SELECT PageTitle FROM PageData WHERE ID = ?"), {a}).toString(),
             QStringLiteral("edited"));
}

void TestPageEditor::numberKeys()
{
    addPage(QStringLiteral("P"), 12);
    auto f = openAddNotes();
    auto* number = f->findChild<QLineEdit*>(QStringLiteral("txtFields_14"));
    auto* date = f->findChild<QLineEdit*>(QStringLiteral("txtFields_7"));
    env->clearPrompts();
    QTest::keyClicks(number, QStringLiteral(":3"));
    QCOMPARE(number->text(), QStringLiteral("123"));
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first()[QStringLiteral("text")].toString(), QStringLiteral("Numbers only in this box."));
    date->clear();
    QTest::keyClicks(date, QStringLiteral("1a2/3x1/2003"));
    QCOMPARE(date->text(), QStringLiteral("12/31/2003"));
    QCOMPARE(env->prompts().size(), 1);
}

void TestPageEditor::tabLeavesFilteredFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("back");
    for (int field : {int(colPageNumber), int(colLayout), int(colDate)}) {
        QTest::addRow("field %d, Tab", field) << field << false;
        QTest::addRow("field %d, Shift+Tab", field) << field << true;
    }
}

void TestPageEditor::tabLeavesFilteredFields()
{
    QFETCH(int, field);
    QFETCH(bool, back);
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QWidget* box = f->findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(field));
    box->setFocus();
    QVERIFY(box->hasFocus());
    const QString before = text(*f, field);
    env->clearPrompts();
    if (back)
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(text(*f, field), before);
    QCOMPARE(env->prompts().size(), 0);
}

void TestPageEditor::paintStopsWhenPathCheckFails()
{
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    auto* path = f->findChild<QLineEdit*>(QStringLiteral("txtFields_2"));
    auto* paint = f->findChild<QPushButton*>(QStringLiteral("cmdOpenPic"));
    path->setFocus();
    path->setText(env->path("no/such.bmp"));
    env->clearPrompts();
    QTest::mouseClick(paint, Qt::LeftButton);
    QTest::qWait(20);
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first()[QStringLiteral("title")].toString(), QStringLiteral("File Not Exist"));
    QVERIFY(path->hasFocus());
}

void TestPageEditor::editOpensInWord()
{
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    const QString missing = env->path("gone.doc");
    f->setFieldText(colWordFilePath, missing);
    env->clearPrompts();
    f->cmdWord_Click();
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first()[QStringLiteral("text")].toString(),
             QStringLiteral("File does not exist: ") + missing + QStringLiteral(" Error Number: 4198"));
}

void TestPageEditor::layoutOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message");
    QTest::newRow("3") << QStringLiteral("3") << QStringLiteral("0") << true;
    QTest::newRow("empty") << QString() << QStringLiteral("0") << true;
    QTest::newRow("01x") << QStringLiteral("01x") << QStringLiteral("0") << true;
    QTest::newRow("01") << QStringLiteral("01") << QStringLiteral("01") << false;
    QTest::newRow("2") << QStringLiteral("2") << QStringLiteral("2") << false;
}

void TestPageEditor::layoutOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, message);
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    f->setFieldText(colLayout, typed);
    env->clearPrompts();
    f->txtFields_Validate(colLayout);
    QCOMPARE(text(*f, colLayout), after);
    QCOMPARE(env->prompts().size(), message ? 1 : 0);
    if (message)
        QCOMPARE(env->prompts().first()[QStringLiteral("text")].toString(),
                 QStringLiteral("Only 0,1,2 allowed in layout."));
}

void TestPageEditor::missingPathOnLeaving()
{
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    const QString missing = env->path("no/such.bmp");
    f->setFieldText(colScreenShotFilePath, QStringLiteral(" ") + missing + QStringLiteral(" "));
    env->clearPrompts();
    QVERIFY(f->txtFields_Validate(colScreenShotFilePath));
    const auto p = env->prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p.first()[QStringLiteral("title")].toString(), QStringLiteral("File Not Exist"));
    QCOMPARE(p.first()[QStringLiteral("text")].toString(),
             QStringLiteral("Check the file path carefully, it does not exist:\r\n") + missing);
    f->setFieldText(colScreenShotFilePath, QString());
    QVERIFY(!f->txtFields_Validate(colScreenShotFilePath));
    QCOMPARE(env->prompts().size(), 1);
}

void TestPageEditor::lengthLimit()
{
    addPage(QStringLiteral("P"), 1);
    auto f = openAddNotes();
    env->clearPrompts();
    f->setFieldText(colPageStatus, QStringLiteral("123456789"));
    QCOMPARE(text(*f, colPageStatus), QStringLiteral("12345678"));
    QCOMPARE(env->prompts().size(), 1);
    f->setFieldText(colPageSummary, QString(2000, QLatin1Char('x')));
    QCOMPARE(text(*f, colPageSummary).size(), 2000);
    QCOMPARE(env->prompts().size(), 1);

    // A line break counts as stored, CR LF: four lines of 50 and four breaks
    // are 208 characters; the 48th of the fifth line is one too many.
    auto* note = f->findChild<QPlainTextEdit*>(QStringLiteral("txtFields_%1").arg(colNote1));
    note->setFocus();
    env->clearPrompts();
    for (int line = 0; line < 5; ++line) {
        if (line > 0)
            QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QString(line < 4 ? 50 : 48, QLatin1Char('a' + line)));
    }
    QCOMPARE(env->prompts().size(), 1);
    QVERIFY(env->prompts().first()[QStringLiteral("text")].toString().startsWith(
        QStringLiteral("Over size limitation of this text box.")));
    const QString expected =
        QStringList{QString(50, 'a'), QString(50, 'b'), QString(50, 'c'), QString(50, 'd'), QString(47, 'e')}.join(
            QLatin1Char('\n'));
    QCOMPARE(note->toPlainText(), expected);
    f->cmdUpdate_Click();
    const QString stored = dbValue(QStringLiteral("SELECT Note1 FROM PageData WHERE ProjectName = 'P'")).toString();
    QCOMPARE(stored.size(), 255);
}

void TestPageEditor::spellCheck()
{
    addPage(QStringLiteral("P"), 1, QStringLiteral("OK"), QStringLiteral("teh"));
    auto f = openAddNotes();
    env->clearPrompts();
    FakeMainWindow window;
    window.hooks.wordRegistered = [] { return false; };
    f->cmdSpellCheck_Click();
    QCOMPARE(env->prompts().size(), 1);
    QVERIFY(env->prompts().first()[QStringLiteral("text")].toString().startsWith(
        QStringLiteral("Spell Check function is based on Microsoft Office.")));

    QStringList checked;
    window.hooks.wordRegistered = [] { return true; };
    window.hooks.spellChecker = [&checked](const QString& t) -> std::optional<QString> {
        checked << t;
        if (t == QLatin1String("teh"))
            return QStringLiteral("the");
        return std::nullopt;
    };
    f->setFieldText(colNote2, QStringLiteral("bad"));
    env->clearPrompts();
    f->cmdSpellCheck_Click();
    QCOMPARE(checked, (QStringList{QStringLiteral("teh"), QStringLiteral("bad")}));
    QCOMPARE(text(*f, colPageTitle), QStringLiteral("the"));
    QCOMPARE(text(*f, colNote2), QStringLiteral("bad"));
    QCOMPARE(env->prompts().first()[QStringLiteral("title")].toString(), QStringLiteral("Spell Checker"));
}

void TestPageEditor::loadFailure()
{
    QFile::remove(gDbFile);
    gAddNotesMode = true;
    env->clearPrompts();
    frmPageData1 f;
    QVERIFY(!f.isLoaded());
    QCOMPARE(env->prompts().size(), 1);
    QCOMPARE(env->prompts().first()[QStringLiteral("title")].toString(), QStringLiteral("Pagrex"));
}

void TestPageEditor::dateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("mm/dd/yyyy") << QStringLiteral("12/31/2003") << QDate(2003, 12, 31);
    QTest::newRow("m/d/yyyy") << QStringLiteral("1/2/2024") << QDate(2024, 1, 2);
    QTest::newRow("two-digit year") << QStringLiteral("12/31/03") << QDate(2003, 12, 31);
    QTest::newRow("two-digit year, last century") << QStringLiteral("12/31/98") << QDate(1998, 12, 31);
    QTest::newRow("no such day") << QStringLiteral("2/30/2003") << QDate();
    QTest::newRow("month 13") << QStringLiteral("13/1/2003") << QDate();
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("time only") << QStringLiteral("10:30") << QDate();
}

void TestPageEditor::dateText()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(pages::ParseDateText(text), date);
}

QTEST_MAIN(TestPageEditor)
#include "test_page_editor.moc"
