#include "pages/PageListEngine.h"

#include "core/AppState.h"
#include "core/PageTable.h"

#include <QDate>
#include <QDateTime>

namespace {
constexpr int kColumns = 8;
constexpr int kIdColumn = 0;
constexpr int kProjectColumn = 6;

[[noreturn]] void throwClosed()
{
    throw VbException(platform::RowSet::errProvider,
                      QStringLiteral("Operation is not allowed when the object is closed."));
}
} // namespace

// --- model -------------------------------------------------------------------

void PageListModel::setRowSet(const platform::RowSet* rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int PageListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_rows || !m_rows->IsOpen())
        return 0;
    return m_rows->RecordCount();
}

int PageListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_rows || !m_rows->IsOpen())
        return parent.isValid() ? 0 : kColumns;
    return int(m_rows->Fields().size());
}

QVariant PageListModel::data(const QModelIndex& index, int role) const
{
    if (!m_rows || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const QVariant v = m_rows->ValueAt(index.row(), index.column());
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("M/d/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("M/d/yyyy"));
    return v.toString();
}

QVariant PageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QVariant();
    QString field;
    if (m_rows && m_rows->IsOpen() && section < m_rows->Fields().size())
        field = m_rows->Fields().at(section);
    return PageListEngine::ColumnCaption(section, field);
}

// --- engine ------------------------------------------------------------------

QString PageListEngine::ColumnCaption(int column, const QString& fieldName)
{
    switch (column) {
    case 2: return QStringLiteral("Page");
    case 3: return QStringLiteral("Page Title");
    case 4: return QStringLiteral("Status");
    case 5: return QStringLiteral("Snap Shot File");
    case 6: return QStringLiteral("Project Name");
    default: break;
    }
    if (!fieldName.isEmpty())
        return fieldName;
    static const char* const names[kColumns] = {"ID",         "ProjectName",        "PageNumber",  "PageTitle",
                                                "PageStatus", "ScreenShotFilePath", "ProjectName", "Date"};
    return column >= 0 && column < kColumns ? QString::fromLatin1(names[column]) : QString();
}

int PageListEngine::ColumnWidthTwips(int column, int gridWidthTwips)
{
    switch (column) {
    case 0:
    case 1: return 0;
    case 2: return 500;
    case 3: return 5000;
    case 4: return 600;
    case 5: return std::max(0, gridWidthTwips - 8800);
    case 6: return 1100;
    default: return kDefaultWidth;
    }
}

PageListEngine::PageListEngine() : m_model(std::make_unique<PageListModel>()) {}

PageListEngine::~PageListEngine()
{
    m_model->setRowSet(nullptr);
}

void PageListEngine::bind()
{
    m_model->setRowSet(m_rows.get());
    if (m_rows)
        m_rows->onMoveComplete = [this] {
            if (onMoveComplete)
                onMoveComplete();
        };
    if (onMoveComplete)
        onMoveComplete();
}

void PageListEngine::Search(const QString& project, const QString& searchText, bool andMode)
{
    const bool combineAnd = project.isEmpty() ? true : andMode;
    auto rows = std::make_unique<platform::RowSet>();
    rows->Open(gConnectString, PageTable::kTable, QStringLiteral("ID"),
               PageTable::pageListQuery(project, searchText, combineAnd),
               PageTable::pageListParams(project, searchText, combineAnd));
    m_model->setRowSet(nullptr);
    m_rows = std::move(rows);
    bind();
}

void PageListEngine::Refresh()
{
    if (!m_rows)
        throwClosed();
    m_model->setRowSet(nullptr);
    try {
        m_rows->Requery();
    } catch (...) {
        bind();
        throw;
    }
    bind();
}

void PageListEngine::First()
{
    if (!m_rows)
        throwClosed();
    m_rows->MoveFirst();
}

void PageListEngine::Last()
{
    if (!m_rows)
        throwClosed();
    m_rows->MoveLast();
}

bool PageListEngine::Next()
{
    if (!m_rows)
        throwClosed();
    if (!m_rows->EOF_())
        m_rows->MoveNext();
    if (m_rows->EOF_() && m_rows->RecordCount() > 0) {
        m_rows->MoveLast();
        return true;
    }
    return false;
}

bool PageListEngine::Previous()
{
    if (!m_rows)
        throwClosed();
    if (!m_rows->BOF())
        m_rows->MovePrevious();
    if (m_rows->BOF() && m_rows->RecordCount() > 0) {
        m_rows->MoveFirst();
        return true;
    }
    return false;
}

void PageListEngine::MoveToRow(int row)
{
    if (!m_rows)
        throwClosed();
    if (row + 1 == m_rows->AbsolutePosition() && m_rows->HasCurrentRow())
        return;
    m_rows->SetAbsolutePosition(row + 1);
}

void PageListEngine::DeleteCurrent()
{
    if (!m_rows)
        throwClosed();
    m_rows->Delete();
    // The grid drops the row, the last one too.
    m_model->setRowSet(m_rows.get());
    if (m_rows->RecordCount() == 0) {
        if (onMoveComplete)
            onMoveComplete();
        return;
    }
    m_rows->MoveNext();
    if (m_rows->EOF_())
        m_rows->MoveLast();
}

QString PageListEngine::StatusText() const
{
    if (!m_rows)
        return QString();
    return QString::number(m_rows->AbsolutePosition()) + QStringLiteral(" of ") + QString::number(m_rows->RecordCount())
           + QStringLiteral(" Record(s)");
}

int PageListEngine::CurrentRow() const
{
    if (!m_rows || !m_rows->HasCurrentRow())
        return -1;
    return int(m_rows->AbsolutePosition()) - 1;
}

std::optional<int32_t> PageListEngine::CurrentId() const
{
    const int row = CurrentRow();
    if (row < 0)
        return std::nullopt;
    const QVariant v = m_rows->ValueAt(row, kIdColumn);
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return int32_t(n);
}

QString PageListEngine::CurrentProject() const
{
    const int row = CurrentRow();
    if (row < 0)
        return QString();
    return m_rows->ValueAt(row, kProjectColumn).toString().trimmed();
}
