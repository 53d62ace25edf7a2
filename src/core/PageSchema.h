#pragma once
// The table of the page database: its name and how it is created. The page
// table's statements and the database routines that create the file both
// take it from here.

#include <QString>

namespace PageTable {

inline const QString kTable = QStringLiteral("PageData");

// The CREATE TABLE statement of PageData.
inline QString createTableStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS PageData ("
                          "PageTitle TEXT, SubTitle TEXT, ScreenShotFilePath TEXT, PageSummary TEXT, "
                          "Note1 TEXT, Note2 TEXT, PageStatus TEXT, [Date] DATE, VersionNumber TEXT, "
                          "KeyWord TEXT, ProjectName TEXT, BookTitle TEXT, Chapter TEXT, [Section] TEXT, "
                          "PageNumber INTEGER DEFAULT 0, "
                          "[ID] INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "Layout INTEGER DEFAULT 0, OrderInPage INTEGER DEFAULT 0, HTMLFilePath TEXT, "
                          "MyOwnNotes TEXT, WordFilePath TEXT, ProjectDirectory TEXT)");
}

} // namespace PageTable
