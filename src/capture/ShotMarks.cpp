#include "capture/ShotMarks.h"

#include "base/VbColor.h"
#include "base/VbError.h"
#include "capture/CaptureState.h"
#include "core/AppState.h"
#include "imaging/BmpFile.h"
#include "platform/PictureFile.h"
#include "platform/screen/Screen.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <cmath>

int32_t MouseBorderColorValue(int16_t option)
{
    return option == 1 ? vbRgb(0, 0, 255) : vbRgb(0, 0, 0);
}

int32_t MouseInsideColorValue(int16_t option)
{
    switch (option) {
    case 0: return vbRgb(0, 255, 0);
    case 1: return vbRgb(255, 255, 0);
    case 2: return vbRgb(255, 255, 255);
    case 3: return vbRgb(255, 0, 0);
    default: return vbRgb(0, 0, 0);
    }
}

void DrawMarksOnAllShots()
{
    const int32_t border = MouseBorderColorValue(gOption[optMouseBorderColor]);
    const int32_t inside = MouseInsideColorValue(gOption[optMouseInsideColor]);
    const int last = gShots.LastRow();
    for (int row = 1; row <= last && row <= 32767; ++row) {
        try {
            DrawMouseOnShot(int16_t(row), inside, border);
        } catch (...) {
            WarnCaught("DrawMarksOnAllShots");
        }
    }
}

void DrawPointerMark(QImage& pic, int32_t x, int32_t y, const QColor& inside, const QColor& border, bool systemShape)
{
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (systemShape) {
        p.drawImage(QPoint(x, y), screen::backend().PointerImage());
        return;
    }
    p.translate(x, y);
    p.setPen(QPen(inside, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    static const int fill[8][4] = {{1, 2, 1, 16},  {2, 3, 2, 15},  {3, 4, 3, 14}, {1, 4, 9, 20},
                                   {2, 4, 10, 19}, {4, 5, 10, 11}, {3, 6, 9, 10}, {2, 7, 8, 9}};
    for (const auto& l : fill)
        p.drawLine(l[0], l[1], l[2], l[3]);
    p.setPen(QPen(border, 1));
    const QPolygon outline({QPoint(0, 0), QPoint(0, 17), QPoint(4, 12), QPoint(9, 21), QPoint(11, 19), QPoint(7, 11),
                            QPoint(11, 11), QPoint(0, 0)});
    p.drawPolyline(outline);
}

namespace {
// A polyline whose strokes each leave out their end point, as the marks are
// laid out: the last point itself is not set.
void drawOpenEndedPolyline(QPainter& p, QPolygon pts)
{
    if (pts.size() < 2)
        return;
    QPoint& last = pts.last();
    const QPoint d = last - pts[pts.size() - 2];
    last -= QPoint((d.x() > 0) - (d.x() < 0), (d.y() > 0) - (d.y() < 0));
    p.drawPolyline(pts);
}
} // namespace

void DrawRightClickMark(QImage& pic, int32_t x, int32_t y, const QColor& inside, const QColor& border)
{
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(border, 1));
    p.setBrush(inside);
    p.drawEllipse(QPoint(x, y), 2, 2);
    p.setBrush(Qt::NoBrush);
    const QColor red(255, 0, 0);
    p.setPen(QPen(red, 1));
    const QPolygon frame({QPoint(x + 6, y - 6), QPoint(x + 59, y - 6), QPoint(x + 59, y + 9), QPoint(x + 6, y + 9),
                          QPoint(x + 6, y - 7)});
    drawOpenEndedPolyline(p, frame);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    for (int yy = y - 5; yy <= y + 8; ++yy)
        p.drawLine(x + 7, yy, x + 58, yy);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(red);
    p.drawText(QRect(x + 7, y - 5, 52, 14), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QStringLiteral("Right Click"));
}

bool DrawMouseOnShot(int16_t row, int32_t insideColor, int32_t borderColor)
{
    return DrawMouseOnShot(gShots, row, insideColor, borderColor);
}

bool DrawMouseOnShot(ShotTable& shots, int row, int32_t insideColor, int32_t borderColor)
{
    if (!shots.HasRow(row))
        return false;
    const QString file = shots.at(row, ShotTable::colFile);
    QImage pic;
    if (file.isEmpty() || (pic = platform::ReadPictureFile(file)).isNull())
        return false;
    pic = pic.convertToFormat(QImage::Format_RGB32);

    auto num = [&](int col) { return shots.at(row, col).toDouble(); };
    int32_t x = 0, y = 0;
    if (shots.at(row, ShotTable::colShrunk) == QLatin1String("True")) {
        const double f = 0.01 * double(gBigPicSize);
        x = int32_t(std::nearbyint(num(ShotTable::colMouseX) * f));
        y = int32_t(std::nearbyint(num(ShotTable::colMouseY) * f));
        shots.at(row, ShotTable::colRightX) = QString::number(int32_t(std::nearbyint(num(ShotTable::colRightX) * f)));
        shots.at(row, ShotTable::colRightY) = QString::number(int32_t(std::nearbyint(num(ShotTable::colRightY) * f)));
    } else {
        x = int32_t(std::nearbyint(num(ShotTable::colMouseX)));
        y = int32_t(std::nearbyint(num(ShotTable::colMouseY)));
    }
    const QColor inside = colorFromVb(insideColor);
    const QColor border = colorFromVb(borderColor);
    DrawPointerMark(pic, x, y, inside, border, gUseSystemMouseShape);
    if (shots.at(row, ShotTable::colRightClick) == QLatin1String("True")) {
        const int32_t rx = int32_t(std::nearbyint(num(ShotTable::colRightX)));
        const int32_t ry = int32_t(std::nearbyint(num(ShotTable::colRightY)));
        DrawRightClickMark(pic, rx, ry, inside, border);
        DrawPointerMark(pic, rx, ry, inside, border, gUseSystemMouseShape);
    }
    return SaveBmpChanges(pic, file);
}
