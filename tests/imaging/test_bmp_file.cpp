#include "imaging/BmpFile.h"
#include "imaging/PictureReadLimit.h"
#include "platform/PictureFile.h"
#include "testsupport/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <csignal>
#include <malloc.h>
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

// A bitmap with a 40-byte header, a colour table and the data as given.
QByteArray bmpFile(int w, int h, int bits, int compression, const QList<QRgb>& colors, const QByteArray& data)
{
    QByteArray b(54, '\0');
    auto* d = reinterpret_cast<uchar*>(b.data());
    const int offBits = 54 + 4 * int(colors.size());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(quint32(offBits + data.size()), d + 2);
    qToLittleEndian<quint32>(quint32(offBits), d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(w, d + 18);
    qToLittleEndian<qint32>(h, d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(quint16(bits), d + 28);
    qToLittleEndian<quint32>(quint32(compression), d + 30);
    qToLittleEndian<quint32>(quint32(data.size()), d + 34);
    qToLittleEndian<quint32>(quint32(colors.size()), d + 46);
    for (QRgb c : colors) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    return b + data;
}

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// A picture from rows of colours, top row first.
QImage rows(const QList<QList<QRgb>>& lines)
{
    QImage img(int(lines[0].size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, lines[y][x]);
    return img;
}

// A 256-colour GIF of the indexes, row by row, in 9-bit codes (a clear code
// every 250, so the table never grows).
QByteArray gif(int w, int h, const QList<uchar>& indexes)
{
    QByteArray b("GIF89a");
    auto put16 = [&](int v) {
        b.append(char(v & 255));
        b.append(char(v >> 8));
    };
    put16(w);
    put16(h);
    b.append(char(0xf7));
    b.append(2, '\0');
    for (int i = 0; i < 256; ++i)
        b.append(bytes({i, 255 - i, (i * 7) & 255}));
    b.append(',');
    put16(0);
    put16(0);
    put16(w);
    put16(h);
    b.append('\0');
    b.append(char(8));
    QByteArray codes;
    quint32 acc = 0;
    int nbits = 0;
    auto code = [&](int c) {
        acc |= quint32(c) << nbits;
        for (nbits += 9; nbits >= 8; nbits -= 8, acc >>= 8)
            codes.append(char(acc & 255));
    };
    code(256);
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        code(indexes[i]);
        if (i % 250 == 249)
            code(256);
    }
    code(257);
    if (nbits)
        codes.append(char(acc & 255));
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray part = codes.mid(i, 255);
        b.append(char(part.size()));
        b.append(part);
    }
    b.append('\0');
    b.append(';');
    return b;
}

using pictures::encoded;

QString writeFile(const QTemporaryDir& dir, const QByteArray& content, const QString& name = "shot.bmp")
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

constexpr QRgb kRed = 0xffff0000u, kGreen = 0xff00ff00u, kBlue = 0xff0000ffu, kWhite = 0xffffffffu,
               kBlack = 0xff000000u;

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

        // An 8-bit file without its top three rows of 8 bytes.
        const QImage indexed = pattern(8, 8, QImage::Format_Indexed8);
        QByteArray cut8 = qtBmp(indexed);
        cut8.chop(3 * 8);
        QImage top8 = indexed.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x)
                top8.setPixel(x, y, kBlack);
        row("8-bit cut short", top8, cut8);

        // Run-length files, bottom row first: runs clipped at the row's end,
        // indexes as they stand, a move, an early end; what they skip is black.
        const QList<QRgb> table{kRed, kGreen, kBlue, kWhite};
        const QImage runs =
            rows({{kBlack, kBlack, kBlack, kBlack}, {kBlack, kWhite, kBlack, kBlack}, {kRed, kRed, kGreen, kBlue}});
        row("RLE8", runs,
            bmpFile(4, 3, 8, 1, table, bytes({2, 0, 0, 3, 1, 2, 1, 0, 9, 3, 0, 0, 0, 2, 1, 0, 1, 3, 0, 0, 0, 1})));
        row("RLE4", runs,
            bmpFile(4, 3, 4, 2, table, bytes({2, 0x00, 0, 3, 0x12, 0x30, 0, 0, 0, 2, 1, 0, 1, 0x33, 0, 0, 0, 1})));
        row("RLE8 cut short", rows({{kBlack, kBlack}, {kBlack, kBlack}, {kGreen, kBlack}}),
            bmpFile(2, 3, 8, 1, table, bytes({1, 1, 0})));
        row("RLE8, an index past the table", rows({{kBlack, kBlue}}), bmpFile(2, 1, 8, 1, table, bytes({1, 9, 1, 2})));

        // 1 KB of runs cannot describe 16000 x 16000 pixels.
        QByteArray longRuns;
        for (int i = 0; i < 500; ++i)
            longRuns += bytes({255, 1});
        QTest::newRow("RLE8 declaring 16000x16000") << bmpFile(16000, 16000, 8, 1, table, longRuns) << QImage();
        QTest::newRow("RLE4 declaring 16000x16000") << bmpFile(16000, 16000, 4, 2, table, longRuns) << QImage();
        // One row of as many pixels as those runs give reads; one pixel more does not.
        QImage full(500 * 255, 1, QImage::Format_RGB32);
        full.fill(kGreen);
        row("RLE8 as long as its runs", full, bmpFile(500 * 255, 1, 8, 1, table, longRuns));
        QTest::newRow("RLE8 a pixel longer") << bmpFile(500 * 255 + 1, 1, 8, 1, table, longRuns) << QImage();
    }
    void initTestCase() { AllowLargePictures(); } // as at start-up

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
        const QImage mine = platform::ReadPictureFile(path);
        QCOMPARE(mine.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(mine.convertToFormat(QImage::Format_RGB32), expected);
    }

    // The largest header in a 60-byte file, and 1 KB of runs declaring
    // 16000 x 16000: refused with 16 MB more address space than the process
    // had (the pictures would take 4.2 GB and 1 GB).
    void hugeHeaderIsRefusedInBoundedMemory_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("uncompressed") << headerOnly(32767, 32767, 24);
        QByteArray longRuns;
        for (int i = 0; i < 500; ++i)
            longRuns += bytes({255, 1});
        QTest::newRow("RLE8") << bmpFile(16000, 16000, 8, 1, {kRed, kGreen}, longRuns);
    }
    void hugeHeaderIsRefusedInBoundedMemory()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("shot.bmp");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        const qsizetype used = addressSpace();
        QVERIFY(used > 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            rlimit cap{};
            cap.rlim_cur = cap.rlim_max = rlim_t(used + 16 * 1024 * 1024);
            setrlimit(RLIMIT_AS, &cap);
            const QImage pic = platform::ReadPictureFile(path);
            _exit(pic.isNull() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // A file cut short reads the same whatever the memory held before: the
    // reader's picture is filled with one byte, then with another.
    void cutShortReadsTheSameEachTime_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        const QImage pic = pattern(64, 48);
        auto third = [](const QByteArray& b, int num = 2) { return b.left(b.size() * num / 3); };
        QTest::newRow("24-bit BMP") << third(qtBmp(pic)) << "shot.bmp";
        QTest::newRow("8-bit BMP") << third(qtBmp(pattern(64, 48, QImage::Format_Indexed8))) << "shot.bmp";
        QTest::newRow("32-bit BMP") << third(qtBmp(pattern(64, 48, QImage::Format_ARGB32))) << "shot.bmp";
        QByteArray rle;
        for (int y = 0; y < 48; ++y)
            rle += bytes({64, y, 0, 0});
        QTest::newRow("RLE8 BMP") << third(bmpFile(64, 48, 8, 1, {kRed, kGreen, kBlue}, rle)) << "shot.bmp";
        QTest::newRow("JPEG") << third(encoded(pic, "JPEG")) << "shot.jpg";
        QList<uchar> indexes;
        for (int i = 0; i < 64 * 48; ++i)
            indexes << uchar((i * 37) % 251);
        QTest::newRow("GIF") << third(gif(64, 48, indexes)) << "shot.gif";
        QTest::newRow("GIF, a third") << third(gif(64, 48, indexes), 1) << "shot.gif";
    }
    void cutShortReadsTheSameEachTime()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = writeFile(dir, file, name);
        QList<QImage> read;
        for (int fill : {0x55, 0xaa}) {
            mallopt(M_PERTURB, fill);
            read << platform::ReadPictureFile(path);
            mallopt(M_PERTURB, 0);
        }
        QVERIFY(!read[0].isNull());
        QCOMPARE(read[0].size(), QSize(64, 48));
        QCOMPARE(read[1], read[0]);
    }

    void missingFileIsNull()
    {
        QVERIFY(platform::ReadPictureFile(QDir::temp().filePath("no-such-folder-here/x.bmp")).isNull());
    }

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
