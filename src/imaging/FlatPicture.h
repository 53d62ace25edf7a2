#pragma once
// The program works on opaque 32-bit RGB pictures.

#include <QImage>

namespace imaging {

// The picture as Format_RGB32; transparent parts show on white.
QImage FlatPicture(const QImage& picture);

} // namespace imaging
