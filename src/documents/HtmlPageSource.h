#pragma once
// The rows GenerateHTML reads: the project's "OK" pages in PageNumber order.

#include <QList>
#include <QString>
#include <cstdint>

namespace html {

struct PageInput {
    QString PageTitle;
    QString SubTitle;
    QString ScreenShotFilePath;
    QString PageSummary;
    QString Note1;
    QString Note2;
    QString Layout;
    QString PageNumber;
    int32_t ID = 0;
    QString HTMLFilePath;
};

// Throws VbException when the database cannot be read.
QList<PageInput> ReadOkPages(const QString& projectName);

} // namespace html
