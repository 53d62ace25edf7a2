// Step 4 and the two open commands over a stand-in main window.

#include "core/AppState.h"
#include "core/SharedRoutines.h"
#include "core/StandaloneServices.h"
#include "documents/DocumentCommands.h"
#include "testsupport/TestEnv.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QtTest>

#include <memory>

namespace {

// Records each call with the number of prompts shown before it.
class FakeHost : public StandaloneServices {
public:
    explicit FakeHost(TestEnv& env) : m_env(env)
    {
        box.setEditable(true);
        box.addItems({"Alpha", "Beta"});
    }
    QString projectBoxText() const override { return box.currentText(); }
    bool projectBoxHas(const QString& name) const override { return IsInList(&box, name); }
    bool CheckProjectDir() override
    {
        note("check");
        gProjectName = box.currentText().trimmed();
        return checkAnswer;
    }
    bool BackupOldDocuments(const QString& kind) override
    {
        note("backup:" + kind);
        return true;
    }
    void openBrowser(const QString& caption) override
    {
        note("tab:" + caption + (gBrowserLocalFile ? ":local" : ""));
        tabs.push_back(caption);
    }
    documents::Generators generators()
    {
        return {[this](const QString& project) {
                    note("html:" + project);
                    gBrowserFile = QStringLiteral("/p/index.htm");
                    return htmlAnswer;
                },
                [this](const QString& project) {
                    note("word:" + project);
                    return true;
                }};
    }

    void note(const QString& what) { events << what + "@" + QString::number(m_env.prompts().size()); }

    QComboBox box;
    QStringList events;
    bool checkAnswer = true;
    bool htmlAnswer = true;
    std::vector<QString> tabs; // the browser tabs opened

private:
    TestEnv& m_env;
};

const QString kCreated = QStringLiteral(
    "HTML pages created for this project are in \r\n/base/Alpha-dir\r\n\r\nThe file names end with .htm");
const QString kWordWarning =
    QStringLiteral("If the file you are creating is already open elsewhere, Microsoft Word \r\n"
                   "will generate a share violation error.\r\n\r\n"
                   "So either close all Word applications now (this is recommended).\r\n"
                   "Or, close them if they are open with the current project files.");

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    QStringList titles()
    {
        QStringList t;
        for (const auto& e : env->prompts())
            t << e["title"].toString();
        return t;
    }

public slots:
    // Stands in for the desktop's opener of local files.
    void recordOpen(const QUrl& url) { opened << url; }

private:
    QList<QUrl> opened;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        gProjectName = QStringLiteral("Alpha");
        gProjectDir = QStringLiteral("/base/Alpha-dir");
        gBaseDirectory = QStringLiteral("/base");
        gFinalDocumentFormat = 0;
        gShowLessMessage = 0;
        gAutoConvertWord2PDF = 0;
        gBrowserLocalFile = false;
    }
    void cleanup() { env.reset(); }

    void finalDocumentFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("0 HTML") << 0 << QStringList{}
                                << QStringList{"check@0", "backup:HTML@0", "html:Alpha@0", "tab:Contents:local@1"}
                                << QStringList{"Pagrex"};
        QTest::newRow("1 Word") << 1 << QStringList{} << QStringList{"check@0", "backup:Word@1", "word:Alpha@1"}
                                << QStringList{"Please Close Microsoft Word"};
        QTest::newRow("2 Yes") << 2 << QStringList{"Yes"}
                               << QStringList{"check@0", "backup:HTML@1", "html:Alpha@1", "tab:Contents:local@2"}
                               << QStringList{"Generate HTML document?", "Pagrex"};
        QTest::newRow("2 No") << 2 << QStringList{"No"} << QStringList{"check@0", "backup:Word@2", "word:Alpha@2"}
                              << QStringList{"Generate HTML document?", "Please Close Microsoft Word"};
        QTest::newRow("3 HTML then Word") << 3 << QStringList{} << QStringList{"check@0",       "backup:HTML@0",
                                                                               "html:Alpha@0",  "tab:Contents:local@1",
                                                                               "backup:Word@2", "word:Alpha@2"}
                                          << QStringList{"Pagrex", "Please Close Microsoft Word"};
        QTest::newRow("other value") << 4 << QStringList{} << QStringList{"check@0"} << QStringList{};
    }
    void finalDocumentFormat()
    {
        QFETCH(int, format);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, events);
        QFETCH(QStringList, titles);
        gFinalDocumentFormat = int16_t(format);
        env->script(answers);
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("Alpha"));
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(host.events, events);
        QCOMPARE(this->titles(), titles);
        QVERIFY(!QApplication::overrideCursor());
        const auto log = env->prompts();
        for (const auto& e : log) {
            if (e["title"].toString() == QLatin1String("Pagrex")) {
                QCOMPARE(e["text"].toString(), kCreated);
                QCOMPARE(e["icon"].toString(), QStringLiteral("none"));
            } else if (e["title"].toString() == QLatin1String("Please Close Microsoft Word")) {
                QCOMPARE(e["text"].toString(), kWordWarning);
                QCOMPARE(e["icon"].toString(), QStringLiteral("exclamation"));
            } else {
                QCOMPARE(e["text"].toString(),
                         QStringLiteral("Generate HTML format or Microsoft Word format documents?\r\n\r\n"
                                        "Click Yes for HTML format.\r\nClick No for Word Format.\r\n"
                                        "Note: If you want a PDF file be created, you will need\r\n"
                                        "its Microsoft Word file be created first."));
                QCOMPARE(e["icon"].toString(), QStringLiteral("question"));
                QCOMPARE(e["buttons"].toString(), QStringLiteral("YesNo"));
            }
        }
    }

    void wordWarningWithPdf()
    {
        gFinalDocumentFormat = 1;
        gAutoConvertWord2PDF = 1;
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("Alpha"));
        documents::mnuCreateHTML_Click(host, host.generators());
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Please Close Microsoft Word and Adobe Applications"));
        QVERIFY(log[0]["text"].toString().endsWith(QLatin1String("confusing \r\n'Retry' message.")));
    }

    void showLessMessage()
    {
        gShowLessMessage = 1;
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("Alpha"));
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(env->prompts().size(), 0);
        QCOMPARE(host.events.last(), QStringLiteral("tab:Contents:local@0"));
    }

    void htmlNotWritten()
    {
        FakeHost host(*env);
        host.htmlAnswer = false;
        host.box.setEditText(QStringLiteral("Alpha"));
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(host.events, (QStringList{"check@0", "backup:HTML@0", "html:Alpha@0"}));
        QCOMPARE(env->prompts().size(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Blank box or unlisted current project: the message; a typed unlisted
    // name stops silently in CheckProjectDir, the next run shows the message.
    void projectGuard()
    {
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("   "));
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(host.events, QStringList{});
        auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Please select a project"));
        QCOMPARE(log[0]["text"].toString(),
                 QStringLiteral("Pagrex can only generate HTML document for an existing project. \r\n"
                                "Please select a project from the pink dropdown list."));

        env->clearPrompts();
        host.box.setEditText(QStringLiteral("Typed"));
        host.checkAnswer = false;
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(host.events, QStringList{"check@0"});
        QCOMPARE(env->prompts().size(), 0);
        documents::mnuCreateHTML_Click(host, host.generators());
        QCOMPARE(host.events, QStringList{"check@0"});
        QCOMPARE(env->prompts().size(), 1);
    }

    void openCommands_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("projectDir");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("filter");
        QTest::newRow("html in project") << true << "/base/Alpha-dir"
                                         << "/base/Alpha-dir"
                                         << "HTM Files (*.htm)";
        QTest::newRow("html no project") << true << " "
                                         << "/base"
                                         << "HTM Files (*.htm)";
        QTest::newRow("word") << false << ""
                              << "/base"
                              << "Word, PDF Files (*.doc *.pdf)";
    }
    void openCommands()
    {
        QFETCH(bool, html);
        QFETCH(QString, projectDir);
        QFETCH(QString, folder);
        QFETCH(QString, filter);
        gProjectDir = projectDir;
        FakeHost host(*env);
        host.box.setEditText(QString());
        env->script({"CANCEL"});
        html ? documents::mnuIndexPage_Click(host) : documents::mnuViewWord_Click(host);
        QCOMPARE(host.events, QStringList{}); // blank box: no CheckProjectDir
        const auto log = env->prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("open"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Open"));
        QCOMPARE(log[0]["text"].toString(), folder);
        QCOMPARE(log[0]["filter"].toString(), filter);
    }

    void viewWordOpensChosenFile()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath("Guide #1.pdf");
        QFile pdf(chosen);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        opened.clear();
        QDesktopServices::setUrlHandler("file", this, "recordOpen");
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("Alpha"));
        env->script({"PATH:" + chosen});
        documents::mnuViewWord_Click(host);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(host.events, QStringList{"check@0"});
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(chosen)});
    }

    void indexPageOpensTab()
    {
        FakeHost host(*env);
        host.box.setEditText(QStringLiteral("Alpha"));
        env->script({"PATH:/x/chosen.htm"});
        documents::mnuIndexPage_Click(host);
        QCOMPARE(host.events, (QStringList{"check@0", "tab:Contents:local@1"}));
        QCOMPARE(gBrowserFile, QStringLiteral("/x/chosen.htm"));
        QCOMPARE(host.tabs.size(), size_t(1));
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
