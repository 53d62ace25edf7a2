#include "imaging/BmpFile.h"

#include "platform/WriteInPlace.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kHead = kFileHeader + kInfoHeader;
// Rows go out in blocks of about this many bytes.
constexpr qsizetype kBlock = 1 << 17;

void put16(uchar* p, uint16_t v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}
void put32(uchar* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uchar(v >> (8 * i));
}

#if defined(__x86_64__) || defined(__i386__)
#define BMP_SIMD 1
// Four pixels per shuffle. A vector writes 16 bytes where 12 count: the
// loop stops while the row still holds those 4 bytes.
__attribute__((target("ssse3"))) int packSsse3(const QRgb* in, uchar* out, int w)
{
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= w; x += 4, in += 4, out += 12)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), order));
    return x;
}
bool hasSsse3()
{
    static const bool yes = __builtin_cpu_supports("ssse3");
    return yes;
}
#endif

// Pixels 0xffRRGGBB to bytes blue, green, red; four pixels at a time go as
// three little-endian words.
void packRow(const QRgb* in, uchar* out, int w)
{
    int x = 0;
#ifdef BMP_SIMD
    if (hasSsse3()) {
        x = packSsse3(in, out, w);
        in += x;
        out += 3 * qsizetype(x);
    }
#endif
    for (; x + 4 <= w; x += 4, in += 4, out += 12) {
        const uint32_t p0 = in[0], p1 = in[1], p2 = in[2], p3 = in[3];
        const uint32_t words[3] = {(p0 & 0xffffffu) | p1 << 24, ((p1 >> 8) & 0xffffu) | p2 << 16,
                                   ((p2 >> 16) & 0xffu) | p3 << 8};
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(out, words, 12);
        } else {
            for (int i = 0; i < 3; ++i)
                qToLittleEndian(words[i], out + 4 * i);
        }
    }
    for (; x < w; ++x, ++in, out += 3) {
        out[0] = uchar(*in);
        out[1] = uchar(*in >> 8);
        out[2] = uchar(*in >> 16);
    }
}

bool writeAll(QIODevice& f, const uchar* data, qsizetype n)
{
    return f.write(reinterpret_cast<const char*>(data), n) == n;
}

// The formats Qt writes as 24-bit rows straight from the pixels.
bool directFormat(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

qsizetype bmpRowBytes(int w)
{
    return ((qsizetype(w) * 24 + 31) / 32) * 4;
}

// The headers the writer gives a picture of a direct format; false when the
// file would be too large for them.
bool writerHeader(const QImage& pic, uchar* head)
{
    const int w = pic.width(), h = pic.height();
    const qsizetype dataBytes = bmpRowBytes(w) * h;
    if (kHead + dataBytes > qsizetype(UINT32_MAX))
        return false;
    std::memset(head, 0, kHead);
    head[0] = 'B';
    head[1] = 'M';
    put32(head + 2, uint32_t(kHead + dataBytes));
    put32(head + 10, kHead);
    put32(head + 14, kInfoHeader);
    put32(head + 18, uint32_t(w));
    put32(head + 22, uint32_t(h));
    put16(head + 26, 1);
    put16(head + 28, 24);
    put32(head + 34, uint32_t(dataBytes));
    put32(head + 38, uint32_t(pic.dotsPerMeterX() ? pic.dotsPerMeterX() : 2834));
    put32(head + 42, uint32_t(pic.dotsPerMeterY() ? pic.dotsPerMeterY() : 2834));
    return true;
}

} // namespace

bool WriteBmp(const QImage& picture, QIODevice& f)
{
    if (picture.isNull())
        return false;
    QImage pic = picture;
    if (!directFormat(pic.format())) {
        // Qt keeps 1- and 8-bit pictures in their own depth: leave those to it.
        if (pic.depth() <= 8)
            return pic.save(&f, "BMP");
        pic = pic.convertToFormat(pic.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    uchar head[kHead];
    if (!writerHeader(pic, head))
        return pic.save(&f, "BMP");
    const int w = pic.width(), h = pic.height();
    const qsizetype rowBytes = bmpRowBytes(w);

    bool ok = writeAll(f, head, sizeof head);

    // Bottom-up rows of blue, green, red, padded with zeros to four bytes.
    const int rowsPerBlock = int(std::max<qsizetype>(1, std::min<qsizetype>(h, kBlock / rowBytes)));
    std::vector<uchar> block(size_t(rowBytes) * size_t(rowsPerBlock), 0);
    for (int y = h - 1; ok && y >= 0;) {
        int n = 0;
        for (; n < rowsPerBlock && y >= 0; ++n, --y) {
            packRow(reinterpret_cast<const QRgb*>(pic.constScanLine(y)), block.data() + qsizetype(n) * rowBytes, w);
        }
        ok = writeAll(f, block.data(), qsizetype(n) * rowBytes);
    }
    return ok;
}

bool SaveBmp(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!WriteBmp(picture, f)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

namespace {

// Reads the file's rows (bottom-up, after its headers) beside those the
// writer gives the picture: top and bottom become the first and the last
// row of the picture that differ, bottom -1 when none does. False when the
// file ends early.
bool differingRows(QFile& f, const QImage& pic, int* top, int* bottom)
{
    const int w = pic.width(), h = pic.height();
    const qsizetype rowBytes = bmpRowBytes(w);
    const int rowsPerBlock = int(std::max<qsizetype>(1, std::min<qsizetype>(h, kBlock / rowBytes)));
    std::vector<uchar> block(size_t(rowBytes) * size_t(rowsPerBlock));
    std::vector<uchar> packed(size_t(rowBytes), 0);
    *top = h;
    *bottom = -1;
    for (int y = h - 1; y >= 0;) {
        const int n = std::min(rowsPerBlock, y + 1);
        const qsizetype bytes = qsizetype(n) * rowBytes;
        if (f.read(reinterpret_cast<char*>(block.data()), bytes) != bytes)
            return false;
        for (int i = 0; i < n; ++i, --y) {
            packRow(reinterpret_cast<const QRgb*>(pic.constScanLine(y)), packed.data(), w);
            if (std::memcmp(packed.data(), block.data() + qsizetype(i) * rowBytes, size_t(rowBytes)) != 0) {
                *top = y;
                *bottom = std::max(*bottom, y);
            }
        }
    }
    return true;
}

// Writes the rows top to bottom of the picture over the file's, in place.
bool writeRows(QFile& f, const QImage& pic, int top, int bottom)
{
    const int w = pic.width(), h = pic.height();
    const qsizetype rowBytes = bmpRowBytes(w);
    std::vector<uchar> band(size_t(rowBytes) * size_t(bottom - top + 1), 0);
    for (int y = bottom; y >= top; --y)
        packRow(reinterpret_cast<const QRgb*>(pic.constScanLine(y)), band.data() + qsizetype(bottom - y) * rowBytes, w);
    return platform::WriteInPlace(f, kHead + qsizetype(h - 1 - bottom) * rowBytes,
                                  reinterpret_cast<const char*>(band.data()), qint64(band.size()));
}

} // namespace

bool SaveBmpChanges(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    uchar head[kHead];
    if (!directFormat(picture.format()) || !writerHeader(picture, head))
        return SaveBmp(picture, path);
    QFile f(path);
    uchar got[kHead];
    int top = 0, bottom = -1;
    if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
        && f.size() == kHead + bmpRowBytes(picture.width()) * picture.height()
        && f.read(reinterpret_cast<char*>(got), kHead) == kHead && std::memcmp(got, head, kHead) == 0
        && differingRows(f, picture, &top, &bottom))
        return bottom < 0 || writeRows(f, picture, top, bottom);
    f.close();
    return SaveBmp(picture, path);
}
