#include "app/FirstStart.h"
#include "core/AppState.h"
#include "documents/PdfPrinterCheck.h"
#include "platform/IniFile.h"
#include "platform/printers/Printers.h"
#include "platform/registry/Registry.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QFile>
#include <QtTest>
#include <optional>

class TestFirstStart : public QObject {
    Q_OBJECT

    FixedPrinters m_printers;
    std::optional<platform::Printers::Install> m_installed;

    void usePrinters(const QStringList& names)
    {
        m_printers.list = names;
        m_printers.queries = 0;
        if (!m_installed)
            m_installed.emplace(m_printers);
    }

    QString ini(const QString& key) { return ReadIni(gIniFile, "Options", key, "<none>"); }

private slots:
    void cleanup() { m_installed.reset(); }

    void builtInPdfPrinterIsListed()
    {
        const QStringList names = platform::printerNames();
        QCOMPARE(names.count("Adobe PDF"), 1);
        QCOMPARE(names.last(), QStringLiteral("Adobe PDF"));
    }

    void missingPrinterMessage()
    {
        TestEnv env;
        usePrinters({"Office", "Adobe PDF (copy)"});
        QVERIFY(!IsAdobePDFPrinterInstalled());
        const auto log = env.prompts();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0]["text"].toString().count("\r\n"), 6);
        QVERIFY(log[0]["text"].toString().startsWith(
            "Your computer does not have an 'Adobe PDF Printer' installed.\r\nWithout this 'printer', Pagrex"));
        QVERIFY(log[0]["text"].toString().endsWith("please visit\r\nhttp://www.adobe.com."));
        QCOMPARE(log[0]["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(log[0]["icon"].toString(), QStringLiteral("none"));
        usePrinters({"Office", "Adobe PDF"});
        QVERIFY(IsAdobePDFPrinterInstalled());
        QCOMPARE(env.prompts().size(), 1);
    }

    void firstStartWithWordAndPrinter()
    {
        TestEnv env;
        env.initPaths();
        registry::RegisterBuiltInWordProcessor();
        usePrinters({"Adobe PDF"});
        gFinalDocumentFormat = 0;
        gAutoConvertWord2PDF = 0;
        QVERIFY(ApplyFirstStartDefaults());
        QCOMPARE(ini("FinalDocumentFormat"), QStringLiteral("3"));
        QCOMPARE(ini("AutoConvertWord2PDF"), QStringLiteral("1"));
        QCOMPARE(gFinalDocumentFormat, int16_t(3));
        QCOMPARE(gAutoConvertWord2PDF, int16_t(1));
        QCOMPARE(env.prompts().size(), 0);

        // A second start writes nothing, even after the user changed the file.
        WriteIni(gIniFile, "Options", "FinalDocumentFormat", "0");
        QFile f(gIniFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        m_printers.queries = 0;
        QVERIFY(!ApplyFirstStartDefaults());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(m_printers.queries, 0);
    }

    void firstStartWithWordWithoutPrinter()
    {
        TestEnv env;
        env.initPaths();
        registry::RegisterBuiltInWordProcessor();
        usePrinters({"Office"});
        gAutoConvertWord2PDF = 0;
        QVERIFY(ApplyFirstStartDefaults());
        QCOMPARE(ini("FinalDocumentFormat"), QStringLiteral("3"));
        QCOMPARE(ini("AutoConvertWord2PDF"), QStringLiteral("<none>"));
        QCOMPARE(gAutoConvertWord2PDF, int16_t(0));
        QCOMPARE(env.prompts().size(), 1);
    }

    void firstStartWithoutWord()
    {
        TestEnv env;
        env.initPaths();
        registry::ReloadRegistry(); // no registration
        usePrinters({"Adobe PDF"});
        gFinalDocumentFormat = 2;
        QVERIFY(ApplyFirstStartDefaults());
        QVERIFY(!QFile::exists(gIniFile));
        QCOMPARE(gFinalDocumentFormat, int16_t(2));
        QCOMPARE(m_printers.queries, 0);
        QCOMPARE(env.prompts().size(), 0);
        // Registering the word processor later does not make a first start.
        registry::RegisterBuiltInWordProcessor();
        QVERIFY(!ApplyFirstStartDefaults());
        QVERIFY(!QFile::exists(gIniFile));
    }

    void existingOptionsIsNoFirstStart()
    {
        TestEnv env;
        env.initPaths();
        registry::RegisterBuiltInWordProcessor();
        usePrinters({"Adobe PDF"});
        WriteIni(gIniFile, "Options", "FinalDocumentFormat", "1");
        QVERIFY(!ApplyFirstStartDefaults());
        QCOMPARE(ini("FinalDocumentFormat"), QStringLiteral("1"));
        QCOMPARE(m_printers.queries, 0);
    }
};

QTEST_MAIN(TestFirstStart)
#include "test_first_start.moc"
