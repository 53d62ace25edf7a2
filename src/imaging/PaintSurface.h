#pragma once
// A picture surface with a pen and a fill, as the paint editor's canvas
// draws: drawing mode copy or exclusive-or, pen colour, width and line style,
// fill colour and fill style, current position and font. Coordinates are
// pixels of the picture; both end points of a line or box are included.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

namespace imaging {

// Drawing modes (DrawMode).
constexpr int16_t kDrawCopyPen = 13;
constexpr int16_t kDrawXorPen = 7;

// Line styles (DrawStyle), as the Border Style menu numbers them.
constexpr int16_t kLineSolid = 0;
constexpr int16_t kLineDash = 1;
constexpr int16_t kLineDot = 2;
constexpr int16_t kLineDashDot = 3;
constexpr int16_t kLineDashDotDot = 4;

// Fill styles (FillStyle), as the Fill Style menu numbers them.
constexpr int16_t kFillSolid = 0;
constexpr int16_t kFillTransparent = 1;
constexpr int16_t kFillHorizontalLine = 2;
constexpr int16_t kFillVerticalLine = 3;
constexpr int16_t kFillDownwardDiagonal = 4;
constexpr int16_t kFillUpwardDiagonal = 5;
constexpr int16_t kFillCross = 6;
constexpr int16_t kFillDiagonalCross = 7;

class PaintSurface {
public:
    explicit PaintSurface(QImage* image = nullptr) : m_Image(image) {}
    void setImage(QImage* image) { m_Image = image; }
    QImage* image() const { return m_Image; }

    int32_t BackColor = 0xFFFFFF;
    int32_t ForeColor = 0;
    int32_t FillColor = 0;
    int16_t FillStyle = kFillTransparent;
    int16_t DrawMode = kDrawCopyPen;
    int16_t DrawStyle = kLineSolid;
    int16_t DrawWidth = 1;
    int32_t CurrentX = 0;
    int32_t CurrentY = 0;
    QFont Font;

    // A line in the pen colour (or the given colour).
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
    // A box: the outline in the colour, the inside by the fill; filled = the
    // whole box in the colour.
    void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color, bool filled);
    // An ellipse round (cx, cy): radius is the larger half axis; aspect is
    // the height over the width.
    void Circle(double cx, double cy, double radius, double aspect = 1.0);
    void PSet(int32_t x, int32_t y, int32_t color);
    // The colour at (x, y); -1 outside the picture.
    int32_t Point(int32_t x, int32_t y) const;
    // Lines through the points in order (not closed). In XOR mode each pixel
    // is toggled once, also where two edges meet, so that drawing the same
    // line again takes it off.
    void Polyline(const std::vector<QPoint>& points);
    // A closed polygon, outlined with the pen and filled with the fill.
    void Polygon(const std::vector<QPoint>& points);
    // A rounded rectangle with corner ellipses cw by ch.
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int cw, int ch);
    // A cubic curve from p[0] to p[3] with p[1], p[2] as control points.
    void Bezier(const QPoint p[4]);
    // The region connected to (x, y) of exactly that pixel's colour, filled
    // with the fill colour in the fill style (copy).
    void FloodFill(int32_t x, int32_t y);
    // One line of text at the current position in the font and pen colour;
    // the picture stays visible between the letters.
    void Print(const QString& text);
    // The whole picture in the background colour.
    void Cls();

private:
    QImage* m_Image;
};

// The font's size as pixels at the screen's 96 dots per inch.
int FontPixelSize(const QFont& font);

} // namespace imaging
