#pragma once
// The browser tab: a web view with an address box and a navigation toolbar.
// Its caption becomes "<" + the address once a page loads; the working space
// recognises browser tabs by that "<".

#include "core/TabForm.h"

#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QTimer;
class QToolBar;
class QWebEngineView;

class frmBrowser : public TabForm {
    Q_OBJECT
public:
    // Reads the hand-over values gBrowserLocalFile, gBrowserFile and
    // gBrowserURL and starts loading the page (Form_Load).
    explicit frmBrowser(QWidget* parent = nullptr);
    ~frmBrowser() override;

    // The address for a typed or stored text: local paths become file URLs.
    static QUrl urlFromAddress(const QString& address);

    // The toolbar's buttons, by key ("Back", "Forward", "Stop", "Refresh",
    // "Home", "Search", "print").
    void tbToolBar_ButtonClick(const QString& key);

    QWebEngineView* browser() const { return brwWebBrowser; }
    QComboBox* addressBox() const { return cboAddress; }

    // The search page of the "Search" button.
    static const char* const kSearchPage;

signals:
    // A page load ended and the caption and history were brought up to date.
    void navigationComplete();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void setCaption();
    void navigate(const QString& address);
    void brwWebBrowser_NavigateComplete();
    void cboAddress_Click();
    void timTimer_Timer();
    void printPage();
    void Form_Terminate();

    QToolBar* tbToolBar = nullptr;
    QWidget* picAddress = nullptr;
    QLabel* lblAddress = nullptr;
    QComboBox* cboAddress = nullptr;
    QWebEngineView* brwWebBrowser = nullptr;
    QTimer* timTimer = nullptr;

    bool m_rewritingHistory = false;
    bool m_busy = false;
    bool m_terminated = false;
    QString m_homeAddress;
    std::unique_ptr<QPrinter> m_printer;
};
