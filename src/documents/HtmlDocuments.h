#pragma once
// HTML documents of a project: one page file per "OK" page and the
// contents page index.htm in the project folder.

#include <QByteArray>
#include <QString>
#include <cstdint>

// Writes the page files and index.htm of the project into gProjectDir.
// True when the index page was written completely; False when the project
// has no "OK" page, the user gave up the index name, the index could not be
// written, or a page failed on a full disk (which ends the run after its
// message; other page errors go on to the next page). An earlier index.htm
// is replaced only by a whole one. gBrowserFile gets the index path once it
// is settled.
bool GenerateHTML(const QString& projectName);

// Writes one page file. The texts arrive escaped; pictureName is the bare
// file name of the picture (empty: no picture block). layout 0 stands for
// the option PageLayout. Errors are shown and the page file abandoned (an
// earlier file of that name stays as it was).
void WriteHtmlPage(const QString& title, const QString& subTitle, const QString& pictureName, const QString& summary,
                   const QString& note1, const QString& note2, int32_t layout, const QString& pageNumber,
                   const QString& filePath);

// folder + "/" + fileName after asking about an existing file ("File
// Existing", then "Enter File Name"); empty when the user gives up. An
// existing file the user lets go is left for its successor to replace
// whole; a read-only one throws VbException (70).
QString GetUniqueFilePath(const QString& folder, const QString& fileName, const QString& purpose);

namespace html {

// "<" -> "&lt;", ">" -> "&gt;", CR -> "<br>", in this order.
QString Escape(const QString& text);

// The text in iso-8859-1; a character outside it becomes "&#N;".
QByteArray EncodeLatin1(const QString& text);

// The whole content of one page file (before encoding).
QString PageText(const QString& title, const QString& subTitle, const QString& pictureName, const QString& summary,
                 const QString& note1, const QString& note2, int32_t layout);

// The fixed start of index.htm, up to "  </tr>" without a line break.
QString IndexHead();

// One row of index.htm for page c.
QString IndexRow(int32_t c, const QString& link, const QString& escapedTitle);

// The end of index.htm.
QString IndexFoot();

} // namespace html
