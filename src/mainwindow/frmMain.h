#pragma once
// The program's one main window: the strip with the project box, the two
// toolbars, the tab strip and its three buttons; the welcome screen; the
// tab pages (MDI children); menus, tray and hot keys.

#include "core/TabForm.h"
#include "mainwindow/IMainShell.h"
#include "platform/hotkeys/HotKeys.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>

class MainWindowServices;
class MultiScreenCapture;
class SingleShots;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class TabPageArea;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabBar;
class QTimer;
class QToolBar;

class frmMain;
// The program's main window (the first one made).
extern frmMain* gMainForm;
// The next tab-page number, never reused.
extern int16_t gFormCounter;

using HotKeyCommand = void (frmMain::*)();
// The command of a hot-key id (1 to 10); nullptr for any other id.
HotKeyCommand HotKeyCommandOf(int id);
// Runs the command of one hot-key id on gMainForm; false for an unknown id.
bool RunHotKeyCommand(int id);

// The notify-icon record of the tray icon, in its 88-byte form.
struct TrayIconRecord {
    int32_t cbSize = 0;
    uintptr_t hWnd = 0;
    int32_t uID = 0;
    int32_t uFlags = 0;
    int32_t uCallbackMessage = 0;
    QString szTip; // without the NUL
};
extern TrayIconRecord gTrayIcon;

class frmMain : public QMainWindow, public IMainShell {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The handle the hot keys and the window procedure are kept under.
    platform::hotkeys::WindowHandle hWnd() const;
    QWidget* asWidget() override { return this; }
    // What this window answers the areas; installed for them while this is
    // the program's main window.
    IMainWindow& services() override;

    // --- tab pages -----------------------------------------------------------
    void addTab(TabForm* form, const QString& caption) override;
    void deleteTab(const QString& theFormID) override;
    void deleteTab(int32_t theFormID) { deleteTab(QString::number(theFormID)); }
    void cmdCloseTab_Click() override;
    void cmdCloseWebSearch_Click() override;
    void tab1_Click();
    // The child windows (tab pages) now loaded, in the order they were added.
    QList<TabForm*> loadedForms() const;

    // --- window events -------------------------------------------------------
    void MDIForm_Load();
    void MDIForm_Resize();
    void MDIForm_QueryUnload();
    void MDIForm_Unload();
    void MDIForm_MouseMove(int button, int shift, float x, float y); // tray callback

    // --- hot keys ------------------------------------------------------------
    bool setHotKey();

    // --- tray ----------------------------------------------------------------
    void cmdIntoTray_Click();
    void mPopRestore_Click();
    // Minimises this window, after the window manager has mapped it when it
    // was just shown; a hidden window is shown minimised.
    void MinimizeMainWindow() override;
    void removeTrayIcon() override;

    // --- current project -----------------------------------------------------
    void cmbProj_Click();
    // Filters one typed character; answers the character to pass on (0 when
    // swallowed). Enter becomes a Tab.
    int cmbProj_KeyPress(int keyAscii);
    QComboBox* projectBox() override { return cmbProj; }
    bool CheckProjectDir() override;
    // The project guard: true when gProjectName is in the box's list and the
    // box is not empty; otherwise shows the guard message with that first
    // line (none when empty) and answers false.
    bool ProjectGuard(const QString& firstLine) override;

    // --- old documents -------------------------------------------------------
    bool BackupOldDocuments(const QString& kind) override;

    // --- commands (menus, toolbars, tray and hot keys) ----------------------
    // Multi-Snapshot-Project
    void mnuBeginCap_Click();
    void mnuStopCap_Click();
    void mnuPageList_Click();
    void mnuCreateHTML_Click();
    void mnuWordtoPDF_Click();
    void mnuBlankPage_Click();
    void mnuOddProject_Click();
    void mnuFileExit_Click();
    // Edit
    void mnuViewScreenShot_Click();
    void mnuViewWord_Click();
    void mnuIndexPage_Click();
    void mnuPageGrid_Click();
    void mnuAllPage_Click();
    // Admin
    void mnuOption_Click();
    void mnuDeleteProject_Click();
    void mnuBackupDatabase_Click();
    // Single-Snapshot
    void mnuRegion_Click();
    void mnuActiveWindow_Click();
    void mnuDesktop_Click();
    // Help
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    void mnuAbout_Click() { mnuHelpAbout_Click(); }
    // Working space and window placement (registry sections WorkingSpace
    // and Settings)
    void mnuSaveWorkingSpace_Click();
    void RestoreWorkingSpace();
    void RestoreWindowPlacement(); // load step 8
    void SaveWindowPlacement();    // unload step 2 (not when minimised)
    // The project's pictures
    void show1stPic();
    // Toolbars: a click dispatches on the button's key.
    void Toolbar2_ButtonClick(const QString& key);
    void Toolbar1_ButtonClick(const QString& key);
    // Single-shot countdown (every second).
    void Timer1_Timer();
    // Capture state owned by the capture engine: cleared at load (no capture
    // running), and the numbering reset when the project is a new one.
    void ClearCaptureState();
    void StartNewProjectNumbering();

    // --- single-shot state (cleared at load) ---------------------------------
    bool m_ActiveShotPending = false;
    bool m_DesktopShotPending = false;
    QString m_SavePath;

    // --- tray state ----------------------------------------------------------
    int16_t m_TrayBusy = 0;
    int32_t m_TrayMessage = 0;

    // --- controls ------------------------------------------------------------
    QWidget* PicForTab1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* cmbProj = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QLabel* Label1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QTabBar* tab1 = nullptr;
    QPushButton* cmdCloseTab = nullptr;
    QPushButton* cmdCloseWebSearch = nullptr;
    QPushButton* cmdIntoTray = nullptr;
    QWidget* picSigleShot = nullptr;
    QWidget* picMultiShot = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* picDrawMouse = nullptr;
    QTimer* Timer1 = nullptr;
    TabPageArea* pageArea = nullptr;
    QMenu* mPopupSys = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildStrip();
    void buildWelcome();
    void buildMenus();
    void buildToolbars();
    void buildTray();
    void layoutStrip();
    bool isMinimizedNow() const;
    void showWelcome(bool visible);
    void unloadForm(TabForm* form);
    int widthTwips() const;
    int heightTwips() const;
    void setWidthTwips(int tw);
    void setHeightTwips(int tw);
    void applyChildSize();
    void onTrayActivated(int reason);
    // The capture engines, made on first use.
    MultiScreenCapture& capture();
    SingleShots& singleShots();

    std::unique_ptr<MainWindowServices> m_services;
    QWidget* m_client = nullptr;
    bool m_unloaded = false;
    bool m_inResize = false;
    // The window size last set in twips: a pixel size that rounds from it
    // reads back as that twips value.
    int m_setWidthTw = 10880;
    int m_setHeightTw = 7840;
};
