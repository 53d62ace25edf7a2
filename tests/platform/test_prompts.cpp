#include "core/AppState.h"
#include "platform/prompts/Prompts.h"
#include "testsupport/TestEnv.h"

#include <QtTest>

class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void msgBoxAnswers_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("logged");
        QTest::newRow("ok") << QStringList{"OK"} << int(vbOKOnly) << int(vbOK) << "OK";
        QTest::newRow("yes") << QStringList{"Yes"} << int(vbYesNo) << int(vbYes) << "Yes";
        QTest::newRow("no") << QStringList{"No"} << int(vbYesNoCancel) << int(vbNo) << "No";
        QTest::newRow("cancel") << QStringList{"Cancel"} << int(vbYesNoCancel) << int(vbCancel) << "Cancel";
        QTest::newRow("used up takes default") << QStringList{} << int(vbYesNo) << int(vbYes) << "Yes";
        QTest::newRow("default button 2") << QStringList{} << int(vbYesNo | vbDefaultButton2) << int(vbNo) << "No";
        QTest::newRow("answer not offered") << QStringList{"Retry"} << int(vbOKOnly) << int(vbOK) << "OK";
    }
    void msgBoxAnswers()
    {
        QFETCH(QStringList, script);
        QFETCH(int, style);
        QFETCH(int, expected);
        QFETCH(QString, logged);
        TestEnv env;
        env.script(script);
        QCOMPARE(prompts::MsgBox(QStringLiteral("Line 1\r\nLine 2"), style | vbQuestion), expected);
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["kind"].toString(), QStringLiteral("msgbox"));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["text"].toString(), QStringLiteral("Line 1\r\nLine 2"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("question"));
        QCOMPARE(log[0]["answer"].toString(), logged);
    }

    // An empty title is the main caption as it is when the prompt shows.
    void defaultTitleFollowsMainCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("caption") << "Pagrex - demo"
                                 << ""
                                 << "Pagrex - demo";
        QTest::newRow("no caption") << ""
                                    << ""
                                    << "Pagrex";
        QTest::newRow("own title") << "Pagrex - demo"
                                   << "Own"
                                   << "Own";
    }
    void defaultTitleFollowsMainCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        TestEnv env;
        const QString saved = gMainCaption;
        gMainCaption = caption;
        prompts::MsgBox(QStringLiteral("Text"), vbOKOnly, title);
        gMainCaption = saved;
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["title"].toString(), shown);
    }

    void dialogsTakeTheirPrefixes()
    {
        TestEnv env;
        env.script({"TEXT:hello", "PATH:/tmp/x.bmp", "COLOR:#ff0080", "FONT:Arial,12,bold", "CANCEL", "TEXT:late"});
        QCOMPARE(prompts::InputBox("Name?", "T").value_or("?"), QStringLiteral("hello"));
        QCOMPARE(prompts::SaveFile("Save").value_or("?"), QStringLiteral("/tmp/x.bmp"));
        QCOMPARE(prompts::Color("C").value_or(QColor()), QColor(255, 0, 128));
        const auto f = prompts::Font("F");
        QVERIFY(f);
        QCOMPARE(f->family(), QStringLiteral("Arial"));
        QCOMPARE(f->pointSize(), 12);
        QVERIFY(f->bold());
        QVERIFY(!prompts::OpenFile("Open"));   // CANCEL
        QVERIFY(!prompts::Folder("Folder"));   // TEXT: is no path: cancels
        QVERIFY(!prompts::InputBox("Again?")); // script used up
        const auto log = env.prompts();
        QCOMPARE(log.size(), 7);
        QStringList kinds;
        for (const auto& o : log)
            kinds << o["kind"].toString();
        QCOMPARE(kinds, (QStringList{"input", "save", "color", "font", "open", "folder", "input"}));
        QVERIFY(log[4]["answer"].isNull());
    }
};

QTEST_MAIN(TestPrompts)
#include "test_prompts.moc"
