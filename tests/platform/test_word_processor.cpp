// The built-in word processor: the calls in the order the documents code
// makes them, RTF out and back in, the PDF printer and the error numbers.

#include "imaging/PictureReadLimit.h"
#include "platform/word/Rtf.h"
#include "platform/word/Word.h"
#include "platform/word/WordLayout.h"
#include "testsupport/MachineDoubles.h"
#include "testsupport/TestEnv.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QtEndian>
#include <QtTest>

#include "testsupport/PdfReaders.h"

using namespace word;

namespace {

QString writeTemplate(const TestEnv& env)
{
    const QString path = env.path(QStringLiteral("t.dot"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
            "\\paperw11906\\paperh16838\\margl1000\\margr1000\\margt1000\\margb1000"
            "\\pard\\plain\\f0\\fs24 }");
    return path;
}

QString writePicture(const TestEnv& env, const QString& name, QSize size, QColor color)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    const QString path = env.path(name);
    img.save(path, "BMP");
    return path;
}

void expectError(long number, const std::function<void()>& f)
{
    try {
        f();
        QFAIL(qPrintable(QStringLiteral("no error, expected %1").arg(number)));
    } catch (const VbException& e) {
        QCOMPARE(e.number(), number);
    }
}

// Mirrors the calls the documents code makes for one formatted paragraph.
Range addFormatted(const DocumentPtr& doc, const QString& text, const QString& font, double size, int color, bool bold,
                   bool italic, bool underline, int align)
{
    Range r = doc->Paragraphs().Add().Range();
    r.InsertBefore(text);
    r.Font().SetName(font);
    r.Font().SetSize(size);
    r.Font().SetColorIndex(color);
    r.Font().SetBold(bold);
    r.Font().SetItalic(italic);
    r.SetUnderline(underline);
    r.ParagraphFormat().SetAlignment(align);
    return r;
}

} // namespace

class TestWordProcessor : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (const auto& app : Application::Running())
            app->Quit();
    }

    void createObject_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("ok");
        QTest::newRow("lower") << "word.application" << true;
        QTest::newRow("mixed") << "Word.Application" << true;
        QTest::newRow("other") << "Excel.Application" << false;
    }
    void createObject()
    {
        QFETCH(QString, cls);
        QFETCH(bool, ok);
        if (ok) {
            auto app = Application::CreateObject(cls);
            QVERIFY(app);
            QVERIFY(Application::Running().contains(app));
        } else {
            expectError(429, [&] { Application::CreateObject(cls); });
        }
        NoWordProcessor noWord;
        const word::Availability::Install unavailable(noWord);
        expectError(429, [&] { Application::CreateObject(QStringLiteral("word.application")); });
    }

    // The story the generation builds: paragraphs in order, each formatted
    // on its own, page break and CR LF after a selected new paragraph.
    void storyFollowsTheCalls()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        auto doc = app->Documents().Add(writeTemplate(env));
        addFormatted(doc, QStringLiteral("Contents"), QStringLiteral("Georgia"), 15, 1, false, false, false, 0);
        Range br = doc->Paragraphs().Add().Range();
        br.Select();
        app->Selection().InsertBreak(7);
        app->Selection().InsertAfter(QStringLiteral("\r\n"));
        Range title = addFormatted(doc, QStringLiteral("Title \u00e9\u4e2d"), QStringLiteral("Arial"), 20, 6, true,
                                   true, true, 1);
        title.InsertAfter(QStringLiteral("\r\n"));
        addFormatted(doc, QStringLiteral("\r\nBody"), QStringLiteral("Verdana"), 10, 2, false, false, false, 3);

        const QString text = doc->Content().Text();
        QCOMPARE(text, QStringLiteral("\r\nContents\r\n\f\r\n\r\nTitle \u00e9\u4e2d\r\n\r\n\r\nBody"));

        const Story& s = doc->Story();
        QCOMPARE(s.page.paperWidth, 11906);
        // Find the cells of "Title" and "Body" and check their formats.
        auto cellOf = [&](QChar c, int nth) {
            int seen = 0;
            for (int i = 0; i < s.length(); ++i)
                if (s.at(i).ch == c && seen++ == nth)
                    return i;
            return -1;
        };
        const Cell& tc = s.at(cellOf(QLatin1Char('T'), 0));
        QCOMPARE(tc.fmt.name, QStringLiteral("Arial"));
        QCOMPARE(tc.fmt.size, 20.0);
        QCOMPARE(tc.fmt.colorIndex, 6);
        QVERIFY(tc.fmt.bold && tc.fmt.italic && tc.fmt.underline == 1);
        const Cell& bc = s.at(cellOf(QLatin1Char('B'), 0));
        QCOMPARE(bc.fmt.name, QStringLiteral("Verdana"));
        QVERIFY(!bc.fmt.bold);
        const Cell& cc = s.at(cellOf(QLatin1Char('C'), 0));
        QCOMPARE(cc.fmt.name, QStringLiteral("Georgia"));
        // Alignment sits on the paragraph marks of the title's paragraph.
        int mark = cellOf(QLatin1Char('T'), 0);
        while (s.at(mark).ch != QChar(kParagraphMark))
            ++mark;
        QCOMPARE(s.at(mark).para.alignment, 1);
        QCOMPARE(s.at(s.length() - 1).para.alignment, 3);
    }

    void rtfRoundTrip()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("Word.Application"));
        auto doc = app->Documents().Add(writeTemplate(env));
        addFormatted(doc, QStringLiteral("Caf\u00e9 {braces} \\ back"), QStringLiteral("Georgia"), 15, 13, true, false,
                     false, 2);
        Range pr = doc->Paragraphs().Add().Range();
        doc->InlineShapes().AddPicture(writePicture(env, QStringLiteral("p.bmp"), {40, 20}, Qt::red), false, true, pr);
        Range br = doc->Paragraphs().Add().Range();
        br.Select();
        app->Selection().InsertBreak(7);
        addFormatted(doc, QStringLiteral("Second \U0001F600 page"), QStringLiteral("Arial"), 9.5, 0, false, true, true,
                     0);
        const QString path = env.path(QStringLiteral("out.doc"));
        doc->SaveAs(path);
        QCOMPARE(doc->FullName(), path);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray rtf = f.readAll();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        QVERIFY(rtf.contains("\\pngblip"));
        QVERIFY(rtf.contains("\\page"));
        QVERIFY(rtf.contains("Caf\\u233?"));
        QVERIFY(rtf.contains("\\{braces\\} \\\\ back"));
        QVERIFY(rtf.contains("\\u-10179?\\u-8704?"));      // surrogate pair, signed
        QVERIFY(rtf.contains("\\red128\\green0\\blue0;")); // colour 13, dark red
        QVERIFY(rtf.contains("\\paperw11906"));

        auto opened = app->Documents().Open(path);
        QCOMPARE(app->ActiveDocument(), opened);
        const Story& a = doc->Story();
        const Story& b = opened->Story();
        QCOMPARE(b.plainText(), a.plainText());
        QCOMPARE(b.length(), a.length());
        for (int i = 0; i < a.length(); ++i) {
            QCOMPARE(b.at(i).ch, a.at(i).ch);
            QCOMPARE(b.at(i).fmt.name, a.at(i).fmt.name);
            QCOMPARE(b.at(i).fmt.size, a.at(i).fmt.size);
            QCOMPARE(b.at(i).fmt.colorIndex, a.at(i).fmt.colorIndex);
            QCOMPARE(b.at(i).fmt.bold, a.at(i).fmt.bold);
            QCOMPARE(b.at(i).fmt.italic, a.at(i).fmt.italic);
            QCOMPARE(b.at(i).fmt.underline, a.at(i).fmt.underline);
            if (a.at(i).ch == QChar(kParagraphMark))
                QCOMPARE(b.at(i).para.alignment, a.at(i).para.alignment);
        }
        QCOMPARE(b.pictures.size(), size_t(1));
        QCOMPARE(b.pictures[0].widthPx, 40);
        QImage back;
        QVERIFY(back.loadFromData(b.pictures[0].png));
        QCOMPARE(back.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(b.page.marginLeft, 1000);
    }

    // Damaged documents read without a crash: cut at many places, odd values.
    void damagedRtf()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        auto doc = app->Documents().Add();
        addFormatted(doc, QStringLiteral("Text \u00e9 {x}"), QStringLiteral("Arial"), 12, 6, true, false, false, 1);
        doc->InlineShapes().AddPicture(writePicture(env, QStringLiteral("d.bmp"), {8, 8}, Qt::red), false, true,
                                       doc->Paragraphs().Add().Range());
        const QByteArray rtf = WriteRtf(doc->Story());
        for (qsizetype cut = 0; cut < rtf.size(); cut += 7)
            ReadRtf(rtf.left(cut));
        const QByteArray odd = "{\\rtf1\\paperw-5\\margl99999999999\\uc999 \\u-70000? \\'zz \\fs-4 "
                               "{\\pict\\pngblip 0g1} {{{{{{ \\cf99 text";
        const auto s = ReadRtf(odd);
        QVERIFY(s);
        QCOMPARE(s->page.paperWidth, PageSetup{}.paperWidth);
        QVERIFY(!ReadRtf("plain text"));
        QString err;
        QVERIFY(RenderPdf(*s, env.path(QStringLiteral("odd.pdf")), &err));
    }

    void pictureGoesIntoTheAnchorsDocument()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        auto first = app->Documents().Add();
        auto second = app->Documents().Add();
        QCOMPARE(app->Documents()(1), first);
        QCOMPARE(app->Documents().Count(), 2);
        Range r = second->Paragraphs().Add().Range();
        app->Documents()(1)->InlineShapes().AddPicture(writePicture(env, QStringLiteral("a.bmp"), {4, 4}, Qt::blue),
                                                       false, true, r);
        QCOMPARE(second->InlineShapes().Count(), 1);
        QCOMPARE(first->InlineShapes().Count(), 0);
        expectError(4198,
                    [&] { second->InlineShapes().AddPicture(env.path(QStringLiteral("none.bmp")), false, true, r); });
        QFile bad(env.path(QStringLiteral("bad.bmp")));
        bad.open(QIODevice::WriteOnly);
        bad.write("not a picture");
        bad.close();
        expectError(481, [&] { second->InlineShapes().AddPicture(bad.fileName(), false, true, r); });
        // 1 KB of runs declaring 16000 x 16000 pixels, with the reader's limit
        // as at start-up: refused, not read into 256 MB.
        AllowLargePictures();
        QByteArray rle(54, '\0');
        auto* d = reinterpret_cast<uchar*>(rle.data());
        d[0] = 'B';
        d[1] = 'M';
        qToLittleEndian<quint32>(62, d + 10);
        qToLittleEndian<quint32>(40, d + 14);
        qToLittleEndian<qint32>(16000, d + 18);
        qToLittleEndian<qint32>(16000, d + 22);
        qToLittleEndian<quint16>(1, d + 26);
        qToLittleEndian<quint16>(8, d + 28);
        qToLittleEndian<quint32>(1, d + 30); // RLE8
        qToLittleEndian<quint32>(2, d + 46); // two colours
        rle += QByteArray("\0\0\0\0\xff\xff\xff\0", 8);
        for (int i = 0; i < 500; ++i)
            rle += "\xff\x01";
        QFile bomb(env.path(QStringLiteral("rle.bmp")));
        bomb.open(QIODevice::WriteOnly);
        bomb.write(rle);
        bomb.close();
        expectError(481, [&] { second->InlineShapes().AddPicture(bomb.fileName(), false, true, r); });
        QCOMPARE(second->InlineShapes().Count(), 1);
    }

    void openAndSaveErrors()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        expectError(4198, [&] { app->Documents().Open(env.path(QStringLiteral("missing.doc"))); });
        expectError(4198, [&] { app->Documents().Add(env.path(QStringLiteral("missing.dot"))); });
        QFile junk(env.path(QStringLiteral("junk.doc")));
        junk.open(QIODevice::WriteOnly);
        junk.write("\xD0\xCF\x11\xE0 binary");
        junk.close();
        expectError(5151, [&] { app->Documents().Open(junk.fileName()); });
        auto doc = app->Documents().Add();
        // A folder below a regular file cannot exist, even for root.
        expectError(5152, [&] { doc->SaveAs(junk.fileName() + QStringLiteral("/x.doc")); });
        expectError(5941, [&] { app->Documents()(5); });
        QCOMPARE(junk.size(), qint64(11)); // the other file is untouched
    }

    // The PDF printer's macro renders the active document beside it; other
    // printers give 5216; the old PDF stays whole when rendering fails.
    void pdfMacro()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        auto doc = app->Documents().Add(writeTemplate(env));
        addFormatted(doc, QStringLiteral("First page text"), QStringLiteral("Arial"), 12, 1, false, false, false, 0);
        Range br = doc->Paragraphs().Add().Range();
        br.Select();
        app->Selection().InsertBreak(7);
        app->Selection().InsertAfter(QStringLiteral("\r\n"));
        addFormatted(doc, QStringLiteral("Second page text"), QStringLiteral("Arial"), 12, 1, false, false, false, 0);
        doc->InlineShapes().AddPicture(writePicture(env, QStringLiteral("w.bmp"), {2000, 100}, Qt::green), false, true,
                                       doc->Paragraphs().Add().Range());
        doc->SaveAs(env.path(QStringLiteral("two")));

        const QString before = app->ActivePrinter();
        expectError(5216, [&] { app->Run(kPdfMacroName); });
        app->SetActivePrinter(kPdfPrinterName + QStringLiteral(" on "));
        expectError(4173, [&] { app->Run(QStringLiteral("Other.Macro")); });
        app->Run(kPdfMacroName);
        const QString pdf = env.path(QStringLiteral("two.pdf"));
        QCOMPARE(PdfPathFor(doc->FullName()), pdf);
        QCOMPARE(pdfPages(pdf), 2);
        const QString text = pdfText(pdf);
        QVERIFY2(text.indexOf(QStringLiteral("First page text")) < text.indexOf(QStringLiteral("Second page text")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\f"))); // a page feed between them
        app->SetActivePrinter(before);
        QCOMPARE(app->ActivePrinter(), before);

        auto unsaved = app->Documents().Add();
        app->SetActivePrinter(kPdfPrinterName);
        expectError(5152, [&] { app->Run(kPdfMacroName); });
    }

    // Documents saved by another word processor keep their pages.
    void foreignPageBreaks_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("pages");
        QFile lo(QStringLiteral(FIXTURE_DIR "/lo_pages.rtf")); // five pages, as LibreOffice saves them
        QVERIFY(lo.open(QIODevice::ReadOnly));
        QTest::newRow("paragraphs with \\pagebb") << lo.readAll() << 5;
        const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                                "\\paperw11906\\paperh16838\\margl1000\\margr1000\\margt1000\\margb1000\n";
        QTest::newRow("section breaks")
            << head
                   + "\\pard\\plain Page one text\\par\\sect\\sectd\\pard\\plain Page two text\\sect\\sectd\\sbkpage"
                     "\\pard\\plain Page three text\\par}"
            << 3;
        QTest::newRow("continuous section")
            << head + "\\pard\\plain Page one text\\par\\sect\\sectd\\sbknone\\pard\\plain Still page one\\par}" << 1;
        QTest::newRow("\\pagebb on the first paragraph")
            << head + "\\pard\\plain\\pagebb Page one text\\par\\pard\\plain\\pagebb{\\pagebb}Page two text\\par}" << 2;
    }
    void foreignPageBreaks()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, pages);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("needs pdfinfo (poppler-utils)");
        TestEnv env;
        const QString doc = env.path(QStringLiteral("edited.doc"));
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(rtf);
        f.close();
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        app->Documents().Open(doc);
        app->SetActivePrinter(kPdfPrinterName);
        app->Run(kPdfMacroName);
        const QString pdf = env.path(QStringLiteral("edited.pdf"));
        QCOMPARE(pdfPages(pdf), pages);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Page one text")), qPrintable(text));
    }

    void pdfPath_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("doc") << "/p/contents.doc"
                             << "/p/contents.pdf";
        QTest::newRow("no dot") << "/p/contents"
                                << "/p/contents.pdf";
        QTest::newRow("dotted folder") << "/p.x/demo.1.doc"
                                       << "/p.x/demo.1.pdf";
        QTest::newRow("dotted folder, no dot") << "/p.x/contents"
                                               << "/p.x/contents.pdf";
    }
    void pdfPath()
    {
        QFETCH(QString, full);
        QFETCH(QString, pdf);
        QCOMPARE(PdfPathFor(full), pdf);
    }

    void clipboardPasteAndCut()
    {
        auto app = Application::CreateObject(QStringLiteral("Word.Application"));
        app->SetVisible(false);
        app->Documents().Add();
        QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree\r\n"));
        app->Selection().Paste();
        QCOMPARE(app->ActiveDocument()->Paragraphs().Count(), 4);
        app->ActiveDocument()->Select();
        app->Selection().Cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\r\ntwo\nthree\r\n"));
        QCOMPARE(app->ActiveDocument()->Content().Text(), QString());
        app->ActiveDocument()->Close(0);
        QCOMPARE(app->Documents().Count(), 0);
        expectError(4248, [&] { app->ActiveDocument(); });
        app->Quit();
        QVERIFY(!Application::Running().contains(app));
    }

    void visibleWindowListsDocuments()
    {
        TestEnv env;
        auto app = Application::CreateObject(QStringLiteral("word.application"));
        app->SetWindowState(0);
        app->SetHeight(450);
        app->SetWidth(600);
        app->SetVisible(true);
        QVERIFY(app->window());
        QVERIFY(app->window()->isVisible());
        QCOMPARE(app->window()->size(), QSize(800, 600));
        auto doc = app->Documents().Add();
        doc->SaveAs(env.path(QStringLiteral("shown.doc")));
        auto* list = app->window()->findChild<QListWidget*>(QStringLiteral("lstDocuments"));
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), env.path(QStringLiteral("shown.doc")));

        // Closing the window quits the instance, also when nobody else holds it.
        QPointer<QWidget> window = app->window();
        app.reset();
        window->close();
        QVERIFY(Application::Running().isEmpty());
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(TestWordProcessor)
#include "test_word_processor.moc"
