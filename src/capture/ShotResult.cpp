#include "capture/ShotResult.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "core/ChoiceCodes.h"
#include "core/IMainWindow.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/prompts/Prompts.h"
#include "platform/sound/Sound.h"
#include "settings/OptionsEngine.h"
#include "viewer/ViewerCommands.h"

#include <QFileInfo>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString getSavePath()
{
    try {
        const QString folder = platform::defaultBaseDirectory();
        if (!gFSO.FolderExists(folder))
            gFSO.CreateFolder(folder);
        const auto chosen = prompts::SaveFile(QStringLiteral("Save As"), QStringLiteral("Image Files (*.bmp)"),
                                              folder + QStringLiteral("/snapshot1.bmp"));
        if (!chosen || chosen->isEmpty())
            return QString();
        return QFileInfo(*chosen).absoluteFilePath();
    } catch (const std::exception&) {
        return QString();
    }
}

bool SaveShotPicture(const QImage& picture, const QString& path)
{
    const VbError e = viewer::saveBitmap(picture, path);
    if (!e)
        return true;
    prompts::MsgBox(QStringLiteral("The snapshot could not be saved as ") + path + kCrLf + e.Description,
                    vbExclamation);
    return false;
}

void PlayCameraSound()
{
    sound::PlaySync(platform::programFolder() + QStringLiteral("/camera.wav"));
}

void OpenShotResult(IMainWindow& host, const QString& path)
{
    switch (gOption[optPaintTool]) {
    case paintBuiltIn:
        gShowPicFile = true;
        host.openViewer(path);
        if (host.mainWindowMinimized())
            host.restoreMainWindow();
        break;
    case paintExternal:
        if (!host.startPaintTool(path))
            prompts::MsgBox(settings::PaintMissingMessage(QStringLiteral("Microsoft Paint")));
        break;
    default: break;
    }
}
