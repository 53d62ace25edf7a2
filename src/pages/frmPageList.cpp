#include "pages/frmPageList.h"

#include "base/Twips.h"

#include "base/VbError.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "core/PageTable.h"
#include "core/SharedRoutines.h"
#include "platform/help/HtmlHelp.h"
#include "platform/prompts/Prompts.h"
#include "platform/sound/Sound.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

#include <exception>

namespace {
constexpr int kStripHeight = 420; // twips, top and bottom strips
} // namespace

frmPageList::frmPageList(IMainWindow* main, QWidget* parent) : TabForm(parent), m_main(main)
{
    setObjectName(QStringLiteral("frmPageList"));
    buildControls();

    // Loading: 1. top-left with the child size.
    move(0, 0);
    resize(TwipsToPixelsTruncated(gChildWidth), TwipsToPixelsTruncated(gChildHeight));

    // 2. the project box: an empty entry, then the main window's entries.
    {
        const QSignalBlocker block(cmbProj);
        cmbProj->addItem(QString());
        if (m_main)
            cmbProj->addItems(m_main->projectBoxItems());
        cmbProj->setEditText(gProjectName);
    }

    // 3. the pages of that project.
    m_engine.onMoveComplete = [this] { adoPrimaryRS_MoveComplete(); };
    grdDataGrid->setModel(m_engine.model());
    connect(grdDataGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (m_syncingGrid || !current.isValid())
                    return;
                trapped([&] { m_engine.MoveToRow(current.row()); });
            });
    m_searched = {cmbProj->currentText(), QString(), false};
    trapped([this] { m_engine.Search(m_searched.project, QString(), false); });
    applyColumnLayout();

    // Every change of the search conditions runs the search again. A combo
    // box also reports "activated" when it loses the focus with a text that
    // is in its list; that changes nothing and keeps the current row.
    connect(cmbProj, &QComboBox::editTextChanged, this, [this](const QString&) { Search(); });
    connect(cmbProj, &QComboBox::activated, this, [this](int) { searchIfChanged(); });
    connect(txtSearch[0], &QComboBox::editTextChanged, this, [this](const QString&) { Search(); });
    connect(txtSearch[0], &QComboBox::activated, this, [this](int) { searchIfChanged(); });
    for (int i = 0; i < 2; ++i)
        connect(optSearch[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optSearch_Click(i);
        });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdFirst, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(grdDataGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        trapped([&] { m_engine.MoveToRow(index.row()); });
        grdDataGrid_DblClick();
    });

    // The form sees the keys before its controls: each control that takes
    // the focus itself (a combo's text field hands it to the combo).
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            w->installEventFilter(this);
}

frmPageList::~frmPageList()
{
    grdDataGrid->setModel(nullptr);
    m_engine.onMoveComplete = nullptr;
}

void frmPageList::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1 = new QLabel(QStringLiteral("Project Name:"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbProj = new QComboBox(Picture1);
    cmbProj->setObjectName(QStringLiteral("cmbProj"));
    cmbProj->setEditable(true);
    cmbProj->setInsertPolicy(QComboBox::NoInsert);
    optSearch[0] = new QRadioButton(QStringLiteral("or"), Picture1);
    optSearch[0]->setObjectName(QStringLiteral("optSearch_0"));
    optSearch[1] = new QRadioButton(QStringLiteral("and"), Picture1);
    optSearch[1]->setObjectName(QStringLiteral("optSearch_1"));
    optSearch[0]->setChecked(true);
    txtSearch[0] = new QComboBox(Picture1);
    txtSearch[0]->setObjectName(QStringLiteral("txtSearch_0"));
    txtSearch[0]->setEditable(true);
    txtSearch[0]->setInsertPolicy(QComboBox::NoInsert);
    cmdClear = new QPushButton(QStringLiteral("Clear"), Picture1);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setToolTip(QStringLiteral("Clear search text box and project name."));

    int x = TwipsToPixelsTruncated(60);
    const int h = TwipsToPixelsTruncated(315);
    const int y = TwipsToPixelsTruncated(50);
    Label1->setGeometry(x, y, TwipsToPixelsTruncated(1400), h);
    x += TwipsToPixelsTruncated(1420);
    cmbProj->setGeometry(x, y, TwipsToPixelsTruncated(2400), h);
    x += TwipsToPixelsTruncated(2460);
    optSearch[0]->setGeometry(x, y, TwipsToPixelsTruncated(560), h);
    x += TwipsToPixelsTruncated(580);
    optSearch[1]->setGeometry(x, y, TwipsToPixelsTruncated(640), h);
    x += TwipsToPixelsTruncated(660);
    txtSearch[0]->setGeometry(x, y, TwipsToPixelsTruncated(3000), h);
    x += TwipsToPixelsTruncated(3060);
    cmdClear->setGeometry(x, y, TwipsToPixelsTruncated(800), h);

    grdDataGrid = new QTableView(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDataGrid->verticalHeader()->setDefaultSectionSize(TwipsToPixelsTruncated(255));

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, picStatBox);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        return b;
    };
    cmdFirst = button("cmdFirst", QString(), QStringLiteral("The first row"));
    cmdFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdPrevious = button("cmdPrevious", QString(), QStringLiteral("Previous row"));
    cmdPrevious->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    lblStatus = new QLabel(picStatBox);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    cmdNext = button("cmdNext", QString(), QStringLiteral("Next row"));
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdLast = button("cmdLast", QString(), QStringLiteral("Last row"));
    cmdLast->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete Page"),
                       QStringLiteral("Delete the selected row, which is one page of a project."));
    cmdRefresh = button("cmdRefresh", QStringLiteral("&Refresh"), QStringLiteral("Refresh"));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QStringLiteral("Help"));

    const int bh = TwipsToPixelsTruncated(330);
    cmdFirst->setGeometry(0, TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(340), bh);
    cmdPrevious->setGeometry(TwipsToPixelsTruncated(340), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(340), bh);
    lblStatus->setGeometry(TwipsToPixelsTruncated(700), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(3000), bh);
    cmdNext->setGeometry(TwipsToPixelsTruncated(3700), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(340), bh);
    cmdLast->setGeometry(TwipsToPixelsTruncated(4040), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(340), bh);
    cmdDelete->setGeometry(TwipsToPixelsTruncated(4500), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(1300), bh);
    cmdRefresh->setGeometry(TwipsToPixelsTruncated(5860), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(1000), bh);
    cmdHelp->setGeometry(TwipsToPixelsTruncated(6920), TwipsToPixelsTruncated(45), TwipsToPixelsTruncated(1000), bh);
}

void frmPageList::applyColumnLayout()
{
    const int innerH = PixelsToTwips(height());
    const int gridW = PixelsToTwips(width()) - 360;
    grdDataGrid->setGeometry(0, TwipsToPixelsTruncated(kStripHeight), std::max(0, TwipsToPixelsTruncated(gridW)),
                             std::max(0, TwipsToPixelsTruncated(innerH - 1030)));
    QHeaderView* header = grdDataGrid->horizontalHeader();
    for (int c = 0; c < m_engine.model()->columnCount(); ++c) {
        const int w = PageListEngine::ColumnWidthTwips(c, gridW);
        grdDataGrid->setColumnHidden(c, c < 2);
        if (w > 0)
            header->resizeSection(c, TwipsToPixelsTruncated(w));
    }
}

void frmPageList::resizeEvent(QResizeEvent* event)
{
    TabForm::resizeEvent(event);
    if (!grdDataGrid)
        return;
    const int innerH = PixelsToTwips(height());
    Picture1->setGeometry(0, 0, width(), TwipsToPixelsTruncated(kStripHeight));
    picStatBox->setGeometry(0, std::max(0, TwipsToPixelsTruncated(innerH - kStripHeight)), width(),
                            TwipsToPixelsTruncated(kStripHeight));
    grdDataGrid->resize(grdDataGrid->width(), std::max(0, TwipsToPixelsTruncated(innerH - 830 - kStripHeight)));
    lblStatus->resize(TwipsToPixelsTruncated(3000), lblStatus->height());
    cmdNext->move(TwipsToPixelsTruncated(3000 + 700), cmdNext->y());
    cmdLast->move(cmdNext->x() + TwipsToPixelsTruncated(340), cmdLast->y());
    applyColumnLayout();
}

void frmPageList::closeEvent(QCloseEvent* event)
{
    SetDefaultMousePointer();
    TabForm::closeEvent(event);
}

void frmPageList::showError(const VbError& e)
{
    prompts::MsgBox(e.Description, vbOKOnly, QStringLiteral("Pagrex"));
}

template <typename F>
void frmPageList::trapped(F&& f)
{
    try {
        f();
    } catch (const VbException& e) {
        showError(e.error());
    } catch (const std::exception& e) {
        showError(VbError{-1, QString::fromLocal8Bit(e.what())});
    }
}

void frmPageList::beep()
{
    sound::Bell::current().ring();
}

void frmPageList::bindGrid()
{
    applyColumnLayout();
    adoPrimaryRS_MoveComplete();
}

void frmPageList::adoPrimaryRS_MoveComplete()
{
    lblStatus->setText(m_engine.StatusText());
    // The grid's current row follows the row set.
    const int row = m_engine.CurrentRow();
    QItemSelectionModel* sel = grdDataGrid->selectionModel();
    if (!sel)
        return;
    m_syncingGrid = true;
    if (row >= 0 && row < m_engine.model()->rowCount()) {
        const QModelIndex idx = m_engine.model()->index(row, 2);
        sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grdDataGrid->scrollTo(idx);
    } else {
        sel->clearSelection();
    }
    m_syncingGrid = false;
}

frmPageList::Conditions frmPageList::conditions() const
{
    return {cmbProj->currentText(), txtSearch[0]->currentText(), optSearch[1]->isChecked()};
}

void frmPageList::Search()
{
    m_searched = conditions();
    trapped([&] { m_engine.Search(m_searched.project, m_searched.text, m_searched.andMode); });
    bindGrid();
}

void frmPageList::searchIfChanged()
{
    if (!(conditions() == m_searched))
        Search();
}

void frmPageList::optSearch_Click(int)
{
    Search();
}

void frmPageList::cmdClear_Click()
{
    txtSearch[0]->setEditText(QString());
    cmbProj->setEditText(QString());
    if (optSearch[0]->isChecked())
        optSearch_Click(0);
    else
        optSearch[0]->setChecked(true);
}

void frmPageList::cmdFirst_Click()
{
    trapped([this] { m_engine.First(); });
}

void frmPageList::cmdLast_Click()
{
    trapped([this] { m_engine.Last(); });
}

void frmPageList::cmdNext_Click()
{
    trapped([this] {
        if (m_engine.Next())
            beep();
    });
}

void frmPageList::cmdPrevious_Click()
{
    trapped([this] {
        if (m_engine.Previous())
            beep();
    });
}

void frmPageList::cmdDelete_Click()
{
    trapped([this] { m_engine.DeleteCurrent(); });
    bindGrid();
}

void frmPageList::cmdRefresh_Click()
{
    trapped([this] { m_engine.Refresh(); });
    bindGrid();
}

void frmPageList::cmdHelp_Click()
{
    platform::help::DisplayTopic(this, gHelpFile + QStringLiteral("::/pageList.htm"));
}

void frmPageList::txtSearch_LostFocus()
{
    QComboBox* box = txtSearch[0];
    const QString text = box->currentText();
    if (!IsInList(box, text)) {
        const QSignalBlocker block(box);
        box->addItem(text);
        box->setEditText(text);
    }
}

void frmPageList::grdDataGrid_DblClick()
{
    gStartPageID = -1;
    const std::optional<int32_t> id = m_engine.CurrentId();
    int32_t count = 0;
    if (id) {
        gStartPageID = *id;
        if (*id > 0)
            count = PageTable::countRowsWithId(*id);
    }
    if (count < 1) {
        prompts::MsgBox(QStringLiteral("The Screen Shot does not exist in the database any more or never existed."),
                        vbOKOnly, QStringLiteral("Pagrex"));
        return;
    }
    const QString project = m_engine.CurrentProject();
    if (m_main)
        m_main->setProjectBoxText(project);
    gProjectName = project;
    if (!m_main)
        return;
    gAllPagesMode = true;
    trapped([&] {
        if (!m_main->openPageEditor(QStringLiteral("Page: ") + QString::number(*id)))
            gAllPagesMode = false;
    });
}

bool frmPageList::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_End: cmdLast_Click(); return true;
    case Qt::Key_Home: cmdFirst_Click(); return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp: ctrl ? cmdFirst_Click() : cmdPrevious_Click(); return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown: ctrl ? cmdLast_Click() : cmdNext_Click(); return true;
    default: return false;
    }
}

bool frmPageList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(k->key(), k->modifiers())) {
            // In the grid the move is the key's whole effect.
            QWidget* w = qobject_cast<QWidget*>(watched);
            if (w && (w == grdDataGrid || grdDataGrid->isAncestorOf(w)))
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtSearch[0]) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            txtSearch_LostFocus();
    }
    return TabForm::eventFilter(watched, event);
}
