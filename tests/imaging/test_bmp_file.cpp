#include "imaging/BmpFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every pixel differs, top rows from bottom rows and left from right.
QImage pattern(int w, int h, QImage::Format f = QImage::Format_RGB32)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba((x * 37 + y) % 256, (y * 53 + 7) % 256, (x * 11 + y * 29) % 256, (x * 5 + y * 3) % 256));
    if (f == QImage::Format_RGB32) {
        QImage opaque(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                opaque.setPixel(x, y, img.pixel(x, y) | 0xff000000u);
        return opaque;
    }
    return img.convertToFormat(f);
}

QByteArray qtBmp(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return out;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit file with rows top first (negative height).
QByteArray topDownBmp(const QImage& img)
{
    QByteArray bytes = qtBmp(img.convertToFormat(QImage::Format_RGB32));
    const int h = img.height();
    const int row = ((img.width() * 3 + 3) / 4) * 4;
    QByteArray flipped = bytes.left(54);
    for (int y = h - 1; y >= 0; --y)
        flipped += bytes.mid(54 + y * row, row);
    qToLittleEndian<qint32>(-h, flipped.data() + 22);
    return flipped;
}

// A 60-byte file: the headers of a w x h picture and six bytes of pixels.
QByteArray headerOnly(int w, int h, int bits)
{
    QByteArray b(60, '\0');
    auto* d = reinterpret_cast<uchar*>(b.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(60, d + 2);
    qToLittleEndian<quint32>(54, d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(w, d + 18);
    qToLittleEndian<qint32>(h, d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(quint16(bits), d + 28);
    return b;
}

// The address space the process uses now, from /proc.
qsizetype addressSpace()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

class TestBmpFile : public QObject {
    Q_OBJECT

private slots:
    // The shot files stay byte for byte what Qt's writer made of them.
    void writerMatchesQt_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("1x1") << pattern(1, 1);
        QTest::newRow("odd width 3, padded rows") << pattern(3, 5);
        QTest::newRow("width 5, one byte of padding") << pattern(5, 2);
        QTest::newRow("width 4, no padding") << pattern(4, 3);
        QTest::newRow("wide 1281x7") << pattern(1281, 7);
        QTest::newRow("tall 2x700, several blocks") << pattern(2, 700);
        QTest::newRow("screen 1280x1024") << pattern(1280, 1024);
        QTest::newRow("alpha dropped") << pattern(7, 3, QImage::Format_ARGB32);
        QTest::newRow("premultiplied") << pattern(7, 3, QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("24-bit picture") << pattern(6, 3, QImage::Format_RGB888);
        QTest::newRow("16-bit picture") << pattern(9, 4, QImage::Format_RGB16);
        QTest::newRow("8-bit picture") << pattern(9, 4, QImage::Format_Indexed8);
        QImage dpi = pattern(3, 3);
        dpi.setDotsPerMeterX(1000);
        dpi.setDotsPerMeterY(2000);
        QTest::newRow("resolution") << dpi;
    }
    void writerMatchesQt()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        const QString file = dir.filePath("shot.bmp");
        QVERIFY(SaveBmp(picture, file));
        const QByteArray mine = readAll(file);
        const QByteArray qt = qtBmp(picture);
        QCOMPARE(mine.size(), qt.size());
        QVERIFY(mine == qt);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"shot.bmp"});
    }

    void reader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QImage>("expected");
        auto row = [](const char* name, const QImage& pic, const QByteArray& file) {
            QTest::newRow(name) << file << pic.convertToFormat(QImage::Format_RGB32);
        };
        row("bottom-up, odd width", pattern(3, 5), qtBmp(pattern(3, 5)));
        row("bottom-up, screen", pattern(1280, 1024), qtBmp(pattern(1280, 1024)));
        row("top-down, odd width", pattern(3, 5), topDownBmp(pattern(3, 5)));
        row("top-down, width 4", pattern(4, 6), topDownBmp(pattern(4, 6)));
        row("8-bit file", pattern(9, 4, QImage::Format_Indexed8), qtBmp(pattern(9, 4, QImage::Format_Indexed8)));
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        pattern(5, 3).save(&buf, "PNG");
        row("not a bitmap but a picture", pattern(5, 3), png);

        // Rows of 24 bytes; the file holds the bottom five and a half.
        QByteArray cut = qtBmp(pattern(8, 8));
        cut.chop(60);
        QImage partial = pattern(8, 8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x)
                partial.setPixel(x, y, qRgb(0, 0, 0));
        row("cut short", partial, cut);
        QTest::newRow("no picture") << readAll(FIXTURE_DIR "/damaged.bmp") << QImage();
        QTest::newRow("header beyond the file") << headerOnly(4000, 4000, 24) << QImage();
        QTest::newRow("32-bit header beyond the file") << headerOnly(4000, -4000, 32) << QImage();
        // Half the rows are there.
        QByteArray half = qtBmp(pattern(8, 8));
        half.chop(4 * 24);
        QImage top = pattern(8, 8);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                top.setPixel(x, y, qRgb(0, 0, 0));
        row("half the rows", top, half);
    }
    void reader()
    {
        QFETCH(QByteArray, file);
        QFETCH(QImage, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("shot.bmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        const QImage mine = LoadBmp(path);
        QCOMPARE(mine.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(mine.convertToFormat(QImage::Format_RGB32), expected);
    }

    // The largest header in a 60-byte file: refused with 16 MB more address
    // space than the process had (the picture would take 4.2 GB).
    void hugeHeaderIsRefusedInBoundedMemory()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("shot.bmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(headerOnly(32767, 32767, 24));
        f.close();
        const qsizetype used = addressSpace();
        QVERIFY(used > 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            rlimit cap{};
            cap.rlim_cur = cap.rlim_max = rlim_t(used + 16 * 1024 * 1024);
            setrlimit(RLIMIT_AS, &cap);
            const QImage pic = LoadBmp(path);
            _exit(pic.isNull() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void missingFileIsNull() { QVERIFY(LoadBmp(QDir::temp().filePath("no-such-folder-here/x.bmp")).isNull()); }

    // A write that fails leaves the old file as it was and nothing beside it.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("shot.bmp");
        QVERIFY(SaveBmp(pattern(4, 4), file));
        const QByteArray before = readAll(file);

        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldSig = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 100 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = SaveBmp(pattern(400, 300), file);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSig);

        QVERIFY(!saved);
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"shot.bmp"});

        QVERIFY(!SaveBmp(pattern(4, 4), dir.filePath("missing/shot.bmp")));
        QVERIFY(!SaveBmp(QImage(), dir.filePath("null.bmp")));
        QVERIFY(!QFile::exists(dir.filePath("null.bmp")));
    }
};

QTEST_GUILESS_MAIN(TestBmpFile)
#include "test_bmp_file.moc"
