#include "mainwindow/frmMain.h"

#include "documents/DocumentCommands.h"
#include "mainwindow/WorkingSpace.h"

#include <QCloseEvent>

int16_t gChildHeight = 0;
int16_t gChildWidth = 0;
int16_t gFormCounter = 0;
int32_t gHotKeyCount = 0;
platform::hotkeys::WndProc gOldWndProc = nullptr;
TrayIconRecord gTrayIcon;

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {}
frmMain::~frmMain() = default;
platform::hotkeys::WindowHandle frmMain::hWnd() const { return reinterpret_cast<platform::hotkeys::WindowHandle>(this); }
void frmMain::addTab(TabForm*, const QString&) {}
void frmMain::deleteTab(const QString&) {}
void frmMain::cmdCloseTab_Click() {}
void frmMain::cmdCloseWebSearch_Click() {}
void frmMain::tab1_Click() {}
QList<TabForm*> frmMain::loadedForms() const { return {}; }
void frmMain::MDIForm_Load() {}
void frmMain::MDIForm_Resize() {}
void frmMain::MDIForm_QueryUnload() {}
void frmMain::MDIForm_Unload() {}
void frmMain::MDIForm_MouseMove(int, int, float, float) {}
bool frmMain::setHotKey() { return true; }
void frmMain::cmdIntoTray_Click() {}
void frmMain::mPopRestore_Click() {}
void frmMain::cmbProj_Click() {}
int frmMain::cmbProj_KeyPress(int k) { return k; }
bool frmMain::CheckProjectDir() { return false; }
bool frmMain::BackupOldDocuments(const QString&) { return false; }
void frmMain::mnuBeginCap_Click() {}
void frmMain::mnuStopCap_Click() {}
void frmMain::mnuPageList_Click() {}
void frmMain::mnuCreateHTML_Click() { documents::mnuCreateHTML_Click(documents::mainHost()); }
void frmMain::mnuWordtoPDF_Click() {}
void frmMain::mnuBlankPage_Click() {}
void frmMain::mnuOddProject_Click() {}
void frmMain::mnuFileExit_Click() {}
void frmMain::mnuViewScreenShot_Click() {}
void frmMain::mnuViewWord_Click() { documents::mnuViewWord_Click(documents::mainHost()); }
void frmMain::mnuIndexPage_Click() { documents::mnuIndexPage_Click(documents::mainHost()); }
void frmMain::mnuPageGrid_Click() {}
void frmMain::mnuAllPage_Click() {}
void frmMain::mnuOption_Click() {}
void frmMain::mnuDeleteProject_Click() {}
void frmMain::mnuBackupDatabase_Click() {}
void frmMain::mnuRegion_Click() {}
void frmMain::mnuActiveWindow_Click() {}
void frmMain::mnuDesktop_Click() {}
void frmMain::mnuHelpContents_Click() {}
void frmMain::mnuHelpAbout_Click() {}
void frmMain::mnuSaveWorkingSpace_Click() { workingspace::mnuSaveWorkingSpace_Click(); }
void frmMain::RestoreWorkingSpace() { workingspace::RestoreWorkingSpace(); }
void frmMain::show1stPic() {}
void frmMain::Toolbar2_ButtonClick(const QString&) {}
void frmMain::Toolbar1_ButtonClick(const QString&) {}
void frmMain::Timer1_Timer() {}
void frmMain::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }
void frmMain::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }
void frmMain::closeEvent(QCloseEvent* e) { QMainWindow::closeEvent(e); }
bool frmMain::eventFilter(QObject* w, QEvent* e) { return QMainWindow::eventFilter(w, e); }
void frmMain::buildStrip() {}
void frmMain::buildWelcome() {}
void frmMain::buildMenus() {}
void frmMain::buildToolbars() {}
void frmMain::buildTray() {}
void frmMain::layoutStrip() {}
bool frmMain::isMinimizedNow() const { return isMinimized(); }
void frmMain::showWelcome(bool) {}
QWidget* frmMain::frameOf(TabForm* f) const { return f; }
void frmMain::unloadForm(TabForm*) {}
