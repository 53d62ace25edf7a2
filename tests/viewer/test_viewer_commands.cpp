// The viewer's file work: lookup, command line, saving, printing, deletion.

#include "ViewerTestSupport.h"
#include "core/AppState.h"
#include "testsupport/TestEnv.h"
#include "viewer/ViewerCommands.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace viewer;

class TestViewerCommands : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void commandLine_data();
    void commandLine();
    void saveWritesBitmap();
    void saveFailures();
    void fit_data();
    void fit();
    void printToPdf_data();
    void printToPdf();
    void printFailure();
    void errorTable();
    void deleteMarksExactlyItsRows();
    void deleteReplacesOldCopy();
    void deleteMissingFile();
    void deleteAnsweredNoOrNoPath();
    void deleteFailures_data();
    void deleteFailures();
};

void TestViewerCommands::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << "b.bmp" << 1;
    QTest::newRow("case") << "B.BMP" << 1;
    QTest::newRow("blanks") << "  c.JPG " << 2;
    QTest::newRow("entry with blanks") << "d.gif" << 3;
    QTest::newRow("first of two") << "a.bmp" << 0;
    QTest::newRow("missing") << "x.bmp" << -1;
    QTest::newRow("blank") << "" << -1;
    QTest::newRow("only blanks") << "   " << -1;
}

void TestViewerCommands::lookup()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    const QStringList entries{"a.bmp", "B.bmp", "c.jpg", " d.GIF  ", "A.BMP"};
    QCOMPARE(searchListBox(entries, name), index);
}

void TestViewerCommands::commandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no folder part") << "shot.bmp"
                                    << "";
    QTest::newRow("only a slash") << "/"
                                  << "";
    QTest::newRow("file") << "/home/u/shots/a.bmp"
                          << "/home/u/shots/";
    QTest::newRow("quoted") << "\"/home/u/my shots/a.bmp\""
                            << "/home/u/my shots/";
    QTest::newRow("root file") << "/a.bmp"
                               << "/";
    QTest::newRow("trailing slash drops one level") << "/home/u/shots/"
                                                    << "/home/u/";
}

void TestViewerCommands::commandLine()
{
    QFETCH(QString, line);
    QFETCH(QString, folder);
    QCOMPARE(commandLineFolder(line), folder);
}

void TestViewerCommands::saveWritesBitmap()
{
    TestEnv env;
    const QString path = env.path("out.jpg");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    const QImage img = solidImage(30, 20, QColor(10, 20, 30));
    QVERIFY(!saveBitmap(img, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("BM"));
    f.close();
    const QImage back(path, "bmp");
    QCOMPARE(back.size(), img.size());
    QCOMPARE(back.pixel(5, 5), img.pixel(5, 5));
}

void TestViewerCommands::saveFailures()
{
    TestEnv env;
    const QString regular = env.path("plain.txt");
    QFile f(regular);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QImage img = solidImage(4, 4, Qt::red);
    const VbError e = saveBitmap(img, regular + "/inside.bmp");
    QVERIFY(e);
    QVERIFY(!e.Description.isEmpty());
    QVERIFY(saveBitmap(img, env.path("nowhere/x.bmp")));
    QVERIFY(saveBitmap(QImage(), env.path("empty.bmp")));
    QVERIFY(!QFile::exists(env.path("empty.bmp")));
}

void TestViewerCommands::fit_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("wide fills width") << QSizeF(800, 400) << QSizeF(1000, 1000) << QRectF(0, 0, 1000, 500);
    QTest::newRow("tall fills height") << QSizeF(400, 800) << QSizeF(1000, 1000) << QRectF(0, 0, 500, 1000);
    QTest::newRow("equal ratio fills width") << QSizeF(200, 100) << QSizeF(1000, 500) << QRectF(0, 0, 1000, 500);
    QTest::newRow("small picture grows") << QSizeF(10, 10) << QSizeF(700, 1000) << QRectF(0, 0, 700, 700);
    QTest::newRow("empty picture") << QSizeF(0, 10) << QSizeF(700, 1000) << QRectF();
}

void TestViewerCommands::fit()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, page);
    QFETCH(QRectF, expected);
    QCOMPARE(fitToPage(picture, page), expected);
}

void TestViewerCommands::printToPdf_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("800x600 landscape") << 800 << 600 << true;
    QTest::newRow("600x800 portrait") << 600 << 800 << false;
    QTest::newRow("square portrait") << 500 << 500 << false;
    QTest::newRow("wide strip") << 1600 << 200 << true;
}

void TestViewerCommands::printToPdf()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, landscape);
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("poppler-utils not installed");
    TestEnv env;
    const QString pdf = env.path("out.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(PrintPictureToFitPage(printer, solidImage(w, h, Qt::red)));
    QCOMPARE(printer.pageLayout().orientation() == QPageLayout::Landscape, landscape);

    // The page itself is landscape or portrait.
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpression re("Page size:\\s+([0-9.]+) x ([0-9.]+)");
    const auto m = re.match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    const double pw = m.captured(1).toDouble(), ph = m.captured(2).toDouble();
    QCOMPARE(pw > ph, landscape);

    // The red area starts at the printable top-left and fills its width or height.
    QProcess render;
    render.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, env.path("page")});
    QVERIFY(render.waitForFinished(20000));
    const QImage page(env.path("page.png"));
    QVERIFY(!page.isNull());
    int minX = page.width(), minY = page.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    const QRectF expected = fitToPage(QSizeF(w, h), printable.size()).translated(printable.topLeft());
    const double tol = 2.0;
    QVERIFY2(std::abs(minX - expected.left()) <= tol, qPrintable(QString::number(minX)));
    QVERIFY2(std::abs(minY - expected.top()) <= tol, qPrintable(QString::number(minY)));
    QVERIFY(std::abs(maxX + 1 - expected.right()) <= tol);
    QVERIFY(std::abs(maxY + 1 - expected.bottom()) <= tol);
    const bool fillsWidth = std::abs(expected.width() - printable.width()) < 0.5;
    const bool fillsHeight = std::abs(expected.height() - printable.height()) < 0.5;
    QVERIFY(fillsWidth || fillsHeight);
    // Proportions kept.
    QVERIFY(std::abs(double(maxX - minX + 1) / (maxY - minY + 1) - double(w) / h) < 0.05 * double(w) / h);
}

void TestViewerCommands::printFailure()
{
    TestEnv env;
    const QString regular = env.path("plain.txt");
    QFile f(regular);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(regular + "/out.pdf");
    QVERIFY(!PrintPictureToFitPage(printer, solidImage(10, 10, Qt::red)));
    QPrinter p2(QPrinter::HighResolution);
    p2.setOutputFormat(QPrinter::PdfFormat);
    p2.setOutputFileName(env.path("empty.pdf"));
    QVERIFY(!PrintPictureToFitPage(p2, QImage()));
}

void TestViewerCommands::errorTable()
{
    TestEnv env;
    for (int code : {0, 1, 2, 3, 4, 5, -1})
        ShowErrMessage(code, QStringLiteral("oops"));
    const auto p = env.prompts();
    QCOMPARE(p.size(), 5);
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("Pagrex: oops"));
    QCOMPARE(p[1]["text"].toString(),
             QStringLiteral("Cannot write to the disk.\r\n\r\nMake sure the disk is not full or write-protected."));
    QCOMPARE(p[2]["text"].toString(), QStringLiteral("Cannot print the file.\r\n\r\nMake sure the printer is ready."));
    QCOMPARE(p[3]["text"].toString(),
             QStringLiteral("Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file."));
    QCOMPARE(p[4]["text"].toString(),
             QStringLiteral("Cannot drawing using the selected tool.\r\n\r\nThe needed file may be missing."));
    for (const auto& e : p) {
        QCOMPARE(e["icon"].toString(), QStringLiteral("critical"));
        QCOMPARE(e["title"].toString(), QStringLiteral("Pagrex"));
        QCOMPARE(e["buttons"].toString(), QStringLiteral("OK"));
    }
}

void TestViewerCommands::deleteMarksExactlyItsRows()
{
    TestEnv env;
    PageTableDouble table(env);
    const QString a = env.baseDir() + "/a.bmp";
    const QString b = env.baseDir() + "/b.bmp";
    QVERIFY(writeImage(a, 8, 8, Qt::blue, "bmp"));
    QVERIFY(writeImage(b, 8, 8, Qt::green, "bmp"));
    const QByteArray content = [&] {
        QFile f(a);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    table.add("P1", a);
    table.add("P1", b);
    table.add("P2", a); // the same picture in another project
    table.add("P1", a + "x");
    table.add("P1", a.toUpper());
    env.script({"Yes"});
    QVERIFY(SoftDeletePicture("  " + a + " "));
    QVERIFY(!QFile::exists(a));
    QFile copy(a + ".removed");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    QCOMPARE(table.statuses(), (QStringList{"Deleted", "OK", "Deleted", "OK", "OK"}));
    const auto p = env.prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Delete image file?"));
    QCOMPARE(p[0]["text"].toString(), "Delete image file: \r\n" + a + "\r\nAre you sure?");
    QCOMPARE(p[0]["icon"].toString(), QStringLiteral("question"));
    QCOMPARE(p[0]["buttons"].toString(), QStringLiteral("YesNo"));
}

void TestViewerCommands::deleteReplacesOldCopy()
{
    TestEnv env;
    PageTableDouble table(env);
    const QString a = env.baseDir() + "/a.bmp";
    QVERIFY(writeImage(a, 8, 8, Qt::blue, "bmp"));
    QFile old(a + ".removed");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older copy");
    old.close();
    env.script({"Yes"});
    QVERIFY(SoftDeletePicture(a));
    QVERIFY(!QImage(a + ".removed", "bmp").isNull());
}

void TestViewerCommands::deleteMissingFile()
{
    TestEnv env;
    PageTableDouble table(env);
    const QString a = env.baseDir() + "/gone.bmp";
    table.add("P1", a);
    env.script({"Yes"});
    QVERIFY(SoftDeletePicture(a));
    const auto p = env.prompts();
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[1]["text"].toString(), "File: " + a + "\r\nnot exist.");
    QCOMPARE(p[1]["title"].toString(), QStringLiteral("Pagrex"));
    QCOMPARE(table.statuses(), QStringList{"Deleted"});
}

void TestViewerCommands::deleteAnsweredNoOrNoPath()
{
    TestEnv env;
    PageTableDouble table(env);
    const QString a = env.baseDir() + "/a.bmp";
    QVERIFY(writeImage(a, 8, 8, Qt::blue, "bmp"));
    table.add("P1", a);
    env.script({"No"});
    QVERIFY(!SoftDeletePicture(a));
    QVERIFY(QFile::exists(a));
    QVERIFY(!QFile::exists(a + ".removed"));
    QCOMPARE(table.statuses(), QStringList{"OK"});

    env.clearPrompts();
    QVERIFY(!SoftDeletePicture("   "));
    const auto p = env.prompts();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0]["title"].toString(), QStringLiteral("Select an image file first"));
    QCOMPARE(p[0]["text"].toString(), QStringLiteral("If there is an image file for this project, click the image file "
                                                     "in the file list on the left\r\nside, then click this button."));
}

void TestViewerCommands::deleteFailures_data()
{
    QTest::addColumn<bool>("copyFails");
    QTest::newRow("copy fails") << true;
    QTest::newRow("removal fails") << false;
}

void TestViewerCommands::deleteFailures()
{
    QFETCH(bool, copyFails);
    TestEnv env;
    PageTableDouble table(env);
    const QString a = env.baseDir() + "/a.bmp";
    QVERIFY(writeImage(a, 8, 8, Qt::blue, "bmp"));
    table.add("P1", a);
    if (copyFails) {
        // A folder in the way of the copy.
        QVERIFY(QDir().mkpath(a + ".removed/inner"));
    } else {
        // A read-only picture is not removed (this holds for root as well).
        QVERIFY(QFile::setPermissions(a, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    }
    env.script({"Yes"});
    QVERIFY(!SoftDeletePicture(a));
    QVERIFY(QFile::exists(a));
    QCOMPARE(table.statuses(), QStringList{"OK"});
    const auto p = env.prompts();
    QCOMPARE(p.size(), 2);
    QVERIFY(p[1]["text"].toString().startsWith(QStringLiteral("Cannot delete the file. Error number=")));
}

QTEST_MAIN(TestViewerCommands)
#include "test_viewer_commands.moc"
