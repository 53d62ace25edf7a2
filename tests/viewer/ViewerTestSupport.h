#pragma once
// Helpers for the viewer tests: pictures on disk and a small page table
// behind the viewer's statement hook.

#include "core/Database.h"
#include "core/PageTable.h"
#include "testsupport/TestEnv.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>

inline QImage solidImage(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

inline bool writeImage(const QString& path, int w, int h, const QColor& c, const char* format)
{
    return solidImage(w, h, c).save(path, format);
}

// The program's page table, filled with rows for the tests.
class PageTableDouble {
public:
    explicit PageTableDouble(TestEnv& env)
    {
        env.initPaths();
        EnsurePageDatabase();
    }
    void add(const QString& project, const QString& path, const QString& status = QStringLiteral("OK"))
    {
        PageTable::insertShotRow(project, path, status, ++m_page, QDate::currentDate(), project);
    }
    // The status of every row, in ID order.
    QStringList statuses() const
    {
        QList<PageRecord> pages = PageTable::allPages().pages;
        std::sort(pages.begin(), pages.end(), [](const PageRecord& a, const PageRecord& b) { return a.ID < b.ID; });
        QStringList out;
        for (const PageRecord& p : pages)
            out << p.PageStatus;
        return out;
    }

private:
    int m_page = 0;
};
