#pragma once
// Colour numbers: red + 256 * green + 65536 * blue. The one conversion
// between them and Qt's colours.

#include <QColor>
#include <cstdint>

// The colour number of red, green and blue parts (0 to 255 each).
inline int32_t vbRgb(int r, int g, int b)
{
    return int32_t(r) + 256 * int32_t(g) + 65536 * int32_t(b);
}

inline QColor colorFromVb(int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int32_t vbFromColor(const QColor& c)
{
    return vbRgb(c.red(), c.green(), c.blue());
}

inline int32_t vbFromRgb(QRgb rgb)
{
    return vbRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

inline QRgb rgbFromVb(int32_t value)
{
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
