// Times GenerateHTML for projects of 10, 100 and 1000 pages and prints the
// time per page. Runs in a temporary program folder with scripted prompts.

#include "app/Startup.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "documents/HtmlDocuments.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    const QString home = root.path() + "/home";
    QDir().mkpath(home);
    qputenv("PAGREX_HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    QFile script(root.path() + "/script.txt");
    script.open(QIODevice::WriteOnly);
    script.close();
    qputenv("PAGREX_PROMPT_SCRIPT", script.fileName().toUtf8());

    QApplication app(argc, argv);
    InitApplicationPaths();
    if (!EnsurePageDatabase()) {
        std::fprintf(stderr, "cannot create the page database\n");
        return 1;
    }
    gFileNamePrefix = "pg";
    for (auto& row : gHTMLFont)
        row = {"Arial", 3, "Bold", "#000000", "left"};

    std::printf("%8s %12s %14s\n", "pages", "total ms", "ms per page");
    for (const int n : {10, 100, 1000}) {
        const QString project = QStringLiteral("Bench%1").arg(n);
        gProjectDir = root.path() + "/" + project;
        QDir().mkpath(gProjectDir);
        for (int i = 1; i <= n; ++i) {
            PageRecord r;
            r.ProjectName = project;
            r.PageStatus = "OK";
            r.PageNumber = i;
            r.PageTitle = QStringLiteral("Step %1 <of the tour>").arg(i);
            r.SubTitle = "Sub-title";
            r.PageSummary = "First line of the body\r\nSecond line of the body";
            r.Note1 = "A note";
            r.ScreenShotFilePath =
                (i % 2) ? QStringLiteral("%1/pg%2.bmp").arg(gProjectDir).arg(i, 4, 10, QChar('0')) : QString();
            r.Date = QDate::currentDate();
            if (!PageTable::insertPage(r)) {
                std::fprintf(stderr, "insert failed\n");
                return 1;
            }
        }
        QElapsedTimer t;
        t.start();
        const bool ok = GenerateHTML(project);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!ok) {
            std::fprintf(stderr, "GenerateHTML failed for %d pages\n", n);
            return 1;
        }
        std::printf("%8d %12.1f %14.3f\n", n, ms, ms / n);
    }

    // The share of one page's time that its HTMLFilePath update takes
    // (one connection and statement per call).
    const auto rows = PageTable::okPagesForHtml(QStringLiteral("Bench100"));
    QElapsedTimer t;
    t.start();
    for (const PageRecord& p : rows.pages)
        SetPageHtmlPath(p.ID, p.HTMLFilePath);
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("SetPageHtmlPath alone: %.3f ms per page\n", ms / rows.pages.size());
    return 0;
}
