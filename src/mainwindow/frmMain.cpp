#include "mainwindow/frmMain.h"

#include "base/ErrorTrap.h"
#include "capture/CaptureState.h"
#include "capture/MultiScreenCapture.h"
#include "capture/SingleShots.h"
#include "core/DisplaySwitch.h"
#include "documents/PdfConversion.h"
#include "imaging/PaintForm.h"
#include "mainwindow/frmAbout.h"

#include "base/FontSize.h"
#include "base/VbError.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/IMainWindow.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "documents/DocumentCommands.h"
#include "documents/OldDocuments.h"
#include "mainwindow/CurrentProject.h"
#include "mainwindow/HotKeyTable.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainWindowCapture.h"
#include "mainwindow/MainWindowServices.h"
#include "mainwindow/PageCommands.h"
#include "mainwindow/TabPageArea.h"
#include "mainwindow/WorkingSpace.h"
#include "platform/FileSystem.h"
#include "platform/help/HtmlHelp.h"
#include "platform/prompts/Prompts.h"
#include "settings/frmOption.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

frmMain* gMainForm = nullptr;
int16_t gFormCounter = 0;
TrayIconRecord gTrayIcon;

namespace {

void placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Toolbar and window pictures, drawn here.
QIcon makeIcon(const QString& glyph, const QColor& back)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(back);
    p.setPen(back.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(glyph.size() > 1 ? 9 : 14);
    p.setFont(f);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

QIcon appIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(QColor(120, 90, 0));
    p.drawRoundedRect(QRectF(2, 8, 28, 20), 4, 4);
    p.drawRect(QRectF(10, 4, 10, 5));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(16, 18), 6, 6);
    return QIcon(pm);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap = true)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(wrap);
    return l;
}

// Runs a command from an event handler: nothing escapes to Qt.
template <typename F>
void guarded(F&& f)
{
    TrapShowingNumber(std::forward<F>(f), [](const QString& text) { prompts::MsgBox(text, vbExclamation); });
}

// Handles events until cond holds or timeoutMs have passed.
template <typename F>
void waitForEvents(F cond, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The client area: the tab pages, with the welcome screen laid over them.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* mdi = nullptr;
    QWidget* welcome = nullptr;
    bool welcomeParked = false;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (mdi)
            mdi->setGeometry(rect());
        if (welcome && !welcomeParked)
            welcome->setGeometry(rect());
    }
};

} // namespace

// ---------------------------------------------------------------------------
// construction

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    m_services = std::make_unique<MainWindowServices>(*this);
    if (!gMainForm) {
        gMainForm = this;
        if (!MainWindowInstalled())
            SetMainWindow(m_services.get());
    }
    setWindowIcon(appIcon());

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    setCentralWidget(central);

    buildStrip();
    lay->addWidget(PicForTab1);

    auto* client = new ClientArea(central);
    client->setObjectName(QStringLiteral("MDIClient"));
    m_client = client;
    pageArea = new TabPageArea(client);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    client->mdi = pageArea;
    // A page that closed by itself takes its tab with it.
    connect(pageArea, &TabPageArea::formGone, this, [this](const QString& tag) { deleteTab(tag); });
    lay->addWidget(client, 1);

    buildWelcome();
    client->welcome = picSigleShot;

    buildToolbars();
    buildMenus();
    buildTray();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1_Timer(); }); });
    Timer1->start();

    setMinimumSize(TwipsToPixels(kMinMainWidth), TwipsToPixels(kMinMainHeight));
    resize(TwipsToPixels(kMinMainWidth), TwipsToPixels(kMinMainHeight));
    prompts::setDialogParent(this);

    MDIForm_Load();
}

frmMain::~frmMain()
{
    // Children die after this body; none of their signals may reach this
    // window's handlers then (the project box reports activated on focus loss).
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    if (!m_unloaded) {
        UnregisterAllHotKeys(hWnd());
        platform::hotkeys::SetWindowProc(hWnd(), gOldWndProc);
    }
    if (gMainForm == this)
        gMainForm = nullptr;
    if (IsMainWindow(m_services.get()))
        SetMainWindow(nullptr);
    prompts::setDialogParent(nullptr);
}

IMainWindow& frmMain::services()
{
    return *m_services;
}

MultiScreenCapture& frmMain::capture()
{
    return CaptureOf(*this, *m_services);
}

SingleShots& frmMain::singleShots()
{
    return SingleShotsOf(*this, *m_services, m_ActiveShotPending, m_DesktopShotPending, m_SavePath);
}

platform::hotkeys::WindowHandle frmMain::hWnd() const
{
    return reinterpret_cast<platform::hotkeys::WindowHandle>(this);
}

void frmMain::buildStrip()
{
    PicForTab1 = new QWidget(this);
    PicForTab1->setObjectName(QStringLiteral("PicForTab1"));
    PicForTab1->setFixedHeight(TwipsToPixels(870));
    QFont small = PicForTab1->font();
    small.setPixelSize(11);
    PicForTab1->setFont(small);

    Text2 = new QLineEdit(QStringLiteral("Multi-Snapshot Project:"), PicForTab1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFrame(false);
    Text2->setFocusPolicy(Qt::NoFocus);
    Text2->setStyleSheet(QStringLiteral("background: transparent;"));
    placeTw(Text2, 15, 75, 1740, 255);
    QFont labelFont = small;
    labelFont.setPixelSize(10);
    Text2->setFont(labelFont);
    Text2->setTextMargins(0, 0, 0, 0);
    Text2->setCursorPosition(0);

    cmbProj = new QComboBox(PicForTab1);
    cmbProj->setObjectName(QStringLiteral("cmbProj"));
    cmbProj->setEditable(true);
    cmbProj->setInsertPolicy(QComboBox::NoInsert);
    cmbProj->setToolTip(QStringLiteral("Enter a New Project Name or Select One from the List"));
    cmbProj->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(255, 128, 255); }"));
    // Pasted text obeys the same rule as typed characters.
    cmbProj->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), cmbProj));
    // A person's keys reach the box itself, which hands them to its line
    // edit directly; the line edit gets them only when it has the focus.
    cmbProj->installEventFilter(this);
    cmbProj->lineEdit()->installEventFilter(this);
    placeTw(cmbProj, 1755, 45, 1890, 315);
    connect(cmbProj, &QComboBox::activated, this, [this](int) { guarded([this] { cmbProj_Click(); }); });

    Toolbar2 = new QToolBar(PicForTab1);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(18, 18));
    Toolbar2->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 0px; margin: 0px; }"));
    placeTw(Toolbar2, 3705, 0, 2925, 390);

    Label1 = makeLabel(PicForTab1, "Label1", QStringLiteral("Single Shot:"), false);
    placeTw(Label1, 6885, 75, 915, 240);

    Toolbar1 = new QToolBar(PicForTab1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(18, 18));
    Toolbar1->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 0px; margin: 0px; }"));
    placeTw(Toolbar1, 7785, 0, 1515, 390);

    tab1 = new QTabBar(PicForTab1);
    tab1->setObjectName(QStringLiteral("tab1"));
    tab1->setExpanding(false);
    tab1->setDrawBase(true);
    placeTw(tab1, 0, 450, 11040, 420);
    tab1->hide(); // shown with the first tab page
    connect(tab1, &QTabBar::currentChanged, this, [this](int) { guarded([this] { tab1_Click(); }); });

    auto makeButton = [this](const char* name, const QString& caption, const QString& tip, int top) {
        auto* b = new QPushButton(caption, PicForTab1);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-size: 9px; }"));
        placeTw(b, 11070, top, 250, 250);
        b->raise();
        return b;
    };
    cmdCloseTab = makeButton("cmdCloseTab", QStringLiteral("X"), QStringLiteral("Close top screen."), 0);
    cmdCloseWebSearch = makeButton("cmdCloseWebSearch", QStringLiteral("|"), QStringLiteral("Close All Screens."), 270);
    cmdIntoTray =
        makeButton("cmdIntoTray", QStringLiteral("."), QStringLiteral("Minimize this Program into System Tray."), 540);
    connect(cmdCloseTab, &QPushButton::clicked, this, [this] { guarded([this] { cmdCloseTab_Click(); }); });
    connect(cmdCloseWebSearch, &QPushButton::clicked, this, [this] { guarded([this] { cmdCloseWebSearch_Click(); }); });
    connect(cmdIntoTray, &QPushButton::clicked, this, [this] { guarded([this] { cmdIntoTray_Click(); }); });
}

void frmMain::buildWelcome()
{
    picSigleShot = new QWidget(m_client);
    picSigleShot->setObjectName(QStringLiteral("picSigleShot"));
    picSigleShot->setAutoFillBackground(true);
    QPalette pal = picSigleShot->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 240));
    picSigleShot->setPalette(pal);

    Picture2 = new QWidget(picSigleShot);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    placeTw(Picture2, 0, 150, 9600, 1500);
    Label3 = makeLabel(Picture2, "Label3", QStringLiteral("As easy as 1-2-3-4 !  See instructions below:"));
    // Four points larger than the text under it, whether the font is set in
    // points or in pixels.
    QFont big = FontGrownBy(Label3->font(), 4);
    big.setBold(true);
    Label3->setFont(big);
    placeTw(Label3, 120, 60, 9360, 450);
    Label4 = makeLabel(Picture2, "Label4",
                       QStringLiteral("Four Easy Steps to Take 100s of Screen Shots and Generate Documents "
                                      "with All the Snapshots and Your Comments"));
    placeTw(Label4, 120, 600, 9360, 700);
    picDrawMouse = new QLabel(Picture2);
    picDrawMouse->setObjectName(QStringLiteral("picDrawMouse"));
    picDrawMouse->hide();

    picMultiShot = new QWidget(picSigleShot);
    picMultiShot->setObjectName(QStringLiteral("picMultiShot"));
    placeTw(picMultiShot, 0, 1800, 9600, 3300);
    Label6 = makeLabel(picMultiShot, "Label6",
                       QStringLiteral("How to use Pagrex? -- Say, you want to make a demo on how to use WinZip"));
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    placeTw(Label6, 120, 0, 9360, 450);
    Label11 = makeLabel(picMultiShot, "Label11",
                        QStringLiteral("1. Enter a project name, click button '1'. From now on, each time you "
                                       "click, Pagrex will take a snapshot of your screen."));
    placeTw(Label11, 120, 480, 9360, 600);
    Label12 = makeLabel(picMultiShot, "Label12",
                        QStringLiteral("2. Run your application, such as WinZip. Do all the steps related to your "
                                       "application. When you're done, click the 'Stop' button, Pagrex will stop "
                                       "capturing screens immediately. Now, you can browse the screen shots and "
                                       "delete the one not needed."));
    placeTw(Label12, 120, 1110, 9360, 900);
    Label2 = makeLabel(picMultiShot, "Label2",
                       QStringLiteral("3. Click button '3', you will be able to add comments to each screen shot, "
                                      "this step is optional."));
    placeTw(Label2, 120, 2040, 9360, 600);
    Label13 = makeLabel(picMultiShot, "Label13",
                        QStringLiteral("4. Click button '4', Pagrex will generate three documents which will "
                                       "include all your screen shots and your comments."));
    placeTw(Label13, 120, 2670, 9360, 600);

    Picture3 = new QWidget(picSigleShot);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    placeTw(Picture3, 0, 5200, 9600, 600);
    auto* steps = new QLabel(QStringLiteral("1  \u2192  2  \u2192  3  \u2192  4"), Picture3);
    steps->setObjectName(QStringLiteral("Picture3Steps"));
    steps->setAlignment(Qt::AlignCenter);
    steps->setFont(big);
    placeTw(steps, 0, 0, 9600, 600);
}

void frmMain::buildToolbars()
{
    struct Button {
        const char* key;
        const char* tip;
        const char* glyph;
        QColor color;
    };
    const Button steps[] = {
        {"StartCap", "Start to Capture Screens", "1", QColor(0, 140, 0)},
        {"StopCap", "Stop Capturing Screens", "2", QColor(200, 0, 0)},
        {"PageList", "Enter Notes and Title for Each Screenshot Page", "3", QColor(0, 90, 200)},
        {"CreateHTML", "Automatically Generate Final HTML, Word and PDF Documents", "4", QColor(140, 0, 160)},
        {nullptr, nullptr, nullptr, QColor()},
        {"Painter", "View/Edit Snapshots", "Pic", QColor(200, 120, 0)},
        {"HTMLindex", "Open HTML Documents", "htm", QColor(0, 120, 140)},
        {"ViewWord", "Open Microsoft Word or Adobe PDF Documents", "W", QColor(30, 60, 160)},
        {"PageGrid", "Page List", "List", QColor(90, 90, 90)},
    };
    for (const Button& b : steps) {
        if (!b.key) {
            Toolbar2->addSeparator();
            continue;
        }
        QAction* a = Toolbar2->addAction(makeIcon(QLatin1String(b.glyph), b.color), QString());
        a->setObjectName(QLatin1String(b.key));
        a->setProperty("Key", QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.tip));
        const QString key = QLatin1String(b.key);
        connect(a, &QAction::triggered, this, [this, key] { guarded([&] { Toolbar2_ButtonClick(key); }); });
    }
    const Button single[] = {
        {"Region", "Region Snap Shot", "R", QColor(0, 120, 80)},
        {"ActiveWindow", "Active Window Snap Shot", "A", QColor(0, 80, 160)},
        {"Desktop", "Whole Window Snap Shot", "D", QColor(100, 60, 160)},
        {"Help", "Help", "?", QColor(80, 80, 80)},
    };
    for (const Button& b : single) {
        QAction* a = Toolbar1->addAction(makeIcon(QLatin1String(b.glyph), b.color), QString());
        a->setObjectName(QLatin1String(b.key));
        a->setProperty("Key", QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.tip));
        const QString key = QLatin1String(b.key);
        connect(a, &QAction::triggered, this, [this, key] { guarded([&] { Toolbar1_ButtonClick(key); }); });
    }
}

void frmMain::buildMenus()
{
    using Cmd = void (frmMain::*)();
    auto add = [this](QMenu* menu, const char* name, const QString& caption, Cmd cmd) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, cmd] { guarded([&] { (this->*cmd)(); }); });
        return a;
    };
    QMenu* m = menuBar()->addMenu(QStringLiteral("&Multi-Snapshot-Project"));
    m->setObjectName(QStringLiteral("mnuMulti"));
    add(m, "mnuBeginCap", QStringLiteral("Step 1. &Begin Capture Screens"), &frmMain::mnuBeginCap_Click);
    add(m, "mnuStopCap", QStringLiteral("Step 2. &Stop Capture Screens"), &frmMain::mnuStopCap_Click);
    add(m, "mnuPageList", QStringLiteral("Step 3. &Add Notes, Title to Each Page"), &frmMain::mnuPageList_Click);
    add(m, "mnuCreateHTML", QStringLiteral("Step 4. &Generate Final Documentation"), &frmMain::mnuCreateHTML_Click);
    m->addSeparator();
    add(m, "mnuWordtoPDF", QStringLiteral("Convert Word to Adobe PDF File"), &frmMain::mnuWordtoPDF_Click);
    add(m, "mnuBlankPage", QStringLiteral("Add No-image Text Page"), &frmMain::mnuBlankPage_Click);
    add(m, "mnuOddProject", QStringLiteral("Copy Image into a Project"), &frmMain::mnuOddProject_Click);
    m->addSeparator();
    add(m, "mnuFileExit", QStringLiteral("&Exit"), &frmMain::mnuFileExit_Click);

    m = menuBar()->addMenu(QStringLiteral("&Edit"));
    m->setObjectName(QStringLiteral("mnuEdit"));
    add(m, "mnuViewScreenShot", QStringLiteral("Edit Snapshot Image Files"), &frmMain::mnuViewScreenShot_Click);
    add(m, "mnuViewWord", QStringLiteral("Open Word or PDF Document"), &frmMain::mnuViewWord_Click);
    add(m, "mnuIndexPage", QStringLiteral("View HTML Document"), &frmMain::mnuIndexPage_Click);
    add(m, "mnuPageGrid", QStringLiteral("View Page List"), &frmMain::mnuPageGrid_Click);
    add(m, "mnuAllPage", QStringLiteral("Edit All Pages(include pages whose image was deleted)"),
        &frmMain::mnuAllPage_Click);

    m = menuBar()->addMenu(QStringLiteral("&Admin"));
    m->setObjectName(QStringLiteral("mnuAdmin"));
    add(m, "mnuOption", QStringLiteral("&Options"), &frmMain::mnuOption_Click);
    add(m, "mnuDeleteProject", QStringLiteral("&Delete Project(s)"), &frmMain::mnuDeleteProject_Click);
    add(m, "mnuBackupDatabase", QStringLiteral("&Backup a Database"), &frmMain::mnuBackupDatabase_Click);

    m = menuBar()->addMenu(QStringLiteral("&Single-Snapshot"));
    m->setObjectName(QStringLiteral("mnuSingle"));
    add(m, "mnuRegion", QStringLiteral("&Region Snapshot"), &frmMain::mnuRegion_Click);
    add(m, "mnuActiveWindow", QStringLiteral("&Active Window Snapshot"), &frmMain::mnuActiveWindow_Click);
    add(m, "mnuDesktop", QStringLiteral("&Whole Desktop Snapshot"), &frmMain::mnuDesktop_Click);

    m = menuBar()->addMenu(QStringLiteral("&Help"));
    m->setObjectName(QStringLiteral("mnuHelp"));
    add(m, "mnuHelpContents", QStringLiteral("&Help Contents"), &frmMain::mnuHelpContents_Click);
    m->addSeparator();
    add(m, "mnuHelpAbout", QStringLiteral("About"), &frmMain::mnuHelpAbout_Click);

    // The tray menu: popped up from the tray icon only.
    mPopupSys = new QMenu(QStringLiteral("&SysTray"), this);
    mPopupSys->setObjectName(QStringLiteral("mPopupSys"));
    add(mPopupSys, "mnuPopRegion", QStringLiteral("Capture One &Region"), &frmMain::mnuRegion_Click);
    add(mPopupSys, "mnuPopActiveWindow", QStringLiteral("Capture One &Active Window"), &frmMain::mnuActiveWindow_Click);
    add(mPopupSys, "mnuPopDesktop", QStringLiteral("Capture One Desktop"), &frmMain::mnuDesktop_Click);
    mPopupSys->addSeparator();
    QAction* a = mPopupSys->addAction(QStringLiteral("&Start to Capture Screens"));
    a->setObjectName(QStringLiteral("mnuPopStartCap"));
    connect(a, &QAction::triggered, this, [this] {
        guarded([this] {
            mPopRestore_Click();
            MinimizeMainWindow();
            mnuBeginCap_Click();
        });
    });
    add(mPopupSys, "mnuPopAddNotes", QStringLiteral("Add Title, Note"), &frmMain::mnuRegion_Click);
    a = mPopupSys->addAction(QStringLiteral("Generate Final Documentation"));
    a->setObjectName(QStringLiteral("mnuPopGenerateDoc"));
    connect(a, &QAction::triggered, this, [this] {
        guarded([this] {
            mnuCreateHTML_Click();
            setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        });
    });
    mPopupSys->addSeparator();
    add(mPopupSys, "mPopRestore", QStringLiteral("&Restore"), &frmMain::mPopRestore_Click);
    add(mPopupSys, "mPopExit", QStringLiteral("&Exit"), &frmMain::mnuFileExit_Click);
}

void frmMain::buildTray()
{
    trayIcon = new QSystemTrayIcon(windowIcon(), this);
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) { guarded([&] { onTrayActivated(int(r)); }); });
}

// ---------------------------------------------------------------------------
// window events

void frmMain::MDIForm_Load()
{
    // 1. no capture runs, no single shot is armed
    ClearCaptureState();
    gRightClickPending = false;
    m_ActiveShotPending = false;
    m_DesktopShotPending = false;
    m_SavePath.clear();
    // 2.
    move(0, 0);
    setWindowTitle(gMainCaption);
    // 3. the hot-key window procedure
    gOldWndProc = platform::hotkeys::SetWindowProc(hWnd(), &HotKeyWndProc);
    SetHotKeyRunner(&RunHotKeyCommand);
    // 4.
    if (!setHotKey())
        prompts::MsgBox(QStringLiteral("Set hotkey failed"), vbOKOnly, QStringLiteral("Pagrex"));
    // 5. the tray record; the icon is added when the program goes to the tray
    gTrayIcon.cbSize = 88;
    gTrayIcon.hWnd = hWnd();
    gTrayIcon.uID = 1;
    gTrayIcon.uFlags = 7;
    gTrayIcon.uCallbackMessage = 512;
    gTrayIcon.szTip = QStringLiteral("Pagrex");
    trayIcon->setToolTip(gTrayIcon.szTip);
    // 6. the tab strip starts empty
    while (tab1->count() > 0)
        tab1->removeTab(0);
    // 7.
    ApplyResourceCaptions(this);
    // 8.
    guarded([this] { RestoreWindowPlacement(); });
    // 9.
    if (gOption[optLoadLastWorkingSpace] == 1)
        guarded([this] { RestoreWorkingSpace(); });
    // 10.
    guarded([this] {
        {
            const QSignalBlocker block(cmbProj);
            PageTable::fillProjectNames(cmbProj);
        }
        cmbProj->setEditText(gProjectName);
    });
}

int frmMain::widthTwips() const
{
    return width() == TwipsToPixels(m_setWidthTw) ? m_setWidthTw : PixelsToTwips(width());
}

int frmMain::heightTwips() const
{
    return height() == TwipsToPixels(m_setHeightTw) ? m_setHeightTw : PixelsToTwips(height());
}

void frmMain::setWidthTwips(int tw)
{
    m_setWidthTw = tw;
    resize(TwipsToPixels(tw), height());
}

void frmMain::setHeightTwips(int tw)
{
    m_setHeightTw = tw;
    resize(width(), TwipsToPixels(tw));
}

bool frmMain::isMinimizedNow() const
{
    return (windowState() & Qt::WindowMinimized) != 0;
}

void frmMain::MDIForm_Resize()
{
    const int W = widthTwips();
    // 1. the strip and the welcome screen
    tab1->resize(std::max(0, TwipsToPixels(W - 460)), tab1->height());
    Toolbar1->resize(std::max(0, TwipsToPixels(W - 460)), Toolbar1->height());
    for (QPushButton* b : {cmdCloseTab, cmdCloseWebSearch, cmdIntoTray}) {
        b->move(TwipsToPixels(W - 400), b->y());
        b->raise();
    }
    const int left = std::max(0, TwipsToPixels((W - PixelsToTwips(Picture2->width())) / 2));
    Picture2->move(left, Picture2->y());
    picMultiShot->move(left, picMultiShot->y());
    Picture3->move(left, Picture3->y());
    // 2.
    if (isMinimizedNow())
        return;
    // From here a failing step is skipped.
    try {
        const ChildSize cs = ChildSizeRule(W, heightTwips());
        gChildHeight = cs.childHeight;
        if (cs.newMainHeight)
            setHeightTwips(*cs.newMainHeight);
        gChildWidth = cs.childWidth;
        if (cs.newMainWidth)
            setWidthTwips(*cs.newMainWidth);
        applyChildSize();
    } catch (...) {
        WarnCaught("frmMain::MDIForm_Resize");
    }
}

void frmMain::applyChildSize()
{
    // The pages fill the area under the strip; the client follows the window.
    if (m_client)
        m_client->updateGeometry();
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (m_inResize)
        return;
    m_inResize = true;
    MDIForm_Resize();
    m_inResize = false;
    // A size set inside the rule is laid out again with the new size.
    if (e->size() != size())
        MDIForm_Resize();
}

void frmMain::MDIForm_QueryUnload()
{
    // 1.
    if (gThemedOS)
        guarded([] { RestoreDisplayResolution(); });
    // 2.
    guarded([this] { mnuSaveWorkingSpace_Click(); });
    // 3. the image engine form goes without a question.
    guarded([] { UnloadPaintForm(); });
}

void frmMain::MDIForm_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // 1.
    UnregisterAllHotKeys(hWnd());
    platform::hotkeys::SetWindowProc(hWnd(), gOldWndProc);
    // 2.
    if (!isMinimizedNow())
        guarded([this] { SaveWindowPlacement(); });
    // 3.
    trayIcon->hide();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    // A capture still running keeps its shots: it is finished first.
    guarded([this] { capture().FinishCaptureOnClose(); });
    MDIForm_QueryUnload();
    // The child windows unload, each with its own steps.
    for (TabForm* f : loadedForms())
        guarded([&] { unloadForm(f); });
    MDIForm_Unload();
    // Windows it owns (the help window) go with it.
    for (QWidget* owned : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (owned->isWindow() && owned->isVisible())
            owned->close();
    e->accept();
}

// ---------------------------------------------------------------------------
// tab pages

QList<TabForm*> frmMain::loadedForms() const
{
    return pageArea->forms();
}

void frmMain::showWelcome(bool visible)
{
    picSigleShot->setVisible(visible);
    picMultiShot->setVisible(visible);
    if (visible)
        picSigleShot->raise();
}

void frmMain::addTab(TabForm* form, const QString& caption)
{
    if (!form)
        return;
    // 1.
    tab1->setVisible(true);
    // 2.
    form->setWindowTitle(caption);
    form->setTag(QString::number(gFormCounter));
    form->formID = gFormCounter;
    // The form gets a borderless page of its own; its opener shows it.
    pageArea->addPage(form);
    // 3. to 5.
    const QString tag = QString::number(gFormCounter);
    {
        const QSignalBlocker block(tab1);
        tab1->insertTab(0, caption);
        tab1->setTabData(0, tag);
    }
    ++gFormCounter;
    if (tab1->currentIndex() == 0)
        tab1_Click();
    else
        tab1->setCurrentIndex(0);
    // 6.
    showWelcome(false);
}

void frmMain::deleteTab(const QString& theFormID)
{
    const QString wanted = theFormID.trimmed();
    for (int i = 0; i < tab1->count(); ++i) {
        if (tab1->tabData(i).toString().trimmed() == wanted) {
            tab1->removeTab(i);
            break;
        }
    }
    if (tab1->count() == 0)
        showWelcome(true);
}

void frmMain::tab1_Click()
{
    const int i = tab1->currentIndex();
    if (i < 0)
        return;
    const QString tag = tab1->tabData(i).toString().trimmed();
    for (TabForm* f : loadedForms()) {
        if (f->tag().trimmed() == tag)
            pageArea->showPage(f);
    }
}

void frmMain::unloadForm(TabForm* form)
{
    QPointer<TabForm> f = form;
    form->close(); // the form's own unload steps run here
    // The window goes whatever its unload steps answered.
    if (f) {
        pageArea->removePage(f);
        f->hide();
        f->deleteLater();
    }
}

void frmMain::cmdCloseTab_Click()
{
    // 1.
    if (tab1->count() == 0)
        return;
    // 2.
    const QString tag = tab1->tabData(tab1->currentIndex()).toString().trimmed();
    TabForm* target = nullptr;
    for (TabForm* f : loadedForms()) {
        if (f->tag().trimmed() == tag) {
            target = f;
            break;
        }
    }
    if (!target)
        return;
    // 3. park the welcome screen so that it does not flash
    auto* client = static_cast<ClientArea*>(m_client);
    const QRect singleGeom = picSigleShot->geometry();
    const QRect multiGeom = picMultiShot->geometry();
    client->welcomeParked = true;
    picSigleShot->setGeometry(0, 0, 0, 0);
    picMultiShot->setGeometry(0, 0, 0, 0);
    // 5. (also when the unload throws)
    const auto unpark = qScopeGuard([&] {
        client->welcomeParked = false;
        picSigleShot->setGeometry(singleGeom);
        picMultiShot->setGeometry(multiGeom);
    });
    // 4.
    deleteTab(target->tag());
    unloadForm(target);
}

void frmMain::cmdCloseWebSearch_Click()
{
    const int n = tab1->count();
    for (int i = 0; i < n; ++i)
        cmdCloseTab_Click();
}

// ---------------------------------------------------------------------------
// hot keys

bool frmMain::setHotKey()
{
    return RegisterHotKeyTexts(hWnd(), gHotKeys);
}

HotKeyCommand HotKeyCommandOf(int id)
{
    static const HotKeyCommand commands[] = {
        &frmMain::mnuRegion_Click,         &frmMain::mnuActiveWindow_Click, &frmMain::mnuDesktop_Click,
        &frmMain::mnuBeginCap_Click,       &frmMain::mnuStopCap_Click,      &frmMain::mnuPageList_Click,
        &frmMain::mnuCreateHTML_Click,     &frmMain::mnuIndexPage_Click,    &frmMain::mnuViewWord_Click,
        &frmMain::mnuViewScreenShot_Click,
    };
    static_assert(std::size(commands) == kNumHotKeys, "one command per hot key");
    return id >= 1 && id <= kNumHotKeys ? commands[id - 1] : nullptr;
}

bool RunHotKeyCommand(int id)
{
    const HotKeyCommand cmd = HotKeyCommandOf(id);
    if (!gMainForm || !cmd)
        return false;
    (gMainForm->*cmd)();
    return true;
}

// ---------------------------------------------------------------------------
// tray

void frmMain::cmdIntoTray_Click()
{
    if (!gTrayAllowed) {
        prompts::MsgBox(QStringLiteral("Screen capture is running, you cannot send the icon into\r\n"
                                       "system tray. Please click the Yellow Camera Button or the Step 2 \r\n"
                                       "Button to stop the capture first. Then you can send the \r\n"
                                       "icon into the system tray."),
                        vbOKOnly, QStringLiteral("Cannot Send Icon into System Tray"));
        return;
    }
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
    // Where no tray exists the window stays minimised, so it can come back.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    trayIcon->setIcon(windowIcon());
    trayIcon->setToolTip(gTrayIcon.szTip);
    trayIcon->show();
    hide();
}

void frmMain::onTrayActivated(int reason)
{
    // The notification comes as a mouse move whose x carries the message.
    if (reason == QSystemTrayIcon::Trigger)
        MDIForm_MouseMove(0, 0, 513.0f * kTwipsPerPixel, 0);
    else if (reason == QSystemTrayIcon::Context)
        MDIForm_MouseMove(0, 0, 517.0f * kTwipsPerPixel, 0);
}

void frmMain::MDIForm_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/)
{
    m_TrayMessage = static_cast<int32_t>(std::nearbyint(x / kTwipsPerPixel));
    if (m_TrayBusy)
        return;
    m_TrayBusy = 1;
    try {
        if (m_TrayMessage == 513)
            mPopRestore_Click();
        else if (m_TrayMessage == 517)
            mPopupSys->popup(QCursor::pos());
    } catch (...) {
        m_TrayBusy = 0;
        throw;
    }
    m_TrayBusy = 0;
}

void frmMain::MinimizeMainWindow()
{
    if (!isVisible()) {
        // Hidden (in the tray): mapped minimised from the start.
        showMinimized();
        return;
    }
    QWindow* handle = windowHandle();
    if (isMinimizedNow() && handle && !handle->isExposed())
        return; // minimised already
    // A window just shown is not mapped yet; the window manager drops a
    // minimise asked before it maps the window.
    if (handle && !handle->isExposed())
        waitForEvents([handle] { return handle->isExposed(); }, 3000);
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void frmMain::removeTrayIcon()
{
    if (trayIcon)
        trayIcon->hide();
}

void frmMain::mPopRestore_Click()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
    trayIcon->hide();
}

// ---------------------------------------------------------------------------
// current project

void frmMain::cmbProj_Click()
{
    const QString t = cmbProj->currentText().trimmed();
    if (!t.isEmpty())
        gProjectName = t;
}

int frmMain::cmbProj_KeyPress(int keyAscii)
{
    switch (FilterProjectKey(keyAscii)) {
    case ProjectKeyVerdict::Pass: return keyAscii;
    case ProjectKeyVerdict::MoveFocus: focusNextChild(); return 0;
    case ProjectKeyVerdict::Refuse: break;
    }
    prompts::MsgBox(ProjectNameRuleMessage());
    return 0;
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == cmbProj || watched == cmbProj->lineEdit()) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Only typed characters reach the filter; Tab moves the focus, and
        // Delete and the editing shortcuts (copy, paste ...) stay with the box.
        if (text.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Delete
            || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return QMainWindow::eventFilter(watched, e);
        const int code = text.size() == 1 ? text.at(0).unicode() : 0xFFFF;
        int answer = 0;
        guarded([&] { answer = cmbProj_KeyPress(code); });
        if (answer == 0)
            return true;
        return QMainWindow::eventFilter(watched, e);
    }
    return QMainWindow::eventFilter(watched, e);
}

bool frmMain::CheckProjectDir()
{
    // 1.
    gProjectName = cmbProj->currentText().trimmed();
    // A name that did not come through the key filter (pasted, from the
    // settings) obeys the same rule before it can become part of a folder
    // path; a name listed from the database need only be one folder name.
    const bool listed = IsInList(cmbProj, gProjectName);
    if (!gProjectName.isEmpty() && !(listed ? IsSafeFolderName(gProjectName) : IsValidProjectName(gProjectName))) {
        prompts::MsgBox(ProjectNameRuleMessage());
        gProjectName.clear();
        gProjectDir.clear();
        return false;
    }
    // 2.
    if (IsInList(cmbProj, gProjectName)) {
        gProjectDir = PageTable::firstProjectDirectory(gProjectName);
        if (gFSO.FolderExists(gProjectDir))
            return true;
        prompts::MsgBox(QStringLiteral("This project directory is not accessible:\r\n") + gProjectDir);
        return false;
    }
    // 3.
    gShotCounter = 1;
    StartNewProjectNumbering();
    gProjectDir.clear();
    return false;
}

bool frmMain::ProjectGuard(const QString& firstLine)
{
    if (IsInList(cmbProj, gProjectName) && !cmbProj->currentText().trimmed().isEmpty())
        return true;
    prompts::MsgBox(ProjectGuardText(firstLine), vbOKOnly, ProjectGuardTitle());
    return false;
}

bool frmMain::BackupOldDocuments(const QString& kind)
{
    return ::BackupOldDocuments(kind);
}

// ---------------------------------------------------------------------------
// toolbars

void frmMain::Toolbar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("StartCap"))
        mnuBeginCap_Click();
    else if (key == QLatin1String("StopCap"))
        mnuStopCap_Click();
    else if (key == QLatin1String("PageList"))
        mnuPageList_Click();
    else if (key == QLatin1String("CreateHTML"))
        mnuCreateHTML_Click();
    else if (key == QLatin1String("Painter"))
        mnuViewScreenShot_Click();
    else if (key == QLatin1String("HTMLindex"))
        mnuIndexPage_Click();
    else if (key == QLatin1String("ViewWord"))
        mnuViewWord_Click();
    else if (key == QLatin1String("PageGrid"))
        mnuPageGrid_Click();
}

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Region"))
        mnuRegion_Click();
    else if (key == QLatin1String("ActiveWindow"))
        mnuActiveWindow_Click();
    else if (key == QLatin1String("Desktop"))
        mnuDesktop_Click();
    else if (key == QLatin1String("Help"))
        mnuHelpContents_Click();
}

// ---------------------------------------------------------------------------
// commands of this window

void frmMain::mnuFileExit_Click()
{
    // A hidden window (in the tray) ends no event loop when it closes: the
    // program ends here once the shut-down has run.
    if (close())
        QCoreApplication::exit(0);
}

void frmMain::mnuHelpContents_Click()
{
    gHelpWnd = platform::help::DisplayTopic(this, gHelpFile + QStringLiteral("::/features.htm"));
}

// ---------------------------------------------------------------------------
// commands whose bodies come from the other areas

// Capture (capture engine)
void frmMain::ClearCaptureState()
{
    gCapturing = false;
    gRightClickPending = false;
}
void frmMain::StartNewProjectNumbering()
{
    gShotCounter = 1;
    gLastPageNumber = 0;
}
void frmMain::mnuBeginCap_Click()
{
    capture().mnuBeginCap_Click();
}
void frmMain::mnuStopCap_Click()
{
    capture().mnuStopCap_Click();
}
void frmMain::mnuRegion_Click()
{
    singleShots().mnuRegion_Click();
}
void frmMain::mnuActiveWindow_Click()
{
    singleShots().mnuActiveWindow_Click();
}
void frmMain::mnuDesktop_Click()
{
    singleShots().mnuDesktop_Click();
}
void frmMain::Timer1_Timer()
{
    singleShots().Timer1_Timer();
}
// Project and page commands (PageCommands)
void frmMain::mnuPageList_Click()
{
    PageCommands::mnuPageList_Click(*this);
}
void frmMain::mnuAllPage_Click()
{
    PageCommands::mnuAllPage_Click(*this);
}
void frmMain::mnuBlankPage_Click()
{
    PageCommands::mnuBlankPage_Click(*this);
}
void frmMain::mnuPageGrid_Click()
{
    PageCommands::mnuPageGrid_Click(*this);
}
void frmMain::mnuOddProject_Click()
{
    PageCommands::mnuOddProject_Click(*this);
}
void frmMain::mnuViewScreenShot_Click()
{
    PageCommands::mnuViewScreenShot_Click(*this);
}
void frmMain::show1stPic()
{
    PageCommands::show1stPic(*this);
}
void frmMain::mnuDeleteProject_Click()
{
    PageCommands::mnuDeleteProject_Click(*this);
}
void frmMain::mnuBackupDatabase_Click()
{
    PageCommands::mnuBackupDatabase_Click(*this);
}
// Documents (DocumentCommands, PdfConversion)
void frmMain::mnuCreateHTML_Click()
{
    documents::mnuCreateHTML_Click(*m_services);
}
void frmMain::mnuIndexPage_Click()
{
    documents::mnuIndexPage_Click(*m_services);
}
void frmMain::mnuViewWord_Click()
{
    documents::mnuViewWord_Click(*m_services);
}
void frmMain::mnuWordtoPDF_Click()
{
    ::mnuWordtoPDF_Click();
}
// Working space and placement (WorkingSpace)
void frmMain::mnuSaveWorkingSpace_Click()
{
    workingspace::SaveWorkingSpace(workingspace::LoadedWindowCaptions(loadedForms()));
}
void frmMain::RestoreWorkingSpace()
{
    workingspace::RestoreWorkingSpace([this](TabForm* form, const QString& caption) { addTab(form, caption); });
}
void frmMain::RestoreWindowPlacement()
{
    workingspace::RestoreWindowPlacement(this);
}
void frmMain::SaveWindowPlacement()
{
    workingspace::SaveWindowPlacement(this);
}
// Options page and About box
void frmMain::mnuOption_Click()
{
    OpenOptionsPage();
}
void frmMain::mnuHelpAbout_Click()
{
    frmAbout::ShowModal(this);
}
