#pragma once
// The picture being edited: canvas picture, canvas outer size, modified flag,
// file name and undo ring. No window needed.

#include "imaging/UndoRing.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace imaging {

class PaintDocument {
public:
    // The canvas's fixed single border, on each side, in pixels.
    static constexpr int kBorderPixels = 2;
    // The canvas's outer size at load, twips.
    static constexpr int kStartWidthTwips = 6400;
    static constexpr int kStartHeightTwips = 6000;

    PaintDocument();

    const QImage& picture() const { return m_Picture; }
    // The picture to draw on (the same object for the document's lifetime).
    QImage& mutablePicture() { return m_Picture; }
    // The outer size of the canvas (picture plus border), twips.
    QSize outerTwips() const { return m_OuterTwips; }

    // The canvas takes the picture and sizes itself to it (a picture of the
    // present size keeps the outer size).
    void assignPicture(const QImage& picture);
    // A new outer size: the picture keeps its top-left part, new parts are white.
    void setOuterTwips(QSize twips);
    // White over the whole picture; the size stays.
    void clearPicture();

    // Snapshot into the undo ring; marks the picture modified.
    void snapshot();
    // The ring holds only the present picture.
    void resetUndo();
    bool canUndo() const { return m_Ring.canUndo(); }
    // One step back: picture and size from the slot before. False when
    // nothing can be undone.
    bool undo();
    const UndoRing& ring() const { return m_Ring; }

    static QSize innerPixelsFor(QSize outerTwips);
    static QSize outerTwipsFor(QSize pixels);

    bool m_Modified = false;
    QString m_FileName;

private:
    QImage m_Picture;
    QSize m_OuterTwips;
    UndoRing m_Ring;
};

// A picture file for the canvas (transparent parts on white, 32-bit).
// Throws VbException 481 when the file is missing, damaged or no picture.
QImage LoadPictureFile(const QString& path);

// The image format a file name says when we can write it ("BMP" for .bmp,
// .dib and a name without extension); empty when we cannot write that format.
QByteArray WritableFormatFor(const QString& path);

// Writes the picture in the given format, replacing the file only once the
// new one is complete. Throws VbException 70 (permission) or 75 (other).
void SavePictureFile(const QImage& picture, const QString& path, const QByteArray& format);

} // namespace imaging
