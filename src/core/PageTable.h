#pragma once
// The page record and every statement that touches the table PageData.
// Callers never write SQL for PageData themselves: they call these
// functions (or use the query texts below with the database routines).

#include "base/VbError.h"
#include "core/PageSchema.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

class QComboBox;

// One row of PageData. Text columns read as "" when Null.
struct PageRecord {
    QString PageTitle;          // 0
    QString SubTitle;           // 1
    QString ScreenShotFilePath; // 2
    QString PageSummary;        // 3
    QString Note1;              // 4
    QString Note2;              // 5
    QString PageStatus;         // 6
    QDate Date;                 // 7  (null when missing)
    QString VersionNumber;      // 8
    QString KeyWord;            // 9
    QString ProjectName;        // 10
    QString BookTitle;          // 11
    QString Chapter;            // 12
    QString Section;            // 13
    int32_t PageNumber = 0;     // 14
    int32_t ID = 0;             // 15 (assigned by the database)
    int16_t Layout = 0;         // 16 (0 option, 1 after title, 2 after sub-title)
    int32_t OrderInPage = 0;    // 17
    QString HTMLFilePath;       // 18
    QString MyOwnNotes;         // 19
    QString WordFilePath;       // 20
    QString ProjectDirectory;   // 21

    // Column by its number 0..21 (Date as QDate, numbers as int).
    QVariant value(int column) const;
    // Sets a column from a database or editor value; false for a bad column.
    bool setValue(int column, const QVariant& v);
    bool operator==(const PageRecord&) const = default;
};

namespace PageTable {

inline const QString kStatusOK = QStringLiteral("OK");
inline const QString kStatusDeleted = QStringLiteral("Deleted");

enum Column {
    colPageTitle = 0,
    colSubTitle,
    colScreenShotFilePath,
    colPageSummary,
    colNote1,
    colNote2,
    colPageStatus,
    colDate,
    colVersionNumber,
    colKeyWord,
    colProjectName,
    colBookTitle,
    colChapter,
    colSection,
    colPageNumber,
    colID,
    colLayout,
    colOrderInPage,
    colHTMLFilePath,
    colMyOwnNotes,
    colWordFilePath,
    colProjectDirectory,
    kColumnCount
};

// The 22 column names in editor order.
const QStringList& columnNames();
// The number of a column name (case-insensitive), -1 when unknown.
int columnIndex(const QString& name);
// Editor length limits (0 = none), per column.
int columnLimit(int column);

// A result of several rows.
struct PageRows {
    bool ok = false;
    VbError error; // set when !ok
    QList<PageRecord> pages;
};

// --- Project box (main window, project deletion dialog) ------------------
// "select distinct ProjectName from PageData"
QString distinctProjectNamesQuery();
// Fills the combo with the distinct project names (FillComboFromQuery).
void fillProjectNames(QComboBox* combo);

// --- Current project, capture, image import, project deletion -------------
// Trimmed ProjectDirectory of the first row of the project; "" when none.
// Shows the no-page message when the project has no row.
QString firstProjectDirectory(const QString& project);
// PageNumber of the project's first row in descending PageNumber order,
// through GetFieldValue with the no-page message on; not numeric counts as 0.
int32_t highestPageNumber(const QString& project);
// Deletes every row of the project.
bool deleteProjectRows(const QString& project);
// Deletes every row of every project.
bool deleteAllRows();
// One row per shot: ProjectName, ScreenShotFilePath, PageStatus, PageNumber,
// Date, ProjectDirectory. On failure *error (when given) tells why.
bool insertShotRow(const QString& project, const QString& picturePath, const QString& status, int32_t pageNumber,
                   const QDate& date, const QString& projectDirectory, VbError* error = nullptr);
// Whether the project has a row of that picture; nullopt when the database
// cannot tell (*error, when given, says why).
std::optional<bool> hasPictureRow(const QString& project, const QString& picturePath, VbError* error = nullptr);
// One row per imported image: ProjectName, ScreenShotFilePath, "OK",
// PageNumber, Date, Layout 0, OrderInPage 0 (ProjectDirectory left empty).
bool insertImportedRow(const QString& project, const QString& picturePath, int32_t pageNumber, const QDate& date);
// The number of rows of the project (GetRecordCount).
int32_t countProjectRows(const QString& project);
// ScreenShotFilePath of the first "OK" row of the project, trimmed; no
// message when there is none.
QString firstOkPicture(const QString& project);

// --- Viewer's soft deletion -------------------------------------------------
// PageStatus "Deleted" on every row whose ScreenShotFilePath equals path.
bool markPictureDeleted(const QString& picturePath);

// --- HTML and Word documents -----------------------------------------------
// The project's "OK" rows by PageNumber with PageTitle, SubTitle,
// ScreenShotFilePath, PageSummary, Note1, Note2, Layout, PageNumber, ID and
// HTMLFilePath (Word: WordFilePath in its place) filled.
PageRows okPagesForHtml(const QString& project);
PageRows okPagesForWord(const QString& project);
// HTMLFilePath of the row with that ID.
bool setHtmlFilePath(int32_t pageId, const QString& htmlPath);

// --- Page data source (page editor) ----------------------------------------
// All 22 columns of the project's rows / of its rows not "Deleted" / of every
// row, in the order the database returns them.
PageRows pagesOfProject(const QString& project);
PageRows notDeletedPagesOfProject(const QString& project);
PageRows allPages();
// The same sets as query texts with their parameters (for Requery).
enum class PageSet { Project, NotDeleted, All };
QString pageSetQuery(PageSet set);
QVariantList pageSetParams(PageSet set, const QString& project);
PageRows readPageSet(PageSet set, const QString& project);
// Reads one row by ID; nullopt when there is none (or on error, see *error).
std::optional<PageRecord> pageById(int32_t pageId, VbError* error = nullptr);

// Inserts a row from every column but ID; the new ID, or nullopt on failure.
std::optional<int32_t> insertPage(const PageRecord& page, VbError* error = nullptr);
// Optimistic write: the changed columns of `changed` compared to `original`
// are written to the row original.ID only while that row still holds the
// original values of those columns.
enum class WriteResult { Written, NothingToWrite, Conflict, Failed };
WriteResult updatePage(const PageRecord& original, const PageRecord& changed, VbError* error = nullptr);
// Deletes the row with that ID; false on failure (see *error).
bool deletePage(int32_t pageId, VbError* error = nullptr);

// --- Page list ---------------------------------------------------------------
// The page list's columns: ID, ProjectName, PageNumber, PageTitle, PageStatus,
// ScreenShotFilePath, ProjectName, Date; ordered by ProjectName, PageNumber.
// project empty: any project, combined with "and". searchText empty: the
// project condition alone. Otherwise "or"/"and" by andMode; the text is
// looked for in PageTitle, SubTitle, KeyWord and PageSummary (LIKE "%t%").
QString pageListQuery(const QString& project, const QString& searchText, bool andMode);
QVariantList pageListParams(const QString& project, const QString& searchText, bool andMode);
// Counts the rows with that ID (GetRecordCount).
int32_t countRowsWithId(int32_t pageId);

} // namespace PageTable

// Sets HTMLFilePath of the row with that ID (PageTable::setHtmlFilePath).
bool SetPageHtmlPath(int32_t pageId, const QString& htmlPath);
