#include "app/Startup.h"

#include "app/FirstStart.h"
#include "capture/LeftCaptures.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/DisplaySwitch.h"
#include "core/Options.h"
#include "core/OsVersion.h"
#include "imaging/PictureReadLimit.h"
#include "mainwindow/frmMain.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/TerminationSignals.h"
#include "platform/prompts/Prompts.h"
#include "platform/registry/Registry.h"
#include "settings/frmBaseDir.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTimer>

void InitApplicationPaths()
{
    gMainCaption = QStringLiteral("Pagrex");
    const QString folder = platform::programFolder();
    gIniFile = folder + QStringLiteral("/options.ini");
    gHelpFile = folder + QStringLiteral("/help");
    gDbFile = folder + QStringLiteral("/Pagrex.db");
    gConnectString = QStringLiteral("Data Source=") + gDbFile;
}

void SetApplicationFont()
{
    // The forms' sizes assume a narrow 8-point sans serif at 96 dots per inch
    // (15 twips per pixel): 11 pixels of a face with Arial Narrow's widths.
    QFont f(QStringLiteral("Liberation Sans Narrow"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    QApplication::setFont(f);
}

void ResetRunState()
{
    gTrayAllowed = true;
    gShotCounter = 1;
    gRightClickPending = false;
    gShowPicFile = false;
    gAllPagesMode = false;
    gAddNotesMode = false;
    gNewBlankPage = false;
    gReuseText = false;
}

void EnsureBaseDirectory()
{
    if (gFSO.FolderExists(gBaseDirectory))
        return;
    if (gBaseDirectory != platform::defaultBaseDirectory()) {
        // Start-up goes on when the chooser closes, without testing again.
        // A picker cancelled before closing leaves no folder at all; the
        // missing one stays then, so project paths never start at "/".
        const QString missing = gBaseDirectory;
        frmBaseDir chooser;
        chooser.exec();
        if (gBaseDirectory.trimmed().isEmpty())
            gBaseDirectory = missing;
        return;
    }
    prompts::MsgBox(QStringLiteral("Pagrex's base directory is not exist, it will be created now."), vbOKOnly,
                    QStringLiteral("Pagrex"));
    if (platform::terminationRequested())
        return;
    if (!QDir().mkpath(gBaseDirectory))
        prompts::MsgBox(QStringLiteral("The folder ") + gBaseDirectory
                            + QStringLiteral(" cannot be created. Choose another base directory in the options."),
                        vbExclamation);
}

void ReportDamagedRegistryStore()
{
    const QString kept = registry::TakeDamagedUserStore();
    if (kept.isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    QString text =
        QStringLiteral("Pagrex's registry store could not be read:") + crlf + registry::UserStoreFile() + crlf + crlf;
    if (kept != registry::UserStoreFile())
        text += QStringLiteral("The file is kept as ") + kept + crlf;
    text += QStringLiteral("Pagrex starts with an empty store: the window's place and the working space are") + crlf
            + QStringLiteral("saved again as you work.");
    prompts::MsgBox(text, vbExclamation);
}

namespace {
void ShowMainWindow()
{
    gMainForm = new frmMain;
    gMainForm->setAttribute(Qt::WA_DeleteOnClose);
    prompts::setDialogParent(gMainForm);
    gMainForm->show();
}
} // namespace

bool Main()
{
    // A termination signal during a dialog of start-up closes the dialog;
    // start-up then ends before its next step.
    const auto ended = [] { return platform::terminationRequested(); };
    SetApplicationFont();
    AllowLargePictures();
    InitApplicationPaths();
    EnsurePageDatabase();
    // The built-in word processor stands where Word is looked for.
    registry::RegisterBuiltInWordProcessor();
    ReportDamagedRegistryStore();
    if (ended())
        return false;
    ApplyFirstStartDefaults();
    if (ended())
        return false;
    LoadOptions();
    gThemedOS = IsThemedOS();
    gResolutionChanged = false;
    // On a themed system, agreeing to the display switch ends the program.
    if ((gThemedOS && AskChangeResolution()) || ended())
        return false;
    EnsureBaseDirectory();
    if (ended())
        return false;
    ResetRunState();
    ShowMainWindow();
    // A signal while the main window loaded: it closes as the user would.
    if (ended()) {
        QApplication::closeAllWindows();
        return false;
    }
    // Shots of a capture that ended before Step 2 become pages, over the main window.
    QTimer::singleShot(0, gMainForm, [] { FinishLeftCaptures(); });
    return true;
}
