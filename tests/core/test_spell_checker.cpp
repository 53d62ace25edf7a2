// Spell check through the hidden word processor and the clipboard, with
// scripted answers for the spelling dialog.

#include "core/AppState.h"
#include "core/SpellChecker.h"
#include "platform/spelling/Spelling.h"
#include "platform/word/Word.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "platform/prompts/Prompts.h"

namespace {

const QString kDictionary = QStringLiteral("/usr/share/hunspell/en_US");

QList<QJsonObject> ofKind(const QList<QJsonObject>& all, const QString& kind)
{
    QList<QJsonObject> out;
    for (const auto& e : all)
        if (e.value(QStringLiteral("kind")).toString() == kind)
            out << e;
    return out;
}

} // namespace

class TestSpellChecker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(kDictionary + QStringLiteral(".dic")))
            QSKIP("hunspell-en-us is not installed");
        qputenv("PAGREX_SPELL_DICTIONARY", kDictionary.toUtf8());
    }
    void cleanup() { qputenv("PAGREX_SPELL_DICTIONARY", kDictionary.toUtf8()); }

    void corrections_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("change") << "This is a tset of spelling." << QStringList{"Change:test"}
                                << "This is a test of spelling." << QStringList{"tset"};
        QTest::newRow("change to first suggestion")
            << "A wrod here" << QStringList{"Change"} << "A word here" << QStringList{"wrod"};
        QTest::newRow("change all") << "teh cat and teh dog" << QStringList{"ChangeAll:the"} << "the cat and the dog"
                                    << QStringList{"teh"};
        QTest::newRow("ignore once") << "Zorblax meets Zorblax" << QStringList{"Ignore", "Ignore"}
                                     << "Zorblax meets Zorblax" << QStringList{"Zorblax", "Zorblax"};
        QTest::newRow("ignore all") << "Zorblax meets Zorblax" << QStringList{"IgnoreAll"} << "Zorblax meets Zorblax"
                                    << QStringList{"Zorblax"};
        QTest::newRow("cancel keeps earlier changes") << "tset and tset" << QStringList{"Change:test", "Cancel"}
                                                      << "test and tset" << QStringList{"tset", "tset"};
        QTest::newRow("script used up cancels")
            << "tset and tset" << QStringList{} << "tset and tset" << QStringList{"tset"};
        QTest::newRow("no errors unchanged") << "A clean sentence.\r\nSecond line." << QStringList{}
                                             << "A clean sentence.\r\nSecond line." << QStringList{};
        QTest::newRow("several lines kept")
            << "Frist line\r\nsecond lnie\r\n\r\nthird, last\r\n"
            << QStringList{"Change:First", "Change:line"} << "First line\r\nsecond line\r\n\r\nthird, last\r\n"
            << QStringList{"Frist", "lnie"};
        QTest::newRow("non-ascii") << "Ts\u00e9t and tset" << QStringList{"Change:T\u00e9st", "Change:test"}
                                   << "T\u00e9st and test" << QStringList{"Ts\u00e9t", "tset"};
    }
    void corrections()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        QFETCH(QString, expected);
        QFETCH(QStringList, asked);
        TestEnv env;
        env.script(answers);
        QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
        gSpellResult = QStringLiteral("old");
        bool ok = false;
        const QString result = SpellChecker(text, &ok);
        QVERIFY(ok);
        QCOMPARE(result, expected);
        QCOMPARE(gSpellResult, expected);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const auto spelled = ofKind(env.prompts(), QStringLiteral("spelling"));
        QStringList words;
        for (const auto& e : spelled)
            words << e.value(QStringLiteral("text")).toString();
        QCOMPARE(words, asked);
        QVERIFY(ofKind(env.prompts(), QStringLiteral("msgbox")).isEmpty());
        QVERIFY(word::Application::Running().isEmpty()); // started and quit within the call
    }

    void dialogLogShowsSuggestions()
    {
        TestEnv env;
        env.script({QStringLiteral("Cancel")});
        SpellChecker(QStringLiteral("tset"));
        const auto spelled = ofKind(env.prompts(), QStringLiteral("spelling"));
        QCOMPARE(spelled.size(), 1);
        QVERIFY(spelled[0].value(QStringLiteral("suggestions")).toArray().contains(QStringLiteral("test")));
        QCOMPARE(spelled[0].value(QStringLiteral("title")).toString(),
                 QStringLiteral("Spelling: English (United States)"));
        QCOMPARE(spelled[0].value(QStringLiteral("answer")).toString(), QStringLiteral("Cancel"));
    }

    // Without a script the spelling dialog itself asks.
    void spellingDialog()
    {
        TestEnv env;
        qunsetenv("PAGREX_PROMPT_SCRIPT");
        prompts::reset();
        QStringList seen;
        auto answer = [&](const char* button, const QString& pick) {
            QTimer::singleShot(50, [&seen, button, pick] {
                QWidget* dlg = QApplication::activeModalWidget();
                if (!dlg || dlg->objectName() != QLatin1String("dlgSpelling"))
                    return;
                seen << dlg->findChild<QLineEdit*>(QStringLiteral("txtNotInDictionary"))->text();
                auto* list = dlg->findChild<QListWidget*>(QStringLiteral("lstSuggestions"));
                const auto items = list->findItems(pick, Qt::MatchExactly);
                if (!items.isEmpty())
                    list->setCurrentItem(items.first());
                dlg->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            });
        };
        answer("cmdChange", QStringLiteral("test"));
        QCOMPARE(SpellChecker(QStringLiteral("a tset")), QStringLiteral("a test"));
        answer("cmdCancel", QString());
        QCOMPARE(SpellChecker(QStringLiteral("a tset")), QStringLiteral("a tset"));
        QCOMPARE(seen, (QStringList{QStringLiteral("tset"), QStringLiteral("tset")}));
    }

    void twoChecksAndAFailure_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("no word processor")
            << "unavailable"
            << "Microsoft Word is not installed or is not functioning right. Error Number: 429";
        QTest::newRow("no dictionary") << "dictionary"
                                       << "Error 53: ";
    }
    void twoChecksAndAFailure()
    {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        TestEnv env;
        env.script({QStringLiteral("Change:first"), QStringLiteral("Change:second")});
        QCOMPARE(SpellChecker(QStringLiteral("frist")), QStringLiteral("first"));
        QString field = QStringLiteral("secnd");
        QVERIFY(SpellCheckInto(field));
        QCOMPARE(field, QStringLiteral("second"));
        QCOMPARE(gSpellResult, QStringLiteral("second"));

        NoWordProcessor noWord;
        std::optional<word::Availability::Install> unavailable;
        if (cause == QLatin1String("unavailable"))
            unavailable.emplace(noWord);
        else
            qputenv("PAGREX_SPELL_DICTIONARY", env.path(QStringLiteral("none")).toUtf8());
        env.clearPrompts();
        bool ok = true;
        QCOMPARE(SpellChecker(QStringLiteral("thrid"), &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(gSpellResult, QStringLiteral("second"));
        QString other = QStringLiteral("thrid");
        QVERIFY(!SpellCheckInto(other));
        QCOMPARE(other, QStringLiteral("thrid")); // not the earlier result
        const auto boxes = ofKind(env.prompts(), QStringLiteral("msgbox"));
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[0].value(QStringLiteral("text")).toString().startsWith(message),
                 qPrintable(boxes[0].value(QStringLiteral("text")).toString()));
        QVERIFY(word::Application::Running().isEmpty());
    }

    void parseDecision_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("replacement");
        QTest::newRow("ignore") << "Ignore" << int(spelling::Decision::Ignore) << "";
        QTest::newRow("ignore all, case") << "ignoreall" << int(spelling::Decision::IgnoreAll) << "";
        QTest::newRow("change with colon in word") << "Change:a:b" << int(spelling::Decision::Change) << "a:b";
        QTest::newRow("change all") << "ChangeAll:the" << int(spelling::Decision::ChangeAll) << "the";
        QTest::newRow("change without suggestion") << "Change" << int(spelling::Decision::Ignore) << "";
        QTest::newRow("unknown") << "OK" << int(spelling::Decision::Cancel) << "";
    }
    void parseDecision()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, replacement);
        const spelling::Decision d = spelling::ParseDecision(line, {});
        QCOMPARE(int(d.kind), kind);
        QCOMPARE(d.replacement, replacement);
    }
};

QTEST_MAIN(TestSpellChecker)
#include "test_spell_checker.moc"
