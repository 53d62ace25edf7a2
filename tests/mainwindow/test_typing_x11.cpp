// Typing as a person does: the keys come from the X server (xdotool) and go
// to whichever widget holds the focus.
#include "testsupport/ProgramRun.h"
#include "testsupport/TestEnv.h"

#include "core/AppState.h"
#include "core/Database.h"
#include "core/Options.h"
#include "core/PageTable.h"
#include "mainwindow/frmMain.h"
#include "pages/PageDb.h"
#include "pages/frmPageData1.h"
#include "settings/frmOption.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

bool xdotool(const QStringList& args)
{
    return ProgramRun::xdotool(args);
}

// Gives the window the X input focus and waits until Qt sees it active.
bool focusWindow(QWidget* w)
{
    w->activateWindow();
    xdotool({QStringLiteral("windowfocus"), QString::number(w->winId())});
    return QTest::qWaitForWindowActive(w);
}

bool keys(const QString& k)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), k});
}

// Types text and waits until the events have arrived.
bool typeText(const QString& text, std::function<bool()> done)
{
    if (!xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}))
        return false;
    return QTest::qWaitFor(done, 5000);
}

} // namespace

class TestTypingX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
    }

    void projectBox()
    {
        TestEnv env;
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(focusWindow(&w));
        w.cmbProj->setFocus();
        w.cmbProj->lineEdit()->clear();
        env.clearPrompts();
        QLineEdit* edit = w.cmbProj->lineEdit();
        QVERIFY(typeText(QStringLiteral("my project"), [&] { return edit->text().size() >= 9; }));
        QCOMPARE(edit->text(), QStringLiteral("myproject"));
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Only alphabet, number, - and _ allowed in this box."));
    }

    void hotKeyChosenFromTheList()
    {
        TestEnv env;
        env.initPaths();
        LoadOptions();
        frmOption p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(focusWindow(&p));
        p.cmbAction->setCurrentIndex(1); // label Ctrl-F2, boxes Ctrl and F1
        p.cmbHotKey->setFocus();
        QTRY_VERIFY(p.cmbHotKey->hasFocus());
        QVERIFY(keys(QStringLiteral("alt+Down")));
        QTRY_VERIFY(p.cmbHotKey->view()->isVisible());
        QVERIFY(keys(QStringLiteral("Return")));
        QTRY_VERIFY(!p.cmbHotKey->view()->isVisible());
        QCOMPARE(p.lblHotKey[1]->text(), QStringLiteral("Ctrl-F1"));
    }

    void pageEditorTabAndLineBreaks()
    {
        TestEnv env;
        initPageDb(env);
        addPage(QStringLiteral("P"), 1);
        gProjectName = QStringLiteral("P");
        gAddNotesMode = true;
        frmPageData1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(focusWindow(&f));
        for (int field : {int(PageTable::colPageNumber), int(PageTable::colLayout), int(PageTable::colDate)}) {
            for (const char* key : {"Tab", "shift+Tab"}) {
                QWidget* box = f.findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(field));
                box->setFocus();
                QTRY_VERIFY(box->hasFocus());
                env.clearPrompts();
                QVERIFY(keys(QLatin1String(key)));
                QTRY_VERIFY2(!box->hasFocus(), key);
                QCOMPARE(env.prompts().size(), 0);
            }
        }
        // Note 1 holds 255 characters as stored, a line break counting two.
        auto* note = f.findChild<QPlainTextEdit*>(QStringLiteral("txtFields_%1").arg(PageTable::colNote1));
        note->clear();
        note->setFocus();
        QTRY_VERIFY(note->hasFocus());
        env.clearPrompts();
        const QStringList lines{QString(50, 'a'), QString(50, 'b'), QString(50, 'c'), QString(50, 'd'),
                                QString(48, 'e')};
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QVERIFY(keys(QStringLiteral("Return")));
            QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("2"), lines[i]}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(env.prompts().size(), 1, 3000);
        QTest::qWait(100);
        QCOMPARE(note->toPlainText(), (QStringList{lines.mid(0, 4).join('\n'), QString(47, 'e')}.join('\n')));
    }
};

QTEST_MAIN(TestTypingX11)
#include "test_typing_x11.moc"
