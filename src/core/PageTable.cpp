#include "core/PageTable.h"

#include "core/Database.h"

#include <QComboBox>
#include <array>

namespace {

const QString kCols22 =
    QStringLiteral("PageTitle, SubTitle, ScreenShotFilePath, PageSummary, Note1, Note2, PageStatus, [Date], "
                   "VersionNumber, KeyWord, ProjectName, BookTitle, Chapter, [Section], PageNumber, [ID], Layout, "
                   "OrderInPage, HTMLFilePath, MyOwnNotes, WordFilePath, ProjectDirectory");

QString quoted(const QString& column)
{
    return QLatin1Char('[') + column + QLatin1Char(']');
}

bool isTextColumn(int c)
{
    using namespace PageTable;
    return c != colDate && c != colPageNumber && c != colID && c != colLayout && c != colOrderInPage;
}

QVariant dateParam(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

QDate dateFrom(const QVariant& v)
{
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// The value of a column as it goes into a statement.
QVariant param(const PageRecord& p, int column)
{
    if (column == PageTable::colDate)
        return dateParam(p.Date);
    return p.value(column);
}

PageTable::PageRows toPages(const SqlRows& r, const QList<int>& columns)
{
    PageTable::PageRows out;
    out.ok = r.ok;
    out.error = r.error;
    if (!r.ok)
        return out;
    for (const QVariantList& row : r.rows) {
        PageRecord p;
        for (int i = 0; i < columns.size() && i < row.size(); ++i)
            p.setValue(columns.at(i), row.at(i));
        out.pages << p;
    }
    return out;
}

QList<int> allColumns()
{
    QList<int> cols;
    for (int c = 0; c < PageTable::kColumnCount; ++c)
        cols << c;
    return cols;
}

PageTable::PageRows okPages(const QString& project, const QString& lastColumn, int lastIndex)
{
    using namespace PageTable;
    const QString sql = QStringLiteral("SELECT PageTitle, SubTitle, ScreenShotFilePath, PageSummary, Note1, Note2, "
                                       "Layout, PageNumber, [ID], %1 FROM PageData "
                                       "WHERE ProjectName = ? AND PageStatus = ? ORDER BY PageNumber")
                            .arg(lastColumn);
    return toPages(QueryRows(sql, {project, kStatusOK}),
                   {colPageTitle, colSubTitle, colScreenShotFilePath, colPageSummary, colNote1, colNote2, colLayout,
                    colPageNumber, colID, lastIndex});
}

// An empty text that binds as '' rather than as Null.
QString nonNull(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString textCondition()
{
    return QStringLiteral("(PageTitle LIKE ? OR SubTitle LIKE ? OR KeyWord LIKE ? OR PageSummary LIKE ?)");
}

} // namespace

// --- PageRecord -------------------------------------------------------------

QVariant PageRecord::value(int column) const
{
    switch (column) {
    case PageTable::colPageTitle: return PageTitle;
    case PageTable::colSubTitle: return SubTitle;
    case PageTable::colScreenShotFilePath: return ScreenShotFilePath;
    case PageTable::colPageSummary: return PageSummary;
    case PageTable::colNote1: return Note1;
    case PageTable::colNote2: return Note2;
    case PageTable::colPageStatus: return PageStatus;
    case PageTable::colDate: return Date;
    case PageTable::colVersionNumber: return VersionNumber;
    case PageTable::colKeyWord: return KeyWord;
    case PageTable::colProjectName: return ProjectName;
    case PageTable::colBookTitle: return BookTitle;
    case PageTable::colChapter: return Chapter;
    case PageTable::colSection: return Section;
    case PageTable::colPageNumber: return PageNumber;
    case PageTable::colID: return ID;
    case PageTable::colLayout: return int(Layout);
    case PageTable::colOrderInPage: return OrderInPage;
    case PageTable::colHTMLFilePath: return HTMLFilePath;
    case PageTable::colMyOwnNotes: return MyOwnNotes;
    case PageTable::colWordFilePath: return WordFilePath;
    case PageTable::colProjectDirectory: return ProjectDirectory;
    default: return QVariant();
    }
}

bool PageRecord::setValue(int column, const QVariant& v)
{
    const QString text = v.isNull() ? QString() : v.toString();
    const int number = v.isNull() ? 0 : v.toInt();
    switch (column) {
    case PageTable::colPageTitle: PageTitle = text; break;
    case PageTable::colSubTitle: SubTitle = text; break;
    case PageTable::colScreenShotFilePath: ScreenShotFilePath = text; break;
    case PageTable::colPageSummary: PageSummary = text; break;
    case PageTable::colNote1: Note1 = text; break;
    case PageTable::colNote2: Note2 = text; break;
    case PageTable::colPageStatus: PageStatus = text; break;
    case PageTable::colDate: Date = dateFrom(v); break;
    case PageTable::colVersionNumber: VersionNumber = text; break;
    case PageTable::colKeyWord: KeyWord = text; break;
    case PageTable::colProjectName: ProjectName = text; break;
    case PageTable::colBookTitle: BookTitle = text; break;
    case PageTable::colChapter: Chapter = text; break;
    case PageTable::colSection: Section = text; break;
    case PageTable::colPageNumber: PageNumber = number; break;
    case PageTable::colID: ID = number; break;
    case PageTable::colLayout: Layout = static_cast<int16_t>(number); break;
    case PageTable::colOrderInPage: OrderInPage = number; break;
    case PageTable::colHTMLFilePath: HTMLFilePath = text; break;
    case PageTable::colMyOwnNotes: MyOwnNotes = text; break;
    case PageTable::colWordFilePath: WordFilePath = text; break;
    case PageTable::colProjectDirectory: ProjectDirectory = text; break;
    default: return false;
    }
    return true;
}

namespace PageTable {

const QStringList& columnNames()
{
    static const QStringList names = {QStringLiteral("PageTitle"),
                                      QStringLiteral("SubTitle"),
                                      QStringLiteral("ScreenShotFilePath"),
                                      QStringLiteral("PageSummary"),
                                      QStringLiteral("Note1"),
                                      QStringLiteral("Note2"),
                                      QStringLiteral("PageStatus"),
                                      QStringLiteral("Date"),
                                      QStringLiteral("VersionNumber"),
                                      QStringLiteral("KeyWord"),
                                      QStringLiteral("ProjectName"),
                                      QStringLiteral("BookTitle"),
                                      QStringLiteral("Chapter"),
                                      QStringLiteral("Section"),
                                      QStringLiteral("PageNumber"),
                                      QStringLiteral("ID"),
                                      QStringLiteral("Layout"),
                                      QStringLiteral("OrderInPage"),
                                      QStringLiteral("HTMLFilePath"),
                                      QStringLiteral("MyOwnNotes"),
                                      QStringLiteral("WordFilePath"),
                                      QStringLiteral("ProjectDirectory")};
    return names;
}

int columnIndex(const QString& name)
{
    const QStringList& names = columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int columnLimit(int column)
{
    static constexpr std::array<int, kColumnCount> limits = {255, 255, 255, 0, 255, 255, 8, 0,   8,   50,  50,
                                                             255, 255, 255, 0, 0,   0,   0, 255, 255, 255, 0};
    return column >= 0 && column < kColumnCount ? limits[column] : 0;
}

QString distinctProjectNamesQuery()
{
    return QStringLiteral("select distinct ProjectName from PageData");
}

void fillProjectNames(QComboBox* combo)
{
    FillComboFromQuery(distinctProjectNamesQuery(), {}, combo);
}

QString firstProjectDirectory(const QString& project)
{
    return GetFieldValue(QStringLiteral("ProjectDirectory"),
                         QStringLiteral("SELECT ProjectDirectory FROM PageData WHERE ProjectName = ?"), {project}, true)
        .trimmed();
}

int32_t highestPageNumber(const QString& project)
{
    const QString v =
        GetFieldValue(QStringLiteral("PageNumber"),
                      QStringLiteral("SELECT PageNumber FROM PageData WHERE ProjectName = ? ORDER BY PageNumber DESC"),
                      {project}, true);
    bool ok = false;
    const int32_t n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool deleteProjectRows(const QString& project)
{
    return ExecuteSql(kTable, QStringLiteral("DELETE FROM PageData WHERE ProjectName = ?"), {project});
}

bool deleteAllRows()
{
    return ExecuteSql(kTable, QStringLiteral("DELETE FROM PageData"));
}

bool insertShotRow(const QString& project, const QString& picturePath, const QString& status, int32_t pageNumber,
                   const QDate& date, const QString& projectDirectory, VbError* error)
{
    const SqlExecResult r =
        ExecuteStatement(QStringLiteral("INSERT INTO PageData (ProjectName, ScreenShotFilePath, PageStatus, "
                                        "PageNumber, [Date], ProjectDirectory) VALUES (?, ?, ?, ?, ?, ?)"),
                         {project, picturePath, status, pageNumber, dateParam(date), projectDirectory});
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

std::optional<bool> hasPictureRow(const QString& project, const QString& picturePath, VbError* error)
{
    const SqlRows r =
        QueryRows(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE ProjectName = ? AND ScreenShotFilePath = ?"),
                  {project, picturePath});
    if (!r.ok || r.rows.isEmpty() || r.rows.first().isEmpty()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    return r.rows.first().first().toInt() > 0;
}

bool insertImportedRow(const QString& project, const QString& picturePath, int32_t pageNumber, const QDate& date)
{
    return ExecuteSql(kTable,
                      QStringLiteral("INSERT INTO PageData (ProjectName, ScreenShotFilePath, PageStatus, "
                                     "PageNumber, [Date], Layout, OrderInPage) VALUES (?, ?, ?, ?, ?, 0, 0)"),
                      {project, picturePath, kStatusOK, pageNumber, dateParam(date)});
}

int32_t countProjectRows(const QString& project)
{
    return GetRecordCount(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE ProjectName = ?"), {project});
}

QString firstOkPicture(const QString& project)
{
    return GetFieldValue(QStringLiteral("ScreenShotFilePath"),
                         QStringLiteral("SELECT ScreenShotFilePath FROM PageData "
                                        "WHERE ProjectName = ? AND PageStatus = ?"),
                         {project, kStatusOK}, false)
        .trimmed();
}

bool markPictureDeleted(const QString& picturePath)
{
    return ExecuteSql(kTable, QStringLiteral("UPDATE PageData SET PageStatus = ? WHERE ScreenShotFilePath = ?"),
                      {kStatusDeleted, picturePath});
}

PageRows okPagesForHtml(const QString& project)
{
    return okPages(project, QStringLiteral("HTMLFilePath"), colHTMLFilePath);
}

PageRows okPagesForWord(const QString& project)
{
    return okPages(project, QStringLiteral("WordFilePath"), colWordFilePath);
}

bool setHtmlFilePath(int32_t pageId, const QString& htmlPath)
{
    return ExecuteSql(kTable, QStringLiteral("UPDATE PageData SET HTMLFilePath = ? WHERE [ID] = ?"),
                      {htmlPath, pageId});
}

QString pageSetQuery(PageSet set)
{
    const QString base = QStringLiteral("SELECT ") + kCols22 + QStringLiteral(" FROM PageData");
    switch (set) {
    case PageSet::Project: return base + QStringLiteral(" WHERE ProjectName = ?");
    case PageSet::NotDeleted:
        // A page with no status at all is not a deleted page.
        return base + QStringLiteral(" WHERE ProjectName = ? AND (PageStatus IS NULL OR PageStatus <> ?)");
    case PageSet::All: break;
    }
    return base;
}

QVariantList pageSetParams(PageSet set, const QString& project)
{
    switch (set) {
    case PageSet::Project: return {project};
    case PageSet::NotDeleted: return {project, kStatusDeleted};
    case PageSet::All: break;
    }
    return {};
}

PageRows readPageSet(PageSet set, const QString& project)
{
    return toPages(QueryRows(pageSetQuery(set), pageSetParams(set, project)), allColumns());
}

PageRows pagesOfProject(const QString& project)
{
    return readPageSet(PageSet::Project, project);
}

PageRows notDeletedPagesOfProject(const QString& project)
{
    return readPageSet(PageSet::NotDeleted, project);
}

PageRows allPages()
{
    return readPageSet(PageSet::All, QString());
}

std::optional<PageRecord> pageById(int32_t pageId, VbError* error)
{
    const PageRows r = toPages(
        QueryRows(QStringLiteral("SELECT ") + kCols22 + QStringLiteral(" FROM PageData WHERE [ID] = ?"), {pageId}),
        allColumns());
    if (error)
        *error = r.error;
    if (!r.ok || r.pages.isEmpty())
        return std::nullopt;
    return r.pages.first();
}

std::optional<int32_t> insertPage(const PageRecord& page, VbError* error)
{
    QStringList cols;
    QStringList marks;
    QVariantList params;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c == colID)
            continue;
        cols << quoted(columnNames().at(c));
        marks << QStringLiteral("?");
        params << param(page, c);
    }
    const SqlExecResult r =
        ExecuteStatement(QStringLiteral("INSERT INTO PageData (") + cols.join(QStringLiteral(", "))
                             + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                         params);
    if (error)
        *error = r.error;
    if (!r.ok)
        return std::nullopt;
    return static_cast<int32_t>(r.lastInsertId);
}

WriteResult updatePage(const PageRecord& original, const PageRecord& changed, VbError* error)
{
    QStringList sets;
    QStringList checks;
    QVariantList setParams;
    QVariantList checkParams;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c == colID || original.value(c) == changed.value(c))
            continue;
        const QString col = quoted(columnNames().at(c));
        sets << col + QStringLiteral(" = ?");
        setParams << param(changed, c);
        // A Null in the row reads as "" (text, date) or 0 (numbers).
        if (isTextColumn(c) || c == colDate) {
            checks << QStringLiteral("COALESCE(%1, '') = ?").arg(col);
            checkParams << nonNull(c == colDate
                                       ? (original.Date.isValid() ? original.Date.toString(Qt::ISODate) : QString())
                                       : original.value(c).toString());
        } else {
            checks << QStringLiteral("COALESCE(%1, 0) = ?").arg(col);
            checkParams << original.value(c);
        }
    }
    if (error)
        *error = VbError{};
    if (sets.isEmpty())
        return WriteResult::NothingToWrite;
    QString sql =
        QStringLiteral("UPDATE PageData SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE [ID] = ?");
    for (const QString& check : checks)
        sql += QStringLiteral(" AND ") + check;
    const SqlExecResult r = ExecuteStatement(sql, setParams + QVariantList{original.ID} + checkParams);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return WriteResult::Failed;
    }
    if (r.rowsAffected == 0) {
        if (error)
            *error = VbError{-2147217864L, QStringLiteral("Row cannot be located for updating. Some values may "
                                                          "have been changed since it was last read.")};
        return WriteResult::Conflict;
    }
    return WriteResult::Written;
}

bool deletePage(int32_t pageId, VbError* error)
{
    const SqlExecResult r = ExecuteStatement(QStringLiteral("DELETE FROM PageData WHERE [ID] = ?"), {pageId});
    if (error)
        *error = r.error;
    return r.ok;
}

QString pageListQuery(const QString& project, const QString& searchText, bool andMode)
{
    QString sql = QStringLiteral(
        "SELECT [ID], ProjectName, PageNumber, PageTitle, PageStatus, ScreenShotFilePath, ProjectName, [Date] "
        "FROM PageData");
    const bool hasProject = !project.isEmpty();
    const bool hasText = !searchText.isEmpty();
    if (hasProject && hasText)
        sql += QStringLiteral(" WHERE ProjectName = ? ") + (andMode ? QStringLiteral("AND ") : QStringLiteral("OR "))
               + textCondition();
    else if (hasProject)
        sql += QStringLiteral(" WHERE ProjectName = ?");
    else if (hasText)
        sql += QStringLiteral(" WHERE ") + textCondition();
    return sql + QStringLiteral(" ORDER BY ProjectName, PageNumber");
}

QVariantList pageListParams(const QString& project, const QString& searchText, bool andMode)
{
    Q_UNUSED(andMode);
    QVariantList params;
    if (!project.isEmpty())
        params << project;
    if (!searchText.isEmpty()) {
        const QString pattern = QStringLiteral("%") + searchText + QStringLiteral("%");
        params << pattern << pattern << pattern << pattern;
    }
    return params;
}

int32_t countRowsWithId(int32_t pageId)
{
    return GetRecordCount(QStringLiteral("SELECT COUNT(*) FROM PageData WHERE [ID] = ?"), {pageId});
}

} // namespace PageTable

bool SetPageHtmlPath(int32_t pageId, const QString& htmlPath)
{
    return PageTable::setHtmlFilePath(pageId, htmlPath);
}
