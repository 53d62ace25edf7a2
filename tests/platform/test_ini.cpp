#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "testsupport/FileSizeLimit.h"

namespace {
QByteArray slurp(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void spit(const QString& p, const QByteArray& data)
{
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}
} // namespace

class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file() const { return dir.filePath("options.ini"); }

private slots:
    void init() { QFile::remove(file()); }

    // A full disk (a file size limit): the write fails and the file stays whole.
    void fullDiskKeepsTheFile()
    {
        QVERIFY(WriteIni(file(), "Options", "BigPicSize", "80"));
        QVERIFY(FullDiskWriteFailsKeepingFile(
            file(), [&] { return WriteIni(file(), "Options", "Long", QString(8000, QLatin1Char('x'))); }));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QByteArray base = "[Options]\r\nBigPicSize=80\r\nName = spaced value \r\nname=second\r\n"
                                "; comment=1\r\nQuoted=\"a b\"\r\n[Other]\r\nBigPicSize=70\r\n";
        QTest::newRow("plain") << base << "Options"
                               << "BigPicSize"
                               << "80";
        QTest::newRow("case of section and key") << base << "options"
                                                 << "BIGPICSIZE"
                                                 << "80";
        QTest::newRow("blanks trimmed, first duplicate wins") << base << "Options"
                                                              << "NAME"
                                                              << "spaced value";
        QTest::newRow("other section") << base << "Other"
                                       << "BigPicSize"
                                       << "70";
        QTest::newRow("missing key") << base << "Options"
                                     << "Nothing"
                                     << "dflt";
        QTest::newRow("missing section") << base << "HotKeys"
                                         << "BigPicSize"
                                         << "dflt";
        QTest::newRow("comment is no key") << base << "Options"
                                           << "; comment"
                                           << "dflt";
        QTest::newRow("quotes removed") << base << "Options"
                                        << "Quoted"
                                        << "a b";
        QTest::newRow("LF only lines") << QByteArray("[Options]\nA=1\n") << "Options"
                                       << "A"
                                       << "1";
        QTest::newRow("UTF-8 value") << QByteArray("[Options]\r\nP=Caf\xc3\xa9\r\n") << "Options"
                                     << "P" << QString::fromUtf8("Caf\xc3\xa9");
        QTest::newRow("Latin-1 value") << QByteArray("[Options]\r\nP=Pr\xf6j\r\n") << "Options"
                                       << "P" << QString::fromLatin1("Pr\xf6j");
    }
    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        spit(file(), content);
        QCOMPARE(ReadIni(file(), section, key, "dflt"), expected);
    }

    void missingFileGivesDefault()
    {
        QCOMPARE(ReadIni(dir.filePath("none.ini"), "Options", "A", "x"), QStringLiteral("x"));
    }

    void writeCreatesFileAndSection()
    {
        QVERIFY(WriteIni(file(), "Options", "ProjectName", "demo"));
        QCOMPARE(slurp(file()), QByteArray("[Options]\r\nProjectName=demo\r\n"));
        QVERIFY(WriteIni(file(), "HotKeys", "ShowPageList", "Alt-P"));
        QCOMPARE(slurp(file()), QByteArray("[Options]\r\nProjectName=demo\r\n[HotKeys]\r\nShowPageList=Alt-P\r\n"));
    }

    void writeUpdatesInPlaceAndAppendsToSection()
    {
        spit(file(), "; top\r\n[Options]\r\nA=1\r\nb=2\r\n\r\n[HotKeys]\r\nX=Ctrl-F1\r\n");
        QVERIFY(WriteIni(file(), "options", "B", "3"));
        QVERIFY(WriteIni(file(), "Options", "C", "4"));
        QCOMPARE(slurp(file()),
                 QByteArray("; top\r\n[Options]\r\nA=1\r\nB=3\r\nC=4\r\n\r\n[HotKeys]\r\nX=Ctrl-F1\r\n"));
    }

    // A write changes or adds one line; the others keep their bytes.
    void writeKeepsOtherLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray latin1 = "; caf\xe9\r\n[Options]\r\nProjectName=Pr\xf6j\r\nFremd=\xe4\xbd\r\n";
        QTest::newRow("Latin-1 lines, new key") << latin1 << "BaseDirectory" << latin1 + "BaseDirectory=v\r\n";
        QTest::newRow("Latin-1 lines, key replaced")
            << latin1 + "BaseDirectory=/old\r\n[HotKeys]\r\nX=\xff\r\n"
            << "basedirectory" << latin1 + "basedirectory=v\r\n[HotKeys]\r\nX=\xff\r\n";
        QTest::newRow("LF lines") << QByteArray("[Options]\nA=1\n\n[HotKeys]\nX=1\n") << "B"
                                  << QByteArray("[Options]\nA=1\nB=v\r\n\n[HotKeys]\nX=1\n");
        QTest::newRow("LF line replaced")
            << QByteArray("[Options]\nB=1\nC=2\n") << "B" << QByteArray("[Options]\nB=v\nC=2\n");
        QTest::newRow("last line without line end")
            << QByteArray("[Options]\r\nA=1") << "B" << QByteArray("[Options]\r\nA=1\r\nB=v\r\n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[Options]\r\nB=1\r\n") << "B"
                                         << QByteArray("\xef\xbb\xbf[Options]\r\nB=v\r\n");
    }
    void writeKeepsOtherLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);
        spit(file(), content);
        QVERIFY(WriteIni(file(), "Options", key, "v"));
        QCOMPARE(slurp(file()), expected);
    }

    void lineBreaksBecomeBlanks()
    {
        QVERIFY(WriteIni(file(), "Options", "Text", "one\r\ntwo\nthree"));
        QCOMPARE(ReadIni(file(), "Options", "Text", ""), QStringLiteral("one  two three"));
    }

    void valuesAreCutAt255()
    {
        const QString longValue(300, QLatin1Char('x'));
        QVERIFY(WriteIni(file(), "Options", "Long", longValue));
        QCOMPARE(ReadIni(file(), "Options", "Long", ""), longValue.left(255));
    }

    // Many changes to one read of the file give the file that the same
    // WriteIni calls in a row give, written once on save.
    void batchEqualsSingleWrites()
    {
        const QByteArray start = "; top\r\n[Options]\r\nA=1\r\nb=2\r\n\r\n[HotKeys]\r\nX=Ctrl-F1\r\n";
        spit(file(), start);
        QVERIFY(WriteIni(file(), "options", "B", "3"));
        QVERIFY(WriteIni(file(), "Options", "C", "4"));
        QVERIFY(WriteIni(file(), "New", "K", "v"));
        QVERIFY(WriteIni(file(), "hotkeys", "Y", "Alt-P"));
        const QByteArray expected = slurp(file());

        spit(file(), start);
        IniFile ini(file());
        ini.setValue("options", "B", "3");
        ini.setValue("Options", "C", "4");
        ini.setValue("New", "K", "v");
        ini.setValue("hotkeys", "Y", "Alt-P");
        QCOMPARE(ini.value("OPTIONS", "c", "x"), QStringLiteral("4"));
        QCOMPARE(slurp(file()), start); // nothing written before save
        QVERIFY(ini.save());
        QCOMPARE(slurp(file()), expected);
        spit(dir.filePath("plain"), "x");
        QVERIFY(!IniFile(dir.filePath("plain/options.ini")).save());
    }

    void unwritableFileReportsFailure()
    {
        spit(dir.filePath("plain"), "x");
        QVERIFY(!WriteIni(dir.filePath("plain/options.ini"), "Options", "A", "1"));
    }
};

QTEST_MAIN(TestIni)
#include "test_ini.moc"
