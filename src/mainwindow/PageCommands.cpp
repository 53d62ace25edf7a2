#include "mainwindow/PageCommands.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "core/ChoiceCodes.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "mainwindow/CurrentProject.h"
#include "mainwindow/IMainShell.h"
#include "mainwindow/frmBrowser.h"
#include "pages/frmBackupDatabase.h"
#include "pages/frmDelProj.h"
#include "pages/frmPageData1.h"
#include "pages/frmPageList.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"
#include "platform/prompts/Prompts.h"
#include "settings/OptionsEngine.h"
#include "viewer/ViewerLists.h"
#include "viewer/frmVpic.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

QString gNextTabCaption;

namespace PageCommands {

namespace {
const QString CRLF = QStringLiteral("\r\n");

// The project's first "OK" picture into gCurrentPicturePath; true when its file exists.
bool ReadFirstPicture()
{
    gCurrentPicturePath = PageTable::firstOkPicture(gProjectName).trimmed();
    if (!gCurrentPicturePath.isEmpty() && FileExists(gCurrentPicturePath))
        return true;
    gCurrentPicturePath.clear();
    return false;
}
} // namespace

// A new viewer under "Screen Shots" on the hand-over values; its file list
// then selects its first entry, which loads that picture.
bool Forms::viewer(IMainShell& main)
{
    // Without a handed-over picture the viewer shows none.
    const bool handedOver = gShowPicFile;
    auto* viewer = new frmVpic;
    main.addTab(viewer, QStringLiteral("Screen Shots"));
    viewer->show();
    if (handedOver && viewer->File1 && viewer->File1->listCount() > 0)
        viewer->File1->setListIndex(0);
    return true;
}

TabForm* Forms::pageList(IMainShell& main)
{
    return new frmPageList(&main.services());
}

void Forms::deleteProjectDialog(IMainShell& main)
{
    frmDelProj dialog(main.projectBox(), main.asWidget());
    dialog.exec();
}

void Forms::backupDatabaseDialog(IMainShell& main)
{
    frmBackupDatabase dialog(main.asWidget());
    dialog.exec();
}

void Forms::browser(IMainShell& main, const QString& caption)
{
    auto* browser = new frmBrowser;
    main.addTab(browser, caption);
    browser->show();
}

Forms& Forms::real()
{
    static Forms forms;
    return forms;
}

void OpenBrowser(IMainShell& main, const QString& caption)
{
    Forms::current().browser(main, caption);
}

TabForm* OpenPageEditor(IMainShell& main, const QString& caption)
{
    auto* form = new frmPageData1;
    if (!form->isLoaded()) {
        delete form;
        return nullptr;
    }
    QWidget* window = main.asWidget();
    QObject::connect(form, &frmPageData1::closeTab, window,
                     [&main](int32_t id) { main.deleteTab(QString::number(id)); });
    QObject::connect(form, &frmPageData1::openViewer, window, [&main] { Forms::current().viewer(main); });
    QObject::connect(form, &frmPageData1::openBrowser, window, [&main](const QString& cap) { OpenBrowser(main, cap); });
    main.addTab(form, caption);
    form->show();
    return form;
}

void mnuPageList_Click(IMainShell& main)
{
    if (!main.ProjectGuard(ProjectGuardFirstLine(GuardedCommand::PageList)))
        return;
    if (!main.CheckProjectDir())
        return;
    gAddNotesMode = true;
    gNextTabCaption = QStringLiteral("Add Notes");
    OpenPageEditor(main, gNextTabCaption);
}

void mnuAllPage_Click(IMainShell& main)
{
    if (!main.ProjectGuard(ProjectGuardFirstLine(GuardedCommand::AllPage)))
        return;
    if (!main.CheckProjectDir())
        return;
    gAllPagesMode = true;
    gNextTabCaption = QStringLiteral("Add Notes");
    OpenPageEditor(main, gNextTabCaption);
}

void mnuBlankPage_Click(IMainShell& main)
{
    if (!main.ProjectGuard(ProjectGuardFirstLine(GuardedCommand::BlankPage)))
        return;
    if (!main.CheckProjectDir())
        return;
    gPageCount = PageTable::countProjectRows(gProjectName);
    gNewBlankPage = true;
    if (!OpenPageEditor(main, QStringLiteral("New Page")))
        gNewBlankPage = false;
}

void mnuPageGrid_Click(IMainShell& main)
{
    if (!main.ProjectGuard(ProjectGuardFirstLine(GuardedCommand::PageGrid)))
        return;
    main.CheckProjectDir();
    gNextTabCaption = QStringLiteral("Page List");
    TabForm* list = Forms::current().pageList(main);
    if (list) {
        main.addTab(list, gNextTabCaption);
        list->show();
    }
}

void mnuViewScreenShot_Click(IMainShell& main)
{
    const int16_t tool = gOption[optPaintTool];
    if (tool == paintExternal) {
        if (!StartPaintTool(gCurrentPicturePath))
            prompts::MsgBox(settings::PaintMissingMessage(QStringLiteral("Microsoft Paint")));
        return;
    }
    if (tool != paintBuiltIn)
        return;
    if (!main.projectBox()->currentText().trimmed().isEmpty())
        main.CheckProjectDir();
    gShowPicFile = ReadFirstPicture();
    if (!Forms::current().viewer(main))
        prompts::MsgBox(settings::PaintMissingMessage(QStringLiteral("Built-in Paint Tool")));
}

void show1stPic(IMainShell& main)
{
    try {
        if (!ReadFirstPicture())
            return;
        gShowPicFile = true;
        if (!Forms::current().viewer(main))
            prompts::MsgBox(QStringLiteral("No image file left for this project."));
    } catch (const std::exception&) {
        prompts::MsgBox(QStringLiteral("No image file left for this project."));
    }
}

QString ImportTargetPath(const QString& folder, int32_t pageNumber, const QString& sourceFile)
{
    const QString name = QFileInfo(sourceFile).fileName();
    const QString prefix = folder + QLatin1Char('/') + QString::number(pageNumber) + QLatin1Char('_');
    QString target = prefix + name;
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo fi(name);
    const QString stem = fi.completeBaseName();
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    for (int n = 1;; ++n) {
        target = prefix + stem + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + ext;
        if (!QFileInfo::exists(target))
            return target;
    }
}

void mnuOddProject_Click(IMainShell& main)
{
    // 1.
    if (!main.ProjectGuard(ProjectGuardFirstLine(GuardedCommand::OddProject)))
        return;
    if (!main.CheckProjectDir())
        return;
    // 2.
    const QString folder = gBaseDirectory + QLatin1Char('/') + gProjectName;
    const QDate today = QDate::currentDate();
    // 3. The numbering follows the project's highest page in the database,
    // wherever its folder is.
    try {
        if (gFSO.FolderExists(folder))
            main.BackupOldDocuments(QStringLiteral("All"));
        else
            gFSO.CreateFolder(folder);
    } catch (const VbException& e) {
        prompts::MsgBox(e.description());
        return;
    }
    int32_t page = PageTable::highestPageNumber(gProjectName) + 1;

    for (;;) {
        // 4.
        const auto chosen = prompts::OpenFile(
            QStringLiteral("Open"), QStringLiteral("All Image Files (*.Bmp *.bmp *.BMP *.jpg *.JPG *.gif *.GIF)"),
            gBaseDirectory);
        if (!chosen || chosen->isEmpty())
            return;
        // 5.
        const QString target = ImportTargetPath(folder, page, *chosen);
        try {
            gFSO.CopyFile(*chosen, target, false);
        } catch (const VbException& e) {
            prompts::MsgBox(e.description());
            return;
        }
        // 6.
        PageRecord row;
        row.ProjectName = gProjectName;
        row.ScreenShotFilePath = target;
        row.PageStatus = PageTable::kStatusOK;
        row.PageNumber = page;
        row.Date = today;
        row.Layout = 0;
        row.OrderInPage = 0;
        row.ProjectDirectory = folder;
        PageTable::insertPage(row);
        // 7.
        ++page;
        QCoreApplication::processEvents();
        // 8.
        const int answer = prompts::MsgBox(
            QStringLiteral("Image ") + *chosen + CRLF + QStringLiteral("has been added into the project.") + CRLF
                + QStringLiteral("To avoid overwriting other files, it has been renamed as: ") + CRLF + CRLF + target
                + CRLF + CRLF + QStringLiteral("Add more image files?"),
            vbYesNo | vbQuestion, QStringLiteral("Add More Images?"));
        if (answer != vbYes) {
            show1stPic(main);
            return;
        }
    }
}

void mnuDeleteProject_Click(IMainShell& main)
{
    Forms::current().deleteProjectDialog(main);
    PageTable::fillProjectNames(main.projectBox());
}

void mnuBackupDatabase_Click(IMainShell& main)
{
    Forms::current().backupDatabaseDialog(main);
}

} // namespace PageCommands
