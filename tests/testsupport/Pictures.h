#pragma once
// Pictures the tests make and read: a pattern whose every pixel differs
// from its neighbours, a picture's bytes in a file format, and the check of
// a cut-short bitmap as shown.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

namespace pictures {

// Every pixel differs from its neighbours.
inline QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 53 + 7) % 256, (x * 11 + y * 29) % 256));
    return img;
}

// The picture as a file of the format holds it.
inline QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return out;
}

// The first pixel of shown that is not as a bitmap cut short shows it: the
// bottom rowsHeld rows as in original, the rows above black. Empty when
// every pixel is right.
inline QString cutShortMismatch(const QImage& shown, const QImage& original, int rowsHeld)
{
    const int h = original.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb want = y >= h - rowsHeld ? original.pixel(x, y) : qRgb(0, 0, 0);
            if (shown.pixel(x, y) != want)
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
        }
    return {};
}

} // namespace pictures
