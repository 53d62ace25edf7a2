// Word documents of a project, their PDFs, the conversion command and
// opening a document.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "documents/PdfConversion.h"
#include "documents/WordDocuments.h"
#include "platform/printers/Printers.h"
#include "platform/word/Rtf.h"
#include "platform/word/Word.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <optional>

#include "testsupport/PdfReaders.h"

#include "testsupport/FileSizeLimit.h"

#include "SmallDisk.h"

using namespace word;

namespace {

Story readDoc(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Story();
    return ReadRtf(f.readAll()).value_or(Story());
}

// The story as tokens: non-empty paragraph texts, "[pic:<width>]" and "[page]".
QStringList tokens(const Story& s)
{
    QStringList out;
    QString text;
    auto flush = [&] {
        if (!text.trimmed().isEmpty())
            out << text.trimmed();
        text.clear();
    };
    for (int i = 0; i < s.length(); ++i) {
        const Cell& c = s.at(i);
        if (c.ch == QChar(kParagraphMark)) {
            flush();
        } else if (c.ch == QChar(kPictureChar)) {
            flush();
            out << QStringLiteral("[pic:%1]").arg(s.pictures.at(size_t(c.picture)).widthPx);
        } else if (c.ch == QChar(kPageBreak)) {
            flush();
            out << QStringLiteral("[page]");
        } else {
            text += c.ch;
        }
    }
    flush();
    return out;
}

// The format of the first cell that starts the given text.
CharFormat formatOf(const Story& s, const QString& text)
{
    const QString all = [&] {
        QString t;
        for (int i = 0; i < s.length(); ++i)
            t += s.at(i).ch;
        return t;
    }();
    const qsizetype at = all.lastIndexOf(text);
    return at < 0 ? CharFormat{QStringLiteral("<missing>")} : s.at(int(at)).fmt;
}

QStringList pageTokens(int n, bool withLine, bool layout1, int picWidth)
{
    const QString t = QStringLiteral("T%1").arg(n), s = QStringLiteral("S%1").arg(n);
    const QString tag = QString(QChar(u'a' + n - 1));
    QStringList out{t};
    if (layout1) {
        if (picWidth)
            out << QStringLiteral("[pic:%1]").arg(picWidth);
        out << s;
    } else {
        if (withLine)
            out << QStringLiteral("[pic:600]");
        out << s;
        if (picWidth)
            out << QStringLiteral("[pic:%1]").arg(picWidth);
    }
    out << QStringLiteral("B%1").arg(n) << QStringLiteral("N1") + tag << QStringLiteral("N2") + tag;
    return out;
}

QStringList contentsTokens(bool withLine)
{
    QStringList out{QStringLiteral("Contents")};
    if (withLine)
        out << QStringLiteral("[pic:600]");
    out << QStringLiteral("1. T1") << QStringLiteral("2. T2") << QStringLiteral("3. T3");
    return out;
}

struct Project {
    TestEnv env;
    QString dir;

    explicit Project(bool withLine = true)
    {
        env.initPaths();
        QVERIFY(EnsurePageDatabase());
        QVERIFY(QFile::copy(QStringLiteral(PAGREX_SOURCE_DIR "/resources/Pagrex.dot"),
                            env.home() + QStringLiteral("/Pagrex.dot")));
        if (withLine)
            QVERIFY(QFile::copy(QStringLiteral(PAGREX_SOURCE_DIR "/resources/line.bmp"),
                                env.home() + QStringLiteral("/line.bmp")));
        gBaseDirectory = env.baseDir();
        gProjectName = QStringLiteral("demo");
        dir = env.baseDir() + QStringLiteral("/demo");
        QDir().mkpath(dir);
        gProjectDir = dir;
        gOption[optPageLayout] = 2;
        gAutoConvertWord2PDF = 1;
        gOneWordDocAllPages = true;
        // Title and Other have no font: they get the defaults.
        gWordFont[styleTitle] = {QString(), 20, 1, 0, 0, 1};
        gWordFont[styleSubTitle] = {QStringLiteral("Verdana"), 14, 1, 0, 0, 0};
        gWordFont[styleOther] = {QString(), 11, 0, 0, 0, 3};
        gWordFont[styleNote1] = {QStringLiteral("Courier New"), 9, 0, 1, 0, 0};
        gWordFont[styleNote2] = {QString(), 9, 0, 0, 1, 2};
        gWordColor = {1, 6, 0, 2, 11};

        addPage(1, 1, picture(QStringLiteral("p1.bmp"), 64, 48));
        addPage(2, 2, dir + QStringLiteral("/gone.bmp"));         // missing picture
        addPage(3, 0, picture(QStringLiteral("p3.bmp"), 80, 40)); // option layout 2
        PageRecord deleted;
        deleted.PageTitle = QStringLiteral("Deleted page");
        deleted.ProjectName = QStringLiteral("demo");
        deleted.PageStatus = QStringLiteral("Deleted");
        deleted.PageNumber = 4;
        QVERIFY(PageTable::insertPage(deleted));
    }

    QString picture(const QString& name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = dir + QLatin1Char('/') + name;
        img.save(path, "BMP");
        return path;
    }

    void addPage(int n, int layout, const QString& pic)
    {
        PageRecord p;
        const QString tag = QString(QChar(u'a' + n - 1));
        p.PageTitle = QStringLiteral("  T%1 ").arg(n);
        p.SubTitle = QStringLiteral("S%1").arg(n);
        p.ScreenShotFilePath = QStringLiteral(" ") + pic;
        p.PageSummary = QStringLiteral("B%1").arg(n);
        p.Note1 = QStringLiteral("N1") + tag;
        p.Note2 = QStringLiteral("N2") + tag;
        p.PageStatus = QStringLiteral("OK");
        p.ProjectName = QStringLiteral("demo");
        p.PageNumber = n;
        p.Layout = int16_t(layout);
        QVERIFY(PageTable::insertPage(p));
    }
};

int runningCount()
{
    return int(Application::Running().size());
}

// 300 x 200 pixels of noise from the seed: a picture that does not compress.
QImage noisePicture(quint32 seed)
{
    QImage noise(300, 200, QImage::Format_RGB32);
    quint32 x = seed;
    for (int y = 0; y < noise.height(); ++y)
        for (int c = 0; c < noise.width(); ++c) {
            x = x * 1664525u + 1013904223u;
            noise.setPixel(c, y, x >> 8);
        }
    return noise;
}

} // namespace

class TestWordDocuments : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (const auto& app : Application::Running())
            app->Quit();
    }

    void oneDocument()
    {
        Project pr;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(pr.env.prompts().isEmpty());
        const QString doc = pr.dir + QStringLiteral("/demo.doc");
        const Story s = readDoc(doc);
        QStringList expected = contentsTokens(true);
        expected << QStringLiteral("[page]") << pageTokens(1, true, true, 64) << QStringLiteral("[page]")
                 << pageTokens(2, true, false, 0) << QStringLiteral("[page]") << pageTokens(3, true, false, 80);
        QCOMPARE(tokens(s), expected);

        // Style rows, with the default names for empty fonts.
        QCOMPARE(formatOf(s, QStringLiteral("Contents")).name, QStringLiteral("Georgia"));
        QCOMPARE(formatOf(s, QStringLiteral("1. T1")).name, QStringLiteral("Arial"));
        QCOMPARE(formatOf(s, QStringLiteral("1. T1")).size, 10.0);
        const CharFormat title = formatOf(s, QStringLiteral("T2"));
        QCOMPARE(title.name, QStringLiteral("Times New Roman"));
        QCOMPARE(title.size, 20.0);
        QVERIFY(title.bold);
        const CharFormat sub = formatOf(s, QStringLiteral("S2"));
        QCOMPARE(sub.name, QStringLiteral("Verdana"));
        QCOMPARE(sub.colorIndex, 6);
        QCOMPARE(formatOf(s, QStringLiteral("B2")).name, QStringLiteral("Arial"));
        QCOMPARE(formatOf(s, QStringLiteral("N1b")).name, QStringLiteral("Courier New"));
        QVERIFY(formatOf(s, QStringLiteral("N1b")).italic);
        QCOMPARE(formatOf(s, QStringLiteral("N2b")).name, QStringLiteral("Arial"));
        QCOMPARE(formatOf(s, QStringLiteral("N2b")).underline, 1);
        QCOMPARE(formatOf(s, QStringLiteral("N2b")).colorIndex, 11);
        QCOMPARE(gWordFont[styleTitle].Font, QStringLiteral("Times New Roman")); // kept in memory

        QFile raw(doc);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray rtf = raw.readAll();
        QVERIFY(rtf.contains("\\pngblip"));
        QCOMPARE(rtf.count("\\page "), 3);

        const QString pdf = pr.dir + QStringLiteral("/demo.pdf");
        QCOMPARE(pdfPages(pdf), 4);
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
        QVERIFY(pages.at(0).contains(QStringLiteral("3. T3")));
        for (int n = 1; n <= 3; ++n) {
            const QString& pg = pages.at(n);
            const qsizetype t = pg.indexOf(QStringLiteral("T%1").arg(n));
            const qsizetype b = pg.indexOf(QStringLiteral("B%1").arg(n));
            QVERIFY2(t >= 0 && t < b && b < pg.indexOf(QStringLiteral("N2")), qPrintable(pg));
        }
        QVERIFY(!pdfText(pdf).contains(QStringLiteral("Deleted page")));

        // The word processor stays open with the document.
        QCOMPARE(runningCount(), 1);
        QCOMPARE(Application::Running().first()->Documents().Count(), 1);
        QVERIFY(Application::Running().first()->Visible());
    }

    void separateDocuments()
    {
        Project pr;
        gOneWordDocAllPages = false;
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        QCOMPARE(tokens(readDoc(pr.dir + QStringLiteral("/contents.doc"))), contentsTokens(true));
        QCOMPARE(tokens(readDoc(pr.dir + QStringLiteral("/demo1.doc"))), pageTokens(1, true, true, 64));
        QCOMPARE(tokens(readDoc(pr.dir + QStringLiteral("/demo2.doc"))), pageTokens(2, true, false, 0));
        QCOMPARE(tokens(readDoc(pr.dir + QStringLiteral("/demo3.doc"))), pageTokens(3, true, false, 80));
        for (const char* name : {"contents", "demo1", "demo2", "demo3"}) {
            const QString pdf = pr.dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf");
            QCOMPARE(pdfPages(pdf), 1);
        }
        QVERIFY(pdfText(pr.dir + QStringLiteral("/demo2.pdf")).contains(QStringLiteral("N2b")));
        QVERIFY(!QFile::exists(pr.dir + QStringLiteral("/demo.doc")));
        QCOMPARE(runningCount(), 1);
        auto app = Application::Running().first();
        QCOMPARE(app->Documents().Count(), 4);
        QCOMPARE(app->Documents()(1)->FullName(), pr.dir + QStringLiteral("/contents.doc"));
        QCOMPARE(app->Documents()(4)->FullName(), pr.dir + QStringLiteral("/demo3.doc"));
    }

    void withoutSeparatorPicture()
    {
        Project pr(false);
        gAutoConvertWord2PDF = 0;
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        QStringList expected = contentsTokens(false);
        expected << QStringLiteral("[page]") << pageTokens(1, false, true, 64) << QStringLiteral("[page]")
                 << pageTokens(2, false, false, 0) << QStringLiteral("[page]") << pageTokens(3, false, false, 80);
        QCOMPARE(tokens(readDoc(pr.dir + QStringLiteral("/demo.doc"))), expected);
        QVERIFY(!QFile::exists(pr.dir + QStringLiteral("/demo.pdf")));
    }

    void noOkPages()
    {
        Project pr;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QVERIFY(!GenerateWord(QStringLiteral("other")));
        QVERIFY(!QGuiApplication::overrideCursor()); // the default pointer again
        const auto p = pr.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].value(QStringLiteral("text")).toString(),
                 QStringLiteral("There is no data or screen shot \r\nfor this project. No HTML document created."));
        QCOMPARE(p[0].value(QStringLiteral("title")).toString(), QStringLiteral("Pagrex"));
        QCOMPARE(runningCount(), 0);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("no word processor")
            << "unavailable"
            << "Microsoft Word is not installed or is not functioning right. Error Number: 429";
        QTest::newRow("template missing") << "template"
                                          << "File does not exist:  Error Number: 4198";
        QTest::newRow("cannot save") << "save"
                                     << "Error 5152: ";
    }
    void failures()
    {
        QFETCH(QString, cause);
        QFETCH(QString, message);
        Project pr;
        gOneWordDocAllPages = false;
        NoWordProcessor noWord;
        std::optional<word::Availability::Install> unavailable;
        if (cause == QLatin1String("unavailable"))
            unavailable.emplace(noWord);
        else if (cause == QLatin1String("template"))
            QFile::remove(pr.env.home() + QStringLiteral("/Pagrex.dot"));
        else {
            // The project folder below a regular file cannot be written, even by root.
            QFile f(pr.env.path(QStringLiteral("plain")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            gProjectDir = f.fileName() + QStringLiteral("/demo");
        }
        QVERIFY(!GenerateWord(QStringLiteral("demo")));
        const auto p = pr.env.prompts();
        QCOMPARE(p.size(), 1);
        QVERIFY2(p[0].value(QStringLiteral("text")).toString().startsWith(message),
                 qPrintable(p[0].value(QStringLiteral("text")).toString()));
        QVERIFY(!QFile::exists(pr.dir + QStringLiteral("/contents.doc")));
    }

    // A disk that fills up (a file size limit): the document is complete
    // or absent, and the failure is shown. The limit is set in a child run
    // of this test binary.
    void fileSizeLimit()
    {
        QProcess child;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("PAGREX_FSIZE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(e);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("underFileSizeLimit")});
        QVERIFY(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PASS   : TestWordDocuments::underFileSizeLimit()")), qPrintable(out));
    }
    void underFileSizeLimit()
    {
        if (!qEnvironmentVariableIsSet("PAGREX_FSIZE_CHILD"))
            QSKIP("runs in the child process of fileSizeLimit");
        Project pr;
        gAutoConvertWord2PDF = 0;
        // A picture that does not compress: the document outgrows the limit.
        QVERIFY(noisePicture(1).save(pr.dir + QStringLiteral("/noise.bmp"), "BMP"));
        pr.addPage(5, 1, pr.dir + QStringLiteral("/noise.bmp"));
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.ok());
        QVERIFY(!GenerateWord(QStringLiteral("demo")));
        const auto p = pr.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].value(QStringLiteral("text")).toString(),
                 QStringLiteral("Error 5152: The document could not be saved as ") + pr.dir
                     + QStringLiteral("/demo.doc (File too large)"));
        // Nothing under the document's name, and no temporary file left.
        QCOMPARE(QDir(pr.dir).entryList({QStringLiteral("demo*")}, QDir::Files), QStringList{});
    }

    // A project folder on a small disk with little or nothing left: the
    // message gives the system's reason, the earlier document stays.
    void fullDiskKeepsEarlierDocument_data()
    {
        QTest::addColumn<int>("leftKib");
        QTest::newRow("40 KB left") << 40;
        QTest::newRow("nothing left") << 0;
    }
    void fullDiskKeepsEarlierDocument()
    {
        QFETCH(int, leftKib);
        Project pr;
        gAutoConvertWord2PDF = 0;
        QVERIFY(noisePicture(7).save(pr.dir + QStringLiteral("/noise.bmp"), "BMP"));
        pr.addPage(5, 1, pr.dir + QStringLiteral("/noise.bmp"));
        const QString small = pr.env.path(QStringLiteral("small"));
        SmallDisk disk(small, 1024);
        if (!disk.ok())
            QSKIP("a tmpfs cannot be mounted here (mounting needs root)");
        gProjectDir = small;
        QFile earlier(small + QStringLiteral("/demo.doc"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier document") > 0);
        earlier.close();
        QVERIFY(SmallDisk::fill(small + QStringLiteral("/filler"), off_t(leftKib) * 1024));

        QVERIFY(!GenerateWord(QStringLiteral("demo")));
        const auto p = pr.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].value(QStringLiteral("text")).toString(),
                 QStringLiteral("Error 5152: The document could not be saved as ") + small
                     + QStringLiteral("/demo.doc (No space left on device)"));
        QCOMPARE(QDir(small).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("demo.doc"), QStringLiteral("filler")}));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier document"));
    }

    // The old PDF goes only when the new one is written; a failed
    // conversion leaves it, and the active printer is restored either way.
    void conversionReplacesOldPdf()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        app->SetActivePrinter(QStringLiteral("Office printer on LPT1:"));
        auto doc = app->Documents().Add();
        Range r = doc->Paragraphs().Add().Range();
        r.InsertBefore(QStringLiteral("fresh text"));
        const QString docPath = env.path(QStringLiteral("conv.doc"));
        doc->SaveAs(docPath);
        const QString pdf = env.path(QStringLiteral("conv.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old pdf");
        old.close();
        QFile::setPermissions(pdf, QFile::ReadOwner);
        ConvertWordToPdf(*app, doc);
        QCOMPARE(app->ActivePrinter(), QStringLiteral("Office printer on LPT1:"));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("fresh text")));
        QCOMPARE(QDir(env.path(QString())).entryList({QStringLiteral("conv.pdf*")}, QDir::Files),
                 QStringList{QStringLiteral("conv.pdf")});

        // A document that cannot be rendered: the old PDF stays as it was.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(env.path(QString()));
        auto unsaved = app->Documents().Add();
        QFile keep(env.path(unsaved->FullName() + QStringLiteral(".pdf")));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("keep me");
        keep.close();
        bool failed = false;
        try {
            ConvertWordToPdf(*app, unsaved);
        } catch (const VbException&) {
            failed = true;
        }
        QDir::setCurrent(cwd);
        QVERIFY(failed);
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("keep me"));
        QCOMPARE(app->ActivePrinter(), QStringLiteral("Office printer on LPT1:"));
        QCOMPARE(GetPort(QStringLiteral("Adobe PDF")), QString());
    }

    void convertCommand_data()
    {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QString>("lastMessage");
        QTest::newRow("converts") << QStringList{QStringLiteral("Laser"), QStringLiteral("Adobe PDF")} << "PATH:%1"
                                  << true << "If the file you are creating";
        QTest::newRow("other case printer")
            << QStringList{QStringLiteral("adobe pdf")} << "PATH:%1" << false << "Your computer does not have";
        QTest::newRow("cancel") << QStringList{QStringLiteral("Adobe PDF")} << "CANCEL" << false << "";
        QTest::newRow("missing file") << QStringList{QStringLiteral("Adobe PDF")} << "PATH:%1.none" << false
                                      << "File does not exist:  Error Number: 4198";
    }
    void convertCommand()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, answer);
        QFETCH(bool, converted);
        QFETCH(QString, lastMessage);
        Project pr;
        gAutoConvertWord2PDF = 0;
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        cleanup();
        FixedPrinters fixed(printers);
        const platform::Printers::Install usePrinters(fixed);
        const QString doc = pr.dir + QStringLiteral("/demo.doc");
        pr.env.script({answer.contains(QLatin1String("%1")) ? answer.arg(doc) : answer, QStringLiteral("OK")});
        pr.env.clearPrompts();
        mnuWordtoPDF_Click();
        QCOMPARE(QFile::exists(pr.dir + QStringLiteral("/demo.pdf")), converted);
        const auto p = pr.env.prompts();
        const auto msgs = [&] {
            QList<QJsonObject> m;
            for (const auto& e : p)
                if (e.value(QStringLiteral("kind")).toString() == QLatin1String("msgbox"))
                    m << e;
            return m;
        }();
        if (lastMessage.isEmpty()) {
            QVERIFY(msgs.isEmpty());
        } else {
            QVERIFY(!msgs.isEmpty());
            QVERIFY2(msgs.last().value(QStringLiteral("text")).toString().startsWith(lastMessage),
                     qPrintable(msgs.last().value(QStringLiteral("text")).toString()));
        }
        if (converted) {
            QCOMPARE(msgs.last().value(QStringLiteral("title")).toString(),
                     QStringLiteral("Please Close Microsoft Word and Adobe Applications"));
            QCOMPARE(pdfPages(pr.dir + QStringLiteral("/demo.pdf")), 4);
            QCOMPARE(runningCount(), 1); // stays open with the document
        }
        for (const auto& e : p)
            if (e.value(QStringLiteral("kind")).toString() == QLatin1String("open")) {
                QCOMPARE(e.value(QStringLiteral("title")).toString(), QStringLiteral("Open"));
            }
    }

    void openInWord()
    {
        Project pr;
        gAutoConvertWord2PDF = 0;
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        cleanup();
        QVERIFY(!OpenInWord(pr.dir + QStringLiteral("/demo.doc")));
        QCOMPARE(runningCount(), 1);
        QCOMPARE(Application::Running().first()->ActiveDocument()->FullName(), pr.dir + QStringLiteral("/demo.doc"));
        QVERIFY(Application::Running().first()->Visible());
        pr.env.clearPrompts();
        OpenInWord(pr.dir + QStringLiteral("/nothing.doc"));
        const auto p = pr.env.prompts();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].value(QStringLiteral("text")).toString(),
                 QStringLiteral("File does not exist: ") + pr.dir + QStringLiteral("/nothing.doc Error Number: 4198"));
        QCOMPARE(p[0].value(QStringLiteral("title")).toString(), QStringLiteral("Pagrex"));
        QCOMPARE(p[0].value(QStringLiteral("icon")).toString(), QStringLiteral("none"));
        QCOMPARE(p[0].value(QStringLiteral("buttons")).toString(), QStringLiteral("OK"));
    }

    // LibreOffice opens the .doc (our RTF) and finds the pages' texts in order.
    void libreOfficeReadsTheDocument()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (libreoffice-writer-nogui) is not installed");
        Project pr;
        gAutoConvertWord2PDF = 0;
        QVERIFY(GenerateWord(QStringLiteral("demo")));
        const QString out = pr.env.path(QStringLiteral("lo"));
        QProcess p;
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + pr.env.path(QStringLiteral("lo-profile")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text"),
                          QStringLiteral("--outdir"), out, pr.dir + QStringLiteral("/demo.doc")});
        QVERIFY(p.waitForFinished(120000));
        QFile txt(out + QStringLiteral("/demo.txt"));
        QVERIFY2(txt.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        const QString text = QString::fromUtf8(txt.readAll());
        const QStringList order = {QStringLiteral("Contents"), QStringLiteral("1. T1"), QStringLiteral("3. T3"),
                                   QStringLiteral("T1"),       QStringLiteral("S1"),    QStringLiteral("B1"),
                                   QStringLiteral("N2a"),      QStringLiteral("T2"),    QStringLiteral("N1b"),
                                   QStringLiteral("T3"),       QStringLiteral("S3"),    QStringLiteral("B3"),
                                   QStringLiteral("N2c")};
        qsizetype at = 0;
        for (const QString& t : order) {
            const qsizetype next = text.indexOf(t, at);
            QVERIFY2(next >= 0, qPrintable(t + QStringLiteral(" not in order in: ") + text));
            at = next + t.size();
        }
    }
};

QTEST_MAIN(TestWordDocuments)
#include "test_word_documents.moc"
