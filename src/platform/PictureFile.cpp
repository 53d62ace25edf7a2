#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

constexpr int kFileHeader = 14;
constexpr int kCoreHeader = 12;
constexpr int kInfoHeader = 40;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// The most pixels one two-byte run of a run-length bitmap gives.
constexpr qsizetype kLongestRun = 255;
// Rows are read in blocks of about this many bytes.
constexpr qsizetype kBlock = 1 << 17;
constexpr QRgb kBlack = 0xff000000u;

QString beyondItsData()
{
    return QStringLiteral("The file declares more pixels than it holds");
}

uint32_t get32(const uchar* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t get16(const uchar* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

struct BmpHeader {
    uint32_t offBits = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0; // below 0: rows top first
    uint16_t planes = 0;
    uint16_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    int32_t dpmX = 0, dpmY = 0;

    bool runLength() const { return (compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4); }
    bool uncompressed() const { return compression == kRgb || compression == kBitFields; }
    // Width and height as pixels, or false when the header gives none.
    bool hasSize() const { return width > 0 && height != 0 && height != INT32_MIN; }
    int rows() const { return std::abs(height); }
    qsizetype rowBytes() const { return ((qsizetype(width) * bits + 31) / 32) * 4; }
};

// The headers of a Windows bitmap (the core header or the info header and
// its later versions); none for another file.
std::optional<BmpHeader> readBmpHeader(QFile& f)
{
    uchar d[kFileHeader + kInfoHeader] = {};
    const qsizetype got = f.read(reinterpret_cast<char*>(d), sizeof d);
    if (got < kFileHeader + kCoreHeader || d[0] != 'B' || d[1] != 'M')
        return std::nullopt;
    BmpHeader h;
    h.offBits = get32(d + 10);
    h.infoSize = get32(d + 14);
    if (h.infoSize == uint32_t(kCoreHeader)) {
        h.width = get16(d + 18);
        h.height = get16(d + 20);
        h.planes = get16(d + 22);
        h.bits = get16(d + 24);
        return h;
    }
    if (h.infoSize < uint32_t(kInfoHeader) || got < qsizetype(sizeof d))
        return std::nullopt;
    h.width = int32_t(get32(d + 18));
    h.height = int32_t(get32(d + 22));
    h.planes = get16(d + 26);
    h.bits = get16(d + 28);
    h.compression = get32(d + 30);
    h.dpmX = int32_t(get32(d + 38));
    h.dpmY = int32_t(get32(d + 42));
    h.colorsUsed = get32(d + 46);
    return h;
}

qsizetype dataHeld(const BmpHeader& h, qsizetype size)
{
    return std::max<qsizetype>(0, size - qsizetype(h.offBits));
}

// True when the header declares far more pixels than the data after it can
// describe: uncompressed rows more than four times what the file holds, or more
// pixels than its runs could give. Such a file is refused rather than read
// into a picture sized from the header; one cut short by less still reads.
bool declaresBeyondItsData(const BmpHeader& h, qsizetype size)
{
    if (!h.hasSize())
        return false;
    const qsizetype held = dataHeld(h, size);
    if (h.runLength())
        return qsizetype(h.width) * h.rows() > held / 2 * kLongestRun;
    if (!h.uncompressed() || h.bits == 0 || h.bits > 32)
        return false;
    return h.rowBytes() * h.rows() / 4 > held;
}

void setResolution(QImage& pic, const BmpHeader& h)
{
    if (h.dpmX > 0)
        pic.setDotsPerMeterX(h.dpmX);
    if (h.dpmY > 0)
        pic.setDotsPerMeterY(h.dpmY);
}

#if defined(__x86_64__) || defined(__i386__)
#define BMP_SIMD 1
// Four pixels per shuffle. A vector reads 16 bytes where 12 count: the loop
// stops while the row still holds those 4 bytes.
__attribute__((target("ssse3"))) int unpackSsse3(const uchar* in, QRgb* out, int w)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 6 <= w; x += 4, in += 12, out += 4)
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out),
            _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), order), opaque));
    return x;
}
bool hasSsse3()
{
    static const bool yes = __builtin_cpu_supports("ssse3");
    return yes;
}
#endif

// Bytes blue, green, red to pixels 0xffRRGGBB.
void unpackRow(const uchar* in, QRgb* out, int w)
{
    int x = 0;
#ifdef BMP_SIMD
    if (hasSsse3()) {
        x = unpackSsse3(in, out, w);
        in += 3 * qsizetype(x);
        out += x;
    }
#endif
    for (; x + 4 <= w; x += 4, in += 12, out += 4) {
        const uint32_t a = qFromLittleEndian<uint32_t>(in), b = qFromLittleEndian<uint32_t>(in + 4),
                       c = qFromLittleEndian<uint32_t>(in + 8);
        out[0] = 0xff000000u | (a & 0xffffffu);
        out[1] = 0xff000000u | a >> 24 | (b & 0xffffu) << 8;
        out[2] = 0xff000000u | b >> 16 | (c & 0xffu) << 16;
        out[3] = 0xff000000u | c >> 8;
    }
    for (; x < w; ++x, in += 3, ++out)
        *out = 0xff000000u | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
}

// A 24-bit uncompressed bitmap in one pass; none when the header is one for
// Qt's reader.
std::optional<QImage> read24(QFile& f, const BmpHeader& hd, qsizetype size)
{
    if (hd.infoSize < uint32_t(kInfoHeader) || hd.planes != 1 || hd.bits != 24 || hd.compression != kRgb
        || !hd.hasSize() || hd.width > 32767 || hd.rows() > 32767)
        return std::nullopt;
    if (hd.offBits < uint32_t(kFileHeader) + hd.infoSize || qsizetype(hd.offBits) >= size || !f.seek(hd.offBits))
        return std::nullopt;
    const bool topDown = hd.height < 0;
    const int w = hd.width, h = hd.rows();
    const qsizetype rowBytes = hd.rowBytes();

    QImage pic(w, h, QImage::Format_RGB32);
    if (pic.isNull())
        return QImage();
    setResolution(pic, hd);
    const int rowsPerBlock = int(std::max<qsizetype>(1, std::min<qsizetype>(h, kBlock / rowBytes)));
    std::vector<uchar> block(size_t(rowBytes) * size_t(rowsPerBlock));
    int row = 0;
    while (row < h) {
        const int want = std::min(rowsPerBlock, h - row);
        const qsizetype got = f.read(reinterpret_cast<char*>(block.data()), qsizetype(want) * rowBytes);
        const int n = got > 0 ? int(got / rowBytes) : 0;
        for (int i = 0; i < n; ++i, ++row)
            unpackRow(block.data() + qsizetype(i) * rowBytes,
                      reinterpret_cast<QRgb*>(pic.scanLine(topDown ? row : h - 1 - row)), w);
        if (n < want)
            break;
    }
    // A file cut short keeps the rows it holds; the rest are black.
    for (; row < h; ++row) {
        auto* line = reinterpret_cast<QRgb*>(pic.scanLine(topDown ? row : h - 1 - row));
        std::fill(line, line + w, kBlack);
    }
    return pic;
}

// An RLE8 or RLE4 bitmap; what its runs leave out is black.
QImage readRunLength(QFile& f, const BmpHeader& hd, qsizetype size, QString* why)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return QImage();
    };
    if (!hd.hasSize())
        return fail(QStringLiteral("The picture has no size"));
    const int w = hd.width, h = hd.rows();
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && qsizetype(w) * h * 4 > qsizetype(limitMb) * 1024 * 1024)
        return fail(QStringLiteral("The picture is larger than the reader's limit"));

    // Colours past the table's end are black too.
    std::array<QRgb, 256> colors;
    colors.fill(kBlack);
    const uint32_t most = 1u << hd.bits;
    const uint32_t count = hd.colorsUsed > 0 && hd.colorsUsed < most ? hd.colorsUsed : most;
    if (!f.seek(kFileHeader + qint64(hd.infoSize)))
        return fail(f.errorString());
    const QByteArray table = f.read(qint64(count) * 4);
    for (qsizetype i = 0; i + 4 <= table.size(); i += 4) {
        const auto* p = reinterpret_cast<const uchar*>(table.constData() + i);
        colors[size_t(i / 4)] = qRgb(p[2], p[1], p[0]);
    }
    if (!f.seek(hd.offBits))
        return fail(f.errorString());
    const QByteArray bytes = f.read(dataHeld(hd, size));

    QImage pic(w, h, QImage::Format_RGB32);
    if (pic.isNull())
        return fail(QStringLiteral("Not enough memory for the picture"));
    pic.fill(kBlack);
    setResolution(pic, hd);

    const bool topDown = hd.height < 0, four = hd.bits == 4;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype x = 0;
    int y = 0; // rows from the first in the file
    QRgb* line = reinterpret_cast<QRgb*>(pic.scanLine(topDown ? 0 : h - 1));
    auto nextRows = [&](qsizetype rows) {
        y = int(std::min<qsizetype>(h, y + rows));
        if (y < h)
            line = reinterpret_cast<QRgb*>(pic.scanLine(topDown ? y : h - 1 - y));
    };
    auto put = [&](uchar index) {
        if (x < w)
            line[x] = colors[index];
        ++x;
    };
    for (qsizetype i = 0; i + 1 < n && y < h;) {
        const uchar c = d[i], v = d[i + 1];
        i += 2;
        if (c > 0) { // c pixels of one index (RLE4: two alternating)
            for (int k = 0; k < c && x < w; ++k)
                put(four ? uchar(k & 1 ? v & 15 : v >> 4) : v);
        } else if (v == 0) { // end of the row
            x = 0;
            nextRows(1);
        } else if (v == 1) { // end of the picture
            break;
        } else if (v == 2) { // move right and up
            if (i + 1 >= n)
                break;
            x += d[i];
            nextRows(d[i + 1]);
            i += 2;
        } else { // v indexes as they stand, padded to two bytes
            const qsizetype used = four ? (qsizetype(v) + 1) / 2 : v;
            for (int k = 0; k < v && x < w; ++k) {
                const qsizetype at = i + (four ? k / 2 : k);
                if (at >= n)
                    break;
                put(four ? uchar(k & 1 ? d[at] & 15 : d[at] >> 4) : d[at]);
            }
            i += (used + 1) & ~qsizetype(1);
        }
    }
    return pic;
}

// Qt's reader leaves the rows of a bitmap cut short as it found the memory:
// they become black, in a 32-bit picture where black is no palette's choice.
void blackenMissingRows(QImage& pic, const BmpHeader& hd, qsizetype size)
{
    if (!hd.uncompressed() || !hd.hasSize() || hd.bits == 0 || hd.bits > 32 || pic.size() != QSize(hd.width, hd.rows()))
        return;
    const int h = hd.rows();
    const qsizetype whole = dataHeld(hd, size) / hd.rowBytes();
    if (whole >= h)
        return;
    const bool topDown = hd.height < 0;
    auto rowOf = [&](int r) { return topDown ? r : h - 1 - r; };
    for (int r = int(whole); r < h; ++r)
        std::memset(pic.scanLine(rowOf(r)), 0, size_t(pic.bytesPerLine()));
    if (pic.depth() != 32)
        pic = pic.convertToFormat(pic.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int r = int(whole); r < h; ++r) {
        auto* line = reinterpret_cast<QRgb*>(pic.scanLine(rowOf(r)));
        std::fill(line, line + pic.width(), kBlack);
    }
}

} // namespace

QImage ReadPictureFile(const QString& path, QString* why)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return QImage();
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    const qsizetype size = f.size();
    const std::optional<BmpHeader> bmp = readBmpHeader(f);
    if (bmp) {
        if (declaresBeyondItsData(*bmp, size))
            return fail(beyondItsData());
        if (bmp->runLength())
            return readRunLength(f, *bmp, size, why);
        if (std::optional<QImage> pic = read24(f, *bmp, size)) {
            if (pic->isNull())
                return fail(QStringLiteral("Not enough memory for the picture"));
            return *pic;
        }
    }
    f.close();
    QImageReader reader(path, bmp ? QByteArrayLiteral("bmp") : QByteArray());
    reader.setAutoTransform(false);
    QImage pic = reader.read();
    if (pic.isNull())
        return fail(reader.errorString());
    if (bmp)
        blackenMissingRows(pic, *bmp, size);
    return pic;
}

} // namespace platform
