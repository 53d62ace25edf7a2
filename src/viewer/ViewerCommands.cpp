#include "viewer/ViewerCommands.h"

#include "core/AppState.h"
#include "core/PageTable.h"
#include "imaging/BmpFile.h"
#include "platform/FileSystem.h"
#include "platform/prompts/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <cerrno>

namespace viewer {

QString pictureFilePattern()
{
    return QStringLiteral("*.bmp;*.jpg;*.gif;*.ico;*.jpe;*.jpeg;*.cur;*.wmf;*.emf");
}

int32_t searchListBox(const QStringList& entries, const QString& name)
{
    const QString wanted = name.trimmed().toLower();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).trimmed().toLower() == wanted)
            return i;
    return -1;
}

int32_t searchListBox(const QListWidget* fileList, const QString& name)
{
    if (!fileList)
        return -1;
    QStringList entries;
    for (int i = 0; i < fileList->count(); ++i)
        entries << fileList->item(i)->text();
    return searchListBox(entries, name);
}

QString commandLineFolder(const QString& commandLine)
{
    QString s = commandLine;
    if (s.isEmpty())
        return QString();
    if (s.startsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    // Without a "/" there is no folder part.
    const int slash = s.lastIndexOf(QLatin1Char('/'), s.size() - 2);
    if (s.size() < 2 || slash < 0)
        return QString();
    return s.left(slash + 1);
}

QString programCommandLine()
{
    const QStringList args = QCoreApplication::arguments();
    return args.mid(1).join(QLatin1Char(' '));
}

VbError saveBitmap(const QImage& image, const QString& path)
{
    if (image.isNull())
        return {vberr::InvalidPicture, QStringLiteral("Invalid picture")};
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int err = errno;
        const QFileInfo parent(QFileInfo(path).absolutePath());
        if (!parent.exists() || !parent.isDir())
            return {vberr::PathNotFound, QStringLiteral("Path not found")};
        if (QFileInfo(path).isDir())
            return {vberr::PathFileAccess, QStringLiteral("Path/File access error")};
        VbError e = fileErrorFromErrno(err, path);
        return e ? e : VbError{vberr::PathFileAccess, QStringLiteral("Path/File access error")};
    }
    // commit() does not see a short write of buffered data: flush() does.
    if (!WriteBmp(image, file) || !file.flush()) {
        file.cancelWriting();
        return {vberr::DiskFull, QStringLiteral("Disk full")};
    }
    if (!file.commit()) {
        const int err = errno;
        VbError e = fileErrorFromErrno(err, path);
        return e ? e : VbError{vberr::PathFileAccess, QStringLiteral("Path/File access error")};
    }
    return {};
}

QRectF fitToPage(const QSizeF& picture, const QSizeF& page)
{
    if (picture.width() <= 0 || picture.height() <= 0 || page.width() <= 0 || page.height() <= 0)
        return QRectF();
    const double pictureRatio = picture.width() / picture.height();
    const double pageRatio = page.width() / page.height();
    if (pictureRatio >= pageRatio)
        return QRectF(0, 0, page.width(), page.width() / pictureRatio);
    return QRectF(0, 0, page.height() * pictureRatio, page.height());
}

bool PrintPictureToFitPage(QPrinter& printer, const QImage& picture)
{
    if (picture.isNull())
        return false;
    printer.setPageOrientation(picture.height() >= picture.width() ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the top-left printable point.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target = fitToPage(QSizeF(picture.size()), QSizeF(printable.size()));
    if (target.isEmpty()) {
        painter.end();
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, picture);
    return painter.end();
}

void ShowErrMessage(int32_t code, const QString& message)
{
    QString text;
    switch (code) {
    case kPaintErrorText: text = QStringLiteral("Pagrex: ") + message; break;
    case kPaintErrorWrite:
        text = QStringLiteral("Cannot write to the disk.\r\n\r\nMake sure the disk is not full or write-protected.");
        break;
    case kPaintErrorPrint:
        text = QStringLiteral("Cannot print the file.\r\n\r\nMake sure the printer is ready.");
        break;
    case kPaintErrorOpen:
        text = QStringLiteral("Cannot open the file.\r\n\r\nThe file may be corrupt or not a valid picture file.");
        break;
    case kPaintErrorTool:
        text = QStringLiteral("Cannot drawing using the selected tool.\r\n\r\nThe needed file may be missing.");
        break;
    default: return;
    }
    prompts::MsgBox(text, vbCritical | vbOKOnly, QStringLiteral("Pagrex"));
}

bool SoftDeletePicture(const QString& rawPath)
{
    const QString path = rawPath.trimmed();
    if (path.isEmpty()) {
        prompts::MsgBox(QStringLiteral("If there is an image file for this project, click the image file in the file "
                                       "list on the left\r\nside, then click this button."),
                        vbOKOnly, QStringLiteral("Select an image file first"));
        return false;
    }
    const int answer =
        prompts::MsgBox(QStringLiteral("Delete image file: \r\n") + path + QStringLiteral("\r\nAre you sure?"),
                        vbYesNo | vbQuestion, QStringLiteral("Delete image file?"));
    if (answer != vbYes)
        return false;

    if (gFSO.FileExists(path)) {
        const QString copy = path + QStringLiteral(".removed");
        try {
            gFSO.CopyFile(path, copy, true);
            gFSO.DeleteFile(path, false);
        } catch (const VbException& e) {
            // The picture stays where it is, and so do its pages.
            prompts::MsgBox(QStringLiteral("Cannot delete the file. Error number=") + QString::number(e.number())
                                + e.description(),
                            vbOKOnly, QStringLiteral("Pagrex"));
            return false;
        }
    } else {
        prompts::MsgBox(QStringLiteral("File: ") + path + QStringLiteral("\r\nnot exist."), vbOKOnly,
                        QStringLiteral("Pagrex"));
    }

    // A failing statement leaves the rows as they were, without a message.
    PageTable::markPictureDeleted(path);
    return true;
}

} // namespace viewer
