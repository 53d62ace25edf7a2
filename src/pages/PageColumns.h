#pragma once
// The 22 columns of a page row in the order the page editor and its data
// source list them (the editor's field number is the position here).

#include <array>

namespace pages {

inline constexpr std::array<const char*, 22> kPageColumns = {
    "PageTitle",   "SubTitle", "ScreenShotFilePath", "PageSummary", "Note1",        "Note2",
    "PageStatus",  "Date",     "VersionNumber",      "KeyWord",     "ProjectName",  "BookTitle",
    "Chapter",     "Section",  "PageNumber",         "ID",          "Layout",       "OrderInPage",
    "HTMLFilePath", "MyOwnNotes", "WordFilePath",    "ProjectDirectory"};

enum PageField {
    fldPageTitle = 0, fldSubTitle, fldScreenShotFilePath, fldPageSummary, fldNote1, fldNote2,
    fldPageStatus, fldDate, fldVersionNumber, fldKeyWord, fldProjectName, fldBookTitle,
    fldChapter, fldSection, fldPageNumber, fldID, fldLayout, fldOrderInPage,
    fldHTMLFilePath, fldMyOwnNotes, fldWordFilePath, fldProjectDirectory
};

}  // namespace pages
