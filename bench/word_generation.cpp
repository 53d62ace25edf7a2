// Times GenerateWord with PDF conversion for projects of 10 and 100 pages,
// in both modes (one document, separate documents). Each page has a
// 1280 x 1024 screen shot. Usage: bench_word_generation [--keep DIR]

#include "app/Startup.h"
#include "core/AppState.h"
#include "core/Database.h"
#include "core/PageTable.h"
#include "documents/WordDocuments.h"
#include "platform/word/Word.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool setUpProject(const QString& root, int pages)
{
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("PAGREX_HOME", home.toUtf8());
    const QString resources = QCoreApplication::applicationDirPath() + QStringLiteral("/..");
    for (const char* name : {"Pagrex.dot", "line.bmp"})
        QFile::copy(resources + QLatin1Char('/') + QLatin1String(name), home + QLatin1Char('/') + QLatin1String(name));
    InitApplicationPaths();
    if (!EnsurePageDatabase())
        return false;
    gProjectName = QStringLiteral("bench");
    gProjectDir = root + QStringLiteral("/bench");
    QDir().mkpath(gProjectDir);

    QImage shot(1280, 1024, QImage::Format_RGB32);
    shot.fill(QColor(230, 230, 240));
    QPainter p(&shot);
    for (int y = 0; y < 1024; y += 32) {
        p.fillRect(40, y + 4, 900, 20, QColor(60 + y % 120, 90, 160));
        p.drawText(960, y + 20, QStringLiteral("Menu item %1").arg(y / 32));
    }
    p.end();
    const QString picture = gProjectDir + QStringLiteral("/bench0001.bmp");
    shot.save(picture, "BMP");

    for (int n = 1; n <= pages; ++n) {
        PageRecord r;
        r.PageTitle = QStringLiteral("Step %1: open the dialog").arg(n);
        r.SubTitle = QStringLiteral("What the window shows");
        r.ScreenShotFilePath = picture;
        r.PageSummary = QStringLiteral("Click the button in the lower right corner, then choose the entry "
                                       "that names the file. The list shows every file of the folder.");
        r.Note1 = QStringLiteral("Note: the dialog remembers the last folder.");
        r.Note2 = QStringLiteral("See also the next step.");
        r.PageStatus = QStringLiteral("OK");
        r.ProjectName = gProjectName;
        r.PageNumber = n;
        r.Layout = int16_t(n % 2 ? 1 : 2);
        if (!PageTable::insertPage(r))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString keep;
    const QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == QLatin1String("--keep"))
        keep = args.at(2);

    QTemporaryDir tmp;
    const QString script = tmp.path() + QStringLiteral("/script.txt");
    QFile(script).open(QIODevice::WriteOnly);
    qputenv("PAGREX_PROMPT_SCRIPT", script.toUtf8()); // no dialog may wait

    std::printf("%-6s %-10s %10s\n", "pages", "mode", "ms");
    for (int pages : {10, 100}) {
        for (bool one : {true, false}) {
            const QString root =
                (keep.isEmpty() ? tmp.path() : keep)
                + QStringLiteral("/p%1-%2").arg(pages).arg(one ? QStringLiteral("one") : QStringLiteral("separate"));
            QDir(root).removeRecursively();
            if (!setUpProject(root, pages)) {
                std::fprintf(stderr, "could not set up the project in %s\n", qPrintable(root));
                return 1;
            }
            gOneWordDocAllPages = one;
            gAutoConvertWord2PDF = 1;
            for (int r = 0; r < 5; ++r) {
                gWordFont[size_t(r)] = {r == 0 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"),
                                        int16_t(r == 0 ? 20 : 11),
                                        int16_t(r == 0),
                                        0,
                                        0,
                                        int16_t(r == 0 ? 1 : 0)};
                gWordColor[size_t(r)] = 1;
            }
            QElapsedTimer t;
            t.start();
            const bool ok = GenerateWord(gProjectName);
            const qint64 ms = t.elapsed();
            for (const auto& w : word::Application::Running())
                w->Quit();
            std::printf("%-6d %-10s %10lld%s\n", pages, one ? "one" : "separate", static_cast<long long>(ms),
                        ok ? "" : "  (failed)");
            std::fflush(stdout);
        }
    }
    return 0;
}
