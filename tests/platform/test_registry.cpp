#include "core/RegSearch.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "testsupport/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "testsupport/FileSizeLimit.h"

using namespace registry;

class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void typedValuesPersistInUserRoot()
    {
        TestEnv env;
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Software\\Test", RegValue::String("s", "text")));
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Software\\Test", RegValue::ExpandString("e", "%HOME%/x")));
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Software\\Test", RegValue::MultiString("m", {"a", "b"})));
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Software\\Test", RegValue::Binary("b", QByteArray("\x00\xff", 2))));
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Software\\Test", RegValue::Number("n", 0xfffffffeu)));
        QVERIFY(WriteValue(HKEY_CLASSES_ROOT, "Machine.Only", RegValue::String("", "x")));
        QVERIFY(QFile::exists(env.path("config/Pagrex/registry.json")));

        ReloadRegistry();
        const auto key = RegKey::open(HKEY_CURRENT_USER, "SOFTWARE\\test"); // names ignore case
        QVERIFY(key);
        const QList<RegValue> values = key->values();
        QCOMPARE(values.size(), 5);
        QCOMPARE(values[0], RegValue::String("s", "text"));
        QCOMPARE(values[1], RegValue::ExpandString("e", "%HOME%/x"));
        QCOMPARE(values[2], RegValue::MultiString("m", {"a", "b"}));
        QCOMPARE(values[3], RegValue::Binary("b", QByteArray("\x00\xff", 2)));
        QCOMPARE(values[4], RegValue::Number("n", 0xfffffffeu));
        QCOMPARE(key->value("N")->number, 0xfffffffeu);
        QVERIFY(!KeyExistsIn(HKEY_CLASSES_ROOT, "Machine.Only")); // machine roots are not kept
    }

    void enumerateAndDelete()
    {
        TestEnv env;
        QVERIFY(RegKey::create(HKEY_LOCAL_MACHINE, "A\\b\\C"));
        QVERIFY(RegKey::create(HKEY_LOCAL_MACHINE, "A\\a2"));
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, "A", RegValue::String("v", "1")));
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, "A", RegValue::String("V", "2"))); // same value
        auto a = RegKey::open(HKEY_LOCAL_MACHINE, "A");
        QCOMPARE(a->subKeyNames(), (QStringList{"a2", "b"}));
        QCOMPARE(*a->subKeyAt(1), QStringLiteral("b"));
        QVERIFY(!a->subKeyAt(2));
        QCOMPARE(a->values().size(), 1);
        QCOMPARE(a->valueAt(0)->text, QStringLiteral("2"));
        QVERIFY(!a->valueAt(1));

        QVERIFY(DeleteKey(HKEY_LOCAL_MACHINE, "a\\B"));
        QVERIFY(!KeyExistsIn(HKEY_LOCAL_MACHINE, "A\\b\\C"));
        QVERIFY(!DeleteKey(HKEY_LOCAL_MACHINE, "A\\b"));
        QVERIFY(DeleteValue(HKEY_LOCAL_MACHINE, "A", "v"));
        QVERIFY(!DeleteValue(HKEY_LOCAL_MACHINE, "A", "v"));
        QVERIFY(!a->subKeyAt(1));
        QVERIFY(DeleteKey(HKEY_LOCAL_MACHINE, "A"));
        QVERIFY(!a->exists());
        QVERIFY(!a->setValue(RegValue::String("x", "y"))); // handle of a deleted key
        QVERIFY(!RegKey::open(HKEY_LOCAL_MACHINE, "A"));
        QVERIFY(!RegKey::open(0x1234, ""));
    }

    void damagedStoreIsKeptAside()
    {
        TestEnv env;
        QDir().mkpath(env.path("config/Pagrex"));
        QFile f(env.path("config/Pagrex/registry.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
        f.close();
        ReloadRegistry();
        QCOMPARE(GetSetting("Pagrex", "Settings", "x", "def"), QStringLiteral("def"));
        QVERIFY(QFile::exists(env.path("config/Pagrex/registry.json.damaged")));
        QVERIFY(SaveSetting("Pagrex", "Settings", "x", "1"));
        QCOMPARE(GetSetting("Pagrex", "Settings", "x"), QStringLiteral("1"));
    }

    // A store that cannot be read is kept with its bytes and reported once.
    void damagedStoreIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{ \"name\": \"\", \"keys\": [");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedStoreIsReportedOnce()
    {
        QFETCH(QByteArray, content);
        TestEnv env;
        QDir().mkpath(env.path("config/Pagrex"));
        const QString file = env.path("config/Pagrex/registry.json");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ReloadRegistry();
        QCOMPARE(TakeDamagedUserStore(), file + ".damaged");
        QCOMPARE(TakeDamagedUserStore(), QString());
        QFile kept(file + ".damaged");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);

        // Written again, the store loads without a word.
        QVERIFY(SaveSetting("Pagrex", "Settings", "x", "1"));
        ReloadRegistry();
        QCOMPARE(TakeDamagedUserStore(), QString());
        QCOMPARE(GetSetting("Pagrex", "Settings", "x"), QStringLiteral("1"));

        // Damaged again, and again with ".damaged.3" taken: each store is kept
        // under a name of its own, the earlier ones as they were.
        const QList<QByteArray> later{"{ second", "[3]"};
        QFile taken(file + ".damaged.3");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("someone else's");
        taken.close();
        const QStringList keptAs{file + ".damaged.2", file + ".damaged.4"};
        for (int i = 0; i < later.size(); ++i) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(later[i]);
            f.close();
            ReloadRegistry();
            QCOMPARE(TakeDamagedUserStore(), keptAs[i]);
            QVERIFY(!QFile::exists(file));
        }
        const QList<QPair<QString, QByteArray>> files{{file + ".damaged", content},
                                                      {file + ".damaged.2", later[0]},
                                                      {file + ".damaged.3", "someone else's"},
                                                      {file + ".damaged.4", later[1]}};
        for (const auto& [name, bytes] : files) {
            QFile k(name);
            QVERIFY2(k.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(k.readAll(), bytes);
        }
    }

    void settingsArea()
    {
        TestEnv env;
        QCOMPARE(GetSetting("Pagrex", "DisplayResolution", "resolutionX", "0"), QStringLiteral("0"));
        QVERIFY(SaveSetting("Pagrex", "DisplayResolution", "resolutionX", "1024"));
        QVERIFY(SaveSetting("Pagrex", "DisplayResolution", "resolutionY", "768"));
        QVERIFY(SaveSetting("Pagrex", "Settings", "Top", "15"));
        QCOMPARE(GetSetting("pagrex", "displayresolution", "RESOLUTIONX"), QStringLiteral("1024"));
        QVERIFY(KeyExistsIn(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Pagrex\\DisplayResolution"));
        const auto all = GetAllSettings("Pagrex", "DisplayResolution");
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[1], (std::pair<QString, QString>{"resolutionY", "768"}));
        QVERIFY(GetAllSettings("Pagrex", "Nothing").isEmpty());

        QVERIFY(DeleteSetting("Pagrex", "DisplayResolution", "resolutionY"));
        QCOMPARE(GetSetting("Pagrex", "DisplayResolution", "resolutionY", "gone"), QStringLiteral("gone"));
        QVERIFY(!DeleteSetting("Pagrex", "DisplayResolution", "resolutionY"));
        QVERIFY(DeleteSetting("Pagrex", "DisplayResolution"));
        QVERIFY(GetAllSettings("Pagrex", "DisplayResolution").isEmpty());
        QCOMPARE(GetSetting("Pagrex", "Settings", "Top"), QStringLiteral("15"));
        QVERIFY(DeleteSetting("Pagrex"));
        QCOMPARE(GetSetting("Pagrex", "Settings", "Top", "-"), QStringLiteral("-"));
        QVERIFY(!SaveSetting("Pagrex", "", "k", "v"));
    }

    // A full disk (a file size limit): the save fails and the settings file
    // on disk stays whole.
    void fullDiskKeepsTheSettingsFile()
    {
        TestEnv env;
        QVERIFY(SaveSetting("Pagrex", "Settings", "Top", "15"));
        QVERIFY(FullDiskWriteFailsKeepingFile(
            UserStoreFile(), [] { return SaveSetting("Pagrex", "Settings", "Big", QString(8000, QLatin1Char('x'))); }));
    }

    void keyExistsWithAndWithoutWord()
    {
        TestEnv env;
        ReloadRegistry();
        gKeyFound = true;
        KeyExists("Word.Document\\CurVer");
        QVERIFY(!gKeyFound);
        RegisterBuiltInWordProcessor();
        KeyExists("Word.Document\\CurVer");
        QVERIFY(gKeyFound);
        KeyExists("word.document\\curver");
        QVERIFY(gKeyFound);
        QVERIFY(DeleteKey(HKEY_CLASSES_ROOT, "Word.Document"));
        KeyExists("Word.Document\\CurVer");
        QVERIFY(!gKeyFound);
    }

    void keyExistsThroughSubKeys()
    {
        TestEnv env;
        QVERIFY(RegKey::create(HKEY_CLASSES_ROOT, "Empty\\Child\\Grandchild"));
        KeyExists("Empty");
        QVERIFY(!gKeyFound);
        QVERIFY(WriteValue(HKEY_CLASSES_ROOT, "Empty\\Child\\Grandchild", RegValue::Binary("", {})));
        KeyExists("Empty");
        QVERIFY(gKeyFound); // only a sub-key's value, and one without data
        KeyExists("Empty\\Child\\Grandchild\\Missing");
        QVERIFY(!gKeyFound);
    }

    void valueTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("binary") << int(REG_BINARY) << "00 0A FF";
        QTest::newRow("number") << int(REG_DWORD) << "0x0000002A (42)";
        QTest::newRow("string with NUL") << int(REG_SZ) << "ab";
        QTest::newRow("multi-string") << int(REG_MULTI_SZ) << "first";
        QTest::newRow("other type") << 11 << "Temporary unsupported";
    }
    void valueTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        RegValue v;
        switch (type) {
        case REG_BINARY: v = RegValue::Binary("v", QByteArray("\x00\x0a\xff", 3)); break;
        case REG_DWORD: v = RegValue::Number("v", 42); break;
        case REG_SZ: v = RegValue::String("v", QString("ab") + QChar(0) + "cd"); break;
        case REG_MULTI_SZ: v = RegValue::MultiString("v", {"first", "second"}); break;
        default:
            v.type = quint32(type);
            v.bytes = "12345678";
            break;
        }
        QCOMPARE(clsRegSearch::ValueText(v), expected);
    }

    void searchReportsNamesAndValues()
    {
        TestEnv env;
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, "Root\\AppKey", RegValue::Number("AppCount", 7)));
        QVERIFY(WriteValue(HKEY_LOCAL_MACHINE, "Root\\Other", RegValue::Binary("data", "\x01\x02")));
        QVERIFY(WriteValue(HKEY_CURRENT_USER, "Root\\App", RegValue::String("name", "x")));

        clsRegSearch s;
        QSignalSpy found(&s, &clsRegSearch::SearchFound);
        QSignalSpy entered(&s, &clsRegSearch::SearchKeyChanged);
        QSignalSpy finished(&s, &clsRegSearch::SearchFinished);
        s.setRootKey(HKEY_LOCAL_MACHINE);
        s.setSubKey("Root");
        s.setSearchString("app");
        s.setSearchFlags(clsRegSearch::MatchValueNames);
        s.DoSearch();
        QCOMPARE(entered.size(), 2);
        QCOMPARE(entered[0][0].toString(), QStringLiteral("HKEY_LOCAL_MACHINE\\Root\\AppKey"));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0], (QVariantList{"HKEY_LOCAL_MACHINE", "Root\\AppKey", "*", 0}));
        QCOMPARE(found[1], (QVariantList{"HKEY_LOCAL_MACHINE", "Root\\AppKey", "0x00000007 (7)", 1}));
        QCOMPARE(finished.size(), 1);

        // Whole-text matching over all roots: only the key named exactly "App".
        found.clear();
        s.setRootKey(0);
        s.setSearchFlags(clsRegSearch::WholeText);
        s.DoSearch();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0][0].toString(), QStringLiteral("HKEY_CURRENT_USER"));
        QCOMPARE(found[0][1].toString(), QStringLiteral("Root\\App"));
    }

    void stopEndsTheSearch()
    {
        TestEnv env;
        for (int i = 0; i < 5; ++i)
            QVERIFY(RegKey::create(HKEY_USERS, QStringLiteral("S\\k%1").arg(i)));
        clsRegSearch s;
        int seen = 0;
        connect(&s, &clsRegSearch::SearchKeyChanged, &s, [&] {
            if (++seen == 2)
                s.StopSearch();
        });
        QSignalSpy finished(&s, &clsRegSearch::SearchFinished);
        s.setRootKey(0);
        s.setSubKey("S");
        s.DoSearch();
        QCOMPARE(seen, 2);
        QCOMPARE(finished[0][0].toLongLong(), 1LL);
        seen = 10;
        s.DoSearch(); // the stop flag was cleared: a new search runs to the end
        QCOMPARE(seen, 15);
    }

    void systemInformationProgram()
    {
        TestEnv env;
        QVERIFY(!RegisterSystemInformationProgram({"no-such-program-here"}));
        QVERIFY(RegisterSystemInformationProgram({"no-such-program-here", "sh"}));
        const auto v = ReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
        QVERIFY(v);
        QCOMPARE(v->type, quint32(REG_SZ));
        QVERIFY(v->text.endsWith("/sh"));
    }
};

QTEST_MAIN(TestRegistry)
#include "test_registry.moc"
