#include "capture/MultiScreenCapture.h"

#include "base/ErrorTrap.h"
#include "base/VbError.h"
#include "capture/CaptureState.h"
#include "capture/ShotMarks.h"
#include "capture/ShotResult.h"
#include "capture/frmToolBar.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/IMainWindow.h"
#include "core/PageTable.h"
#include "imaging/BmpFile.h"
#include "imaging/ShotShrinker.h"
#include "platform/IniFile.h"
#include "platform/JournalFile.h"
#include "platform/RenameNoReplace.h"
#include "platform/prompts/Prompts.h"
#include "platform/screen/LogicalCoordinates.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString numberText(float v)
{
    return QString::number(double(v), 'g', 7);
}

// A step that fails is skipped (and logged): the capture goes on.
template <typename F>
void guarded(F&& f)
{
    TrapLogging(std::forward<F>(f), "MultiScreenCapture: a step failed");
}

} // namespace

MultiScreenCapture::MultiScreenCapture(IMainWindow* host, QObject* parent) : QObject(parent), m_host(host)
{
    m_hookFactory = [](HookEvents* sink) { return new iTrace(sink); };
    // The image engine's resize (through the hidden paint editor).
    m_shrinker = [](QImage& picture, float) {
        const ShrunkShot r = ShrinkShot(picture, gBigPicSize);
        if (!r.shrunk)
            return false;
        picture = r.picture;
        return true;
    };
}

MultiScreenCapture::~MultiScreenCapture()
{
    if (sh) {
        sh->Stop();
        delete sh.data();
    }
    if (m_toolBar)
        delete m_toolBar.data();
}

frmToolBar* MultiScreenCapture::toolBar() const
{
    return m_toolBar.data();
}

bool MultiScreenCapture::hookRunning() const
{
    return sh && sh->isRunning();
}

QString MultiScreenCapture::ShotFileName(const QString& prefix, int32_t pageNumber)
{
    QString n = QString::number(pageNumber);
    if (pageNumber >= 0 && n.size() < 4)
        n = n.rightJustified(4, QLatin1Char('0'));
    return prefix + n + QStringLiteral(".bmp");
}

int32_t MultiScreenCapture::HighestShotFileNumber(const QString& folder, const QString& prefix)
{
    int32_t highest = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || !name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            continue;
        const QString digits = name.mid(prefix.size(), name.size() - prefix.size() - 4);
        if (digits.isEmpty() || digits.size() > 9)
            continue;
        bool ok = false;
        const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        const int32_t n = digits.toInt(&ok);
        if (allDigits && ok && n > highest)
            highest = n;
    }
    return highest;
}

bool MultiScreenCapture::TakesWholeScreen(const screen::Rect& desk, const screen::Rect& fg, bool themed)
{
    const int32_t d = desk.bottom - fg.top;
    const int32_t deskH = desk.bottom - desk.top;
    const float r = deskH != 0 ? float(d) / float(deskH) : 0.0f;
    return d < 60 || (themed && r > 0.4f);
}

bool MultiScreenCapture::OnProgramWindow(float x, float y)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return false;
    // The hook's root pixels in the windows' coordinates.
    const QPointF global = QPointF(x, y) / primary->devicePixelRatio();
    const QPoint at(int(std::floor(global.x())), int(std::floor(global.y())));
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* w) {
        return w->isVisible() && !w->isMinimized() && w->frameGeometry().contains(at);
    });
}

// A release belongs to the program's own windows (its message boxes, dialogs,
// the stop bar) when one of them got it, or when it lies on one of them. A
// window that closed on its release (OK of a message) is gone by the time a
// release waiting in the hook's queue is handed out: the X time tells it.
bool MultiScreenCapture::releaseOnProgramWindow(float x, float y) const
{
    const quint64 time = sh ? sh->EventTime() : 0;
    if (time != 0 && m_programReleases.contains(time))
        return true;
    return OnProgramWindow(x, y);
}

void MultiScreenCapture::watchProgramReleases(bool on)
{
    m_programReleases.clear();
    if (!qApp)
        return;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MultiScreenCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        const QWidget* w = static_cast<QWidget*>(watched)->window();
        const quint64 time = static_cast<QMouseEvent*>(event)->timestamp();
        if (w->isVisible() && !w->isMinimized() && time != 0 && !m_programReleases.contains(time)) {
            m_programReleases.append(time);
            if (m_programReleases.size() > 64)
                m_programReleases.removeFirst();
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- Step 1 --------------------------------------------------------------------

void MultiScreenCapture::mnuBeginCap_Click()
{
    if (gCapturing) {
        // A running capture keeps its files and its shot table.
        prompts::MsgBox(QStringLiteral("A multi-screen capture is already running.") + kCrLf
                        + QStringLiteral("Stop it with Step 2 before you begin another one."));
        return;
    }
    gShotCounter = 1;
    gLastMouseX = -100.0f;
    gLastMouseY = 0;

    if (m_host->projectBoxText().trimmed().isEmpty()) {
        prompts::MsgBox(QStringLiteral("Please enter a new project name into the pink") + kCrLf
                            + QStringLiteral("'Multi-Snapshot Project' drop down list") + kCrLf + kCrLf
                            + QStringLiteral("or") + kCrLf + kCrLf
                            + QStringLiteral("select an existing project from the pink") + kCrLf
                            + QStringLiteral("'Multi-Snapshot Project' list."),
                        vbOKOnly, QStringLiteral("Enter or Select a Project Name"));
        return;
    }
    m_host->CheckProjectDir();
    if (gProjectName.isEmpty())
        return;
    if (gProjectDir.trimmed().isEmpty())
        gProjectDir = gBaseDirectory + QStringLiteral("/") + gProjectName;
    if (!m_host->projectBoxHas(gProjectName))
        m_host->projectBoxAdd(gProjectName);
    m_host->setProjectBoxText(gProjectName);

    if (QFileInfo(gProjectDir).isDir()) {
        const int answer = prompts::MsgBox(
            QStringLiteral("The project File Directory already exists. Keep existing pages?") + kCrLf
                + QStringLiteral("The project diretory is:") + kCrLf + kCrLf + gProjectDir + kCrLf + kCrLf
                + QStringLiteral("Click Yes to keep all existing pages and append new pages to the end.") + kCrLf
                + QStringLiteral("Click No to remove all existing pages.") + kCrLf
                + QStringLiteral("Click Cancel to give another name to the project."),
            vbYesNoCancel, QStringLiteral("Keep existing pages?"));
        if (answer == vbCancel)
            return;
        if (answer == vbYes) {
            const int32_t highest = PageTable::highestPageNumber(gProjectName);
            if (highest > 32767) {
                prompts::MsgBox(QStringLiteral("This project already has pages numbered beyond 32767.") + kCrLf
                                + QStringLiteral("Please give another name to the project."));
                return;
            }
            gLastPageNumber = int16_t(std::max<int32_t>(0, highest));
        } else {
            guarded([&] { m_host->BackupOldDocuments(QStringLiteral("All")); });
            guarded([&] { PageTable::deleteProjectRows(gProjectName); });
            guarded([&] { m_host->BackupOldDocuments(QStringLiteral("bmp")); });
            guarded([&] { m_host->closeAllTabs(); });
            gLastPageNumber = 0;
        }
    } else {
        if (!QDir().mkpath(gProjectDir)) {
            prompts::MsgBox(QStringLiteral("The project directory cannot be created:") + kCrLf + gProjectDir);
            return;
        }
        // A new folder: the pages go after the project's existing page rows,
        // if any (none for a new project).
        int32_t highest = 0;
        guarded([&] {
            if (PageTable::countProjectRows(gProjectName) > 0)
                highest = PageTable::highestPageNumber(gProjectName);
        });
        gLastPageNumber = int16_t(std::clamp<int32_t>(highest, 0, 32767));
    }

    gCapturing = true;
    gRightClickPending = false;
    gShots.Clear();
    m_nextRow = 1;
    gShotCounter = 1;
    m_captureDir = gProjectDir;
    // Shot files without a page row (a crash before Step 2, another copy of
    // the program) keep their names: numbering goes past them.
    m_lastPage = std::max<int32_t>(gLastPageNumber, HighestShotFileNumber(m_captureDir, gFileNamePrefix));
    m_nextPage = m_lastPage + 1;
    m_rowPages.clear();

    const QString boxText = m_host->projectBoxText().trimmed();
    if (!boxText.isEmpty()) {
        gProjectName = boxText;
        WriteIni(gIniFile, QStringLiteral("Options"), QStringLiteral("ProjectName"), boxText);
    }
    m_captureProject = gProjectName;

    if (!gShowLessMessage)
        prompts::MsgBox(QStringLiteral("All screen-shots will be saved at ") + gProjectDir);

    guarded([&] { m_host->AskChangeResolution(); });

    if (gOption[optHideStopButtonDuringCapture] != 1) {
        m_toolBar = new frmToolBar([this] { mnuStopCap_Click(); }, m_host);
        // The screen's top-left corner: the primary monitor's.
        m_toolBar->move(screen::ScreenTopLeft());
        m_toolBar->show();
    }
    m_host->minimizeMainWindow();
    gTrayAllowed = false;
    m_host->removeTrayIcon();

    watchProgramReleases(true);
    sh = m_hookFactory(this);
    QString why;
    if (!sh || !sh->Start(&why)) {
        undoBegin();
        prompts::MsgBox(QStringLiteral("The multi-screen capture cannot start:") + kCrLf + why, vbCritical);
    }
}

void MultiScreenCapture::undoBegin()
{
    stopHook();
    watchProgramReleases(false);
    gCapturing = false;
    gTrayAllowed = true;
    closeToolBar();
    if (!gThemedOS && gResolutionChanged)
        guarded([&] { m_host->RestoreDisplayResolution(); });
    m_host->restoreMainWindow();
}

// --- hook handlers ---------------------------------------------------------------

void MultiScreenCapture::sh_KeyDown(int16_t& KeyCode, int16_t&)
{
    if (KeyCode != 27)
        return;
    prompts::MsgBox(QStringLiteral("Please wait, the multi Screen Capture will stop now."));
    QThread::msleep(50);
    stopHook();
}

void MultiScreenCapture::sh_KeyUp(int16_t& KeyCode, int16_t&)
{
    if ((KeyCode == 9 && gSnapShotByPressTab == 1) || (KeyCode == 13 && gSnapShotByPressReturn == 1)) {
        int x = 0, y = 0;
        if (sh && sh->EventPosition(x, y))
            m_eventAt = QPoint(x, y);
        mkPic();
    }
}

void MultiScreenCapture::sh_MouseDown(int16_t&, int16_t&, float&, float&) {}

void MultiScreenCapture::sh_MouseUp(int16_t& Button, int16_t&, float& X, float& Y)
{
    // A release on the program's own windows belongs to their click (STOP,
    // OK of a message): no shot, no mark.
    if (releaseOnProgramWindow(X, Y))
        return;
    gLastMouseX = X;
    gLastMouseY = int32_t(std::nearbyint(Y));
    if (Button != 2) {
        m_eventAt = QPoint(int(std::floor(X)), int(std::floor(Y)));
        mkPic();
        return;
    }
    gRightClickPending = true;
    gRightClickX = int32_t(std::nearbyint(X));
    gRightClickY = int32_t(std::nearbyint(Y));
}

void MultiScreenCapture::sh_MouseMove(int16_t&, int16_t&, float&, float&) {}

void MultiScreenCapture::sh_SystemKeyDown(int16_t& KeyCode)
{
    if (KeyCode == 115)
        KeyCode = 0;
}

// --- one shot ----------------------------------------------------------------------

void MultiScreenCapture::mkPic()
{
    const std::optional<QPoint> at = std::exchange(m_eventAt, std::nullopt);
    // Shots belong to a running capture; a shot never starts inside another.
    if (!gCapturing || m_inShot)
        return;
    m_inShot = true;
    // The monitor of the shot is the one where its event happened, wherever
    // the pointer is by now; without an event's position the pointer's.
    m_capture.setDesktopPoint(at);
    auto resetPoint = qScopeGuard([this] { m_capture.setDesktopPoint(std::nullopt); });
    const screen::Rect desk = m_capture.DesktopRect();
    const screen::Rect fg = m_capture.ForegroundRect();
    m_WholeScreen = TakesWholeScreen(desk, fg, gThemedOS);

    const int32_t k = m_nextRow;
    gShotCounter = k;
    QString path = m_captureDir + QStringLiteral("/") + ShotFileName(gFileNamePrefix, m_nextPage);

    if (m_settleMs > 0)
        QThread::msleep(unsigned(m_settleMs));

    m_Reduced = false;
    m_Shrunk = false;
    bool saved = false;
    auto save = [&](QImage& pic, bool reduce) {
        if (reduce)
            ReduceAndSave(pic, path);
        else
            saved = writeShot(pic, path);
    };
    // ReduceAndSave reports through m_Reduced; its save result through saved.
    // A capture or resize that throws counts as a shot not saved: the handler
    // runs inside the hook's event dispatch, and the next shot must still run.
    m_saveOk = &saved;
    // The whole screen, as for a foreground window without height; also
    // when the window to take is gone by now or has no area.
    auto wholeScreen = [&] {
        QImage pic = m_capture.CaptureScreen();
        save(pic, gBigPicSize < 100);
    };
    auto windowShot = [&](bool shrinkWide) {
        QImage pic = m_capture.CaptureActiveWindow();
        if (pic.isNull())
            wholeScreen();
        else
            save(pic, shrinkWide && m_capture.m_ReduceWide);
    };
    try {
        if (fg.height() == 0) {
            wholeScreen();
        } else if (gBigPicSize < 100) {
            if (m_WholeScreen) {
                QImage pic = m_capture.CaptureScreen();
                save(pic, true);
            } else {
                windowShot(true);
            }
        } else {
            if (m_WholeScreen) {
                QImage pic = gResolutionChanged ? m_capture.CaptureScreenAdjust(int16_t(m_host->OldResolutionX()))
                                                : m_capture.CaptureScreen();
                save(pic, false);
            } else {
                windowShot(false);
            }
        }
    } catch (...) {
        WarnCaught("MultiScreenCapture: taking a shot");
        saved = false;
    }
    m_saveOk = nullptr;

    if (saved) {
        RecordShot(path);
        m_rowPages.resize(k + 1);
        m_rowPages[k] = m_nextPage++;
        keepShot(k);
        ++m_nextRow;
    } else {
        gLastMouseX = -100.0f;
        gRightClickPending = false;
    }
    m_capture.m_ReduceWide = false;
    m_WholeScreen = false;
    gRightClickPending = false;
    m_Reduced = false;
    gShotCounter = m_nextRow;

    if (!saved) {
        m_inShot = false;
        prompts::MsgBox(QStringLiteral("The screen shot could not be saved:") + kCrLf + path, vbExclamation);
        return;
    }
    if (gOption[optHideStopButtonDuringCapture] != 1 && m_toolBar)
        m_toolBar->PicIconFlash();
    PlayCameraSound();
    m_inShot = false;
}

// Writes the picture to a file of its own and gives it the first free shot
// name from page m_nextPage on; a name that is taken is never written over
// (even by another copy of the program at the same moment), and the file
// appears only complete. It is made as every other file is (0666 less the
// umask), so that whoever reads the project's pages can show it.
bool MultiScreenCapture::writeShot(const QImage& picture, QString& path)
{
    if (picture.isNull())
        return false;
    QFile tmp;
    bool open = false;
    for (int tries = 0; tries < 100 && !open; ++tries) {
        tmp.setFileName(m_captureDir + QStringLiteral("/.shot-")
                        + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
        open = tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!open && !tmp.exists())
            return false;
    }
    if (!open)
        return false;
    auto removeTmp = qScopeGuard([&tmp] { tmp.remove(); });
    bool ok = WriteBmp(picture, tmp) && tmp.flush() && tmp.error() == QFileDevice::NoError;
    tmp.close();
    ok = ok && tmp.error() == QFileDevice::NoError;
    if (!ok)
        return false;
    for (int tries = 0; tries < 100000; ++tries) {
        path = m_captureDir + QStringLiteral("/") + ShotFileName(gFileNamePrefix, m_nextPage);
        const platform::RenameResult r = platform::RenameNoReplace(tmp.fileName(), path);
        if (r == platform::RenameResult::Done) {
            removeTmp.dismiss();
            return true;
        }
        if (r == platform::RenameResult::Failed)
            return false;
        ++m_nextPage;
    }
    return false;
}

// The shot's row of the table goes into the capture's journal, with the
// identity of its file as taken: drawing the marks replaces the file.
void MultiScreenCapture::keepShot(int32_t row)
{
    ShotJournal::Shot shot;
    shot.row = row;
    shot.page = m_rowPages.value(row, m_lastPage + row);
    shot.folder = m_captureDir;
    for (int c = 0; c <= ShotTable::colRightY; ++c)
        shot.columns.at(size_t(c)) = gShots.at(row, c);
    const QString file = shot.columns.at(ShotTable::colFile);
    shot.identity = platform::FileIdentity(file);
    if (!m_journal.Record(shot))
        qWarning("MultiScreenCapture: the shot %s is not in the capture's journal", qPrintable(file));
}

void MultiScreenCapture::ReduceAndSave(QImage& picture, QString& path)
{
    m_Reduced = true;
    const float ratio = float(gBigPicSize * 0.01);
    if (m_shrinker && !picture.isNull()) {
        QImage copy = picture;
        if (m_shrinker(copy, ratio) && !copy.isNull() && copy.size() != picture.size()) {
            picture = copy;
            m_Shrunk = true;
        }
    }
    const bool ok = writeShot(picture, path);
    if (m_saveOk)
        *m_saveOk = ok;
}

void MultiScreenCapture::RecordShot(const QString& path)
{
    const int32_t k = gShotCounter;
    gShots.Resize(k);
    gShots.at(k, ShotTable::colProject) = m_captureProject.isEmpty() ? gProjectName : m_captureProject;
    gShots.at(k, ShotTable::colFile) = path;
    gShots.at(k, ShotTable::colMouseX) = numberText(gLastMouseX);
    gShots.at(k, ShotTable::colMouseY) = QString::number(gLastMouseY);
    gShots.at(k, ShotTable::colStatus) = QStringLiteral("OK");
    // The column tells whether the saved picture really is the smaller one,
    // so that the marks land where the picture shows the pointer.
    gShots.at(k, ShotTable::colShrunk) = m_Shrunk ? QStringLiteral("True") : QStringLiteral("False");
    gShots.at(k, ShotTable::colRightClick) = gRightClickPending ? QStringLiteral("True") : QStringLiteral("False");
    gShots.at(k, ShotTable::colRightX) = QString::number(gRightClickX);
    gShots.at(k, ShotTable::colRightY) = QString::number(gRightClickY);
    gLastMouseX = -100.0f;
    gRightClickPending = false;
}

// --- Step 2 ------------------------------------------------------------------------

void MultiScreenCapture::stopHook()
{
    if (!sh)
        return;
    iTrace* h = sh.data();
    sh = nullptr;
    guarded([&] { h->Stop(); });
    h->deleteLater();
}

void MultiScreenCapture::closeToolBar()
{
    if (!m_toolBar)
        return;
    frmToolBar* bar = m_toolBar.data();
    m_toolBar = nullptr;
    bar->hide();
    bar->deleteLater();
}

void MultiScreenCapture::mnuStopCap_Click()
{
    finish(true);
}

void MultiScreenCapture::FinishCaptureOnClose()
{
    finish(false);
}

void MultiScreenCapture::finish(bool openViewer)
{
    if (!gCapturing || m_finishing)
        return;
    m_finishing = true;
    // The releases that reached the program before the stop still take
    // their shots, in order.
    guarded([&] {
        if (sh)
            sh->StopAfterPending();
    });
    gCapturing = false;
    m_finishing = false;
    guarded([&] { stopHook(); });
    watchProgramReleases(false);
    gTrayAllowed = true;
    guarded([&] { closeToolBar(); });
    if (!gThemedOS && gResolutionChanged)
        guarded([&] { m_host->RestoreDisplayResolution(); });
    guarded([&] { DrawMarksOnAllShots(); });
    bool rowsMade = false;
    guarded([&] { rowsMade = InsertShotRows(); });
    // Shots without a row stay in the journal, for the next start.
    if (rowsMade)
        m_journal.Remove();
    else
        m_journal.Close();
    if (openViewer)
        guarded([&] { m_host->show1stPic(); });
}

bool MultiScreenCapture::InsertShotRows()
{
    const QDate today = QDate::currentDate();
    // Another program may hold the database for a while: wait for it as
    // long as a person would, then say which shots got no page.
    struct BusyTimeout {
        int saved = DatabaseBusyTimeout();
        ~BusyTimeout() { SetDatabaseBusyTimeout(saved); }
    } restore;
    QElapsedTimer waited;
    waited.start();
    QStringList missing;
    VbError why;
    for (int k = 1; k <= gShots.LastRow(); ++k) {
        const QString file = gShots.at(k, ShotTable::colFile);
        if (file.isEmpty())
            continue;
        SetDatabaseBusyTimeout(std::max<int>(200, m_rowWaitMs - int(waited.elapsed())));
        const int32_t page = k < m_rowPages.size() ? m_rowPages.at(k) : m_lastPage + k;
        VbError error;
        bool ok = false;
        // The folder the shots were written to.
        guarded([&] {
            ok = PageTable::insertShotRow(m_captureProject, file, gShots.at(k, ShotTable::colStatus), page, today,
                                          m_captureDir, &error);
        });
        if (!ok) {
            missing << QFileInfo(file).fileName();
            if (error)
                why = error;
        }
    }
    if (missing.isEmpty())
        return true;
    const long code = why.Number & 0xff;
    const bool locked = code == 5 || code == 6; // busy, locked
    const QString db = DatabasePathFromConnectString(gConnectString);
    QString text =
        QStringLiteral("These screen shots have no page:") + kCrLf + missing.join(QStringLiteral(", ")) + kCrLf + kCrLf;
    if (locked) {
        text += QStringLiteral("The page database is in use by another program:") + kCrLf + db;
    } else {
        text += QStringLiteral("The page database cannot take their rows:") + kCrLf + db;
        if (why)
            text += kCrLf + why.Description + QStringLiteral(" (") + QString::number(why.Number) + QStringLiteral(")");
    }
    text += kCrLf + kCrLf + QStringLiteral("The shot files are kept in ") + m_captureDir;
    prompts::MsgBox(text, vbExclamation);
    return false;
}
