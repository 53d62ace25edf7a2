#include "pages/frmPageData1.h"

#include "base/Twips.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "core/ChoiceCodes.h"
#include "core/IMainWindow.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "documents/WordDocuments.h"
#include "pages/PageEditorRules.h"
#include "pages/clsPageData1.h"
#include "platform/Shell.h"
#include "platform/help/HtmlHelp.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace pages;
using namespace PageTable;

namespace {
void place(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(TwipsToPixelsTruncated(x), TwipsToPixelsTruncated(y), TwipsToPixelsTruncated(width),
                   TwipsToPixelsTruncated(height));
}
const QString CRLF = QStringLiteral("\r\n");

// Runs a button's handler: no failure leaves the event handler.
template <typename F>
void run(F&& f)
{
    try {
        f();
    } catch (const VbException& e) {
        prompts::MsgBox(e.description(), vbOKOnly, QStringLiteral("Pagrex"));
    } catch (const std::exception& e) {
        prompts::MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly, QStringLiteral("Pagrex"));
    }
}
} // namespace

frmPageData1::frmPageData1(QWidget* parent) : TabForm(parent)
{
    setObjectName(QStringLiteral("frmPageData1"));
    buildUi();

    // 1. Top-left corner, the child size; the selected tab's frame in front.
    move(0, 0);
    resize(TwipsToPixelsTruncated(10920), TwipsToPixelsTruncated(6255));
    TabStrip1_Click();

    // 2. The data source, bound by column name.
    try {
        m_data = std::make_unique<clsPageData1>();
    } catch (const VbException& e) {
        showError(e.description());
        return;
    }
    connect(m_data.get(), &clsPageData1::MoveComplete, this, [this] { PrimaryCLS_MoveComplete(); });
    connect(m_data.get(), &clsPageData1::DataMemberChanged, this, [this](const QString&) { showCurrentRow(); });
    showCurrentRow();
    // The first fetch of the bound fields reports the position.
    PrimaryCLS_MoveComplete();
    m_loaded = true;

    // 3. A new page, or editing.
    if (gNewBlankPage) {
        cmdAdd_Click();
    } else {
        m_addNewDisabled = true;
        cmdAdd->setEnabled(false);
        cmdAdd->hide();
        cmdEdit_Click();
    }
    // 4.
    applyRecordCountRule();
}

frmPageData1::~frmPageData1()
{
    gNewBlankPage = false;
}

void frmPageData1::buildUi()
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Text for Each Page"));
    TabStrip1->addTab(QStringLiteral("My Reference"));
    place(TabStrip1, 120, 60, 10680, 420);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });

    for (int t = 0; t < 2; ++t) {
        fmData[t] = new QFrame(this);
        fmData[t]->setObjectName(QStringLiteral("fmData_%1").arg(t));
        fmData[t]->setProperty("Index", t);
        fmData[t]->setFrameShape(QFrame::StyledPanel);
        fmData[t]->setAutoFillBackground(true);
        place(fmData[t], 180, 480, 10455, 5200);
    }

    auto* Label1 = new QLabel(fmData[1]);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("All information on this tab is for your own reference, automatically generated "
                                   "documents will not display any information from this tab."));
    Label1->setWordWrap(true);
    place(Label1, 120, 100, 10200, 450);

    const QColor yellow(255, 255, 128);
    for (int i = 0; i < 22; ++i) {
        QWidget* box;
        if (IsMultiLine(i)) {
            auto* e = new QPlainTextEdit(fmData[FieldTab(i)]);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e->setTabChangesFocus(true);
            connect(e, &QPlainTextEdit::textChanged, this, [this, i] { txtFields_Change(i); });
            e->setReadOnly(IsReadOnly(i));
            box = e;
        } else {
            auto* e = new QLineEdit(fmData[FieldTab(i)]);
            connect(e, &QLineEdit::textChanged, this, [this, i] { txtFields_Change(i); });
            e->setReadOnly(IsReadOnly(i));
            box = e;
        }
        box->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        box->setProperty("Index", i);
        box->setProperty("DataField", PageTable::columnNames().at(i));
        box->setProperty("DataMember", QStringLiteral("Primary"));
        QPalette pal = box->palette();
        if (IsYellow(i))
            pal.setColor(QPalette::Base, yellow);
        if (IsReadOnly(i))
            pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        if (i == PageTable::colPageStatus)
            pal.setColor(QPalette::Text, Qt::red);
        if (i == PageTable::colProjectName)
            pal.setColor(QPalette::Text, Qt::blue);
        box->setPalette(pal);
        box->installEventFilter(this);
        m_fields[i] = box;

        auto* lbl = new QLabel(QString::fromLatin1(FieldLabel(i)), fmData[FieldTab(i)]);
        lbl->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        lbl->setProperty("Index", i);
        m_labels[i] = lbl;
    }
    m_fields[PageTable::colPageTitle]->setToolTip(QStringLiteral("Enter title line for this page"));

    auto row = [this](int i, int lx, int bx, int y, int w, int h) {
        place(m_labels[i], lx, y, bx - lx - 60, 285);
        place(m_fields[i], bx, y, w, h);
    };
    // Tab 1.
    row(PageTable::colPageTitle, 120, 1350, 120, 8865, 285);
    row(PageTable::colSubTitle, 120, 1350, 450, 8865, 285);
    row(PageTable::colPageSummary, 120, 1350, 780, 8865, 2000);
    row(PageTable::colNote1, 120, 1350, 2840, 8865, 600);
    row(PageTable::colNote2, 120, 1350, 3500, 8865, 600);
    row(PageTable::colLayout, 120, 1350, 4170, 600, 285);
    row(PageTable::colPageStatus, 2100, 3300, 4170, 1500, 285);
    row(PageTable::colPageNumber, 4950, 6500, 4170, 900, 285);
    row(PageTable::colDate, 7600, 8400, 4170, 1815, 285);
    row(PageTable::colScreenShotFilePath, 120, 1350, 4530, 6800, 285);
    row(PageTable::colProjectName, 120, 1500, 4890, 2150, 285);
    row(PageTable::colProjectDirectory, 3750, 5650, 4890, 2750, 285);
    row(PageTable::colID, 8550, 9000, 4890, 1000, 285);
    row(PageTable::colOrderInPage, 120, 1350, 5250, 600, 285);
    m_fields[PageTable::colOrderInPage]->hide();
    m_labels[PageTable::colOrderInPage]->hide();
    // Tab 2.
    row(PageTable::colMyOwnNotes, 120, 1530, 600, 8700, 900);
    row(PageTable::colBookTitle, 120, 1530, 1560, 8700, 700);
    row(PageTable::colChapter, 120, 1530, 2320, 8700, 700);
    row(PageTable::colSection, 120, 1530, 3080, 8700, 700);
    row(PageTable::colKeyWord, 120, 1530, 3840, 4000, 285);
    row(PageTable::colVersionNumber, 5800, 7400, 3840, 1500, 285);
    row(PageTable::colHTMLFilePath, 120, 1530, 4230, 6600, 285);
    row(PageTable::colWordFilePath, 120, 1530, 4620, 6600, 285);

    auto button = [this](QWidget* parent, const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    const std::array<int, 3> browseFields = {PageTable::colScreenShotFilePath, PageTable::colHTMLFilePath,
                                             PageTable::colWordFilePath};
    for (int k = 0; k < 3; ++k) {
        QWidget* frame = fmData[k == 0 ? 0 : 1];
        auto* b = button(frame, "cmdBrowse", QStringLiteral("&Browse"), QString());
        b->setObjectName(QStringLiteral("cmdBrowse_%1").arg(k));
        b->setProperty("Index", k);
        const QRect g = m_fields[browseFields[k]]->geometry();
        b->setGeometry(g.right() + 6, g.top() - 2, TwipsToPixelsTruncated(1000), g.height() + 4);
        connect(b, &QPushButton::clicked, this, [this, k] { run([this, k] { cmdBrowse_Click(k); }); });
    }
    auto sideButton = [&](QWidget* frame, const char* name, const QString& text, int fieldIdx) {
        auto* b = button(frame, name, text, QString());
        const QRect g = m_fields[fieldIdx]->geometry();
        b->setGeometry(g.right() + 6 + TwipsToPixelsTruncated(1060), g.top() - 2, TwipsToPixelsTruncated(1000),
                       g.height() + 4);
        return b;
    };
    auto* cmdOpenPic = sideButton(fmData[0], "cmdOpenPic", QStringLiteral("&Paint"), PageTable::colScreenShotFilePath);
    connect(cmdOpenPic, &QPushButton::pressed, this, [this] { m_fieldCheckFailed = false; });
    connect(cmdOpenPic, &QPushButton::clicked, this, [this] {
        if (leaveChecksPass())
            run([this] { cmdOpenPic_Click(); });
    });
    connect(sideButton(fmData[1], "cmdViewHTML", QStringLiteral("&View"), PageTable::colHTMLFilePath),
            &QPushButton::clicked, this, [this] { run([this] { cmdViewHTML_Click(); }); });
    connect(sideButton(fmData[1], "cmdWord", QStringLiteral("&Edit"), PageTable::colWordFilePath),
            &QPushButton::clicked, this, [this] { run([this] { cmdWord_Click(); }); });

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    place(picStatBox, 120, 5805, 10680, 375);
    cmdFirst = button(picStatBox, "cmdFirst", QStringLiteral("|<"), QStringLiteral("The First Page"));
    cmdPrevious = button(picStatBox, "cmdPrevious", QStringLiteral("<"), QStringLiteral("Previous Page"));
    lblStatus = new QLabel(picStatBox);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    cmdNext = button(picStatBox, "cmdNext", QStringLiteral(">"), QStringLiteral("Next Page"));
    cmdLast = button(picStatBox, "cmdLast", QStringLiteral(">|"), QStringLiteral("Last Page"));
    const QString saveTip = QStringLiteral(
        "To save your changes, click Save. If you cannot find the Save button,  click Modify, then click Save.");
    cmdAdd = button(picStatBox, "cmdAdd", QStringLiteral("&New Page"),
                    QStringLiteral("Do not Click 'New Page' unless you are going to add a no-image page."));
    cmdUpdate = button(picStatBox, "cmdUpdate", QStringLiteral("&Save"), saveTip);
    cmdEdit = button(picStatBox, "cmdEdit", QStringLiteral("&Modify"), saveTip);
    cmdCancel = button(picStatBox, "cmdCancel", QStringLiteral("&Cancel"),
                       QStringLiteral("Clicking Cancel will lose all the changes you just made."));
    cmdDelete = button(picStatBox, "cmdDelete", QStringLiteral("&Delete Page"), QStringLiteral("Delete one page."));
    cmdRefresh = button(picStatBox, "cmdRefresh", QStringLiteral("&Refresh"), QStringLiteral("Refresh"));
    cmdSpellCheck = button(picStatBox, "cmdSpellCheck", QStringLiteral("S&pell Check"),
                           QStringLiteral("Spell Check yellow fields on this tab."));
    cmdHelp = button(picStatBox, "cmdHelp", QStringLiteral("&Help"),
                     QStringLiteral("Online help regarding how to enter or modify text messages."));
    place(cmdFirst, 0, 0, 340, 375);
    place(cmdPrevious, 340, 0, 340, 375);
    place(lblStatus, 700, 0, 2160, 375);
    place(cmdNext, 2160 + 700, 0, 340, 375);
    place(cmdLast, 2160 + 700 + 340, 0, 340, 375);
    int x = 3600;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdCancel, cmdDelete, cmdRefresh, cmdSpellCheck, cmdHelp}) {
        place(b, x, 0, b == cmdSpellCheck ? 1150 : 1000, 375);
        x += b == cmdSpellCheck ? 1170 : 1020;
    }
    cmdUpdate->setGeometry(cmdAdd->geometry());
    cmdUpdate->hide();
    cmdCancel->hide();

    connect(cmdAdd, &QPushButton::clicked, this, [this] { run([this] { cmdAdd_Click(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { run([this] { cmdEdit_Click(); }); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { run([this] { cmdUpdate_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { run([this] { cmdCancel_Click(); }); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { run([this] { cmdDelete_Click(); }); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { run([this] { cmdRefresh_Click(); }); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { run([this] { cmdFirst_Click(); }); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { run([this] { cmdPrevious_Click(); }); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { run([this] { cmdNext_Click(); }); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { run([this] { cmdLast_Click(); }); });
    connect(cmdSpellCheck, &QPushButton::clicked, this, [this] { run([this] { cmdSpellCheck_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { run([this] { cmdHelp_Click(); }); });
}

QString frmPageData1::fieldText(int i) const
{
    if (auto* e = qobject_cast<QPlainTextEdit*>(m_fields[i]))
        return e->toPlainText();
    return static_cast<QLineEdit*>(m_fields[i])->text();
}

void frmPageData1::setFieldText(int i, const QString& text)
{
    if (auto* e = qobject_cast<QPlainTextEdit*>(m_fields[i]))
        e->setPlainText(text);
    else
        static_cast<QLineEdit*>(m_fields[i])->setText(text);
}

void frmPageData1::showError(const QString& description)
{
    prompts::MsgBox(description, vbOKOnly, QStringLiteral("Pagrex"));
}

// --- Binding ------------------------------------------------------------

void frmPageData1::showCurrentRow()
{
    m_displaying = true;
    platform::RowSet* rs = m_data ? m_data->DataMember(QStringLiteral("Primary")) : nullptr;
    const bool has = rs && rs->HasCurrentRow();
    for (int i = 0; i < 22; ++i) {
        const QString text = has ? DisplayText(i, rs->Value(PageTable::columnNames().at(i))) : QString();
        m_shown[i] = text;
        setFieldText(i, text);
    }
    m_displaying = false;
}

bool frmPageData1::fieldsChanged() const
{
    for (int i = 0; i < 22; ++i)
        if (fieldText(i) != m_shown[i])
            return true;
    return false;
}

void frmPageData1::pushFields()
{
    platform::RowSet& rs = m_data->rows();
    if (!rs.HasCurrentRow())
        return;
    for (int i = 0; i < 22; ++i) {
        const QString text = fieldText(i);
        if (text == m_shown[i])
            continue;
        rs.SetValue(PageTable::columnNames().at(i), StoredValue(i, text));
        m_shown[i] = text;
    }
}

// The Save checks, then the fields into the current row. False: stop.
bool frmPageData1::runChecks()
{
    QString status = fieldText(PageTable::colPageStatus);
    if (!RunSaveChecks(fieldText(PageTable::colProjectName), fieldText(PageTable::colPageNumber), status,
                       fieldText(PageTable::colDate)))
        return false;
    if (status != fieldText(PageTable::colPageStatus))
        setFieldText(PageTable::colPageStatus, status);
    // The column is a Long: a larger number is refused, not stored.
    if (!FitsInLong(fieldText(PageTable::colPageNumber))) {
        showError(QStringLiteral("Overflow"));
        m_fields[PageTable::colPageNumber]->setFocus();
        return false;
    }
    // A layout typed without leaving the field gets its check here: only
    // 0, 1 or 2 is ever written.
    if (!LayoutValue(fieldText(PageTable::colLayout))) {
        txtFields_Validate(PageTable::colLayout);
        return false;
    }
    return true;
}

bool frmPageData1::checkAndPush()
{
    if (!runChecks())
        return false;
    pushFields();
    return true;
}

void frmPageData1::PrimaryCLS_MoveComplete()
{
    if (!m_data)
        return;
    showCurrentRow();
    lblStatus->setText(QString::number(m_data->AbsolutePosition()) + QStringLiteral(" of ")
                       + QString::number(gPageRecordCount) + QStringLiteral(" Record(s)"));
}

// --- Button sets ---------------------------------------------------------

void frmPageData1::setButtons(bool editing)
{
    cmdAdd->setVisible(!editing);
    if (m_addNewDisabled)
        cmdAdd->setEnabled(false);
    cmdUpdate->setVisible(editing);
    cmdCancel->setVisible(editing);
    cmdDelete->setVisible(!editing);
    cmdRefresh->setVisible(!editing);
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(!editing);
}

void frmPageData1::applyRecordCountRule()
{
    const bool any = m_data && m_data->RecordCountAtLoad != 0;
    for (QPushButton* b : {cmdDelete, cmdEdit, cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(any);
}

void frmPageData1::closeEditor()
{
    const int32_t id = formID;
    QTimer::singleShot(0, this, [this, id] {
        emit closeTab(id);
        hide();
        deleteLater();
    });
}

// --- Commands ------------------------------------------------------------

void frmPageData1::cmdAdd_Click()
{
    try {
        // Changes typed into the current page go with it.
        if (fieldsChanged() && m_data->rows().HasCurrentRow() && !checkAndPush())
            return;
        m_data->AddNew();
        lblStatus->setText(QStringLiteral("Add record"));
        mbAddNewFlag = true;
        setButtons(true);
        showCurrentRow();
        setFieldText(PageTable::colPageNumber, QString::number(gPageCount + 1));
        setFieldText(PageTable::colProjectName, gProjectName);
        setFieldText(PageTable::colDate, ShortDateText(QDate::currentDate()));
        setFieldText(PageTable::colPageStatus, QStringLiteral("OK"));
        setFieldText(PageTable::colProjectDirectory, gProjectDir);
        setFieldText(PageTable::colLayout, QStringLiteral("0"));
    } catch (const VbException& e) {
        showError(e.description());
    }
}

void frmPageData1::cmdEdit_Click()
{
    lblStatus->setText(QStringLiteral("Edit record"));
    mbEditFlag = true;
    setButtons(true);
}

void frmPageData1::cmdUpdate_Click()
{
    if (!runChecks())
        return;
    try {
        const bool adding = mbAddNewFlag && m_data->rows().editMode() == platform::RowSet::EditMode::Add;
        pushFields();
        m_data->Update();
        if (adding)
            ++gPageCount;
        showCurrentRow();
        setButtons(false);
        if (gNewBlankPage) {
            gNewBlankPage = false;
            closeEditor();
        }
    } catch (const VbException& e) {
        showError(e.description());
    }
}

void frmPageData1::cmdCancel_Click()
{
    try {
        m_data->Cancel();
    } catch (const VbException&) {}
    showCurrentRow();
    setButtons(false);
    if (mbAddNewFlag)
        closeEditor();
}

void frmPageData1::cmdDelete_Click()
{
    try {
        m_data->Delete();
    } catch (const VbException& e) {
        showError(e.description());
    }
    applyRecordCountRule();
}

void frmPageData1::cmdRefresh_Click()
{
    try {
        m_data->Requery();
    } catch (const VbException& e) {
        showError(e.description());
    }
}

void frmPageData1::navigate(void (clsPageData1::*move)())
{
    if (!m_data)
        return;
    try {
        // Unsaved changes pass the Save checks before they are written.
        if (fieldsChanged() && m_data->rows().HasCurrentRow()) {
            const bool adding = m_data->rows().editMode() == platform::RowSet::EditMode::Add;
            if (!checkAndPush())
                return;
            (m_data.get()->*move)();
            if (adding && mbAddNewFlag)
                ++gPageCount;
            return;
        }
        (m_data.get()->*move)();
    } catch (const VbException& e) {
        // A move off either end is no failure to report; a failed write is.
        if (e.number() != platform::RowSet::errNoCurrentRow)
            showError(e.description());
    }
}

void frmPageData1::cmdFirst_Click()
{
    navigate(&clsPageData1::MoveFirst);
}
void frmPageData1::cmdPrevious_Click()
{
    navigate(&clsPageData1::MovePrevious);
}
void frmPageData1::cmdNext_Click()
{
    navigate(&clsPageData1::MoveNext);
}
void frmPageData1::cmdLast_Click()
{
    navigate(&clsPageData1::MoveLast);
}

void frmPageData1::cmdBrowse_Click(int index)
{
    static const char* filters[] = {"Image Files (*.bmp)", "HTML Files (*.htm *.html)", "Word Files (*.doc)"};
    static const int targets[] = {PageTable::colScreenShotFilePath, PageTable::colHTMLFilePath,
                                  PageTable::colWordFilePath};
    if (index < 0 || index > 2)
        return;
    const auto file = prompts::OpenFile(QStringLiteral("Open"), QLatin1String(filters[index]),
                                        gBaseDirectory + QLatin1Char('/') + gProjectName);
    if (file && !file->isEmpty())
        setFieldText(targets[index], *file);
}

void frmPageData1::cmdOpenPic_Click()
{
    const QString path = fieldText(PageTable::colScreenShotFilePath);
    if (path.isEmpty()) {
        prompts::MsgBox(QStringLiteral("Screenshot file path is empty."), vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    if (!FileExists(path)) {
        prompts::MsgBox(QStringLiteral("Screenshot file not exist."), vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    gCurrentPicturePath = path;
    gShowPicFile = true;
    if (gOption[optPaintTool] == paintBuiltIn)
        emit openViewer();
    else if (gOption[optPaintTool] == paintExternal)
        MainWindow().startPaintTool(path);
}

void frmPageData1::cmdViewHTML_Click()
{
    gBrowserFile = fieldText(PageTable::colHTMLFilePath);
    gBrowserLocalFile = true;
    emit openBrowser(QStringLiteral("Contents"));
}

void frmPageData1::cmdWord_Click()
{
    OpenInWord(fieldText(PageTable::colWordFilePath));
}

void frmPageData1::spellCheckFields(const std::initializer_list<int>& fields)
{
    for (int i : fields) {
        const QString text = fieldText(i);
        if (text.isEmpty())
            continue;
        try {
            const std::optional<QString> corrected = MainWindow().spellCheck(text);
            // A failed check keeps the field's own text.
            if (corrected)
                setFieldText(i, *corrected);
        } catch (const std::exception&) {}
    }
}

void frmPageData1::cmdSpellCheck_Click()
{
    if (!MainWindow().wordRegistered()) {
        prompts::MsgBox(QStringLiteral("Spell Check function is based on Microsoft Office.") + CRLF
                            + QStringLiteral("Due to no Microsoft Office is installed on this PC,") + CRLF
                            + QStringLiteral("cannot do spell check."),
                        vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    if (TabStrip1->currentIndex() == 0) {
        spellCheckFields({PageTable::colPageTitle, PageTable::colSubTitle, PageTable::colPageSummary,
                          PageTable::colNote1, PageTable::colNote2});
        prompts::MsgBox(QStringLiteral("Spell Check Completed in following yellow fields:") + CRLF + CRLF
                            + QStringLiteral("Page Title") + CRLF + QStringLiteral("Sub Title") + CRLF
                            + QStringLiteral("Body Text") + CRLF + QStringLiteral("Note 1") + CRLF
                            + QStringLiteral("Note 2"),
                        vbInformation, QStringLiteral("Spell Checker"));
    } else {
        spellCheckFields(
            {PageTable::colBookTitle, PageTable::colChapter, PageTable::colSection, PageTable::colMyOwnNotes});
        prompts::MsgBox(QStringLiteral("Spell Check Completed in following yellow fields:") + CRLF + CRLF
                            + QStringLiteral("My Own Note") + CRLF + QStringLiteral("Book Title") + CRLF
                            + QStringLiteral("Chapter") + CRLF + QStringLiteral("Section"),
                        vbInformation, QStringLiteral("Spell Checker"));
    }
}

void frmPageData1::cmdHelp_Click()
{
    gHelpWnd = platform::help::DisplayTopic(this, gHelpFile + QStringLiteral("::/data1.htm"));
}

void frmPageData1::TabStrip1_Click()
{
    const int t = TabStrip1->currentIndex() == 1 ? 1 : 0;
    fmData[1 - t]->hide();
    fmData[t]->show();
    fmData[t]->raise();
}

void frmPageData1::txtFields_Change(int index)
{
    if (m_displaying)
        return;
    const int limit = FieldLimit(index);
    if (limit <= 0)
        return;
    if (auto* e = qobject_cast<QPlainTextEdit*>(m_fields[index]))
        LimitTextLength(e, limit);
    else
        LimitTextLength(static_cast<QLineEdit*>(m_fields[index]), limit);
}

bool frmPageData1::txtFields_Validate(int index)
{
    if (m_validating)
        return false;
    m_validating = true;
    bool keepFocus = false;
    if (index == PageTable::colScreenShotFilePath || index == PageTable::colHTMLFilePath
        || index == PageTable::colWordFilePath) {
        const QString path = fieldText(index).trimmed();
        if (!path.isEmpty() && !FileExists(path)) {
            prompts::MsgBox(QStringLiteral("Check the file path carefully, it does not exist:") + CRLF + path,
                            vbExclamation, QStringLiteral("File Not Exist"));
            keepFocus = true;
            m_fieldCheckFailed = true;
            m_fields[index]->setFocus();
        }
    } else if (index == PageTable::colLayout) {
        if (!LayoutValue(fieldText(index))) {
            prompts::MsgBox(QStringLiteral("Only 0,1,2 allowed in layout."), vbOKOnly, QStringLiteral("Pagrex"));
            setFieldText(index, QStringLiteral("0"));
        }
    }
    m_validating = false;
    return keepFocus;
}

bool frmPageData1::leaveChecksPass()
{
    if (m_fieldCheckFailed) {
        m_fieldCheckFailed = false;
        return false;
    }
    if (m_pendingCheck >= 0) {
        const int index = m_pendingCheck;
        m_pendingCheck = -1;
        if (txtFields_Validate(index)) {
            m_fieldCheckFailed = false;
            return false;
        }
    }
    // A click by its access key leaves the focus where it was: check now.
    for (int index : {PageTable::colScreenShotFilePath, PageTable::colHTMLFilePath, PageTable::colWordFilePath}) {
        if (m_fields[index]->hasFocus())
            return !txtFields_Validate(index);
    }
    return true;
}

bool frmPageData1::eventFilter(QObject* watched, QEvent* event)
{
    const int index = watched->property("Index").toInt();
    if (watched != m_fields[index])
        return TabForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move the focus; they are no typed text.
        if (ke->text().isEmpty() || ke->key() == Qt::Key_Backspace || ke->key() == Qt::Key_Tab
            || ke->key() == Qt::Key_Backtab)
            return false;
        const QChar c = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter ? QChar(13) : ke->text().at(0);
        KeyVerdict v = KeyVerdict::Pass;
        if (index == PageTable::colDate)
            v = DateKey(c);
        else if (index == PageTable::colPageNumber || index == PageTable::colLayout
                 || index == PageTable::colOrderInPage)
            v = NumberKey(c);
        switch (v) {
        case KeyVerdict::Pass: return false;
        case KeyVerdict::Drop: return true;
        case KeyVerdict::DropWithMessage:
            prompts::MsgBox(QStringLiteral("Numbers only in this box."), vbOKOnly, QStringLiteral("Pagrex"));
            return true;
        case KeyVerdict::NextField: focusNextChild(); return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (!m_validating
            && (index == PageTable::colScreenShotFilePath || index == PageTable::colHTMLFilePath
                || index == PageTable::colWordFilePath || index == PageTable::colLayout)) {
            // Let the focus change finish before the check may pull it back.
            m_pendingCheck = index;
            QTimer::singleShot(0, this, [this, index] {
                if (m_pendingCheck != index)
                    return;
                m_pendingCheck = -1;
                txtFields_Validate(index);
            });
        }
    }
    return false;
}

void frmPageData1::resizeEvent(QResizeEvent* event)
{
    TabForm::resizeEvent(event);
    if (!TabStrip1 || !picStatBox)
        return;
    const int left = std::max(0, (width() - TabStrip1->width()) / 2);
    TabStrip1->move(left, TabStrip1->y());
    for (QFrame* f : fmData)
        f->move(left + TwipsToPixelsTruncated(80), f->y());
    picStatBox->move(left, picStatBox->y());
}
