// The real program under an X server: the project's first picture, larger
// than Qt's default reader limit, opened in the viewer by its hot key.

#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "testsupport/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtEndian>
#include <QtTest>

namespace {

// A 24-bit BMP of one colour, written row by row (no picture in memory).
bool writeBmp24(const QString& path, int width, int height, QRgb color)
{
    const int stride = (width * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride) * quint32(height);
    QByteArray header(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + pixelBytes); // file size
    put32(10, 54);             // offset of the pixels
    put32(14, 40);             // BITMAPINFOHEADER
    put32(18, quint32(width));
    put32(22, quint32(height)); // bottom-up
    put16(26, 1);
    put16(28, 24);
    put32(34, pixelBytes);
    QByteArray row(stride, '\0');
    for (int x = 0; x < width; ++x) {
        row[3 * x] = char(qBlue(color));
        row[3 * x + 1] = char(qGreen(color));
        row[3 * x + 2] = char(qRed(color));
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(header) != header.size())
        return false;
    for (int y = 0; y < height; ++y)
        if (f.write(row) != row.size())
            return false;
    return f.flush();
}

// Pixels of the colour on the whole screen.
int pixelsOnScreen(QRgb color)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            n += (line[x] & 0xffffff) == (color & 0xffffff);
    }
    return n;
}

} // namespace

class TestViewerE2e : public QObject {
    Q_OBJECT
private slots:
    // 8000 x 8000 x 24 bits is 192 MB of pixels: over Qt's 128 MB default.
    void largeFirstPictureOpensByHotKey()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X11 display");
        TestEnv env;
        env.initPaths();
        const QString dir = env.baseDir() + "/demo";
        QVERIFY(QDir().mkpath(dir));
        const QString picture = dir + "/pg0001.bmp";
        const QRgb color = qRgb(18, 154, 86);
        QVERIFY(writeBmp24(picture, 8000, 8000, color));
        QVERIFY(env.writeOptions("ProjectName=demo\r\n"));
        QVERIFY(EnsurePageDatabase());
        QVERIFY(PageTable::insertShotRow("demo", picture, "OK", 1, QDate(2024, 1, 2), dir));

        ProgramRun run(env);
        QVERIFY(run.start());
        QTest::qWait(300);
        QCOMPARE(pixelsOnScreen(color), 0);
        QVERIFY(run.key("ctrl+F11"));
        // The viewer shows the picture over most of its picture box, and
        // says nothing ("Cannot open the file." when it could not read it).
        bool shown = false;
        ProgramRun::waitFor([&] { return (shown = pixelsOnScreen(color) > 300 * 300) || !env.prompts().isEmpty(); },
                            30000);
        for (const QJsonObject& p : env.prompts())
            QFAIL(qPrintable("prompt: " + p["text"].toString()));
        QVERIFY(shown);
        QVERIFY(run.running());
        QVERIFY(run.quit());
        QVERIFY(env.prompts().isEmpty());
    }
};

QTEST_MAIN(TestViewerE2e)
#include "test_viewer_e2e.moc"
