#include "mainwindow/frmBrowser.h"

#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "core/SharedRoutines.h"
#include "mainwindow/MainLayout.h"
#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

const char* const frmBrowser::kSearchPage = "https://duckduckgo.com/";

frmBrowser::frmBrowser(QWidget* parent) : TabForm(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    struct Button {
        const char* key;
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Button buttons[] = {
        {"Back", "Back", QStyle::SP_ArrowBack},
        {"Forward", "Forward", QStyle::SP_ArrowForward},
        {"Stop", "Stop", QStyle::SP_BrowserStop},
        {"Refresh", "Refresh", QStyle::SP_BrowserReload},
        {"Home", "Home", QStyle::SP_DirHomeIcon},
        {"Search", "Search", QStyle::SP_FileDialogContentsView},
        {"print", "Print Current Page", QStyle::SP_DialogSaveButton},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = tbToolBar->addAction(style()->standardIcon(b.icon), key);
        a->setObjectName(key);
        a->setToolTip(QString::fromLatin1(b.tip));
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }

    picAddress = new QWidget(this);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    lblAddress = new QLabel(QStringLiteral("&Address"), picAddress);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    cboAddress = new QComboBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lblAddress->setBuddy(cboAddress);
    auto* addressLayout = new QHBoxLayout(picAddress);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    addressLayout->addWidget(lblAddress);
    addressLayout->addWidget(cboAddress, 1);

    brwWebBrowser = new QWebEngineView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);

    auto* layout = new QVBoxLayout(this);
    // About 100 twips around the address box and the page.
    layout->setContentsMargins(3, 0, 3, 3);
    layout->setSpacing(2);
    layout->addWidget(tbToolBar);
    layout->addWidget(picAddress);
    layout->addWidget(brwWebBrowser, 1);

    connect(brwWebBrowser, &QWebEngineView::loadStarted, this, [this] { m_busy = true; });
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this, [this](bool) {
        m_busy = false;
        setCaption();
        brwWebBrowser_NavigateComplete();
    });
    connect(brwWebBrowser, &QWebEngineView::printRequested, this, &frmBrowser::printPage);
    connect(brwWebBrowser, &QWebEngineView::printFinished, this, [this](bool) { m_printer.reset(); });
    // A list entry chosen; Enter in the text is taken in eventFilter.
    connect(cboAddress, &QComboBox::activated, this, [this](int) { cboAddress_Click(); });
    cboAddress->lineEdit()->installEventFilter(this);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    printKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(printKey, &QShortcut::activated, this, &frmBrowser::printPage);

    Form_Load();
}

// The tab goes in closeEvent: a browser destroyed with the main window
// must not call back into it.
frmBrowser::~frmBrowser() = default;

QUrl frmBrowser::urlFromAddress(const QString& address)
{
    const QString a = address.trimmed();
    if (a.startsWith(u'/'))
        return QUrl::fromLocalFile(a);
    return QUrl::fromUserInput(a);
}

void frmBrowser::Form_Load()
{
    move(0, 0);
    resize(TwipsToPixelsTruncated(gChildWidth), TwipsToPixelsTruncated(gChildHeight));
    ApplyResourceCaptions(this);

    if (gBrowserLocalFile) {
        if (gBrowserFile.isEmpty())
            return; // stays blank
        gBrowserURL = QUrl::fromLocalFile(QFileInfo(gBrowserFile).absoluteFilePath()).toString();
        gBrowserLocalFile = false;
    }
    if (!gBrowserURL.isEmpty()) {
        m_homeAddress = gBrowserURL;
        cboAddress->setEditText(gBrowserURL);
        cboAddress->addItem(gBrowserURL);
        timTimer->start();
        navigate(gBrowserURL);
    }
}

void frmBrowser::setCaption()
{
    setWindowTitle(QStringLiteral("<") + cboAddress->currentText());
}

void frmBrowser::navigate(const QString& address)
{
    const QUrl url = urlFromAddress(address);
    if (url.isValid() && !url.isEmpty())
        brwWebBrowser->load(url);
}

void frmBrowser::brwWebBrowser_NavigateComplete()
{
    const QString current = brwWebBrowser->url().toString();
    m_rewritingHistory = true;
    const int found = cboAddress->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        cboAddress->removeItem(found);
    cboAddress->insertItem(0, current);
    cboAddress->setCurrentIndex(0);
    cboAddress->setEditText(current);
    m_rewritingHistory = false;
    setCaption();
    emit navigationComplete();
}

void frmBrowser::cboAddress_Click()
{
    if (m_rewritingHistory)
        return;
    timTimer->start();
    navigate(cboAddress->currentText());
}

void frmBrowser::timTimer_Timer()
{
    if (!m_busy)
        timTimer->stop();
    setCaption();
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key)
{
    timTimer->start();
    if (key == QLatin1String("Back")) {
        brwWebBrowser->back();
    } else if (key == QLatin1String("Forward")) {
        brwWebBrowser->forward();
    } else if (key == QLatin1String("Refresh")) {
        brwWebBrowser->reload();
    } else if (key == QLatin1String("Home")) {
        if (!m_homeAddress.isEmpty())
            navigate(m_homeAddress);
    } else if (key == QLatin1String("Search")) {
        navigate(QString::fromLatin1(kSearchPage));
    } else if (key == QLatin1String("Stop")) {
        timTimer->stop();
        brwWebBrowser->stop();
        setCaption();
    } else if (key == QLatin1String("print")) {
        brwWebBrowser->setFocus();
        printPage();
    }
}

void frmBrowser::printPage()
{
    if (m_printer)
        return; // one print at a time
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!prompts::Print(*m_printer, QStringLiteral("Print"))) {
        m_printer.reset();
        return;
    }
    brwWebBrowser->print(m_printer.get());
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cboAddress->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboAddress_Click();
            return true;
        }
    }
    return TabForm::eventFilter(watched, e);
}

void frmBrowser::closeEvent(QCloseEvent* e)
{
    Form_Terminate();
    TabForm::closeEvent(e);
}

void frmBrowser::Form_Terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    MainWindow().deleteTab(QString::number(formID));
}
