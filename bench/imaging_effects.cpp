// Times the resize to 90 % and the quarter turn of full-HD and 4K pictures,
// in Mpixel/s of the source picture, beside Qt's own scaling and turning.

#include "imaging/Effects.h"
#include "imaging/PaintForm.h"
#include "imaging/ShotShrinker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255);
    }
    return img;
}

// Best of several runs, in Mpixel/s of the source.
double measure(const QImage& src, const std::function<void()>& run, int repeats)
{
    std::vector<double> secs;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        secs.push_back(t.nsecsElapsed() / 1e9);
    }
    const double best = *std::min_element(secs.begin(), secs.end());
    return double(src.width()) * src.height() / 1e6 / best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = 15;
    std::printf("%-11s %-34s %12s\n", "picture", "operation", "Mpixel/s");
    for (QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        const QImage src = testPicture(size.width(), size.height());
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        QImage out, work;
        auto row = [&](const char* op, double mps) { std::printf("%-11s %-34s %12.1f\n", qPrintable(name), op, mps); };
        row("resize 90% (effect kind 2)", measure(
                                              src,
                                              [&] {
                                                  mdlEffect::ScaleX = mdlEffect::ScaleY = 0.9f;
                                                  out = src;
                                                  mdlEffect::applyEffect(mdlEffect::effResize, out, work);
                                              },
                                              repeats));
        row("QImage::scaled 90% smooth",
            measure(
                src,
                [&] {
                    out = src.scaled(QSize(int(size.width() * 0.9), int(size.height() * 0.9)), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
                },
                repeats));
        row("QImage::scaled 90% fast", measure(
                                           src,
                                           [&] {
                                               out =
                                                   src.scaled(QSize(int(size.width() * 0.9), int(size.height() * 0.9)),
                                                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
                                           },
                                           repeats));
        const bool shrunk = ShrinkShot(src, 90).shrunk;
        row(shrunk ? "shrink on the hidden editor 90%" : "shrink on the hidden editor (refused)",
            measure(
                src, [&] { out = ShrinkShot(src, 90).picture; }, repeats));
        row("quarter turn (effect kind 3)", measure(
                                                src,
                                                [&] {
                                                    mdlEffect::RotateClockwise = true;
                                                    mdlEffect::RotateAngle = 90.0f;
                                                    out = src;
                                                    mdlEffect::applyEffect(mdlEffect::effRotate, out, work);
                                                },
                                                repeats));
        row("QImage::transformed rotate(90)",
            measure(
                src, [&] { out = src.transformed(QTransform().rotate(90)); }, repeats));
    }
    UnloadPaintForm();
    return 0;
}
