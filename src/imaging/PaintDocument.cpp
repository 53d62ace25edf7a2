#include "imaging/PaintDocument.h"

#include "base/Twips.h"
#include "base/VbError.h"
#include "imaging/FlatPicture.h"
#include "platform/PictureFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace imaging {

PaintDocument::PaintDocument()
{
    m_OuterTwips = QSize(kStartWidthTwips, kStartHeightTwips);
    m_Picture = QImage(innerPixelsFor(m_OuterTwips), QImage::Format_RGB32);
    m_Picture.fill(Qt::white);
    m_Ring.reset(m_Picture, m_OuterTwips);
}

QSize PaintDocument::innerPixelsFor(QSize outerTwips)
{
    return QSize(std::max(1, TwipsToPixelsTruncated(outerTwips.width()) - 2 * kBorderPixels),
                 std::max(1, TwipsToPixelsTruncated(outerTwips.height()) - 2 * kBorderPixels));
}

QSize PaintDocument::outerTwipsFor(QSize pixels)
{
    return QSize(PixelsToTwips(pixels.width() + 2 * kBorderPixels), PixelsToTwips(pixels.height() + 2 * kBorderPixels));
}

void PaintDocument::assignPicture(const QImage& picture)
{
    const bool sameSize = picture.size() == m_Picture.size();
    m_Picture = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (!sameSize)
        m_OuterTwips = outerTwipsFor(m_Picture.size());
}

void PaintDocument::setOuterTwips(QSize twips)
{
    const QSize inner = innerPixelsFor(twips);
    m_OuterTwips = twips;
    if (inner == m_Picture.size())
        return;
    QImage grown(inner, QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter p(&grown);
    p.drawImage(0, 0, m_Picture);
    p.end();
    m_Picture = grown;
}

void PaintDocument::clearPicture()
{
    m_Picture.fill(Qt::white);
}

void PaintDocument::snapshot()
{
    m_Ring.push(m_Picture, m_OuterTwips);
    m_Modified = true;
}

void PaintDocument::resetUndo()
{
    m_Ring.reset(m_Picture, m_OuterTwips);
}

bool PaintDocument::undo()
{
    if (!m_Ring.canUndo())
        return false;
    const UndoRing::Slot& s = m_Ring.stepBack();
    m_Picture = s.picture;
    m_OuterTwips = s.outerTwips;
    return true;
}

QImage LoadPictureFile(const QString& path)
{
    const QImage img = platform::ReadPictureFile(path);
    if (img.isNull())
        throw VbException(vberr::InvalidPicture, QStringLiteral("Invalid picture"));
    return FlatPicture(img);
}

QByteArray WritableFormatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty() || suffix == QLatin1String("bmp") || suffix == QLatin1String("dib"))
        return QByteArrayLiteral("BMP");
    const QByteArray fmt = suffix == QLatin1String("jpg") ? QByteArrayLiteral("jpeg") : suffix.toLatin1();
    if (QImageWriter::supportedImageFormats().contains(fmt))
        return fmt;
    return {};
}

void SavePictureFile(const QImage& picture, const QString& path, const QByteArray& format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const bool denied = file.error() == QFileDevice::PermissionsError;
        throw VbException(denied ? vberr::PermissionDenied : vberr::PathFileAccess,
                          denied ? QStringLiteral("Permission denied") : QStringLiteral("Path/File access error"));
    }
    QImageWriter writer(&file, format);
    if (!writer.write(picture) || !file.commit())
        throw VbException(vberr::PathFileAccess, QStringLiteral("Path/File access error"));
}

} // namespace imaging
